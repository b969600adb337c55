/*
 * Copies what the editing commands need from a scheme's record, its style class sets and the tab
 * settings into the commands' own types, so that they need not know the scheme table. Keyword
 * lists are passed on together with a bit mask that tells which of them completion offers. For
 * words of another built-in scheme the facts carry a function that finds its lists by string id.
 * Those lists are gathered once, on first use, and kept for the rest of the run.
 */
#include "app/core/ui/CommandSchemeFacts.h"

#include "commands/scheme/SchemeIds.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeCommands.h"

#include <array>

namespace Korvelin::App {

namespace {

namespace SC = Schemes::SchemeCommand;
// Sub-scheme numbers are passed to the commands unchanged, so both sets of constants must agree; a
// difference stops the build here instead of making a command take one sub-scheme for another.
static_assert(Commands::SubScheme::Scss == SC::Scss && Commands::SubScheme::Less == SC::Less &&
              Commands::SubScheme::Hss == SC::Hss && Commands::SubScheme::Octave == SC::Octave &&
              Commands::SubScheme::Scilab == SC::Scilab && Commands::SubScheme::CShell == SC::CShell &&
              Commands::SubScheme::M4 == SC::M4Macro);

// The lists a scheme offers completion, by number (the others empty).
Commands::KeywordLists CompletionListsOf(const Schemes::SchemeRecord &scheme) {
    Commands::KeywordLists lists{};
    // Bounded twice: by the lists the scheme has and by the number the commands' type can hold.
    // Lists beyond the second limit are left out.
    for (int i = 0; i < scheme.KeywordListCount() && i < Commands::SchemeKeywordLists; i++) {
        const char *words = scheme.keywordLists[static_cast<std::size_t>(i)];
        // A missing list and one marked as not for completion both leave their place empty, so the
        // numbers of the others do not shift.
        if (words && !(scheme.KeywordListAttributes(i) & Schemes::KeywordAttribute::NotForCompletion))
            lists[static_cast<std::size_t>(i)] = words;
    }
    return lists;
}

// Returns null for an id that no built-in scheme has. If two schemes had the same id, the first
// would be found.
const Commands::KeywordLists *BuiltinListsOf(int stringId) {
    // A local static is initialised once, even when several threads arrive together. The pointers
    // handed out lead into it and stay valid until the program ends.
    static const auto table = [] {
        std::array<Commands::KeywordLists, Schemes::BuiltinSchemeCount> lists{};
        const auto schemes = Schemes::BuiltinSchemes();
        // Entry i belongs to built-in scheme i; the search below relies on both having the same
        // order.
        for (std::size_t i = 0; i < schemes.size(); i++)
            lists[i] = CompletionListsOf(*schemes[i]);
        return lists;
    }();
    const auto schemes = Schemes::BuiltinSchemes();
    for (std::size_t i = 0; i < schemes.size(); i++) {
        if (schemes[i]->stringId == stringId)
            return &table[i];
    }
    return nullptr;
}

} // namespace

// The scheme and the class sets have to belong together, since the styles in the sets are numbers
// of that scheme's lexer. The sub-scheme is recorded as given and does not change the sets here;
// they must already have been built for it.
Commands::SchemeFacts CommandSchemeFacts(const Schemes::SchemeRecord &scheme, const Schemes::StyleClassSets &sets,
                                         int subSchemeCommand, const CommandTabSettings &tabs) {
    Commands::SchemeFacts facts;
    facts.lexerId = scheme.lexerId;
    facts.stringId = scheme.stringId;
    facts.subSchemeCommand = subSchemeCommand;
    facts.attributes = scheme.attributes;
    facts.escapeChar = scheme.escapeChar;
    facts.escapeStyle = scheme.escapeStyle;
    facts.formatStyle = scheme.formatStyle;
    facts.blockKeywordStyle = scheme.blockKeywordStyle;
    facts.charLiteralStyle = scheme.charLiteralStyle;
    facts.noPairAfterStyle = scheme.noPairAfterStyle;
    facts.operatorStyles[0] = scheme.operatorStyles[0];
    facts.operatorStyles[1] = scheme.operatorStyles[1];
    // Unlike the lists gathered for other schemes, a list that is not for completion is still
    // stored, and just its bit stays clear. With lists 0, 1 and 2 present and list 1 so marked,
    // all three are stored and the mask is 1 | 4 = 5.
    for (int i = 0; i < scheme.KeywordListCount() && i < Commands::SchemeKeywordLists; i++) {
        if (const char *words = scheme.keywordLists[static_cast<std::size_t>(i)]) {
            facts.keywordLists[static_cast<std::size_t>(i)] = words;
            if (!(scheme.KeywordListAttributes(i) & Schemes::KeywordAttribute::NotForCompletion))
                facts.completionLists |= 1u << i;
        }
    }
    facts.wordCharacters = sets.wordCharacters;
    facts.textStyles = sets.textStyles;
    facts.stringStyles = sets.stringStyles;
    facts.commentStyles = sets.commentStyles;
    facts.notCollectedStyles = sets.notCollectedStyles;
    facts.genericTypeStyles = sets.genericTypeStyles;
    facts.rawStringStyles = sets.rawStringStyles;
    facts.stringPrefixLetters = sets.stringPrefixLetters;
    // The class sets name the extra words by a selector; it is turned into the word list here.
    facts.extraWords = Schemes::ExtraCompletionWordList(sets.extraWords);
    facts.tabWidth = tabs.tabWidth;
    facts.indentWidth = tabs.indentWidth;
    facts.tabsAsSpaces = tabs.tabsAsSpaces;
    facts.tabIndents = tabs.tabIndents;
    // Stored as a function pointer, so the table of all built-in lists is not built until a
    // command asks for another scheme's words.
    facts.listsOfScheme = &BuiltinListsOf;
    return facts;
}

Commands::SchemeFacts BuiltinCommandSchemeFacts(int builtinIndex, int subSchemeCommand,
                                                const CommandTabSettings &tabs) {
    // The index is used unchecked and must be that of an existing built-in scheme.
    const Schemes::SchemeRecord &scheme = *Schemes::BuiltinSchemes()[static_cast<std::size_t>(builtinIndex)];
    // The sets are built for the same index and sub-scheme that the facts are made for, which
    // keeps the three arguments in step.
    return CommandSchemeFacts(scheme, Schemes::BuildStyleClassSets(scheme, builtinIndex, subSchemeCommand),
                              subSchemeCommand, tabs);
}

std::optional<Commands::CodeFormatLanguage> CodeFormatLanguageOf(const Schemes::SchemeRecord &scheme) {
    // The attribute is the sole test, so a caller can also use an empty result to tell that the
    // commands do not apply.
    if (!scheme.Has(Schemes::SchemeAttribute::CompressAndPretty))
        return std::nullopt;
    return Commands::CodeFormatLanguage{.lexerId = scheme.lexerId,
                                        .escapeStyle = scheme.escapeStyle,
                                        .operatorStyles = {scheme.operatorStyles[0], scheme.operatorStyles[1]},
                                        .lastCommentStyle = scheme.lastCommentStyle,
                                        .firstStringStyle = scheme.firstStringStyle,
                                        .lastStringStyle = scheme.lastStringStyle};
}

} // namespace Korvelin::App
