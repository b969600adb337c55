#include "app/core/ui/EditViewSetup.h"

#include "app/core/shell/LineNumberMargin.h"
#include "app/core/shell/StatusBarText.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/styles/StyleString.h"

namespace Korvelin::App {

using namespace Tessera;

namespace {

namespace Margin {
inline constexpr int LineNumbers = 0;
inline constexpr int Symbols = 1;
inline constexpr int Folding = 2;
} // namespace Margin

inline constexpr int MarginStyle = 32;
inline constexpr std::intptr_t FoldingMarkerMask = static_cast<std::intptr_t>(0xFE000000u);
inline constexpr int HandCursor = 2;
inline constexpr int BraceIndicator = 9;
inline constexpr int BadBraceIndicator = 10;
inline constexpr int DwellTime = 250;
inline constexpr int NoDwellTime = 10'000'000;

namespace Key {
inline constexpr int Home = 304;
inline constexpr int End = 305;
inline constexpr int PageUp = 306;
inline constexpr int PageDown = 307;
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
} // namespace Key

struct KeyAssignment {
    int key;
    int modifiers;
    unsigned message;
};

constexpr KeyAssignment KeyAssignments[] = {
    {.key = Key::PageDown, .modifiers = Key::Ctrl, .message = ECM_PARAGRAPH_DOWN},
    {.key = Key::PageUp, .modifiers = Key::Ctrl, .message = ECM_PARAGRAPH_UP},
    {.key = Key::PageDown, .modifiers = Key::Ctrl | Key::Shift, .message = ECM_PARAGRAPH_DOWN_EXTEND},
    {.key = Key::PageUp, .modifiers = Key::Ctrl | Key::Shift, .message = ECM_PARAGRAPH_UP_EXTEND},
    {.key = Key::Home, .modifiers = 0, .message = ECM_HOME_SMART_WRAP},
    {.key = Key::End, .modifiers = 0, .message = ECM_LINE_END_WRAP},
    {.key = Key::Home, .modifiers = Key::Shift, .message = ECM_HOME_SMART_WRAP_EXTEND},
    {.key = Key::End, .modifiers = Key::Shift, .message = ECM_LINE_END_WRAP_EXTEND},
};

struct FoldMarker {
    int marker;
    int symbol;
};

// The folding margin's markers: box headers, a vertical line inside blocks and corners at their ends.
constexpr FoldMarker FoldMarkers[] = {
    {.marker = 31, .symbol = 14}, {.marker = 30, .symbol = 12}, {.marker = 29, .symbol = 9},
    {.marker = 28, .symbol = 10}, {.marker = 25, .symbol = 13}, {.marker = 26, .symbol = 15},
    {.marker = 27, .symbol = 11},
};

constexpr std::string_view MiddleDots = "\xC2\xB7\xC2\xB7\xC2\xB7";

std::uintptr_t U(int value) {
    return static_cast<std::uintptr_t>(value);
}

} // namespace

FirstColours FirstColoursFrom(const FirstColourSources &sources, std::uint32_t windowText, std::uint32_t window) {
    using Schemes::ColourKey;
    using Schemes::ParseStyleColour;
    auto either = [](ColourKey key, std::u16string_view first, std::u16string_view second, std::uint32_t system) {
        if (const auto colour = ParseStyleColour(key, first))
            return *colour;
        return ParseStyleColour(key, second).value_or(system);
    };
    FirstColours colours;
    colours.textFore = either(ColourKey::Fore, sources.baseEntry, sources.defaultSchemeFirst, windowText);
    colours.textBack = either(ColourKey::Back, sources.baseEntry, sources.defaultSchemeFirst, window);
    colours.foldMargin = ParseStyleColour(ColourKey::Back, sources.codeFolding).value_or(colours.textBack);
    colours.marginFore = ParseStyleColour(ColourKey::Fore, sources.marginAndLineNumber);
    colours.marginBack = ParseStyleColour(ColourKey::Back, sources.marginAndLineNumber);
    return colours;
}

FirstColours FirstColoursOfEngine(const Schemes::SchemeEngine &engine, std::uint32_t windowText, std::uint32_t window) {
    auto value = [&engine](const Schemes::SchemeRecord &scheme, int entry) -> std::u16string_view {
        const Schemes::SchemeState &state = engine.table.State(scheme);
        if (static_cast<std::size_t>(entry) < state.styleValues.size())
            return state.styleValues[static_cast<std::size_t>(entry)];
        if (entry < scheme.StyleCount())
            return scheme.styles[static_cast<std::size_t>(entry)].defaultValue;
        return {};
    };
    const Schemes::SchemeRecord &global = engine.GlobalStyles();
    const Schemes::SchemeRecord &defaultScheme = engine.DefaultScheme();
    const bool codeStyle = engine.table.State(defaultScheme).useDefaultCodeStyle;
    const FirstColourSources sources{
        .baseEntry = value(global, codeStyle ? Schemes::GlobalDefaultCodeStyle : Schemes::GlobalDefaultTextStyle),
        .defaultSchemeFirst = value(defaultScheme, 0),
        .codeFolding = value(global, Schemes::GlobalCodeFolding),
        .marginAndLineNumber = value(global, Schemes::GlobalMarginAndLineNumber),
    };
    return FirstColoursFrom(sources, windowText, window);
}

int IndentGuideMode(const SettingsValues &settings, bool simpleIndentGuides, bool schemeLookBoth) noexcept {
    if (!settings.Flag(Setting::ShowIndentGuides))
        return 0;
    if (simpleIndentGuides)
        return 1;
    return schemeLookBoth ? 2 : 3;
}

void ConfigureEditView(Commands::ComponentCaller &view, SettingsValues &settings, const EditViewStart &start,
                       EditViewSetupServices &services) {
    const FirstColours &colours = start.colours;
    view.Call(ECM_STYLE_SET_FORE, 0, colours.textFore);
    view.Call(ECM_STYLE_SET_BACK, 0, colours.textBack);
    view.Call(ECM_SET_FOLD_MARGIN_COLOUR, 1, colours.foldMargin);
    view.Call(ECM_SET_FOLD_MARGIN_HILIGHT_COLOUR, 1, colours.foldMargin);
    if (colours.marginFore)
        view.Call(ECM_STYLE_SET_FORE, MarginStyle, *colours.marginFore);
    if (colours.marginBack)
        view.Call(ECM_STYLE_SET_BACK, MarginStyle, *colours.marginBack);

    view.Call(ECM_SET_TECHNOLOGY, U(settings.Number(Setting::RenderingTechnology)));
    view.Call(ECM_SET_BIDIRECTIONAL, U(settings.Number(Setting::Bidirectional)));
    view.Call(ECM_SET_IME_INTERACTION, U(settings.Number(Setting::UseInlineIME)));
    view.Call(ECM_SET_PASTE_CONVERT_ENDINGS, 1);
    view.Call(ECM_SET_MOD_EVENT_MASK, 3); // text inserted, text deleted
    view.Call(ECM_SET_COMMAND_EVENTS, 0);
    view.Call(ECM_SET_SCROLL_WIDTH_TRACKING, 1);
    view.Call(ECM_SET_SCROLL_PAST_END, U(settings.Number(Setting::EndAtLastLine)));
    view.Call(ECM_SET_CARET_STICKY, 0);
    view.Call(ECM_SET_X_CARET_POLICY, 9, 50); // slop and even
    view.Call(ECM_SET_Y_CARET_POLICY, 8, 0);  // even
    view.Call(ECM_SET_MULTIPLE_SELECTION, U(settings.MultipleSelection()));
    view.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    view.Call(ECM_SET_MULTI_PASTE, 1);
    view.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, VIRTUAL_SPACE_RECTANGULAR);
    view.Call(ECM_SET_ADDITIONAL_CARETS_BLINK, 1);
    view.Call(ECM_SET_ADDITIONAL_CARETS_VISIBLE, 1);
    view.Call(ECM_SET_IDLE_STYLING, 3);
    for (const KeyAssignment &a : KeyAssignments)
        view.Call(ECM_ASSIGN_KEY, U(a.key + a.modifiers * 65536), a.message);
    settings.SetNumber(Setting::RenderingTechnology, static_cast<int>(view.Call(ECM_GET_TECHNOLOGY)));
    settings.SetNumber(Setting::Bidirectional, static_cast<int>(view.Call(ECM_GET_BIDIRECTIONAL)));
    view.Call(ECM_SET_ZOOM, U(settings.Number(Setting::ZoomLevel)));
    view.Call(ECM_SET_TAB_WIDTH, U(settings.Number(Setting::TabWidth)));
    view.Call(ECM_SET_INDENT, U(settings.Number(Setting::IndentWidth)));
    view.Call(ECM_SET_USE_TABS, settings.Flag(Setting::TabsAsSpaces) ? 0 : 1);
    view.Call(ECM_SET_TAB_INDENTS, U(settings.Number(Setting::TabIndents)));
    view.Call(ECM_SET_BACKSPACE_UNINDENTS, U(settings.Number(Setting::BackspaceUnindents)));
    view.Call(ECM_SET_INDENT_GUIDES,
              U(IndentGuideMode(settings, start.simpleIndentGuides, start.schemeIndentGuidesLookBoth)));
    view.Call(ECM_SET_WRAP_MODE, settings.Flag(Setting::WordWrap) ? U(settings.Number(Setting::WordWrapMode)) : 0);

    services.ApplyWrapIndent(settings.Number(Setting::TabWidth), settings.Number(Setting::IndentWidth));
    ApplyWrapVisualFlags(view, settings);
    if (settings.Flag(Setting::ShowUnicodeControlCharacter))
        services.SetControlCharacterRepresentations(true);

    view.Call(ECM_SET_CARET_LINE_VISIBLE_ALWAYS, 1);
    view.Call(ECM_SET_CARET_LINE_SUBLINE_ONLY, settings.CurrentLineHighlightSubLine() ? 1 : 0);
    if (settings.Flag(Setting::MarkLongLines)) {
        view.Call(ECM_SET_EDGE_MODE, settings.Number(Setting::LongLineMode) == 1 ? 1 : 2);
        services.ApplyLongLineMarkerColor();
    } else {
        view.Call(ECM_SET_EDGE_MODE, 0);
    }
    view.Call(ECM_SET_EDGE_COLUMN, U(settings.Number(Setting::LongLinesLimit)));
    view.Call(ECM_SET_MARGIN_SENSITIVE, Margin::Symbols, 1);
    view.Call(ECM_SET_MARGIN_CURSOR, Margin::Symbols, HandCursor);
    view.Call(ECM_SET_MARGIN_TYPE, Margin::Folding, 0);
    view.Call(ECM_SET_MARGIN_MASK, Margin::Folding, FoldingMarkerMask);
    view.Call(ECM_SET_MARGIN_SENSITIVE, Margin::Folding, 1);
    view.Call(ECM_SET_MARGIN_OPTIONS, U(settings.Number(Setting::WordWrapSelectSubLine)));
    for (const FoldMarker &m : FoldMarkers)
        view.Call(ECM_MARKER_DEFINE, U(m.marker), m.symbol);
    view.Call(ECM_SET_AUTOMATIC_FOLD, 7);
    view.Call(ECM_SET_FOLD_DISPLAY_TEXT_STYLE, 2); // boxed
    view.Call(ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT, 0, reinterpret_cast<std::intptr_t>(MiddleDots.data()));
    view.Call(ECM_SET_FOLD_BLOCK_HIGHLIGHT, U(settings.Number(Setting::HighlightCurrentBlock)));
    view.Call(ECM_BRACE_HIGHLIGHT_INDICATOR, 1, BraceIndicator);
    view.Call(ECM_BRACE_BAD_LIGHT_INDICATOR, 1, BadBraceIndicator);
    view.Call(ECM_SET_DWELL_TIME, U(settings.Number(Setting::ShowCallTip) != 0 ? DwellTime : NoDwellTime));
    view.Call(ECM_SET_VIEW_WHITESPACE, U(settings.Number(Setting::ViewWhiteSpace)));
    view.Call(ECM_SET_VIEW_EOL, U(settings.Number(Setting::ViewEOLs)));
    view.Call(ECM_SET_SELECTION_ENCLOSE_MASK, U(settings.Number(Setting::AutoInsertMask)));
}

void UpdateLineNumberMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings) {
    if (!settings.Flag(Setting::ShowLineNumbers)) {
        view.Call(ECM_SET_MARGIN_WIDTH, Margin::LineNumbers, 0);
        return;
    }
    const std::string text = LineNumberMarginText(view.Call(ECM_GET_LINE_COUNT));
    const std::intptr_t width = view.Call(ECM_TEXT_WIDTH, MarginStyle, reinterpret_cast<std::intptr_t>(text.c_str()));
    view.Call(ECM_SET_MARGIN_WIDTH, Margin::LineNumbers, width);
}

void UpdateSymbolMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings) {
    std::intptr_t width = 0;
    if (settings.Flag(Setting::ShowBookmarkMargin) || settings.Number(Setting::ChangeHistoryMarker) != 0)
        width = view.Call(ECM_TEXT_HEIGHT, 0) - 2;
    view.Call(ECM_SET_MARGIN_WIDTH, Margin::Symbols, width);
}

WrapVisualFlags WrapVisualFlagsFor(int wordWrapSymbols) noexcept {
    WrapVisualFlags result;
    if (wordWrapSymbols == 0)
        wordWrapSymbols = 2;
    switch (wordWrapSymbols % 10) {
    case 1:
        result.flags = 1;
        result.location = 1;
        break;
    case 2:
        result.flags = 1;
        break;
    default:
        break;
    }
    switch (wordWrapSymbols / 10) {
    case 1:
        result.flags |= 2;
        result.location |= 2;
        break;
    case 2:
        result.flags |= 2;
        break;
    case 3:
        result.flags |= 4;
        result.showLineNumbers = true;
        break;
    default:
        break;
    }
    return result;
}

void ApplyWrapVisualFlags(Commands::ComponentCaller &view, SettingsValues &settings) {
    if (!settings.Flag(Setting::ShowWordWrapSymbols)) {
        view.Call(ECM_SET_WRAP_VISUAL_FLAGS, 0);
        return;
    }
    if (settings.Number(Setting::WordWrapSymbols) == 0)
        settings.SetNumber(Setting::WordWrapSymbols, 2);
    const WrapVisualFlags wrap = WrapVisualFlagsFor(settings.Number(Setting::WordWrapSymbols));
    if (wrap.showLineNumbers && !settings.Flag(Setting::ShowLineNumbers)) {
        settings.SetFlag(Setting::ShowLineNumbers, true);
        UpdateLineNumberMarginWidth(view, settings);
    }
    view.Call(ECM_SET_WRAP_VISUAL_FLAGS_LOCATION, U(wrap.location));
    view.Call(ECM_SET_WRAP_VISUAL_FLAGS, U(wrap.flags));
}

std::u16string_view SetLineEndingMode(Commands::ComponentCaller &view, int mode) {
    view.Call(ECM_SET_EOL_MODE, U(mode));
    view.Call(ECM_CONVERT_EOLS, U(mode));
    return LineEndingName(mode);
}

} // namespace Korvelin::App
