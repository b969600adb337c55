/*
 * Turns the style texts of a scheme and of the global styles into calls on the editor sink: fonts,
 * colours, markers, indicators, margins, the lexer and its keywords. ApplyScheme drives a full
 * pass. It makes sure the style values are loaded, builds the default style, copies it to the
 * other styles and then lays the global and the scheme's own styles over it, so most helpers count
 * on earlier steps having reached the sink. The mode decides whether the tabs, lexer and current
 * scheme change too, or just the looks. Functions outside the anonymous namespace can also refresh
 * one aspect alone, from the state kept in SchemeEngine.
 */
#include "schemes/apply/ApplyScheme.h"

#include <algorithm>
#include <cmath>

#include "document/text/CaseInsensitive.h"
#include "document/text/TextEncoding.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/styles/ColourContrast.h"
#include "schemes/table/SchemeCommands.h"

namespace Korvelin::Schemes {

namespace {

constexpr AlphaColour Opaque(Colour colour) noexcept {
    return 0xFF000000u | (colour & 0xFFFFFF);
}
// Alpha goes into the top byte above the 24 colour bits. Just its low eight bits count, so 256
// would come out as 0.
constexpr AlphaColour WithAlpha(Colour colour, int alpha) noexcept {
    return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (colour & 0xFFFFFF);
}

// Markers, indicators and special styles the scheme engine sets up.
constexpr int StyleDefault = 0;
// These numbers are shared with the editing component and the lexers' style ranges; a style entry
// moved by an offset must not land on them by accident.
constexpr int StyleLineNumber = 32;
constexpr int StyleLink = 33;
constexpr int StyleControlCharacter = 36;
constexpr int StyleIndentGuide = 37;
constexpr int StyleCallTip = 38;
constexpr int StyleFoldEllipsis = 39;
constexpr int IndicatorMarkOccurrences = 8;
constexpr int IndicatorBraceMatch = 9;
constexpr int IndicatorBraceError = 10;
constexpr int FirstImeIndicator = 32;
constexpr int LastImeIndicator = 35;
constexpr int IndicatorRoundBox = 7;
constexpr int MarkerBookmark = 0;
constexpr int SymbolBookmarkMargin = 32;
constexpr int SymbolBookmarkBackground = 22;
// ApplyFoldMarkers colours this set and ApplyGlobalViewMetrics sets its stroke widths, so a marker
// added here gets both.
constexpr int FoldMarkers[] = {31, 30, 29, 28, 25, 26, 27};
constexpr int MarginFold = 2;
// The pixel sizes a style text gives (extra line spacing, the fold margin's
// extra width, the caret line's frame, the dots of visible blanks), at 96 DPI
// and 100 %, either way: several lines' worth, while a view of a few hundred
// pixels still shows text and scaling for the display stays far from overflow.
constexpr int LargestStylePixels = 100;

// The "size:" of a style text as pixels, held to LargestStylePixels either way.
int StylePixels(std::u16string_view text) {
    // A text without a size counts as 0, which callers take as no extra. Negative sizes pass
    // through, down to -100.
    return std::clamp(ParseStyleInteger(text, u"size:").value_or(0), -LargestStylePixels, LargestStylePixels);
}

const SchemeRecord &Builtin(BuiltinScheme which) {
    return *BuiltinSchemes()[static_cast<std::size_t>(which)];
}

// Compares addresses, not contents, so the scheme must be the table's own record; a copy of it
// would match nothing.
bool Is(const SchemeRecord &scheme, BuiltinScheme which) {
    return &scheme == &Builtin(which);
}

// The text in force for one entry: the loaded value, or the record's default while the state holds
// none for that index. Call EnsureSchemeStyles first, or the defaults may hide the user's values.
// The result is a view, so don't keep it past a change of the styles.
std::u16string_view Value(const SchemeEngine &engine, const SchemeRecord &scheme, std::size_t entry) {
    const SchemeState &state = engine.table.State(scheme);
    if (entry < state.styleValues.size())
        return state.styleValues[entry];
    return scheme.styles[entry].defaultValue;
}

// An entry can stand for several styles, packed one per byte with the first in the low byte. The
// text is applied to the first, and the sink copies that style to the rest.
void ApplyEntry(SchemeEngine &engine, const StyleEntry &entry, std::u16string_view value, int offset) {
    const int style = static_cast<int>(entry.styleNumbers & 0xFF) + offset;
    ApplyStyleString(engine.sink, style, value, engine.fonts);
    // The remaining numbers are passed without the offset, which travels above the low byte of the
    // first argument instead. With offset 47 and first style 5 the source is 52, and the argument
    // is 47 * 256 + 52 = 12084.
    if (entry.styleNumbers >= 256)
        engine.sink.CopyStyle(offset * 256 + style, entry.styleNumbers >> 8);
}

// The Web Source Code entries up to and including "PHP Tag" (style 16).
void ApplyWebEntries(SchemeEngine &engine) {
    const SchemeRecord &web = Builtin(BuiltinWebSourceCode);
    // The scheme being applied is Markdown or PHP here, so ApplyScheme has not made sure of the
    // web scheme's values.
    EnsureSchemeStyles(engine, web);
    // Entry 0 is a scheme's base style, which ApplyScheme puts into the default style; it must not
    // be applied as a numbered style.
    for (std::size_t i = 1; i < web.styles.size(); i++) {
        ApplyEntry(engine, web.styles[i], Value(engine, web, i), 0);
        if (web.styles[i].styleNumbers == 16)
            break;
    }
}

// Line ending and encoding of a fresh empty document.
void SetNewDocumentEolAndEncoding(SchemeEngine &engine, const SchemeRecord &scheme, ApplyMode mode) {
    // Row 0 serves as a request for the system's ANSI row and is resolved near the end, after the
    // scheme has had its say. The caller must have checked that the document is empty and has no
    // undo history.
    DocumentState &document = engine.document;
    int eol = document.eolMode;
    int row = 0;
    if (Is(scheme, BuiltinBatchFile)) {
        eol = 0;
        row = 0;
    } else if (Is(scheme, BuiltinShellScript)) {
        eol = 2;
        row = 6;
    } else if (Is(scheme, BuiltinAnsiArt)) {
        eol = 0;
        row = engine.settings.loadNfoAsOem ? engine.host.OemRow() : 0;
    } else if (Is(scheme, BuiltinVhdlSource)) {
        // The line ending is left as it was; this branch picks just the encoding.
        row = engine.host.FirstRowWithCodePage(6, 1252);
    } else {
        // The setting counts LF as 1 and CR as 2, the document the other way round, so the table
        // swaps them: setting 1 becomes mode 2. The clamp keeps a stray setting inside the table.
        constexpr int EolFromSetting[] = {0, 2, 1};
        eol = EolFromSetting[std::clamp(engine.settings.defaultEolMode, 0, 2)];
        // When the scheme was chosen, the document keeps the encoding it has; otherwise the
        // settings decide.
        if (mode == ApplyMode::Chosen)
            row = document.encodingRow;
        else
            row = engine.settings.loadAsciiAsUtf8 ? 6 : engine.settings.defaultEncodingRow;
    }
    if (eol != document.eolMode) {
        document.eolMode = eol;
        engine.sink.SetEolMode(eol);
        constexpr std::u16string_view EolNames[] = {u"CR+LF", u"CR", u"LF"};
        engine.host.SetStatusEolName(EolNames[eol]);
    }
    // A byte-order mark fixes the encoding, so the row stays. The line ending above has been
    // changed all the same.
    if (engine.host.RowHasByteOrderMark(document.encodingRow))
        return;
    if (row == 0)
        row = engine.host.SystemAnsiRow();
    if (row != document.encodingRow) {
        document.encodingRow = row;
        // Both rows move together, so the new encoding becomes the one the document counts as
        // loaded with.
        document.encodingRowAtLoad = row;
        engine.sink.SetCodePage(row == 0 ? engine.host.AnsiCodePage() : Tessera::Internal::Utf8CodePage);
        engine.host.SetStatusEncodingName(row);
    }
}

// The list number sits in the low byte and the flags above it: list 2 with flags 1 is sent as 258.
void SendKeywordLists(SchemeEngine &engine, const SchemeRecord &scheme) {
    scheme.ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { engine.sink.SetKeywords(list + flags * 256, words); });
}

// The main selection takes the back colour and alpha. The additional, secondary and inactive
// selections take the fore colour and outline alpha, each falling back to the main one's value, so
// a style with just a back colour gives all four the same look.
void ApplySelectionColours(SchemeEngine &engine) {
    EditorSink &sink = engine.sink;
    const std::u16string_view selected = GlobalStyleValue(engine, GlobalSelectedText);
    const Colour back =
        ParseStyleColour(ColourKey::Back, selected).value_or(engine.host.GetSystemColour(SystemColour::Highlight));
    const int alpha = ParseStyleAlpha(AlphaKey::Alpha, selected).value_or(95);
    sink.SetSelectionLayer(2);
    sink.SetElementColour(Element::ListSelectedBackground, WithAlpha(back, 0));
    sink.SetElementColour(Element::SelectionBackground, WithAlpha(back, alpha));
    const Colour other = ParseStyleColour(ColourKey::Fore, selected).value_or(back);
    const int outline = ParseStyleAlpha(AlphaKey::Outline, selected).value_or(alpha);
    for (const int element : {Element::AdditionalSelectionBackground, Element::SecondarySelectionBackground,
                              Element::InactiveSelectionBackground})
        sink.SetElementColour(element, WithAlpha(other, outline));
    sink.SetSelectionEolFilled(StyleHasFlagWord(selected, u"eolfilled"));
    sink.SetSelectionSizePercent(ParseStyleInteger(selected, u"size:").value_or(100));
}

// A colour the style leaves out is reset rather than skipped, or the one from the scheme or theme
// applied before would stay.
void ApplyWhitespaceColours(SchemeEngine &engine) {
    const std::u16string_view whitespace = GlobalStyleValue(engine, GlobalWhitespace);
    if (const auto fore = ParseStyleColour(ColourKey::Fore, whitespace))
        engine.sink.SetElementColour(Element::Whitespace,
                                     WithAlpha(*fore, ParseStyleAlpha(AlphaKey::Alpha, whitespace).value_or(0xFF)));
    else
        engine.sink.ResetElementColour(Element::Whitespace);
    if (const auto back = ParseStyleColour(ColourKey::Back, whitespace))
        engine.sink.SetElementColour(Element::WhitespaceBackground, Opaque(*back));
    else
        engine.sink.ResetElementColour(Element::WhitespaceBackground);
}

// Expects the default colours as read back from the sink, since the scheme's own base style may
// have changed them.
void ApplyCaretColours(SchemeEngine &engine, Colour defaultFore, Colour defaultBack) {
    const std::u16string_view caret = GlobalStyleValue(engine, GlobalCaret);
    Colour fore =
        ParseStyleColour(ColourKey::Fore, caret).value_or(engine.host.GetSystemColour(SystemColour::WindowText));
    // A caret too close to the background would be lost in it, so the default text colour takes
    // over.
    if (!ColoursDifferEnough(fore, defaultBack))
        fore = defaultFore;
    engine.sink.SetElementColour(Element::Caret, Opaque(fore));
    if (const auto back = ParseStyleColour(ColourKey::Back, caret)) {
        // An additional caret colour too close to the background is passed with alpha 0, not
        // replaced as the main caret's is. Without a back colour these carets share the main
        // caret's colour.
        engine.sink.SetElementColour(Element::AdditionalCaret,
                                     ColoursDifferEnough(*back, defaultBack) ? Opaque(*back) : WithAlpha(*back, 0));
    } else {
        engine.sink.SetElementColour(Element::AdditionalCaret, Opaque(fore));
    }
}

void ApplyFoldMarkers(SchemeEngine &engine, Colour defaultBack) {
    const bool dark = engine.theme == ThemeDark;
    const std::u16string_view marker = GlobalStyleValue(engine, GlobalFoldingMarker);
    const std::u16string_view folding = GlobalStyleValue(engine, GlobalCodeFolding);
    const AlphaColour m = Opaque(
        ParseStyleColour(ColourKey::Fore, marker).value_or(dark ? ColourFromRgb(0x808080) : ColourFromRgb(0x8080FF)));
    const AlphaColour n = Opaque(
        ParseStyleColour(ColourKey::Back, marker).value_or(dark ? ColourFromRgb(0x606060) : ColourFromRgb(0xADD8E6)));
    const AlphaColour h = Opaque(ParseStyleColour(ColourKey::Fore, folding).value_or(ColourFromRgb(0xFF0000)));
    const Colour margin = ParseStyleColour(ColourKey::Back, folding).value_or(defaultBack);
    // The component draws this margin as a pattern of two colours; giving both the same value
    // makes it plain.
    engine.sink.SetFoldMarginColour(true, margin);
    engine.sink.SetFoldMarginHiColour(true, margin);
    for (const int marker : FoldMarkers) {
        engine.sink.MarkerSetBack(marker, m);
        engine.sink.MarkerSetFore(marker, Opaque(defaultBack));
        engine.sink.MarkerSetBackSelected(marker, h);
    }
    // Must follow the loop, which gives these two markers the background as their fore colour like
    // the others.
    engine.sink.MarkerSetFore(30, n);
    engine.sink.MarkerSetFore(25, n);
}

void ApplyChangeHistory(SchemeEngine &engine) {
    const std::u16string_view history = GlobalStyleValue(engine, GlobalChangeHistoryMarker);
    const AlphaColour p = Opaque(ParseStyleColour(ColourKey::Fore, history).value_or(ColourFromRgb(0x008000)));
    const AlphaColour q = Opaque(ParseStyleColour(ColourKey::Back, history).value_or(ColourFromRgb(0x0080FF)));
    EditorSink &sink = engine.sink;
    sink.MarkerSetFore(22, p);
    sink.MarkerSetBack(22, p);
    sink.MarkerSetFore(21, p);
    sink.MarkerSetFore(23, q);
    sink.MarkerSetBack(23, q);
    sink.MarkerSetFore(24, q);
    // Read from the sink, so the line-number style must have been applied before this runs.
    const AlphaColour r = Opaque(sink.StyleGetBack(StyleLineNumber));
    sink.MarkerSetBack(21, r);
    sink.MarkerSetBack(24, r);
}

void ApplyMarkOccurrences(SchemeEngine &engine) {
    const std::u16string_view mark = GlobalStyleValue(engine, GlobalMarkOccurrences);
    engine.sink.IndicatorSetStyle(IndicatorMarkOccurrences, IndicatorRoundBox);
    engine.sink.IndicatorSetFore(
        IndicatorMarkOccurrences,
        ParseStyleColour(ColourKey::Fore, mark).value_or(engine.host.GetSystemColour(SystemColour::Highlight)));
    engine.sink.IndicatorSetAlpha(IndicatorMarkOccurrences, ParseStyleAlpha(AlphaKey::Alpha, mark).value_or(25));
    if (const auto outline = ParseStyleAlpha(AlphaKey::Outline, mark))
        engine.sink.IndicatorSetOutlineAlpha(IndicatorMarkOccurrences, *outline);
}

// The scheme's own entries and the styles borrowed from other schemes.
void ApplyOwnStyles(SchemeEngine &engine, const SchemeRecord &scheme) {
    EditorSink &sink = engine.sink;
    // Entries 1 to 3 of this scheme are not lexer styles: 1 and 3 go to the line-number and fold
    // ellipsis styles here, and 2 is the line spacing that ApplyGlobalViewMetrics reads. The early
    // return keeps them out of ApplySchemeStyles.
    if (Is(scheme, BuiltinAnsiArt)) {
        ApplyStyleString(sink, StyleLineNumber, Value(engine, scheme, 1), engine.fonts);
        ApplyStyleString(sink, StyleFoldEllipsis, Value(engine, scheme, 3), engine.fonts);
        return;
    }
    ApplySchemeStyles(engine, scheme, 0);
    if (Is(scheme, BuiltinRebolScript)) {
        // Copies the link style over styles the scheme has just set, so it has to come after
        // ApplySchemeStyles and after ApplyScheme has set up the link style.
        sink.CopyStyle(StyleLink, Styles(26, 25));
    } else if (Is(scheme, BuiltinMarkdown)) {
        sink.CopyStyle(StyleLink, Styles(72, 73, 71));
        ApplyWebEntries(engine);
    } else if (Is(scheme, BuiltinXmlDocument) || Is(scheme, BuiltinWebSourceCode)) {
        // The embedded languages' styles are moved up by 47 and 94 to keep them apart from the
        // markup's own: JavaScript style 5 becomes 52 and CSS style 5 becomes 99. The offsets must
        // agree with the numbers the lexer gives.
        ApplySchemeStyles(engine, Builtin(BuiltinJavaScript), 47);
        ApplySchemeStyles(engine, Builtin(BuiltinCssStyleSheet), 94);
    } else if (Is(scheme, BuiltinPhpScript)) {
        ApplySchemeStyles(engine, Builtin(BuiltinJavaScript), 47);
        ApplySchemeStyles(engine, Builtin(BuiltinCssStyleSheet), 94);
        ApplyWebEntries(engine);
    }
}

} // namespace

std::u16string_view GlobalStyleValue(const SchemeEngine &engine, GlobalStyle entry) {
    return Value(engine, engine.GlobalStyles(), static_cast<std::size_t>(entry));
}

// Call this before ApplyScheme for a newly loaded document, since ApplyScheme decides from the
// variables found whether the scheme's tab settings are still needed.
void LoadFileVariables(SchemeEngine &engine, std::string_view text) {
    engine.useGlobalTabSettings = true;
    engine.fileVariables.Parse(text, engine.settings.fileVariables);
}

// The lookup may answer with a record for another language when it has none for this one, so the
// id is compared and the null lexer used on a mismatch.
int LexerIdForApply(int languageId) noexcept {
    constexpr int NullLexer = 1;
    return Tessera::Internal::FindLexerRecord(languageId).languageId == languageId ? languageId : NullLexer;
}

// Scales pixels given at 96 DPI and 100 % to the display; 9600 is 96 * 100 and 4800 is half of it.
// At 144 DPI and 100 %, 1 pixel gives (14400 + 4800) / 9600 = 2. For -1 the half is subtracted, as
// division truncates towards zero, and the result is -2.
int ScaleForDisplay(const SchemeEngine &engine, int pixels) noexcept {
    const long long scale = static_cast<long long>(engine.settings.dpi) * engine.settings.zoom;
    const long long product = static_cast<long long>(pixels) * scale;
    // MulDiv rounds half away from zero.
    const long long rounded = (product >= 0 ? product + 4800 : product - 4800) / 9600;
    return static_cast<int>(rounded);
}

// Works out which dialect the lexer should use from the scheme and `s`, the sub-scheme command.
// Most schemes count from their first command, so the first dialect gives 0 and a command of 0 (no
// sub-scheme) falls below it. Both return nothing, and ApplyScheme then doesn't send the property.
// TypeScript starts at 2, so it has a value even without a sub-scheme.
std::optional<std::string> LexerLangValue(const SchemeRecord &scheme, int s, std::uint32_t csvOptions) {
    namespace Cmd = SchemeCommand;
    long v = 0;
    if (Is(scheme, BuiltinResourceScript) || Is(scheme, BuiltinActionScript) || Is(scheme, BuiltinElixirSource) ||
        Is(scheme, BuiltinAnsysApdl))
        v = 1;
    else if (Is(scheme, BuiltinJavaScript))
        v = s - Cmd::JavaScript;
    else if (Is(scheme, BuiltinTypeScript))
        v = std::max(s - Cmd::TypeScript, 0) + 2;
    else if (Is(scheme, BuiltinCssStyleSheet))
        v = s - Cmd::Css;
    else if (Is(scheme, BuiltinMarkdown))
        v = s - Cmd::Markdown;
    else if (Is(scheme, BuiltinMatlabCode))
        v = s - Cmd::Matlab;
    else if (Is(scheme, BuiltinShellScript))
        v = s - Cmd::ShellScript;
    else if (Is(scheme, BuiltinVisualBasic) || Is(scheme, BuiltinVbScript))
        v = s - Cmd::VisualBasic;
    else if (Is(scheme, BuiltinXmlDocument))
        v = s == Cmd::SvgDocument ? 0x1005 : 0x1001;
    else if (Is(scheme, BuiltinWebSourceCode)) {
        if (s == Cmd::WebAspNetVb || s == Cmd::WebAspVbScript)
            v = 0x200E;
        else if (s == Cmd::WebJsp)
            v = 0x101E;
        else if (s == Cmd::WebJspx)
            v = 0x1037;
        else
            v = 0x100E;
    } else if (Is(scheme, BuiltinCsvFile))
        v = static_cast<long>(csvOptions);
    if (v <= 0)
        return std::nullopt;
    return LexerLangText(static_cast<std::uint32_t>(v));
}

// Small values are sent as one digit, larger ones as four raw bytes, lowest first: 0x100E becomes
// 0E 10 00 00. The zero bytes are part of the value, so the string's length must be used, not a
// terminator.
std::string LexerLangText(std::uint32_t value) {
    if (value < 10)
        return std::string(1, static_cast<char>('0' + value));
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; i++)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Skips entry 0, the base style. The offset shifts the target styles when this scheme is embedded
// in another; a scheme's own pass uses 0.
void ApplySchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme, int offset) {
    EnsureSchemeStyles(engine, scheme);
    for (std::size_t i = 1; i < scheme.styles.size(); i++)
        ApplyEntry(engine, scheme.styles[i], Value(engine, scheme, i), offset);
}

// Picks the locale used to choose glyphs, which matters for the Han characters that Chinese,
// Japanese and Korean fonts draw differently. A valid locale in the base style wins, then the
// user's. When the user's is none of the three languages but the system's is, the system's is
// taken: en-US with ja-JP gives ja-JP, while zh-CN with ja-JP stays zh-CN.
void ApplyFontLocale(SchemeEngine &engine, std::u16string_view baseStyle) {
    const auto isCjk = [](std::u16string_view name) {
        using Tessera::Internal::StartsWithIgnoringCase;
        return StartsWithIgnoringCase(name, u"zh") || StartsWithIgnoringCase(name, u"ja") ||
               StartsWithIgnoringCase(name, u"ko");
    };
    std::u16string locale;
    if (const auto requested = ParseStyleText(baseStyle, u"locale:");
        requested && engine.host.IsValidLocaleName(*requested)) {
        locale = *requested;
    } else {
        locale = engine.host.UserDefaultLocaleName();
        if (!isCjk(locale)) {
            const std::u16string system = engine.host.SystemDefaultLocaleName();
            if (isCjk(system))
                locale = system;
        }
    }
    engine.sink.SetFontLocale(ToUtf8(locale));
}

// Applies a scheme, or the default one for null. Restyle renews just the looks; the other modes
// also settle tab settings and make the scheme current. Chosen and Switched set the lexer and its
// keywords as well. The steps depend on their order: what comes before StyleClearAll shapes the
// default style, and what comes after overrides single styles.
void ApplyScheme(SchemeEngine &engine, const SchemeRecord *scheme, ApplyMode mode) {
    EditorSink &sink = engine.sink;
    if (!scheme) {
        scheme = &engine.DefaultScheme();
        // The command belonged to the scheme chosen before and would give the default scheme a
        // wrong dialect and name.
        engine.subSchemeCommand = 0;
    }
    EnsureSchemeStyles(engine, engine.GlobalStyles());
    EnsureSchemeStyles(engine, *scheme);

    if (mode != ApplyMode::Restyle) {
        constexpr std::uint32_t AllTabs =
            FileVariableFound::TabWidth | FileVariableFound::IndentWidth | FileVariableFound::TabsAsSpaces;
        // Skipped just when the file's variables give all three settings. If a file sets the tab
        // width alone, the scheme's and global settings are still loaded to fill in the others.
        if ((engine.fileVariables.found & AllTabs) != AllTabs) {
            LoadSchemeTabSettings(engine, *scheme);
            ApplyTabSettings(sink, engine.fileVariables, engine.settings.edit, engine.useGlobalTabSettings,
                             engine.schemeTabs);
        }
    }
    if (mode == ApplyMode::Chosen || mode == ApplyMode::Switched) {
        // An empty text alone is not enough: a document the user has emptied still has undo
        // actions and keeps its line ending and encoding.
        if (sink.GetLength() == 0 && sink.GetUndoActionCount() == 0)
            SetNewDocumentEolAndEncoding(engine, *scheme, mode);
        // Properties and keyword lists go to the lexer in force, so it has to be set before them.
        sink.SetLexer(LexerIdForApply(scheme->lexerId));
        sink.SetProperty("fold", "1");
        if (const auto lang = LexerLangValue(*scheme, engine.subSchemeCommand, engine.csvOptions))
            sink.SetProperty("lexer.lang", *lang);
        SendKeywordLists(engine, *scheme);
        // Style numbers left by the previous lexer would mean something else in the new scheme.
        if (mode == ApplyMode::Switched)
            sink.ClearDocumentStyle();
    }

    // Base style, fonts and the default style every other style starts from.
    sink.SetFontQuality(engine.settings.fontQuality);
    // Clears what an earlier scheme put into the default style, since a style text changes just
    // the attributes it names.
    sink.StyleResetDefault();
    sink.StyleSetCharset(StyleDefault, 1);
    // The fonts are settled before the first style text is applied, because each ApplyStyleString
    // call below receives them.
    engine.fonts.codeFont = ParseStyleFont(GlobalStyleValue(engine, GlobalDefaultCodeStyle), engine.fonts, true)
                                .value_or(engine.fonts.builtinCodeFont);
    engine.fonts.textFont = ParseStyleFont(GlobalStyleValue(engine, GlobalDefaultTextStyle), engine.fonts, true)
                                .value_or(engine.fonts.builtinTextFont);
    // The scheme's state says whether it builds on the code or the text style.
    const bool codeBase = engine.table.State(*scheme).useDefaultCodeStyle;
    const std::u16string_view base =
        GlobalStyleValue(engine, codeBase ? GlobalDefaultCodeStyle : GlobalDefaultTextStyle);
    // A relative size in the base style counts from the default size, so that
    // applying a scheme again never moves it further.
    const std::optional<int> baseSize = ParseStyleSize(base, engine.defaultFontSize);
    if (!baseSize)
        sink.StyleSetSizeHundredths(StyleDefault, engine.defaultFontSize);
    // While the base style itself is applied, relative sizes count from the default size.
    // Afterwards they count from the size it gave: with a default of 1100 and a base one point
    // larger, later styles count from 1200, on this pass and on the next.
    engine.fonts.baseSize = engine.defaultFontSize;
    ApplyStyleString(sink, StyleDefault, base, engine.fonts);
    engine.fonts.baseSize = baseSize.value_or(engine.defaultFontSize);
    ApplyFontLocale(engine, base);
    if (!ParseStyleColour(ColourKey::Fore, base))
        sink.StyleSetFore(StyleDefault, engine.host.GetSystemColour(SystemColour::WindowText));
    if (!ParseStyleColour(ColourKey::Back, base))
        sink.StyleSetBack(StyleDefault, engine.host.GetSystemColour(SystemColour::Window));
    // The scheme's entry 0 goes on top of the global base, so it can replace its font and colours,
    // including the system colours filled in above.
    ApplyStyleString(sink, StyleDefault, Value(engine, *scheme, 0), engine.fonts);
    // Copies the default style to all the others. A style set before this line would be lost, and
    // a later change to the default would not reach them.
    sink.StyleClearAll();

    ApplyStyleString(sink, StyleLineNumber, GlobalStyleValue(engine, GlobalMarginAndLineNumber), engine.fonts);
    ApplyIndicatorStyle(sink, GlobalStyleValue(engine, GlobalMatchingBrace), IndicatorBraceMatch);
    ApplyIndicatorStyle(sink, GlobalStyleValue(engine, GlobalMatchingBraceError), IndicatorBraceError);
    ApplyStyleString(sink, StyleIndentGuide, GlobalStyleValue(engine, GlobalIndentationGuide), engine.fonts);
    ApplySelectionColours(engine);
    ApplyWhitespaceColours(engine);
    // Asked from the sink, not parsed from the base text, because the scheme's entry 0 or a system
    // colour may have decided them.
    const Colour defaultFore = sink.StyleGetFore(StyleDefault);
    const Colour defaultBack = sink.StyleGetBack(StyleDefault);
    sink.SetElementColour(Element::ListText, defaultFore);
    sink.SetElementColour(Element::ListBackground, defaultBack);
    ApplyCaretColours(engine, defaultFore, defaultBack);
    const Colour ime = ParseStyleColour(ColourKey::Fore, GlobalStyleValue(engine, GlobalImeIndicator))
                           .value_or(ColourFromRgb(0x108010));
    for (int indicator = FirstImeIndicator; indicator <= LastImeIndicator; indicator++)
        sink.IndicatorSetFore(indicator, ime);
    ApplyLongLineMarkerColor(engine);
    ApplyGlobalViewMetrics(engine, *scheme);
    ApplyFoldMarkers(engine, defaultBack);
    ApplyStyleString(sink, StyleFoldEllipsis, GlobalStyleValue(engine, GlobalFoldEllipsis), engine.fonts);
    ApplyStyleString(sink, StyleCallTip, GlobalStyleValue(engine, GlobalCallTip), engine.fonts);
    // Kept in the engine after the style is applied, so a call tip style without colours still
    // yields those it inherited.
    engine.callTipBack = sink.StyleGetBack(StyleCallTip);
    engine.callTipFore = sink.StyleGetFore(StyleCallTip);
    ApplyStyleString(sink, StyleLink, GlobalStyleValue(engine, GlobalLink), engine.fonts);
    sink.StyleSetHotspot(StyleLink, true);
    // Guides that are switched off stay off; this just picks the kind for those being shown.
    if (sink.GetIndentGuides() != 0) {
        sink.SetIndentGuides(engine.settings.simpleIndentGuides                  ? 1
                             : scheme->Has(SchemeAttribute::ForwardIndentGuides) ? 2
                                                                                 : 3);
    }
    ApplyMarkOccurrences(engine);
    // New colours leave the bookmark's symbol the same, and ApplyBookmarkMarker would return early
    // on that. With no bookmark marker defined yet, the flag stays set for the first later call.
    engine.bookmarkRefreshForced = true;
    if (sink.MarkerSymbolDefined(MarkerBookmark) != 0)
        ApplyBookmarkMarker(engine);
    ApplyChangeHistory(engine);
    ApplyStyleString(sink, StyleControlCharacter, GlobalStyleValue(engine, GlobalControlCharacter), engine.fonts);
    // Comes after the global styles because some schemes copy the link style or replace the
    // line-number and fold ellipsis styles set above.
    ApplyOwnStyles(engine, *scheme);

    if (mode != ApplyMode::Restyle) {
        sink.SetLayoutCache(2);
        // Activated leaves the styling position alone; the other modes here restart from the
        // beginning of the text.
        if (mode != ApplyMode::Activated)
            sink.StartStyling(0);
        engine.classSets = BuildStyleClassSets(*scheme, SchemeTable::BuiltinIndexOf(*scheme), engine.subSchemeCommand);
        // Has to be set before GetSchemeDisplayName, which reads the current scheme when no
        // sub-scheme command gives a name.
        engine.current = scheme;
        engine.host.SetStatusSchemeName(GetSchemeDisplayName(engine));
    }
    // The margins are sized last because their widths depend on the line-number style's final
    // font.
    engine.host.UpdateMarginWidths();
    UpdateFoldMarginWidth(engine);
}

// Tries the sub-scheme's menu text, then the language library, then the record's own name, each
// cut to 63 UTF-16 units. Returns an empty text when no scheme is current.
std::u16string GetSchemeDisplayName(SchemeEngine &engine) {
    if (engine.subSchemeCommand != 0) {
        if (auto text = engine.host.MenuItemText(engine.subSchemeCommand)) {
            // Drops the first ampersand, which marks the menu's access key: "C&SS" becomes "CSS".
            if (const std::size_t amp = text->find(u'&'); amp != std::u16string::npos)
                text->erase(amp, 1);
            return text->substr(0, 63);
        }
    }
    if (!engine.current)
        return {};
    if (auto name = engine.host.LanguageString(engine.current->stringId))
        return name->substr(0, 63);
    return std::u16string(engine.current->name.substr(0, 63));
}

void ApplyCaretStyle(SchemeEngine &engine) {
    const int setting = engine.settings.caretStyle;
    const int flags = setting & (CaretStyle::BlockInOverstrike | CaretStyle::BlockAfterSelection);
    const int width = setting & SchemeSettings::caretWidthBits;
    if (width == 0) {
        engine.sink.SetCaretStyle(flags | CaretStyle::Block);
    } else {
        engine.sink.SetCaretStyle(flags | CaretStyle::Line);
        // Width 1 grows with the display, to 2 at 192 DPI and 100 %, and stays at least 1 when
        // zoomed out. Widths 2 and 3 are taken as plain pixels. The system's caret width is the
        // lower limit for them all.
        const int wanted = width == 1 ? std::max(1, ScaleForDisplay(engine, 1)) : width;
        engine.sink.SetCaretWidth(std::max(engine.host.SystemCaretWidth(), wanted));
    }
    engine.sink.SetCaretPeriod(engine.settings.caretBlinkPeriod < 0 ? engine.host.SystemCaretBlinkTime()
                                                                    : engine.settings.caretBlinkPeriod);
}

// Folding switched off gives width 0, which hides the margin. Otherwise the width is measured in
// the line-number style, so call this again after that style changes.
void UpdateFoldMarginWidth(SchemeEngine &engine) {
    int width = 0;
    if (engine.settings.showCodeFolding) {
        width = engine.sink.TextWidth(StyleLineNumber, "+_");
        const int extra = StylePixels(GlobalStyleValue(engine, GlobalCodeFolding));
        if (extra != 0)
            width += ScaleForDisplay(engine, extra);
    }
    // The extra width may be negative and larger than the measured text.
    engine.sink.SetMarginWidth(MarginFold, std::max(0, width));
}

void ApplyLongLineMarkerColor(SchemeEngine &engine) {
    const std::u16string_view marker = GlobalStyleValue(engine, GlobalLongLineMarker);
    // A line marker is drawn in the fore colour, the other edge modes use the back colour.
    const bool lineMode = engine.sink.GetEdgeMode() == 1;
    engine.sink.SetEdgeColour(ParseStyleColour(lineMode ? ColourKey::Fore : ColourKey::Back, marker)
                                  .value_or(engine.host.GetSystemColour(SystemColour::Light3D)));
}

void ApplyCurrentLineHighlight(SchemeEngine &engine) {
    const int mode = engine.settings.highlightCurrentLine;
    const std::u16string_view line = GlobalStyleValue(engine, GlobalCurrentLine);
    const auto colour = ParseStyleColour(mode == 2 ? ColourKey::Fore : ColourKey::Back, line);
    // Without a colour there is nothing to draw, so the element is reset and any highlight shown
    // before goes away.
    if (mode == 0 || !colour) {
        engine.sink.ResetElementColour(Element::CaretLineBackground);
        return;
    }
    int frame = 0;
    // At least one pixel, since a frame of 0 would mean a filled background instead. Frame mode
    // also takes its colour and alpha from the fore and outline keys.
    if (mode == 2)
        frame = std::max(1, ScaleForDisplay(engine, StylePixels(line)));
    engine.sink.SetCaretLineFrame(frame);
    engine.sink.SetCaretLineLayer(1);
    const int alpha = ParseStyleAlpha(mode == 2 ? AlphaKey::Outline : AlphaKey::Alpha, line).value_or(0xFF);
    engine.sink.SetElementColour(Element::CaretLineBackground, WithAlpha(*colour, alpha));
}

// Sets what depends on DPI, zoom or the view settings, apart from colours of text styles. It reads
// style values already loaded, so EnsureSchemeStyles must have run for the scheme and the global
// styles.
void ApplyGlobalViewMetrics(SchemeEngine &engine, const SchemeRecord &scheme) {
    EditorSink &sink = engine.sink;
    const int dot = StylePixels(GlobalStyleValue(engine, GlobalWhitespace));
    sink.SetWhitespaceSize(std::max(1, ScaleForDisplay(engine, dot)));
    ApplyCurrentLineHighlight(engine);
    ApplyCaretStyle(engine);
    const std::u16string_view spacing =
        Is(scheme, BuiltinAnsiArt) ? Value(engine, scheme, 2) : GlobalStyleValue(engine, GlobalExtraLineSpacing);
    int ascent = 0;
    int descent = 0;
    if (const int size = StylePixels(spacing); size != 0) {
        // The sign of the size is dropped. An odd total gives its extra pixel to the ascent: 5
        // splits into 3 above and 2 below. Without a size both are sent as 0, clearing the spacing
        // of an earlier scheme.
        const int total = ScaleForDisplay(engine, std::abs(size));
        descent = total / 2;
        ascent = total - descent;
    }
    sink.SetExtraAscent(ascent);
    sink.SetExtraDescent(descent);
    // Stroke widths are in hundredths of a pixel: 100 at 96 DPI, 150 at 144 DPI, and not below 100
    // when zoomed out.
    const int stroke = std::max(100, ScaleForDisplay(engine, 100));
    for (const int marker : FoldMarkers)
        sink.MarkerSetStrokeWidth(marker, stroke);
}

// Shows bookmarks as a symbol in their margin or, without that margin, as a translucent line
// background. Does nothing when the right symbol is already defined, unless ApplyScheme has forced
// a refresh because the colours may have changed.
void ApplyBookmarkMarker(SchemeEngine &engine) {
    EditorSink &sink = engine.sink;
    const int symbol = engine.settings.showBookmarkMargin ? SymbolBookmarkMargin : SymbolBookmarkBackground;
    if (!engine.bookmarkRefreshForced && sink.MarkerSymbolDefined(MarkerBookmark) == symbol)
        return;
    const std::u16string_view bookmark = GlobalStyleValue(engine, GlobalBookmark);
    if (engine.settings.showBookmarkMargin) {
        const AlphaColour colour =
            Opaque(ParseStyleColour(ColourKey::Fore, bookmark).value_or(ColourFromRgb(0x408040)));
        sink.MarkerSetBack(MarkerBookmark, colour);
        sink.MarkerSetFore(MarkerBookmark, colour);
    } else {
        const Colour colour = ParseStyleColour(ColourKey::Back, bookmark).value_or(ColourFromRgb(0x00FF00));
        sink.MarkerSetBack(MarkerBookmark, WithAlpha(colour, ParseStyleAlpha(AlphaKey::Alpha, bookmark).value_or(40)));
        sink.MarkerSetLayer(MarkerBookmark, 2);
    }
    sink.MarkerDefine(MarkerBookmark, symbol);
    // Cleared just after a full update; the early return above is taken with the flag already
    // clear.
    engine.bookmarkRefreshForced = false;
}

} // namespace Korvelin::Schemes
