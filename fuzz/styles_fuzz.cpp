// The style settings a user's ini files bring in, on arbitrary text:
// - a style string written back in its canonical form reads as the same
//   items, writes the same text again, and styles the component as the
//   given text did (unless an item's value holds another key's text);
// - a file imported as style settings and exported again imports and
//   exports the same file, with every value within its capacity;
// - the same text as the program's own ini (or the dark theme's) loads the
//   style settings and the styles of a scheme, which is then applied.
//
// Input: one byte choosing the surface, a scheme and a theme, then the text
// as wide text (FuzzWideText.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "schemes/apply/ApplyScheme.h"
#include "schemes/customize/StyleTransfer.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/styles/StyleString.h"
#include "tests/schemes/SchemeTestSupport.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzWideText.h"

using namespace Korvelin;
using namespace Korvelin::Schemes;
using KorvelinTests::EngineFixture;
using KorvelinTests::RecordedStyle;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

bool SameItems(const StyleItems &a, const StyleItems &b) {
    return a.font == b.font && a.charset == b.charset && a.locale == b.locale && a.size == b.size && a.bold == b.bold &&
           a.weight == b.weight && a.italic == b.italic && a.underline == b.underline && a.strike == b.strike &&
           a.overline == b.overline && a.caseValue == b.caseValue && a.fore == b.fore && a.back == b.back &&
           a.alpha == b.alpha && a.outline == b.outline && a.eolFilled == b.eolFilled;
}

RecordedStyle Styled(EngineFixture &f, std::u16string_view text) {
    f.sink.state.styles[0] = RecordedStyle{};
    ApplyStyleString(f.sink, 0, text, f.engine.fonts);
    return f.sink.state.styles[0];
}

void StyleStrings(EngineFixture &f, std::u16string_view text) {
    const StyleItems items = ReadStyleItems(text);
    const std::u16string written = WriteStyleItems(items);
    FUZZ_CHECK(written.size() <= 127);
    // A text cut at the capacity may lose the end of its last item. A key is
    // found wherever its text first stands, also inside another item's
    // value, and a rewrite carries values as they are: once it puts such a
    // value first, the key inside it wins.
    if (written.size() >= 100)
        return;
    for (const auto &value : {items.font, items.locale, items.size, items.caseValue}) {
        if (value && value->find(u':') != std::u16string::npos)
            return;
    }
    FUZZ_CHECK(SameItems(ReadStyleItems(written), items));
    FUZZ_CHECK(WriteStyleItems(ReadStyleItems(written)) == written);
    FUZZ_CHECK(Styled(f, written) == Styled(f, text));
}

void CheckCapacities(const SchemeEngine &engine) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        const SchemeState &state = engine.table.State(*scheme);
        FUZZ_CHECK(state.extensions.size() <= static_cast<std::size_t>(ExtensionCapacity));
        for (const std::u16string &value : state.styleValues)
            FUZZ_CHECK(value.size() <= static_cast<std::size_t>(StyleValueCapacity));
    }
}

void ImportExport(std::u16string_view text) {
    constexpr std::u16string_view imported = u"C:\\users\\u\\chosen.ini";
    constexpr std::u16string_view exported = u"C:\\users\\u\\exported.ini";
    constexpr std::u16string_view again = u"C:\\users\\u\\again.ini";
    EngineFixture first;
    first.ini.files[std::u16string(imported)] = IniDocument(text);
    FUZZ_CHECK(ImportStyleSettings(first.engine, imported));
    CheckCapacities(first.engine);
    FUZZ_CHECK(ExportStyleSettings(first.engine, first.ini, exported));
    EngineFixture second;
    second.ini.files[std::u16string(exported)] = first.ini.files[std::u16string(exported)];
    FUZZ_CHECK(ImportStyleSettings(second.engine, exported));
    FUZZ_CHECK(ExportStyleSettings(second.engine, second.ini, again));
    FUZZ_CHECK(second.ini.files[std::u16string(again)].Text() == first.ini.files[std::u16string(exported)].Text());
}

void LoadAndApply(std::u16string_view text, std::uint8_t choice) {
    EngineFixture f;
    const bool dark = (choice & 0x80) != 0;
    f.engine.darkIniPath = DarkThemeIniPath(f.engine.mainIniPath);
    f.ini.files[f.engine.mainIniPath] = IniDocument(text);
    if (dark) {
        f.ini.files[f.engine.darkIniPath] = IniDocument(text);
        f.engine.styleTheme = ThemeDark;
        f.engine.theme = ThemeDark;
    }
    LoadStyleSettings(f.engine);
    const auto schemes = BuiltinSchemes();
    // Global Styles (entry 0) is never applied on its own.
    const SchemeRecord &scheme = *schemes[1 + (choice >> 2) % (schemes.size() - 1)];
    EnsureSchemeStyles(f.engine, f.engine.GlobalStyles());
    EnsureSchemeStyles(f.engine, scheme);
    LoadSchemeTabSettings(f.engine, scheme);
    FUZZ_CHECK(f.engine.schemeTabs.tabWidth >= 1 && f.engine.schemeTabs.indentWidth >= 0);
    CheckCapacities(f.engine);
    const auto mode = static_cast<ApplyMode>((choice >> 5) % 3);
    ApplyScheme(f.engine, &scheme, mode);
    // A restyle keeps the scheme in force; choosing one makes it current.
    FUZZ_CHECK(mode == ApplyMode::Restyle || f.engine.current == &scheme);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 8192)
        return 0;
    const std::uint8_t choice = data[0];
    const auto text = Tessera::Internal::Testing::WideTextOf<std::u16string>(data + 1, size - 1);
    static EngineFixture strings;
    switch (choice % 3) {
    case 0:
        if (text.size() <= 512)
            StyleStrings(strings, text);
        break;
    case 1:
        ImportExport(text);
        break;
    default:
        LoadAndApply(text, choice);
        break;
    }
    return 0;
}
