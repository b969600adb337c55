// A recording editing component, a host with fixed answers and an in-memory
// ini store for exercising the scheme engine without a window.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schemes/SchemeEngine.h"

namespace KorvelinTests {

using namespace Korvelin;
using namespace Korvelin::Schemes;

// Sizes are in hundredths of a point, so the starting 1000 is 10 points. These initial values
// double as the reset state: StyleResetDefault assigns a fresh RecordedStyle, so changing one here
// changes what every test sees after a reset.
struct RecordedStyle {
    std::string font;
    int size = 1000;
    Colour fore = 0;
    Colour back = 0xFFFFFF;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool overline = false;
    bool eolFilled = false;
    int charset = 1;
    bool hotspot = false;
    bool operator==(const RecordedStyle &) const = default;
};

// The component state applying a scheme leaves behind.
struct RecordedState {
    // Indexed by style number. Slot 0 is the default style: StyleResetDefault resets it and
    // StyleClearAll copies it to all the others.
    std::array<RecordedStyle, 256> styles{};
    int lexer = 0;
    std::map<std::string, std::string> properties;
    std::map<int, std::string> keywords;
    // Holds only colours set explicitly. ResetElementColour erases the entry, so an element that
    // was set and then reset compares equal to one never touched.
    std::map<int, AlphaColour> elements;
    std::map<std::pair<int, int>, std::uint32_t> markers; // (marker, attribute) -> value
    std::map<std::pair<int, int>, int> indicators;        // (indicator, attribute) -> value
    // Flags are stored as 0 or 1 and colours are cast to int, so one map can hold them all. A
    // missing key means the setter was never called, which differs from a stored 0.
    std::map<std::string, int> view;                      // other settings by name
    std::string fontLocale;
    // Memberwise comparison, so two ways of reaching a scheme can be checked for the same result
    // in one step. A field added to this struct takes part automatically.
    bool operator==(const RecordedState &) const = default;
};

// Each setter overwrites the earlier value, so the state shows where a run of calls ended and not
// how it got there. The exceptions are the clear counter and the list of copies, which keep
// growing over the life of the sink.
class RecordingSink : public EditorSink {
public:
    // Everything that should count when two results are compared belongs in here; the members
    // below stay outside the comparison.
    RecordedState state;
    // This and undoActions are inputs: a test sets them to choose what the engine is told about
    // the document, and no method of the sink changes them.
    std::intptr_t length = 0;
    int undoActions = 0;
    int clearDocumentStyleCalls = 0;
    // The raw arguments of each CopyStyle call, in call order and before unpacking.
    std::vector<std::pair<int, std::uint32_t>> copies;

    std::intptr_t GetLength() override { return length; }
    int GetUndoActionCount() override { return undoActions; }
    void SetLexer(int id) override { state.lexer = id; }
    void SetProperty(std::string_view key, std::string_view value) override {
        state.properties[std::string(key)] = std::string(value);
    }
    // The key is the list number and flags exactly as passed, so the same list sent with different
    // flags makes two entries.
    void SetKeywords(int listAndFlags, std::string_view words) override {
        state.keywords[listAndFlags] = std::string(words);
    }
    void ClearDocumentStyle() override { clearDocumentStyleCalls++; }
    void StartStyling(std::intptr_t) override {}
    void SetLayoutCache(int mode) override { state.view["layoutCache"] = mode; }
    void SetEolMode(int mode) override { state.view["eol"] = mode; }
    void SetCodePage(int codePage) override { state.view["codePage"] = codePage; }
    void SetFontQuality(int quality) override { state.view["fontQuality"] = quality; }
    // Only slot 0 is touched. The other styles keep their old values until StyleClearAll spreads
    // slot 0 over them.
    void StyleResetDefault() override { state.styles[0] = RecordedStyle{}; }
    // Overwrites all 256 styles, so settings for single styles last only if they are made after
    // this call.
    void StyleClearAll() override {
        for (RecordedStyle &style : state.styles)
            style = state.styles[0];
    }
    void StyleSetFont(int s, std::string_view name) override { Style(s).font = std::string(name); }
    void StyleSetSizeHundredths(int s, int size) override { Style(s).size = size; }
    void StyleSetFore(int s, Colour c) override { Style(s).fore = c; }
    void StyleSetBack(int s, Colour c) override { Style(s).back = c; }
    void StyleSetWeight(int s, int w) override { Style(s).weight = w; }
    void StyleSetItalic(int s, bool on) override { Style(s).italic = on; }
    void StyleSetUnderline(int s, bool on) override { Style(s).underline = on; }
    void StyleSetStrike(int s, bool on) override { Style(s).strike = on; }
    void StyleSetOverline(int s, bool on) override { Style(s).overline = on; }
    void StyleSetEolFilled(int s, bool on) override { Style(s).eolFilled = on; }
    void StyleSetCharset(int s, int c) override { Style(s).charset = c; }
    void StyleSetHotspot(int s, bool on) override { Style(s).hotspot = on; }
    Colour StyleGetFore(int s) override { return Style(s).fore; }
    Colour StyleGetBack(int s) override { return Style(s).back; }
    // Unpacks one source style and up to four target bytes. With sourceAndOffset 64 * 256 + 5 and
    // targets 0x0302, the offset is 64, the source is style 5, and the bytes 2 and 3 make it fill
    // styles 66 and 67.
    void CopyStyle(int sourceAndOffset, std::uint32_t targets) override {
        copies.emplace_back(sourceAndOffset, targets);
        const int offset = sourceAndOffset / 256;
        const RecordedStyle source = Style(sourceAndOffset % 256);
        for (int b = 0; b < 4; b++) {
            const int target = static_cast<int>((targets >> (8 * b)) & 0xFF);
            // A zero byte marks an unused place, which lets a call name fewer than four targets.
            // It also means that the style at the offset itself cannot be a target.
            if (target != 0)
                Style(offset + target) = source;
        }
    }
    void SetFontLocale(std::string_view locale) override { state.fontLocale = std::string(locale); }
    void SetElementColour(int element, AlphaColour colour) override { state.elements[element] = colour; }
    void ResetElementColour(int element) override { state.elements.erase(element); }
    void SetSelectionLayer(int layer) override { state.view["selectionLayer"] = layer; }
    void SetSelectionEolFilled(bool on) override { state.view["selectionEolFilled"] = on; }
    void SetSelectionSizePercent(int percent) override { state.view["selectionSize"] = percent; }
    void SetCaretLineFrame(int width) override { state.view["caretLineFrame"] = width; }
    void SetCaretLineLayer(int layer) override { state.view["caretLineLayer"] = layer; }
    void SetCaretStyle(int style) override { state.view["caretStyle"] = style; }
    void SetCaretWidth(int width) override { state.view["caretWidth"] = width; }
    void SetCaretPeriod(int period) override { state.view["caretPeriod"] = period; }
    // A constant answer that is not recorded, so the edge mode never shows up as a difference
    // between two states.
    int GetEdgeMode() override { return 1; }
    void SetEdgeColour(Colour colour) override { state.view["edgeColour"] = static_cast<int>(colour); }
    void SetWhitespaceSize(int size) override { state.view["whitespaceSize"] = size; }
    void SetExtraAscent(int pixels) override { state.view["extraAscent"] = pixels; }
    void SetExtraDescent(int pixels) override { state.view["extraDescent"] = pixels; }
    int GetIndentGuides() override { return indentGuides; }
    // Kept in its own member so that GetIndentGuides can return it. Since it is not in the state,
    // a change of indent guides does not affect a comparison of states.
    void SetIndentGuides(int mode) override { indentGuides = mode; }
    // The second half of the key numbers the attribute: 0 is the style, 1 the colour, 2 the alpha
    // and 3 the outline alpha. A new attribute needs a number of its own or it would overwrite one
    // of these.
    void IndicatorSetStyle(int i, int style) override { state.indicators[{i, 0}] = style; }
    void IndicatorSetFore(int i, Colour colour) override { state.indicators[{i, 1}] = static_cast<int>(colour); }
    void IndicatorSetAlpha(int i, int alpha) override { state.indicators[{i, 2}] = alpha; }
    void IndicatorSetOutlineAlpha(int i, int alpha) override { state.indicators[{i, 3}] = alpha; }
    // Marker attributes are numbered the same way, from 0 for the fore colour to 5 for the symbol.
    // MarkerSymbolDefined looks up number 5, so it has to match MarkerDefine.
    void MarkerSetFore(int m, AlphaColour c) override { state.markers[{m, 0}] = c; }
    void MarkerSetBack(int m, AlphaColour c) override { state.markers[{m, 1}] = c; }
    void MarkerSetBackSelected(int m, AlphaColour c) override { state.markers[{m, 2}] = c; }
    void MarkerSetStrokeWidth(int m, int w) override { state.markers[{m, 3}] = static_cast<std::uint32_t>(w); }
    void MarkerSetLayer(int m, int layer) override { state.markers[{m, 4}] = static_cast<std::uint32_t>(layer); }
    void MarkerDefine(int m, int symbol) override { state.markers[{m, 5}] = static_cast<std::uint32_t>(symbol); }
    // Uses find rather than the subscript operator, because a query must not add an entry and so
    // change the recorded state. A marker that was never defined reports symbol 0.
    int MarkerSymbolDefined(int m) override {
        const auto it = state.markers.find({m, 5});
        return it == state.markers.end() ? 0 : static_cast<int>(it->second);
    }
    // The flag is dropped and the colour recorded either way, so a call that passes false leaves
    // the same trace as one that passes true.
    void SetFoldMarginColour(bool, Colour c) override { state.view["foldMargin"] = static_cast<int>(c); }
    void SetFoldMarginHiColour(bool, Colour c) override { state.view["foldMarginHi"] = static_cast<int>(c); }
    // Counts 8 pixels for each byte whatever the style, so widths are predictable: a text of four
    // digits measures 32.
    int TextWidth(int, std::string_view text) override { return static_cast<int>(text.size()) * 8; }
    // Each margin gets its own key, such as "margin0" or "margin2".
    void SetMarginWidth(int margin, int pixels) override { state.view["margin" + std::to_string(margin)] = pixels; }
    void SetTabWidth(int width) override { state.view["tabWidth"] = width; }
    void SetIndent(int width) override { state.view["indent"] = width; }
    void SetUseTabs(bool on) override { state.view["useTabs"] = on; }
    void SetTabIndents(bool on) override { state.view["tabIndents"] = on; }
    void SetBackspaceUnindents(bool on) override { state.view["backspaceUnindents"] = on; }
    void SetWrapMode(int mode) override { state.view["wrapMode"] = mode; }
    void SetWrapStartIndent(int indent) override { state.view["wrapStartIndent"] = indent; }
    void SetWrapIndentMode(int mode) override { state.view["wrapIndentMode"] = mode; }
    void SetEdgeColumn(int column) override { state.view["edgeColumn"] = column; }

    // Public so that a test can choose the mode the engine finds before it applies anything.
    int indentGuides = 0;

    // The mask keeps any number inside the 256 slots. A sum beyond the range wraps around: 200 +
    // 100 is 300 and lands on style 44.
    RecordedStyle &Style(int s) { return state.styles[static_cast<std::size_t>(s & 0xFF)]; }
};

// The public members come in two kinds. A test sets systemTheme and the two csvDialog members
// before the call, and reads savedQuietly, shownError and schemeName after it.
class FakeHost : public SchemeHost {
public:
    int systemTheme = ThemeLight;
    int savedQuietly = 0;
    int shownError = 0;
    std::u16string schemeName;
    bool csvDialogResult = false;
    std::uint32_t csvDialogWord = 0;

    // Red sits in the low byte, so 0xD77800 is the colour written #0078D7. System colours not
    // listed in the switch come back as 0, which is black.
    Colour GetSystemColour(SystemColour which) override {
        switch (which) {
        case SystemColour::WindowText:
            return 0x000000;
        case SystemColour::Window:
            return 0xFFFFFF;
        case SystemColour::Highlight:
            return 0xD77800;
        case SystemColour::Light3D:
            return 0xE3E3E3;
        }
        return 0;
    }
    // A negative setting means following the system, so -1 gives systemTheme. Any other value
    // passes through without a range check.
    int ResolveTheme(int styleTheme) override { return styleTheme < 0 ? systemTheme : styleTheme; }
    // Only counts the request. Nothing reaches the ini store through this call, so a test that
    // wants written sections has to save through the engine.
    void SaveSettingsQuietly() override { savedQuietly++; }
    // Keeps the last id only; 0 means that no error was shown.
    void ShowError(int id) override { shownError = id; }
    bool IsValidLocaleName(std::u16string_view name) override { return name == u"zh-Hans" || name == u"en-US"; }
    std::u16string UserDefaultLocaleName() override { return u"en-US"; }
    std::u16string SystemDefaultLocaleName() override { return u"en-US"; }
    int SystemCaretWidth() override { return 1; }
    int SystemCaretBlinkTime() override { return 530; }
    bool RowHasByteOrderMark(int row) override { return row == 7 || row == 2; }
    int SystemAnsiRow() override { return 20; }
    int AnsiCodePage() override { return 1252; }
    int OemRow() override { return 30; }
    // Ignores both arguments and gives the same row as SystemAnsiRow.
    int FirstRowWithCodePage(int, int) override { return 20; }
    // Knows a single command, the one SchemeTreeTest.cpp uses as a sub-scheme. The text carries
    // the ampersand that marks the access key in a Windows menu, so callers get it as a real menu
    // would return it.
    std::optional<std::u16string> MenuItemText(int command) override {
        if (command == 40727)
            return u"&C Shell";
        return std::nullopt;
    }
    std::optional<std::u16string> LanguageString(int) override { return std::nullopt; }
    // Tests clear schemeName and look at it again after a call: a name that is still empty shows
    // that no scheme was applied.
    void SetStatusSchemeName(std::u16string_view name) override { schemeName = std::u16string(name); }
    void SetStatusEolName(std::u16string_view) override {}
    void SetStatusEncodingName(int) override {}
    void UpdateMarginWidths() override {}
    // When the answer is false, options keeps the caller's value, as when a user cancels. When it
    // is true, csvDialogWord replaces the whole word.
    bool RunCsvOptionsDialog(std::uint32_t &options) override {
        if (csvDialogResult)
            options = csvDialogWord;
        return csvDialogResult;
    }
};

// Paths are map keys and must match character for character, including case, unlike file names on
// Windows. A test therefore has to spell a path exactly as the engine does.
class MemoryIniStore : public IniStore {
public:
    std::map<std::u16string, IniDocument> files;
    // Files that refuse to be written or prepared. They can still be read if they hold content,
    // which models a read-only file.
    std::vector<std::u16string> unwritable;

    bool FileExists(std::u16string_view path) override { return files.count(std::u16string(path)) != 0; }
    // Gives no value both for a missing file and for a section that the document lacks, so callers
    // cannot tell the two apart here.
    std::optional<IniLines> ReadSection(std::u16string_view path, std::u16string_view section) override {
        const auto it = files.find(std::u16string(path));
        if (it == files.end())
            return std::nullopt;
        return it->second.Section(section);
    }
    // The refusal comes before the map is touched, so a failed write neither creates the file nor
    // changes it. On success a missing file comes into being with this section.
    bool WriteSection(std::u16string_view path, std::u16string_view section, const IniLines &lines) override {
        if (std::find(unwritable.begin(), unwritable.end(), path) != unwritable.end())
            return false;
        files[std::u16string(path)].ReplaceSection(section, lines);
        return true;
    }
    bool PrepareFile(std::u16string_view path) override {
        for (const auto &p : unwritable) {
            if (p == path)
                return false;
        }
        // The subscript alone does the work: it adds an empty document if the path is new and
        // leaves existing content as it was. FileExists is true for the path from then on.
        files[std::u16string(path)];
        return true;
    }
};

// An engine over the fakes, with the fonts of a plain machine.
struct EngineFixture {
    // Members are built in the order they are declared, so the three fakes must stay above the
    // engine that is handed them. The engine works on these very objects, so a copied fixture
    // would still drive the fakes of the first one.
    RecordingSink sink;
    FakeHost host;
    MemoryIniStore ini;
    SchemeEngine engine{sink, host, ini};

    EngineFixture() {
        // Only the main path is set. Tests of the dark theme assign darkIniPath themselves or let
        // LoadStyleSettings derive it from this one.
        engine.mainIniPath = u"C:\\data\\Korvelin.ini";
        engine.fonts.builtinCodeFont = u"Consolas";
        engine.fonts.builtinTextFont = u"Segoe UI";
        engine.fonts.codeFont = u"Consolas";
        engine.fonts.textFont = u"Segoe UI";
        // Matches whole names with case. Lucida Console is installed but not chosen above, so a
        // font other than the configured ones can also be found.
        engine.fonts.isInstalled = [](std::u16string_view name) {
            return name == u"Consolas" || name == u"Segoe UI" || name == u"Lucida Console";
        };
    }

    // Looks a scheme up by its built-in identity and not by its position, so the answer stays
    // right after the table has been sorted.
    const SchemeRecord &Scheme(BuiltinScheme which) const { return engine.table.Builtin(which); }
};

// A built-in (ASCII) name as narrow text for test messages.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    // Works on UTF-16 units, so a character outside the basic plane would turn into two question
    // marks.
    for (const char16_t c : text)
        out += static_cast<char>(c < 128 ? c : '?');
    return out;
}

} // namespace KorvelinTests
