// Input-method composition: the committed result typed as text, the
// composition shown inline as tentative text marked with indicators or in
// the input method's own window placed at the caret, the candidate window
// placed by keyboard language, and the keyboard language that decides which.
#include <windows.h>

#include <imm.h>

#include <cwchar>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "view/editorview/EditorViewServices.h"
#include "view/style/IndicatorLook.h"
#include "win32/ime/CompositionFontFace.h"
#include "win32/ime/InputContext.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

wchar_t SchemeDefaultFontFace[compositionFaceUnits] = {};

namespace {

constexpr WORD languageJapanese = 0x11;
constexpr WORD languageKorean = 0x12;
constexpr WORD languageChinese = 0x04;
// The low ten bits of a language identifier are its primary language, the rest the regional
// variant: 0x0804 and 0x0404 both give 0x04, Chinese.
constexpr WORD primaryLanguageMask = 0x3FF;
// Character sources of typed text.
constexpr int sourceComposition = 1;
constexpr int sourceImeResult = 2;

// The indicators composed text is marked with, by the input method's
// attribute of each character.
constexpr int indicatorInput = 32;
constexpr int indicatorTarget = 33;
constexpr int indicatorConverted = 34;
constexpr int indicatorOtherAttribute = 35;

struct IndicatorOfAttribute {
    std::uint8_t attribute;
    int indicator;
};

// Both target attributes share one indicator, whether the clause is converted yet or not.
// Attributes not listed, such as ATTR_INPUT_ERROR, get the indicator with the hidden style.
constexpr IndicatorOfAttribute attributeIndicators[] = {
    {.attribute = ATTR_INPUT, .indicator = indicatorInput},
    {.attribute = ATTR_TARGET_CONVERTED, .indicator = indicatorTarget},
    {.attribute = ATTR_CONVERTED, .indicator = indicatorConverted},
    {.attribute = ATTR_TARGET_NOTCONVERTED, .indicator = indicatorTarget},
};

int IndicatorForAttribute(std::uint8_t attribute) noexcept {
    for (const IndicatorOfAttribute &entry : attributeIndicators) {
        if (entry.attribute == attribute)
            return entry.indicator;
    }
    return indicatorOtherAttribute;
}

// The bit an indicator sets in the set of indicators a composition used.
unsigned int IndicatorBit(int indicator) noexcept {
    // The indicator must be 32 or above. Input (32) gives 1 and target (33) gives 2, so a
    // composition that used both has the set 3.
    return 1u << (indicator - indicatorInput);
}

// How the composition indicators look.
struct CompositionIndicatorLook {
    int indicator;
    int style;
};

constexpr CompositionIndicatorLook compositionIndicatorLooks[] = {
    {.indicator = indicatorInput, .style = indicatorDots},
    {.indicator = indicatorTarget, .style = indicatorStraightBox},
    {.indicator = indicatorConverted, .style = indicatorCompositionThick},
    {.indicator = indicatorOtherAttribute, .style = indicatorHidden},
};

constexpr RgbaColour compositionIndicatorColour{0xFFFF0000u};

// Font qualities by the view's font-quality setting.
constexpr BYTE compositionFontQualities[] = {DEFAULT_QUALITY, NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY,
                                             CLEARTYPE_QUALITY};

// Save-point notifications held while one composition step runs.
class SavePointHold {
public:
    // Tying the hold to a scope releases it on early returns too, so holds and releases stay
    // paired.
    explicit SavePointHold(TextDocument &document_) : document(document_) { document.HoldSavePointNotifications(); }
    ~SavePointHold() { document.ReleaseSavePointNotifications(); }
    SavePointHold(const SavePointHold &) = delete;
    SavePointHold &operator=(const SavePointHold &) = delete;

private:
    TextDocument &document;
};

} // namespace

void EditorWindow::ReadKeyboardLanguage() {
    wchar_t name[KL_NAMELENGTH] = {};
    if (ActiveInputMethod().keyboardLayoutName(name) && std::wcslen(name) >= 4) {
        // A layout name is eight hexadecimal digits whose last four are the language: "00000411"
        // gives 0x0411, Japanese. The length check above keeps the pointer inside the array.
        keyboardLanguage = static_cast<WORD>(std::wcstol(name + std::wcslen(name) - 4, nullptr, 16));
        return;
    }
    // Without a usable name, the low word of the current thread's layout handle gives the language
    // identifier.
    keyboardLanguage = LOWORD(reinterpret_cast<ULONG_PTR>(::GetKeyboardLayout(0)));
}

bool EditorWindow::InlineComposition() const {
    // Korean is composed inline whatever the setting; other languages only when the interaction
    // setting is 1.
    return (keyboardLanguage & primaryLanguageMask) == languageKorean || imeInteraction == 1;
}

void EditorWindow::SetCompositionIndicatorLooks() {
    ViewSettings &settings = static_cast<EditorViewServices &>(View()).Settings();
    for (const CompositionIndicatorLook &entry : compositionIndicatorLooks) {
        // Replaces whatever look these indicators had before, so a look set for them elsewhere
        // does not survive this call.
        IndicatorLook &look = settings.indicators[static_cast<std::size_t>(entry.indicator)];
        look.SetStyle(entry.style);
        look.SetColour(compositionIndicatorColour);
        look.fillAlpha = 30;
        look.outlineAlpha = 50;
        look.strokeWidth = 1.0;
        look.flags = 0;
    }
}

void EditorWindow::ShowBlockCaretOverComposition(bool block) {
    static_cast<EditorViewServices &>(View()).Text().imeCaretBlockOverride = block;
}

void EditorWindow::PlaceCompositionWindow() {
    if (!caretActive)
        return;
    const InputContext context(Handle());
    if (!context)
        return;
    const PointD caret = MainCaretPoint();
    context.SetCompositionWindow(
        COMPOSITIONFORM{CFS_POINT, POINT{static_cast<LONG>(caret.x), static_cast<LONG>(caret.y)}, RECT{}});
    // Without valid styles the window is still positioned, but its font is left as it was.
    if (stylesValid) {
        const ViewSettings &settings = static_cast<EditorViewServices &>(View()).Settings();
        const int styleAtCaret = document->StyleAtPosition(MainCaretPosition());
        // A style number that is not valid falls back to style 0 instead of indexing past the
        // styles.
        const TextStyle &style =
            settings.Style(settings.IsValidStyle(static_cast<std::size_t>(styleAtCaret)) ? styleAtCaret : 0);
        // Sizes are hundredths of a point and the zoom is a percentage, with 50 added to round.
        // Size 1000 at 100 percent gives 100050, then 1000, which at 96 DPI is a height of 13
        // pixels. Products below 20000 are raised to 200, two points.
        int scaled = style.size * settings.zoomPercent + 50;
        scaled = scaled > 19999 ? scaled / 100 : 200;
        LOGFONTW font{};
        // A negative height asks GDI for the character height without internal leading; 7200 is 72
        // points per inch times the hundredths.
        font.lfHeight = -::MulDiv(scaled, dpi, 7200);
        font.lfWeight = style.weight;
        font.lfItalic = static_cast<BYTE>(style.italic ? 1 : 0);
        font.lfCharSet = DEFAULT_CHARSET;
        const int quality = settings.fontQuality;
        font.lfQuality = quality >= 0 && quality < static_cast<int>(std::size(compositionFontQualities))
                             ? compositionFontQualities[quality]
                             : static_cast<BYTE>(DEFAULT_QUALITY);
        // The whole array is copied, and the last unit is then forced to NUL so the name ends
        // within the structure whatever the application stored.
        std::wmemcpy(font.lfFaceName, SchemeDefaultFontFace, compositionFaceUnits);
        font.lfFaceName[compositionFaceUnits - 1] = L'\0';
        context.SetCompositionFont(font);
    }
    // Blinking starts again when WM_IME_ENDCOMPOSITION is handled.
    StopCaretBlink();
}

void EditorWindow::PlaceCandidateWindow(const InputContext &context) {
    const PointD caret = MainCaretPoint();
    POINT point{static_cast<LONG>(caret.x), static_cast<LONG>(caret.y)};
    switch (keyboardLanguage & primaryLanguageMask) {
    // The system caret is moved as well, since some input methods follow it rather than the
    // candidate form.
    case languageJapanese:
        ::SetCaretPos(point.x, point.y);
        break;
    case languageKorean:
        point.y += 1;
        break;
    case languageChinese:
        context.SetCandidateWindow(CANDIDATEFORM{0, CFS_CANDIDATEPOS, point, RECT{}});
        ::SetCaretPos(point.x, point.y);
        break;
    default:
        break;
    }
    const int lineHeight = View().LineHeight();
    // The gap grows with the line: heights under 20 give 4 pixels, a height of 40 gives 10.
    const LONG below = lineHeight < 20 ? 4 : lineHeight / 4;
    // The rectangle is the caret's box, which CFS_EXCLUDE asks the input method to keep uncovered.
    // For Korean it starts one pixel lower, because the point was shifted above.
    context.SetCandidateWindow(CANDIDATEFORM{0, CFS_EXCLUDE, POINT{point.x, point.y + below},
                                             RECT{point.x, point.y, point.x + caretWidth, point.y + caretHeight}});
}

void EditorWindow::CompleteComposition() {
    const InputContext context(Handle());
    context.CompleteComposition();
}

MessageResult EditorWindow::HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INPUTLANGCHANGE:
        // Read before the default handling, so that later composition messages choose inline or
        // windowed display by the new language.
        ReadKeyboardLanguage();
        return CallDefault(message, wParam, lParam);
    case WM_IME_SETCONTEXT:
        if (wParam)
            ReadKeyboardLanguage();
        // Clearing this flag stops the system from showing its own composition window over text
        // that the document already displays.
        if (InlineComposition())
            lParam &= ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW);
        return CallDefault(message, wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
        // Returning without the default handling keeps the system's composition window from
        // opening.
        if (InlineComposition())
            return 0;
        PlaceCompositionWindow();
        return CallDefault(message, wParam, lParam);
    case WM_IME_COMPOSITION:
        if (InlineComposition()) {
            HandleInlineComposition(lParam);
            return 0;
        }
        // Without a committed result there is nothing to type, and the default handling updates
        // the input method's own window.
        if (!(lParam & GCS_RESULTSTR))
            return CallDefault(message, wParam, lParam);
        {
            const InputContext context(Handle());
            const std::wstring result = context.CompositionString(GCS_RESULTSTR);
            // The result is typed here and the message ends with 0. Passing it on as well would
            // make Windows send the same characters again and they would be typed twice.
            TypeUtf16Characters(result, sourceImeResult);
            const PointD caret = MainCaretPoint();
            // The caret has moved past the typed text, so the window follows it for the next
            // composition.
            context.SetCompositionWindow(
                COMPOSITIONFORM{CFS_POINT, POINT{static_cast<LONG>(caret.x), static_cast<LONG>(caret.y)}, RECT{}});
        }
        return 0;
    case WM_IME_ENDCOMPOSITION:
        ShowBlockCaretOverComposition(false);
        // Tentative text still open at this point was never committed and is taken out; a
        // committed result was typed outside the tentative step and stays.
        if (document->HasTentative())
            document->RevertTentativeActions();
        RestartCaretBlink();
        return CallDefault(message, wParam, lParam);
    case WM_IME_REQUEST:
        return HandleImeRequest(wParam, lParam);
    case WM_IME_KEYDOWN:
        HandleImeKeyDown(wParam);
        return CallDefault(message, wParam, lParam);
    default:
        return CallDefault(message, wParam, lParam);
    }
}

// Each message rebuilds the preview from scratch: the old tentative text is reverted, a committed
// result is typed as ordinary text, and the new composition is typed into a fresh tentative step.
// One message may carry both a result and a new composition, as when a Korean syllable is finished
// by the start of the next, and the result must then go in first.
void EditorWindow::HandleInlineComposition(LPARAM lParam) {
    const InputContext context(Handle());
    if (!context)
        return;
    // Tested before the document is touched, so text that may not be edited causes the composition
    // to be cancelled.
    if (document->IsReadOnly() || SelectionTouchesProtected()) {
        context.CancelComposition();
        return;
    }
    // Reverting and retyping may cross the save point, so the notifications are held until this
    // step is complete.
    const SavePointHold hold(*document);
    // Remembered now because the revert below ends the tentative state, and the selection must be
    // cleared only on the first step.
    const bool wasComposing = document->HasTentative();
    if (wasComposing)
        document->RevertTentativeActions();
    ShowBlockCaretOverComposition(false);
    if (lParam & GCS_RESULTSTR) {
        const std::wstring result = context.CompositionString(GCS_RESULTSTR);
        TypeUtf16Characters(result, sourceImeResult);
    }
    if (lParam & GCS_COMPSTR) {
        const std::wstring composition = context.CompositionString(GCS_COMPSTR);
        // An empty string means the user erased the composition; the revert above has already
        // removed the preview, so nothing is typed and the scrolling is skipped.
        if (composition.empty()) {
            RestartCaretBlink();
            return;
        }
        // The selection is removed before the tentative step opens, so reverting the preview later
        // does not bring it back.
        if (!wasComposing)
            ClearSelectionForComposition();
        // Placed while the caret is still at the start of the composition, since typing moves it.
        PlaceCandidateWindow(context);
        document->OpenTentative();
        TypeComposition(context, composition, lParam);
        if ((keyboardLanguage & primaryLanguageMask) == languageKorean)
            ShowBlockCaretOverComposition(true);
        // The flag keeps the pointer from being hidden again at each composition step.
        if (hidePointerWhileTyping && !pointerHidden) {
            ::SetCursor(nullptr);
            pointerHidden = true;
        }
    }
    ScrollCaretIntoView(false, true, true);
    RestartCaretBlink();
}

void EditorWindow::TypeComposition(const InputContext &context, const std::wstring &composition, LPARAM lParam) {
    const std::vector<std::uint8_t> attributes = context.CompositionAttributes();
    unsigned int indicatorsUsed = 0;
    const std::size_t count = composition.size();
    TypeUtf16Characters(composition, sourceComposition, [&](std::size_t unit, Position length) {
        // Attributes are matched by UTF-16 unit; a unit beyond the end of the list counts as plain
        // input.
        const int indicator = IndicatorForAttribute(unit < attributes.size() ? attributes[unit] : ATTR_INPUT);
        indicatorsUsed |= IndicatorBit(indicator);
        // A character that added nothing to the document has no range to mark, though its
        // indicator still counts in the set above.
        if (length > 0)
            MarkCompositionIndicator(indicator, length);
    });
    // While only the conversion target is marked the caret stays after it.
    if (indicatorsUsed == IndicatorBit(indicatorTarget))
        return;
    const auto length = static_cast<Position>(count);
    // The caret now stands after the composition, so the input method's cursor becomes a move
    // back: cursor 2 in 5 units gives -3, cursor 5 gives 0. Without a cursor position, or when
    // told not to move the caret, the result is -5, the start of the composition.
    const Position unitsBack = (lParam & GCS_CURSORPOS) && !(lParam & CS_NOMOVECARET)
                                   ? static_cast<Position>(context.CursorPosition()) - length
                                   : -length;
    if (unitsBack != 0) {
        const Position caret = MainCaretPosition();
        // The move is counted in UTF-16 units but the offset in document bytes: going back three
        // hiragana in a UTF-8 document gives -9.
        CollapseRangesToOffset(document->MoveByUtf16Units(caret, unitsBack) - caret);
        // With a target clause present the candidate window is placed a second time, now at the
        // input method's cursor instead of the start of the composition.
        if (indicatorsUsed & IndicatorBit(indicatorTarget))
            PlaceCandidateWindow(context);
    }
}

} // namespace Tessera::Win32
