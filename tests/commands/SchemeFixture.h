// A command fixture with a built-in scheme in force: its lexer and keyword
// lists in the real editor core, and the plain record of the scheme the
// commands take. Schemes whose lexer is not built get style bytes and fold
// levels written directly.
#pragma once

#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/marking/MarkState.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CoreEditorCaller.h"

#include <string>

namespace Korvelin::CommandsTest {

// A budget that never runs out, or one already spent.
class FixedSliceClock : public SliceClock {
public:
    explicit FixedSliceClock(bool expired = false) : expired(expired) {}
    void Arm(int milliseconds) override { armedFor = milliseconds; }
    bool Expired() override { return expired; }
    double NowMilliseconds() override { return 0; }
    bool expired;
    int armedFor = 0;
};

class SchemeFixture : public CoreEditorCaller {
public:
    explicit SchemeFixture(int builtinIndex, const std::string &text = {}, int subSchemeCommand = 0,
                           const App::CommandTabSettings &tabs = {}) {
        const Schemes::SchemeRecord &scheme = *Schemes::BuiltinSchemes()[static_cast<std::size_t>(builtinIndex)];
        facts = App::BuiltinCommandSchemeFacts(builtinIndex, subSchemeCommand, tabs);
        // A scheme whose lexer is not built keeps the styles a test writes.
        if (Schemes::LexerIdForApply(scheme.lexerId) == scheme.lexerId)
            Call(Tessera::ECM_SET_LEXER, static_cast<std::uintptr_t>(scheme.lexerId));
        scheme.ForEachLexerKeywordList([&](int list, int, const char *words) {
            Call(Tessera::ECM_SET_KEYWORDS, static_cast<std::uintptr_t>(list), reinterpret_cast<std::intptr_t>(words));
        });
        Call(Tessera::ECM_SET_PROPERTY, reinterpret_cast<std::uintptr_t>("fold"), reinterpret_cast<std::intptr_t>("1"));
        // The dialect, as applying the scheme gives it (a web page's embedded languages).
        if (const auto lang = Schemes::LexerLangValue(scheme, subSchemeCommand, Schemes::CsvOption::Default))
            Call(Tessera::ECM_SET_PROPERTY, reinterpret_cast<std::uintptr_t>("lexer.lang"),
                 reinterpret_cast<std::intptr_t>(lang->c_str()));
        Load(text);
    }
    void Load(const std::string &text) {
        SetText(text);
        Call(Tessera::ECM_COLOURISE, 0, -1);
    }
    // Style bytes written directly.
    void SetStyleRun(std::intptr_t start, std::intptr_t length, int style) {
        Call(Tessera::ECM_START_STYLING, static_cast<std::uintptr_t>(start));
        Call(Tessera::ECM_FILL_STYLES, static_cast<std::uintptr_t>(length), style);
    }
    int StyleAt(std::intptr_t position) {
        return static_cast<int>(Call(Tessera::ECM_GET_STYLE_AT, static_cast<std::uintptr_t>(position)));
    }
    // Types text as the keyboard would (the component inserts it at the caret).
    void Type(const std::string &text) {
        Call(Tessera::ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    }

    Commands::SchemeFacts facts;
    FixedSliceClock clock;
};

} // namespace Korvelin::CommandsTest
