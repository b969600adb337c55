/*
 * Brings a newly created edit view into its starting state with a long run of messages, then keeps
 * margins, wrap markers and line ends in step with the settings. The first colours are worked out
 * beforehand, from the scheme engine through FirstColoursOfEngine and FirstColoursFrom, and reach
 * ConfigureEditView inside its start argument. Settings are also written: the accepted rendering
 * modes, a default wrap-symbol code and a forced line-number flag go back into them. Margin widths
 * are measured in the view, so they hold only until the line count, font or settings change.
 */
#include "app/core/ui/EditViewSetup.h"

#include "app/core/shell/LineNumberMargin.h"
#include "app/core/shell/StatusBarText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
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
// Bits 25 to 31, one for each marker number in FoldMarkers: marker 25 is 0x02000000 and marker 31
// is 0x80000000. A marker added outside that range would not be in the folding margin's mask. The
// unsigned literal keeps the value from being sign-extended where std::intptr_t has 64 bits.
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

// Ctrl with PageUp and PageDown moves by paragraph, Home and End respect wrapped lines, and the
// Shift forms extend the selection. Each combination needs its own row, since the modifiers are
// part of the key code that is sent.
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

// Three U+00B7 characters in UTF-8, two bytes each. The view is made from a literal, so a null
// character follows its last byte and data() can be passed where a C string is wanted.
constexpr std::string_view MiddleDots = "\xC2\xB7\xC2\xB7\xC2\xB7";

} // namespace

FirstColours FirstColoursFrom(const FirstColourSources &sources, std::uint32_t windowText, std::uint32_t window) {
    using Schemes::ColourKey;
    using Schemes::ParseStyleColour;
    // A style string that is present but yields no such colour falls through to the next source.
    // Fore and back are settled separately: text can take its fore from the base entry and its
    // back from the system.
    auto either = [](ColourKey key, std::u16string_view first, std::u16string_view second, std::uint32_t system) {
        if (const auto colour = ParseStyleColour(key, first))
            return *colour;
        return ParseStyleColour(key, second).value_or(system);
    };
    FirstColours colours;
    colours.textFore = either(ColourKey::Fore, sources.baseEntry, sources.defaultSchemeFirst, windowText);
    colours.textBack = either(ColourKey::Back, sources.baseEntry, sources.defaultSchemeFirst, window);
    // Has to come after textBack, which is its fallback.
    colours.foldMargin = ParseStyleColour(ColourKey::Back, sources.codeFolding).value_or(colours.textBack);
    colours.marginFore = ParseStyleColour(ColourKey::Fore, sources.marginAndLineNumber);
    colours.marginBack = ParseStyleColour(ColourKey::Back, sources.marginAndLineNumber);
    return colours;
}

FirstColours FirstColoursOfEngine(const Schemes::SchemeEngine &engine, std::uint32_t windowText, std::uint32_t window) {
    // Falls back entry by entry: with 5 loaded values, entry 4 comes from the state and entry 5
    // from the record's built-in default, if the record has that many styles, else the view is
    // empty. A loaded value wins even when it is empty, as only the index is checked.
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
    // These views point into strings held elsewhere and are parsed before this function returns;
    // the result keeps only numbers, so it stays valid when the styles are loaded again.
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
    Ecm::StyleSetFore(view, 0, colours.textFore);
    Ecm::StyleSetBack(view, 0, colours.textBack);
    Ecm::SetFoldMarginColour(view, true, colours.foldMargin);
    Ecm::SetFoldMarginHilightColour(view, true, colours.foldMargin);
    if (colours.marginFore)
        Ecm::StyleSetFore(view, MarginStyle, *colours.marginFore);
    if (colours.marginBack)
        Ecm::StyleSetBack(view, MarginStyle, *colours.marginBack);

    Ecm::SetTechnology(view, settings.Number(Setting::RenderingTechnology));
    Ecm::SetBidirectional(view, settings.Number(Setting::Bidirectional));
    Ecm::SetImeInteraction(view, settings.Number(Setting::UseInlineIME));
    Ecm::SetPasteConvertEndings(view, 1);
    Ecm::SetModEventMask(view, 3); // text inserted, text deleted
    Ecm::SetCommandEvents(view, 0);
    Ecm::SetScrollWidthTracking(view, 1);
    Ecm::SetScrollPastEnd(view, settings.Number(Setting::EndAtLastLine));
    Ecm::SetCaretSticky(view, 0);
    Ecm::SetXCaretPolicy(view, 9, 50); // slop and even
    Ecm::SetYCaretPolicy(view, 8, 0);  // even
    Ecm::SetMultipleSelection(view, settings.MultipleSelection());
    Ecm::SetAdditionalSelectionTyping(view, 1);
    Ecm::SetMultiPaste(view, 1);
    Ecm::SetVirtualSpaceOptions(view, VIRTUAL_SPACE_RECTANGULAR);
    Ecm::SetAdditionalCaretsBlink(view, 1);
    Ecm::SetAdditionalCaretsVisible(view, 1);
    Ecm::SetIdleStyling(view, 3);
    // The modifiers go above the low 16 bits, which hold the key: Ctrl+Shift+PageDown is 307 + 3 *
    // 65536 = 196915.
    for (const KeyAssignment &a : KeyAssignments)
        Ecm::AssignKey(view, a.key + a.modifiers * 65536, a.message);
    // The view may settle on another mode than the one asked for, so what it reports replaces the
    // request in the settings; these reads must stay below the two set calls.
    settings.SetNumber(Setting::RenderingTechnology, Ecm::GetTechnology(view));
    settings.SetNumber(Setting::Bidirectional, Ecm::GetBidirectional(view));
    Ecm::SetZoom(view, settings.Number(Setting::ZoomLevel));
    Ecm::SetTabWidth(view, settings.Number(Setting::TabWidth));
    Ecm::SetIndent(view, settings.Number(Setting::IndentWidth));
    Ecm::SetUseTabs(view, !settings.Flag(Setting::TabsAsSpaces));
    Ecm::SetTabIndents(view, settings.Number(Setting::TabIndents));
    Ecm::SetBackspaceUnindents(view, settings.Number(Setting::BackspaceUnindents));
    Ecm::SetIndentGuides(view, IndentGuideMode(settings, start.simpleIndentGuides, start.schemeIndentGuidesLookBoth));
    Ecm::SetWrapMode(view, settings.Flag(Setting::WordWrap) ? settings.Number(Setting::WordWrapMode) : 0);

    services.ApplyWrapIndent(settings.Number(Setting::TabWidth), settings.Number(Setting::IndentWidth));
    // Can switch ShowLineNumbers on and size margin 0. Apart from that, the widths of margins 0
    // and 1 are left to the two Update routines below.
    ApplyWrapVisualFlags(view, settings);
    if (settings.Flag(Setting::ShowUnicodeControlCharacter))
        services.SetControlCharacterRepresentations(true);

    Ecm::SetCaretLineVisibleAlways(view, 1);
    Ecm::SetCaretLineSublineOnly(view, settings.CurrentLineHighlightSubLine() ? 1 : 0);
    if (settings.Flag(Setting::MarkLongLines)) {
        // Only a LongLineMode of 1 selects edge mode 1; any other number gives 2. The mode is sent
        // before the service is called, so a service that reads the edge mode finds the new one.
        Ecm::SetEdgeMode(view, settings.Number(Setting::LongLineMode) == 1 ? 1 : 2);
        services.ApplyLongLineMarkerColor();
    } else {
        Ecm::SetEdgeMode(view, 0);
    }
    Ecm::SetEdgeColumn(view, settings.Number(Setting::LongLinesLimit));
    Ecm::SetMarginSensitive(view, Margin::Symbols, 1);
    Ecm::SetMarginCursor(view, Margin::Symbols, HandCursor);
    Ecm::SetMarginType(view, Margin::Folding, 0);
    Ecm::SetMarginMask(view, Margin::Folding, FoldingMarkerMask);
    Ecm::SetMarginSensitive(view, Margin::Folding, 1);
    Ecm::SetMarginOptions(view, settings.Number(Setting::WordWrapSelectSubLine));
    for (const FoldMarker &m : FoldMarkers)
        Ecm::MarkerDefine(view, m.marker, m.symbol);
    Ecm::SetAutomaticFold(view, 7);
    Ecm::SetFoldDisplayTextStyle(view, 2); // boxed
    Ecm::SetDefaultFoldDisplayText(view, MiddleDots.data());
    Ecm::SetFoldBlockHighlight(view, settings.Number(Setting::HighlightCurrentBlock));
    Ecm::BraceHighlightIndicator(view, 1, BraceIndicator);
    Ecm::BraceBadLightIndicator(view, 1, BadBraceIndicator);
    // Dwelling has no switch of its own here: a ShowCallTip of 0 just sends a far longer time,
    // 10,000,000 instead of 250.
    Ecm::SetDwellTime(view, settings.Number(Setting::ShowCallTip) != 0 ? DwellTime : NoDwellTime);
    Ecm::SetViewWhitespace(view, settings.Number(Setting::ViewWhiteSpace));
    Ecm::SetViewEol(view, settings.Number(Setting::ViewEOLs));
    Ecm::SetSelectionEncloseMask(view, settings.Number(Setting::AutoInsertMask));
}

void UpdateLineNumberMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings) {
    if (!settings.Flag(Setting::ShowLineNumbers)) {
        Ecm::SetMarginWidth(view, Margin::LineNumbers, 0);
        return;
    }
    const std::string text = LineNumberMarginText(Ecm::GetLineCount(view));
    const std::intptr_t width = Ecm::TextWidth(view, MarginStyle, text.c_str());
    Ecm::SetMarginWidth(view, Margin::LineNumbers, width);
}

void UpdateSymbolMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings) {
    std::intptr_t width = 0;
    // Either feature alone is enough to open the margin. A text height of 20 gives a width of 18.
    if (settings.Flag(Setting::ShowBookmarkMargin) || settings.Number(Setting::ChangeHistoryMarker) != 0)
        width = Ecm::TextHeight(view, 0) - 2;
    Ecm::SetMarginWidth(view, Margin::Symbols, width);
}

// The two digits are decoded apart and their flags joined: 11 gives flags 1 | 2 = 3 and location 1
// | 2 = 3, while 31 gives flags 1 | 4 = 5, location 1 and showLineNumbers. A digit without a case
// adds no marker, so 20 yields flags 2 alone.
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
    // Hiding the symbols keeps the stored code, and also a ShowLineNumbers flag that an earlier
    // call turned on.
    if (!settings.Flag(Setting::ShowWordWrapSymbols)) {
        Ecm::SetWrapVisualFlags(view, 0);
        return;
    }
    if (settings.Number(Setting::WordWrapSymbols) == 0)
        settings.SetNumber(Setting::WordWrapSymbols, 2);
    const WrapVisualFlags wrap = WrapVisualFlagsFor(settings.Number(Setting::WordWrapSymbols));
    // The start marker of tens digit 3 sits in the line-number margin, which has no width while
    // line numbers are off; the flag is therefore turned on in the settings and the margin
    // measured at once.
    if (wrap.showLineNumbers && !settings.Flag(Setting::ShowLineNumbers)) {
        settings.SetFlag(Setting::ShowLineNumbers, true);
        UpdateLineNumberMarginWidth(view, settings);
    }
    // The location goes first, so the markers are in their right place as soon as the flags turn
    // them on.
    Ecm::SetWrapVisualFlagsLocation(view, wrap.location);
    Ecm::SetWrapVisualFlags(view, wrap.flags);
}

std::u16string_view SetLineEndingMode(Commands::ComponentCaller &view, int mode) {
    // The mode governs line breaks entered from now on; those already in the document need the
    // ConvertEols call, or the two kinds could end up mixed.
    Ecm::SetEolMode(view, mode);
    Ecm::ConvertEols(view, mode);
    return LineEndingName(mode);
}

} // namespace Korvelin::App
