// Copy as RTF's writer, code compress and code pretty-print on random styled
// ranges: the text and its style bytes both come from the input, each style
// one the CSS, JavaScript or JSON lexer writes. Nothing crashes, and the RTF
// document's braces balance without the depth ever going below zero.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/ComponentCaller.h"
#include "commands/format/ReformatCode.h"
#include "commands/format/RtfWriter.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CommandFixture.h"
#include "tests/editor/ViewedEditor.h"
#include "tests/support/FuzzCheck.h"

using namespace Tessera;
using namespace Korvelin;

namespace {

// The style numbers the scheme's style entries name (one per byte), and 0.
std::vector<int> StylesOf(const Schemes::SchemeRecord &scheme) {
    std::vector<int> styles{0};
    for (const Schemes::StyleEntry &entry : scheme.styles)
        for (int shift = 0; shift < 32; shift += 8)
            if (const int style = static_cast<int>((entry.styleNumbers >> shift) & 0xFF); style != 0)
                styles.push_back(style);
    return styles;
}

// Braces outside escapes balance, and no '}' closes more than was opened.
void CheckRtfBraces(const std::string &rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); i++) {
        if (rtf[i] == '\\' && i + 1 < rtf.size() && (rtf[i + 1] == '{' || rtf[i + 1] == '}' || rtf[i + 1] == '\\')) {
            i++;
        } else if (rtf[i] == '{') {
            depth++;
        } else if (rtf[i] == '}') {
            depth--;
            FUZZ_CHECK(depth >= 0);
        }
    }
    FUZZ_CHECK(depth == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4 || size > 4096)
        return 0;
    static const Schemes::BuiltinScheme which[] = {Schemes::BuiltinCssStyleSheet, Schemes::BuiltinJavaScript,
                                                   Schemes::BuiltinJsonDocument};
    const Schemes::SchemeRecord &scheme = *Schemes::BuiltinSchemes()[which[data[0] % 3]];
    const Commands::CodeFormatLanguage language = App::CodeFormatLanguageOf(scheme).value();
    const std::vector<int> styles = StylesOf(scheme);
    const std::uint8_t flags = data[1];
    const std::uint8_t selection = data[2];
    data += 3;
    size -= 3;

    // Pairs of a text byte and a style choice.
    std::string text;
    std::vector<int> styleOf;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text += static_cast<char>(data[i]);
        styleOf.push_back(styles[data[i + 1] % styles.size()]);
    }

    Internal::Testing::ViewedEditor editor;
    editor.UseDocumentWithStyles();
    editor.Call(ECM_SET_CODE_PAGE, (flags & 1) ? 65001 : 0);
    editor.Call(ECM_SET_EOL_MODE, static_cast<std::uintptr_t>((flags >> 1) % 3));
    editor.Call(ECM_SET_USE_TABS, (flags & 8) != 0);
    editor.Call(ECM_SET_TAB_WIDTH, 1 + (flags >> 4));
    for (const int style : styles) {
        editor.Call(ECM_STYLE_SET_BACK, static_cast<std::uintptr_t>(style), (style % 3) * 0x404040);
        editor.Call(ECM_STYLE_SET_EOL_FILLED, static_cast<std::uintptr_t>(style), style % 2);
        editor.Call(ECM_STYLE_SET_BOLD, static_cast<std::uintptr_t>(style), style % 5 == 0);
        editor.Call(ECM_STYLE_SET_FONT, static_cast<std::uintptr_t>(style),
                    reinterpret_cast<std::intptr_t>(style % 4 == 0 ? "Consolas" : "CONSOLAS"));
    }
    editor.SetText(text);
    editor.Call(ECM_START_STYLING, 0);
    for (const int style : styleOf)
        editor.Call(ECM_FILL_STYLES, 1, style);
    const auto length = static_cast<std::intptr_t>(text.size());
    if (length > 0 && (selection & 1)) {
        const std::intptr_t a = (selection >> 1) % (length + 1);
        const std::intptr_t b = (selection >> 4) * length / 15;
        editor.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(a), b);
    }

    Korvelin::CommandsTest::EditorCaller view(editor);
    const std::string rtf = Commands::SelectionAsRtf(
        view, {.systemCodePage = 1252, .tabWidth = 1 + (flags >> 4), .tabsAsSpaces = (flags & 8) == 0});
    if (!rtf.empty())
        CheckRtfBraces(rtf);

    const std::string before = editor.Text();
    Commands::ReformatCode(view, language,
                           (flags & 4) ? Commands::CodeReformat::PrettyPrint : Commands::CodeReformat::Compress);
    // Both commands give one undoable change or none.
    if (editor.Text() != before) {
        editor.Call(ECM_UNDO);
        FUZZ_CHECK(editor.Text() == before);
    }
    return 0;
}
