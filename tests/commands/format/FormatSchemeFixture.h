// A command fixture holding a document of one of the built-in web schemes:
// its lexer and keyword lists loaded as the scheme applies them, and the
// language facts compress and pretty-print read, taken from the scheme.
#pragma once

#include "commands/format/CodeFormatLanguage.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CoreEditorCaller.h"

#include <string>

namespace Korvelin::CommandsTest {

inline Commands::CodeFormatLanguage FormatLanguageOf(const Schemes::SchemeRecord &scheme) {
    return {.lexerId = scheme.lexerId,
            .escapeStyle = scheme.escapeStyle,
            .operatorStyles = {scheme.operatorStyles[0], scheme.operatorStyles[1]},
            .lastCommentStyle = scheme.lastCommentStyle,
            .firstStringStyle = scheme.firstStringStyle,
            .lastStringStyle = scheme.lastStringStyle};
}

class FormatSchemeFixture : public CoreEditorCaller {
public:
    FormatSchemeFixture(Schemes::BuiltinScheme which, const std::string &text)
        : scheme(*Schemes::BuiltinSchemes()[which]), language(FormatLanguageOf(scheme)) {
        SetText(text);
        Call(Tessera::ECM_EMPTY_UNDO_BUFFER);
        Call(Tessera::ECM_SET_LEXER, static_cast<std::uintptr_t>(scheme.lexerId));
        scheme.ForEachLexerKeywordList([&](int list, int flags, const char *words) {
            Call(Tessera::ECM_SET_KEYWORDS, static_cast<std::uintptr_t>(list + flags * 256),
                 reinterpret_cast<std::intptr_t>(words));
        });
    }

    const Schemes::SchemeRecord &scheme;
    Commands::CodeFormatLanguage language;
};

} // namespace Korvelin::CommandsTest
