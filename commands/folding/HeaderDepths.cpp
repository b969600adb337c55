/*
 * Keeps the open levels strictly increasing, so levels 0, 4, 12, 4 give depths 0, 1, 2, 1.
 */
#include "commands/folding/HeaderDepths.h"

namespace Korvelin::Commands {

std::size_t HeaderDepths::Enter(int level) {
    while (!openLevels.empty() && openLevels.back() >= level)
        openLevels.pop_back();
    const std::size_t depth = openLevels.size();
    openLevels.push_back(level);
    return depth;
}

} // namespace Korvelin::Commands
