/*
 * Rewrites slashes in place in one pass, telling a scheme separator by its neighbours.
 */
#include "app/core/files/PathSlashes.h"

namespace Korvelin::App {

bool FixPathSlashes(std::u16string &path) {
    bool changed = false;
    for (std::size_t i = 0; i < path.size(); i++) {
        if (path[i] != u'/')
            continue;
        // A single slash after a colon still changes: C:/a becomes C:\a.
        if (i > 0 && path[i - 1] == u':' && i + 1 < path.size() && path[i + 1] == u'/') {
            i++; // the scheme separator's partner
            continue;
        }
        path[i] = u'\\';
        changed = true;
    }
    return changed;
}

} // namespace Korvelin::App
