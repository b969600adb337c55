// Regular-expression search over a document, with the built-in engine or with
// Boost.Regex, and the replacement texts built from the groups of the last
// match.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "document/basics/Positions.h"
#include "document/search/BuiltinRegexEngine.h"
#include "document/text/CharacterClasses.h"

namespace Tessera::Internal {

class TextDocument;

// One per document, made by its first regular-expression search. It keeps the
// compiled pattern of each engine (recompiled only when pattern or flags
// change) and the groups of the last match of either engine, which
// BuildReplacement reads.
class DocumentRegexSearch {
public:
    DocumentRegexSearch();
    DocumentRegexSearch(const DocumentRegexSearch &) = delete;
    DocumentRegexSearch &operator=(const DocumentRegexSearch &) = delete;
    virtual ~DocumentRegexSearch();

    // Searches [start, end) forwards, or backwards when end < start, for the
    // pattern (length bytes in). Returns the match position and sets length
    // to the match length, or -1. Flag 0x80 selects Boost.Regex, whose
    // pattern errors throw RegexError; a built-in pattern that does not
    // compile gives -1, and one that backtracks beyond the engine's step
    // budget throws RegexError (the search cannot tell whether it matches).
    virtual Position Find(TextDocument &document, Position start, Position end, const char *pattern, int flags,
                          Position &length);

    // The text of a replacement template (length bytes in) with \0-\9, $0-$9,
    // $&, $$ and the escapes \\ \a \b \e \f \n \r \t \v resolved against the
    // last match; sets length to the result length. The text stays valid
    // until the next call.
    virtual const char *BuildReplacement(TextDocument &document, const char *text, Position &length);

    // The built-in engine, whose groups hold those of the last match.
    const BuiltinRegexEngine &Engine() const noexcept { return engine; }

private:
    struct CompiledPattern;

    Position FindWithBoost(TextDocument &document, Position start, Position end, const char *pattern, int flags,
                           Position &length);
    Position FindWithBuiltin(TextDocument &document, Position start, Position end, const char *pattern, int flags,
                             Position &length);

    std::shared_ptr<CompiledPattern> compiled;
    BuiltinRegexEngine engine;
    // The document's byte classes when the built-in program was compiled.
    std::array<CharacterClass, 256> compiledClasses{};
    int lastFullRegexFlags = 0;
    std::string lastFullRegexPattern;
    std::string replacement;
};

} // namespace Tessera::Internal
