// A command fixture holding a document of one of the built-in web schemes:
// its lexer and keyword lists loaded as the scheme applies them, and the
// language facts compress and pretty-print read, taken from the scheme.
#pragma once

#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/format/CodeFormatLanguage.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CoreEditorCaller.h"

#include <string>

namespace Korvelin::CommandsTest {

class FormatSchemeFixture : public CoreEditorCaller {
public:
    FormatSchemeFixture(Schemes::BuiltinScheme which, const std::string &text)
        : scheme(*Schemes::BuiltinSchemes()[which]), language(App::CodeFormatLanguageOf(scheme).value()) {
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
