// The document's search entry points: literal searches run here, regular
// expressions go to the document's own search object.
#include "document/TextDocument.h"

#include "document/DocumentRegexSearch.h"
#include "document/LiteralTextSearch.h"
#include "document/search/SearchFlags.h"

namespace Tessera::Internal {

Position TextDocument::SearchRange(Position start, Position end, const char *text, int flags, Position *length) {
    if (*length < 1)
        return start;
    if (flags & SEARCH_REGEX) {
        if (!regexSearch)
            regexSearch = std::make_unique<DocumentRegexSearch>();
        return regexSearch->Find(*this, start, end, text, flags, *length);
    }
    return FindLiteralText(*this, start, end, text, flags, *length);
}

const char *TextDocument::RegexReplacementText(const char *text, Position *length) {
    if (!regexSearch)
        return nullptr;
    return regexSearch->BuildReplacement(*this, text, *length);
}

} // namespace Tessera::Internal
