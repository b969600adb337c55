// Input methods driven through a stand-in input method: the system's input
// method is replaced by one whose composition, attributes, cursor and answers
// the tests set, since a system without one (Wine) cannot compose at all.
#include <windows.h>

#include <imm.h>

#include <cstring>
#include <string>
#include <vector>

#include "TesseraWindowFixture.h"
#include "view/editorview/EditorViewServices.h"
#include "win32/ime/CompositionFontFace.h"
#include "win32/ime/HanjaDictionary.h"
#include "win32/ime/InputContext.h"
#include "win32/platform/Dpi.h"

namespace Tessera::Win32::Testing {
namespace {

using Internal::Position;

// What the stand-in input method holds and what the editor asked of it.
struct StandInIme {
    // The members down to the dictionary are answers a test sets before it sends a message; the
    // vectors after it record, in order of arrival, what the editor asked.
    bool hasContext = true;
    std::wstring layoutName = L"00000409";
    std::wstring composition;
    std::wstring result;
    std::vector<std::uint8_t> attributes;
    LONG cursor = 0;
    // Reconversion: whether the query is accepted and the range the input
    // method takes instead of the one offered (-1: keeps it).
    bool acceptReconversion = true;
    // Both values count UTF-16 units from the start of the offered line, not UTF-8 bytes and not
    // document positions.
    int reconvertOffset = -1;
    int reconvertLength = -1;
    LRESULT escapeAnswer = 0;
    // Not owned: the test keeps the dictionary alive and sets the pointer.
    HanjaDictionary *dictionary = nullptr;

    std::vector<DWORD> notifications;
    std::vector<COMPOSITIONFORM> compositionWindows;
    std::vector<CANDIDATEFORM> candidateWindows;
    std::vector<LOGFONTW> fonts;
    std::vector<std::wstring> escapes;
    std::vector<std::wstring> reconvertedLines;
};

// A global, because the calls in the table are plain functions with no place for a test's own
// data. SetUp resets it for each test.
StandInIme ime;
const HIMC standInContext = reinterpret_cast<HIMC>(static_cast<INT_PTR>(0x5150));

// Returns the full length in bytes even when the buffer is missing or too small, as the real call
// does when asked for the size. For "ab" a call without a buffer gives 4, and the next call can
// fetch the text.
LONG CopyOut(const void *data, std::size_t bytes, LPVOID buffer, DWORD size) {
    if (buffer)
        std::memcpy(buffer, data, std::min<std::size_t>(bytes, size));
    return static_cast<LONG>(bytes);
}

HIMC WINAPI StandInGetContext(HWND) {
    return ime.hasContext ? standInContext : nullptr;
}

BOOL WINAPI StandInReleaseContext(HWND, HIMC) {
    return TRUE;
}

LONG WINAPI StandInGetCompositionString(HIMC, DWORD which, LPVOID buffer, DWORD size) {
    switch (which) {
    case GCS_COMPSTR:
        return CopyOut(ime.composition.data(), ime.composition.size() * sizeof(wchar_t), buffer, size);
    case GCS_RESULTSTR:
        return CopyOut(ime.result.data(), ime.result.size() * sizeof(wchar_t), buffer, size);
    case GCS_COMPATTR:
        return CopyOut(ime.attributes.data(), ime.attributes.size(), buffer, size);
    case GCS_CURSORPOS:
        // The cursor comes back as the return value, and the buffer is not touched.
        return ime.cursor;
    default:
        return IMM_ERROR_GENERAL;
    }
}

BOOL WINAPI StandInSetCompositionString(HIMC, DWORD index, LPVOID data, DWORD, LPVOID, DWORD) {
    if (index != SCS_QUERYRECONVERTSTRING)
        return FALSE;
    auto *record = static_cast<RECONVERTSTRING *>(data);
    // The string offset counts bytes from the start of the record, while the string length counts
    // UTF-16 units.
    const auto *text = reinterpret_cast<const wchar_t *>(static_cast<BYTE *>(data) + record->dwStrOffset);
    // The line is recorded before the query can be refused, so a test can refuse and still see
    // what was offered.
    ime.reconvertedLines.emplace_back(text, record->dwStrLen);
    if (!ime.acceptReconversion)
        return FALSE;
    if (ime.reconvertOffset >= 0) {
        // The offset is in bytes from the start of the string but the length is in units: an
        // offset of 4 units is stored as 8, a length of 1 as 1.
        record->dwCompStrOffset = static_cast<DWORD>(ime.reconvertOffset) * sizeof(wchar_t);
        record->dwCompStrLen = static_cast<DWORD>(ime.reconvertLength);
    }
    return TRUE;
}

BOOL WINAPI StandInNotify(HIMC, DWORD action, DWORD index, DWORD) {
    if (action == NI_COMPOSITIONSTR)
        ime.notifications.push_back(index);
    return TRUE;
}

BOOL WINAPI StandInSetCompositionWindow(HIMC, LPCOMPOSITIONFORM form) {
    ime.compositionWindows.push_back(*form);
    return TRUE;
}

BOOL WINAPI StandInSetCandidateWindow(HIMC, LPCANDIDATEFORM form) {
    ime.candidateWindows.push_back(*form);
    return TRUE;
}

BOOL WINAPI StandInSetCompositionFont(HIMC, LPLOGFONTW font) {
    ime.fonts.push_back(*font);
    return TRUE;
}

LRESULT WINAPI StandInEscape(HKL, HIMC, UINT code, LPVOID data) {
    // Takes exactly four units, NULs included, so a test can see that the rest of the buffer after
    // the syllable is cleared.
    if (code == IME_ESC_HANJA_MODE)
        ime.escapes.emplace_back(static_cast<const wchar_t *>(data), 4);
    return ime.escapeAnswer;
}

BOOL WINAPI StandInKeyboardLayoutName(LPWSTR name) {
    wcsncpy_s(name, KL_NAMELENGTH, ime.layoutName.c_str(), _TRUNCATE);
    return TRUE;
}

// Hands the dictionary out already opened and with a reference added for the caller, who has to
// close and release it. Without a dictionary set, the reference comes back empty.
ComReference<HanjaDictionary> StandInOpenHanjaDictionary() {
    ComReference<HanjaDictionary> dictionary;
    if (ime.dictionary) {
        ime.dictionary->AddRef();
        ime.dictionary->Open();
        *dictionary.Put() = ime.dictionary;
    }
    return dictionary;
}

// Stands in for the whole table of input-method calls, so the editor's code runs unchanged while a
// system input method is not needed.
const InputMethodCalls standInCalls{
    .getContext = StandInGetContext,
    .releaseContext = StandInReleaseContext,
    .getCompositionString = StandInGetCompositionString,
    .setCompositionString = StandInSetCompositionString,
    .notify = StandInNotify,
    .setCompositionWindow = StandInSetCompositionWindow,
    .setCandidateWindow = StandInSetCandidateWindow,
    .setCompositionFont = StandInSetCompositionFont,
    .escape = StandInEscape,
    .keyboardLayoutName = StandInKeyboardLayoutName,
    .openHanjaDictionary = StandInOpenHanjaDictionary,
};

class ImeTest : public TesseraWindowTest {
protected:
    void SetUp() override {
        TesseraWindowTest::SetUp();
        // The active table is global and outlives the test, so it is kept here for TearDown to put
        // back.
        saved = ActiveInputMethod();
        ActiveInputMethod() = standInCalls;
        ime = StandInIme{};
        // With UTF-8 as the code page, the positions in these tests count UTF-8 bytes, while the
        // input method counts UTF-16 units.
        Call(ECM_SET_CODE_PAGE, 65001);
    }
    void TearDown() override {
        // The real calls are put back before the base class tears down its part.
        ActiveInputMethod() = saved;
        TesseraWindowTest::TearDown();
    }

    // One composition step as the input method reports it.
    void Compose(const std::wstring &text, const std::vector<std::uint8_t> &attributes, LPARAM flags, LONG cursor = 0) {
        ime.composition = text;
        ime.attributes = attributes;
        ime.cursor = cursor;
        Send(WM_IME_COMPOSITION, 0, flags);
    }
    void Commit(const std::wstring &text) {
        ime.result = text;
        // The result takes the place of the composition, so nothing is left to compose when the
        // editor asks.
        ime.composition.clear();
        Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    }
    void UseKeyboardLayout(const wchar_t *name) {
        // The name is set first, so that the editor finds the new layout if it asks while handling
        // the language change.
        ime.layoutName = name;
        Send(WM_INPUTLANGCHANGE);
    }
    bool BlockCaret() {
        return static_cast<Internal::EditorViewServices &>(Core().View()).Text().imeCaretBlockOverride;
    }
    // Counts over all codes recorded so far; a test that wants only its own steps clears the
    // record first.
    std::size_t NotificationCount(unsigned int code) const {
        return static_cast<std::size_t>(std::count(record.notifyCodes.begin(), record.notifyCodes.end(), code));
    }

    InputMethodCalls saved;
};

// The cursor flag is left out, so that a test can choose whether the input method reports a
// cursor.
constexpr LPARAM composing = GCS_COMPSTR | GCS_COMPATTR;

TEST_F(ImeTest, InlineCompositionIsTentativeUntilCommitted) {
    // The value 1 makes the editor show the composition in its own text; with 0 the input method
    // shows it in a window of its own, except under the Korean layout.
    Core().imeInteraction = 1;
    SetText("x");
    Call(ECM_SET_SEL, 1, 1);
    EXPECT_EQ(Send(WM_IME_STARTCOMPOSITION), 0) << "inline: the input method shows no window";
    Compose(L"ab", {ATTR_INPUT, ATTR_INPUT}, composing | GCS_CURSORPOS, 2);
    EXPECT_EQ(Text(), "xab");
    EXPECT_TRUE(Core().document->HasTentative());
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 3);
    Compose(L"abc", {ATTR_INPUT, ATTR_INPUT, ATTR_INPUT}, composing | GCS_CURSORPOS, 3);
    EXPECT_EQ(Text(), "xabc") << "each step replaces the previous composition";
    Commit(L"ABC");
    EXPECT_EQ(Text(), "xABC");
    EXPECT_FALSE(Core().document->HasTentative());
    // Position 2 is the "B" of the committed text, and indicator 32 is the mark for text still
    // being typed.
    EXPECT_EQ(Call(ECM_INDICATOR_VALUE_AT, 32, 2), 0) << "committed text is not marked";
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Text(), "xABC") << "the end of the composition keeps what was committed";
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 4);
    // No start message is sent here: a composition step alone is enough to begin one, and ending
    // it without a result takes the text out again.
    Compose(L"q", {ATTR_INPUT}, composing);
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Text(), "xABC") << "an abandoned composition leaves nothing";
}

TEST_F(ImeTest, AttributesMarkTheComposedCharacters) {
    Core().imeInteraction = 1;
    SetText("");
    Compose(L"abcde",
            {ATTR_INPUT, ATTR_TARGET_CONVERTED, ATTR_CONVERTED, ATTR_TARGET_NOTCONVERTED, ATTR_FIXEDCONVERTED},
            composing);
    ASSERT_EQ(Text(), "abcde");
    // The indicator for each of the five attributes in turn. Both target attributes, converted or
    // not, share indicator 33.
    const int expected[] = {32, 33, 34, 33, 35};
    for (int i = 0; i < 5; i++) {
        // All four indicators are checked at each character, so a character carrying a second mark
        // would fail as well.
        for (int indicator = 32; indicator <= 35; indicator++)
            EXPECT_EQ(Call(ECM_INDICATOR_VALUE_AT, indicator, i), indicator == expected[i] ? 1 : 0)
                << "character " << i << " indicator " << indicator;
    }
    // The looks the window gave the four indicators.
    const int styles[] = {10, 8, 14, 5};
    for (int indicator = 32; indicator <= 35; indicator++) {
        EXPECT_EQ(Call(ECM_INDICATOR_GET_STYLE, indicator), styles[indicator - 32]);
        // The mask keeps the three colour bytes and ignores whatever the editor returns above
        // them.
        EXPECT_EQ(Call(ECM_INDICATOR_GET_FORE, indicator) & 0xFFFFFF, 0xFF0000);
    }
}

struct CaretCase {
    const char *name;
    std::wstring composition;
    std::vector<std::uint8_t> attributes;
    LPARAM flags;
    LONG cursor;
    // Counted in bytes, unlike the cursor. In the surrogate-pair case a cursor of 2 units is past
    // one character of 4 UTF-8 bytes, so the caret is at 1 + 4 = 5. With CJK text, 2 units are 2
    // characters of 3 bytes each, giving 1 + 6 = 7.
    Position expectedCaret; // in "x" + composition (UTF-8) + "y"
    std::size_t candidatePlacements;
};

// Without a cursor flag, or with the flag that forbids moving the caret, the reported cursor is
// ignored and the caret stays at the start, position 1. When the whole text is the target, the
// caret goes to the end even though the cursor says 0. A target beside other text places the
// candidate window a second time.
TEST_F(ImeTest, CaretIsPlacedWhereTheInputMethodSays) {
    const CaretCase cases[] = {
        {"cursor inside", L"abc", {0, 0, 0}, composing | GCS_CURSORPOS, 1, 2, 1},
        {"no cursor: at the start", L"abc", {0, 0, 0}, composing, 2, 1, 1},
        {"caret not to move", L"abc", {0, 0, 0}, composing | GCS_CURSORPOS | CS_NOMOVECARET, 2, 1, 1},
        {"cursor at the end", L"abc", {0, 0, 0}, composing | GCS_CURSORPOS, 3, 4, 1},
        {"only the target: at the end", L"ab", {1, 1}, composing | GCS_CURSORPOS, 0, 3, 1},
        {"target among others: placed again", L"abc", {2, 1, 1}, composing | GCS_CURSORPOS, 1, 2, 2},
        {"after a surrogate pair", L"\xD83D\xDE00z", {0, 0, 0}, composing | GCS_CURSORPOS, 2, 5, 1},
        {"CJK characters", L"\x4E00\x4E8C\x4E09", {0, 0, 0}, composing | GCS_CURSORPOS, 2, 7, 1},
    };
    Core().imeInteraction = 1;
    for (const CaretCase &c : cases) {
        SetText("xy");
        Call(ECM_SET_SEL, 1, 1);
        // Dropped before each case, so that the count below covers this one composition step.
        ime.candidateWindows.clear();
        Compose(c.composition, c.attributes, c.flags, c.cursor);
        EXPECT_EQ(Call(ECM_GET_CURRENT_POS), c.expectedCaret) << c.name;
        // The anchor must move with the caret, or the composition would be left selected.
        EXPECT_EQ(Call(ECM_GET_ANCHOR), c.expectedCaret) << c.name;
        // Each placement ends with the exclusion area.
        EXPECT_EQ(std::count_if(ime.candidateWindows.begin(), ime.candidateWindows.end(),
                                [](const CANDIDATEFORM &f) { return f.dwStyle == CFS_EXCLUDE; }),
                  static_cast<std::ptrdiff_t>(c.candidatePlacements))
            << c.name;
        // Ending without a result restores "xy", so the cases do not build on each other.
        Send(WM_IME_ENDCOMPOSITION);
        EXPECT_EQ(Text(), "xy") << c.name;
    }
}

TEST_F(ImeTest, CompositionReplacesTheSelectionAndFollowsEveryCaret) {
    Core().imeInteraction = 1;
    SetText("hello");
    // Selects "ell", which the first step replaces. Abandoning the composition takes out the
    // composed text but does not bring the selection back, so "ho" remains.
    Call(ECM_SET_SEL, 1, 4);
    Compose(L"X", {0}, composing | GCS_CURSORPOS, 1);
    EXPECT_EQ(Text(), "hXo");
    Compose(L"XY", {0, 0}, composing | GCS_CURSORPOS, 2);
    EXPECT_EQ(Text(), "hXYo") << "the selection is removed once, before the first step";
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Text(), "ho");

    SetText("a\nb");
    Call(ECM_SET_MULTIPLE_SELECTION, 1);
    Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    Call(ECM_SET_SELECTION, 1, 1);
    // Two carets, one after "a" and one after "b".
    Call(ECM_ADD_SELECTION, 3, 3);
    Compose(L"pq", {0, 1}, composing | GCS_CURSORPOS, 1);
    EXPECT_EQ(Text(), "apq\nbpq");
    // In "apq\nbpq" position 6 is the second "q", whose attribute is the target one.
    EXPECT_EQ(Call(ECM_INDICATOR_VALUE_AT, 33, 6), 1) << "every caret's composition is marked";
    EXPECT_EQ(Call(ECM_GET_SELECTION_N_CARET, 0), 2);
    // With a cursor of 1, each caret goes after its own "p": positions 2 and 6.
    EXPECT_EQ(Call(ECM_GET_SELECTION_N_CARET, 1), 6);
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Text(), "a\nb");
}

TEST_F(ImeTest, ProtectedOrReadOnlyTextCancelsTheComposition) {
    Core().imeInteraction = 1;
    SetText("x");
    Call(ECM_SET_READ_ONLY, 1);
    Compose(L"ab", {0, 0}, composing);
    EXPECT_EQ(Text(), "x");
    // Refusing the text is not enough: the input method has to be told to drop its composition, or
    // it would go on composing text the document does not hold.
    EXPECT_EQ(ime.notifications, std::vector<DWORD>{CPS_CANCEL});
    // Made writable again, so that the missing context is the one reason left for the text to stay
    // unchanged.
    Call(ECM_SET_READ_ONLY, 0);
    ime.hasContext = false;
    Compose(L"ab", {0, 0}, composing);
    EXPECT_EQ(Text(), "x") << "without an input-method context nothing is composed";
}

TEST_F(ImeTest, CompositionStepsDoNotReportSavePointChanges) {
    Core().imeInteraction = 1;
    SetText("x");
    Call(ECM_SET_SAVE_POINT);
    Call(ECM_SET_SEL, 1, 1);
    // Cleared after the set-up, so the counts cover the three composition steps alone.
    record.notifyCodes.clear();
    Compose(L"a", {0}, composing);
    Compose(L"ab", {0, 0}, composing);
    Compose(L"abc", {0, 0, 0}, composing);
    // Each step takes out the previous text before adding the new one, so the document is back at
    // its saved state "x" for a moment between steps.
    EXPECT_EQ(NotificationCount(ECN_SAVE_POINT_REACHED), 0u)
        << "removing the previous step's text must not report the save point";
    EXPECT_EQ(NotificationCount(ECN_SAVE_POINT_LEFT), 1u);
}

TEST_F(ImeTest, KoreanLayoutComposesInlineWithABlockCaret) {
    // The windowed setting is in force here, so it is the Korean layout alone that makes the
    // composition inline.
    ASSERT_EQ(Core().imeInteraction, 0);
    SetText("");
    UseKeyboardLayout(L"00000412");
    EXPECT_EQ(Send(WM_IME_STARTCOMPOSITION), 0);
    Compose(L"\xD55C", {0}, composing);
    EXPECT_EQ(Text(), "\xED\x95\x9C");
    // The syllable takes bytes 0 to 3 and the caret stays in front of it, where the block caret is
    // drawn over it.
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 0) << "the caret covers the composing syllable";
    EXPECT_TRUE(BlockCaret());
    ASSERT_FALSE(ime.candidateWindows.empty());
    EXPECT_EQ(ime.candidateWindows.back().ptCurrentPos.y, ime.candidateWindows.back().rcArea.top + 4)
        << "the candidate window keeps below the caret";
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_FALSE(BlockCaret());
    EXPECT_EQ(Text(), "");

    UseKeyboardLayout(L"00000411");
    // Same setting, other layout: with the Japanese layout the document stays empty.
    Compose(L"\x3042", {0}, composing);
    EXPECT_EQ(Text(), "") << "other layouts compose in the input method's window";
}

struct LanguageCase {
    const wchar_t *layout;
    std::vector<DWORD> styles;
    // Compared in pixels with the caret's top before the composition step.
    LONG below; // the exclusion area's top below the caret's top
};

// The Chinese layout gets a plain candidate position before the exclusion area, the others the
// exclusion area alone. Under the Korean layout the area starts one pixel lower.
TEST_F(ImeTest, CandidateWindowIsPlacedByKeyboardLanguage) {
    const LanguageCase cases[] = {
        {.layout = L"00000409", .styles = {CFS_EXCLUDE}, .below = 0},
        {.layout = L"00000411", .styles = {CFS_EXCLUDE}, .below = 0},
        {.layout = L"00000412", .styles = {CFS_EXCLUDE}, .below = 1},
        {.layout = L"00000804", .styles = {CFS_CANDIDATEPOS, CFS_EXCLUDE}, .below = 0},
    };
    Core().imeInteraction = 1;
    for (const LanguageCase &c : cases) {
        SetText("ab");
        Call(ECM_SET_SEL, 1, 1);
        UseKeyboardLayout(c.layout);
        ime.candidateWindows.clear();
        // Measured before the step: the exclusion area is expected where the composition starts,
        // at position 1, while the step itself moves the caret to 2.
        const Internal::PointD caret = Core().PointFromPosition(1, 0);
        Compose(L"q", {0}, composing | GCS_CURSORPOS, 1);
        std::vector<DWORD> styles;
        for (const CANDIDATEFORM &form : ime.candidateWindows)
            styles.push_back(form.dwStyle);
        EXPECT_EQ(styles, c.styles) << c.layout;
        ASSERT_FALSE(ime.candidateWindows.empty());
        const CANDIDATEFORM &exclusion = ime.candidateWindows.back();
        EXPECT_EQ(exclusion.rcArea.left, static_cast<LONG>(caret.x)) << c.layout;
        EXPECT_EQ(exclusion.rcArea.top, static_cast<LONG>(caret.y) + c.below) << c.layout;
        // The candidate window's own point must lie below the top of the excluded area.
        EXPECT_GT(exclusion.ptCurrentPos.y, exclusion.rcArea.top) << c.layout;
        Send(WM_IME_ENDCOMPOSITION);
    }
}

TEST_F(ImeTest, WindowedCompositionTypesTheResultAndMovesTheWindow) {
    SetText("x");
    Call(ECM_SET_SEL, 1, 1);
    Compose(L"ab", {0, 0}, composing);
    EXPECT_EQ(Text(), "x") << "the input method shows the composition itself";
    Commit(L"\x4E00");
    // The result takes 3 bytes in UTF-8, so the caret ends at position 4, which is where the
    // composition window is expected below.
    EXPECT_EQ(Text(), "x\xE4\xB8\x80");
    EXPECT_FALSE(Core().document->HasTentative());
    ASSERT_FALSE(ime.compositionWindows.empty());
    const COMPOSITIONFORM &form = ime.compositionWindows.back();
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(form.ptCurrentPos.x, static_cast<LONG>(Core().PointFromPosition(4, 0).x))
        << "the window follows the caret after the result";
}

TEST_F(ImeTest, CompositionWindowTakesTheFontAtTheCaret) {
    SetText("x");
    Call(ECM_STYLE_SET_SIZE, 0, 12);
    Call(ECM_STYLE_SET_ITALIC, 0, 1);
    Call(ECM_STYLE_SET_WEIGHT, 0, 700);
    // A global buffer, emptied at the end of the test so that the face name does not reach later
    // tests.
    wcscpy_s(SchemeDefaultFontFace, L"Consolas");
    // The changed style has to be worked out before the message, since the font of the composition
    // window is taken from it.
    Core().EnsureStylesRefreshed();
    Core().caretActive = true;
    Send(WM_IME_STARTCOMPOSITION);
    EXPECT_FALSE(Core().caretActive) << "the caret stops blinking";
    ASSERT_EQ(ime.compositionWindows.size(), 1u);
    ASSERT_EQ(ime.fonts.size(), 1u);
    const LOGFONTW &font = ime.fonts[0];
    const int dpi = GetWindowDpi(editor);
    // Sizes are in hundredths of a point, and 7200 of these make an inch: 12 points at 96 dpi give
    // 1200 * 96 / 7200 = 16. The minus sign asks for the character height without internal
    // leading.
    EXPECT_EQ(font.lfHeight, -::MulDiv(1200, dpi, 7200));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    EXPECT_STREQ(font.lfFaceName, L"Consolas");
    SchemeDefaultFontFace[0] = L'\0';
}

// ---- Requests of the input method. ----

// A record buffer of the size the editor asked for, as the input method makes it.
std::vector<BYTE> RecordBuffer(LRESULT size) {
    // The 16 extra bytes are a guard behind the record: filled with 0xCC like the rest, they show
    // whether the editor wrote past the size it was given.
    std::vector<BYTE> buffer(static_cast<std::size_t>(size) + 16, 0xCC);
    // The size field tells the editor how much it may write, so it leaves the guard bytes out.
    reinterpret_cast<RECONVERTSTRING *>(buffer.data())->dwSize = static_cast<DWORD>(size);
    return buffer;
}

// Reads the line out of a filled record. The record must have a valid string offset, which counts
// bytes from the record's own start; the length counts UTF-16 units.
std::wstring RecordLine(const RECONVERTSTRING &record) {
    return std::wstring(reinterpret_cast<const wchar_t *>(reinterpret_cast<const BYTE *>(&record) + record.dwStrOffset),
                        record.dwStrLen);
}

TEST_F(ImeTest, DocumentFeedDescribesTheCaretLine) {
    SetText("first\r\n\xCE\xB1\xCE\xB2 line\r\nlast");
    Call(ECM_SET_SEL, 12, 12); // after the two Greek letters and the space
    const LRESULT size = Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, 0);
    // The line has 7 UTF-16 units of 2 bytes; the 34 bytes beside them are the 32-byte header and
    // the terminating NUL.
    EXPECT_EQ(size, 2 * 7 + 34);
    std::vector<BYTE> buffer = RecordBuffer(size);
    auto *record = reinterpret_cast<RECONVERTSTRING *>(buffer.data());
    ASSERT_EQ(Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(record)), size);
    EXPECT_EQ(record->dwVersion, 0u);
    EXPECT_EQ(record->dwStrOffset, 32u);
    EXPECT_EQ(RecordLine(*record), L"\x03B1\x03B2 line");
    EXPECT_EQ(record->dwCompStrLen, 0u);
    // The caret is 3 units into the line, two letters and a space, although it is 5 bytes into it
    // in the document. The offset is stored in bytes of UTF-16, hence 6.
    EXPECT_EQ(record->dwCompStrOffset, 2u * 3);
    EXPECT_EQ(record->dwTargetStrOffset, record->dwCompStrOffset);
    EXPECT_EQ(buffer[static_cast<std::size_t>(size)], 0xCC) << "nothing is written past the record";

    // While composing, the composition is the range before the caret's
    // place in it.
    Core().imeInteraction = 1;
    Compose(L"ab", {0, 0}, composing | GCS_CURSORPOS, 1);
    const LRESULT composingSize = Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, 0);
    // The line has grown by the composition, so a buffer of the new size is needed, and the
    // pointer is taken again because the assignment may move the data.
    buffer = RecordBuffer(composingSize);
    record = reinterpret_cast<RECONVERTSTRING *>(buffer.data());
    ASSERT_EQ(Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(record)), composingSize);
    EXPECT_EQ(RecordLine(*record), L"\x03B1\x03B2 abline");
    // The whole composition "ab" is described, both units, though the caret is after the first
    // one.
    EXPECT_EQ(record->dwCompStrLen, 2u);
    EXPECT_EQ(record->dwCompStrOffset, 2u * 3);
    Send(WM_IME_ENDCOMPOSITION);
}

TEST_F(ImeTest, RequestsRefuseWhatTheyCannotDescribe) {
    SetText("one\ntwo");
    Call(ECM_SET_SEL, 1, 2);
    const LRESULT size = Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, 0);
    std::vector<BYTE> buffer = RecordBuffer(size);
    auto *record = reinterpret_cast<RECONVERTSTRING *>(buffer.data());
    // Two bytes too few, the room of a single UTF-16 unit. The byte at the reported end must still
    // hold the fill value.
    record->dwSize = static_cast<DWORD>(size - 2);
    EXPECT_EQ(Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(record)), 0)
        << "a buffer smaller than the record is never written";
    EXPECT_EQ(buffer[static_cast<std::size_t>(size) - 2], 0xCC);
    // The right size again, so that a refusal can only come from the missing context.
    record->dwSize = static_cast<DWORD>(size);
    ime.hasContext = false;
    EXPECT_EQ(Send(WM_IME_REQUEST, IMR_DOCUMENTFEED, reinterpret_cast<LPARAM>(record)), 0);
    EXPECT_EQ(Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(record)), 0);
    EXPECT_EQ(Send(WM_IME_REQUEST, IMR_CANDIDATEWINDOW, 0), 0);
}

struct ReconvertCase {
    const char *name;
    const char *text;
    Position caret;
    Position anchor;
    int imeOffset; // -1: the input method keeps the selection
    int imeLength;
    bool accept;
    bool overtype;
    // What the request returns: the record's size on success, 0 when the editor refuses. The 34
    // bytes are the header and the terminating NUL, as for the document feed.
    LRESULT size;
    const char *expected;
    Position expectedCaret;
};

// When the input method changes the offered range, its units have to be turned back into document
// positions. In the multibyte case offset 2 and length 3 cover the space and two letters, which
// are bytes 4 to 9, so the first two letters remain and the caret is at 4. A selection that
// touches a second line is refused, even when it only ends at that line's start.
TEST_F(ImeTest, ReconversionTakesTheSelectionOrTheInputMethodsRange) {
    const ReconvertCase cases[] = {
        {"selection", "ab cd ef", 5, 3, -1, -1, true, false, 2 * 8 + 34, "ab  ef", 3},
        {"narrowed by the input method", "ab cd ef", 5, 3, 4, 1, true, false, 2 * 8 + 34, "ab c ef", 4},
        {"widened over multibyte text", "\xCE\xB1\xCE\xB2 \xCE\xB3\xCE\xB4", 9, 5, 2, 3, true, false, 2 * 5 + 34,
         "\xCE\xB1\xCE\xB2", 4},
        {"overtype keeps the text", "ab cd ef", 5, 3, 4, 1, true, true, 2 * 8 + 34, "ab cd ef", 4},
        {"refused", "ab cd ef", 5, 3, -1, -1, false, false, 0, "ab cd ef", 5},
        {"across two lines", "ab\ncd", 4, 1, -1, -1, true, false, 0, "ab\ncd", 4},
        {"over the line end", "ab\ncd", 3, 1, -1, -1, true, false, 0, "ab\ncd", 3},
        {"empty line", "ab\n\ncd", 3, 3, -1, -1, true, false, 0, "ab\n\ncd", 3},
    };
    for (const ReconvertCase &c : cases) {
        SetText(c.text);
        Call(ECM_SET_OVERTYPE, c.overtype ? 1 : 0);
        Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.anchor), c.caret);
        ime.acceptReconversion = c.accept;
        ime.reconvertOffset = c.imeOffset;
        ime.reconvertLength = c.imeLength;
        const LRESULT needed = Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
        // The size query comes before the input method's answer, so in the refused case it is not
        // held to 0: the expected value is then the returned size itself.
        EXPECT_EQ(needed, c.accept ? c.size : (c.size ? c.size : needed)) << c.name;
        // A refused size query gives 0, but the second request still needs a buffer that holds a
        // whole record header, hence the 64 bytes.
        std::vector<BYTE> buffer = RecordBuffer(needed ? needed : 64);
        EXPECT_EQ(Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(buffer.data())), c.size) << c.name;
        EXPECT_EQ(Text(), c.expected) << c.name;
        EXPECT_EQ(Call(ECM_GET_CURRENT_POS), c.expectedCaret) << c.name;
    }
    Call(ECM_SET_OVERTYPE, 0);
}

TEST_F(ImeTest, ReconversionOffersTheWholeLineWithTheSelection) {
    SetText("x\r\nab cd ef\r\n");
    Call(ECM_SET_SEL, 6, 8);
    const LRESULT size = Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
    std::vector<BYTE> buffer = RecordBuffer(size);
    // Refused on purpose: the document and the record stay as the editor filled them, and the
    // offered range can be checked below.
    ime.acceptReconversion = false;
    Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(buffer.data()));
    ASSERT_EQ(ime.reconvertedLines, std::vector<std::wstring>{L"ab cd ef"});
    const auto *record = reinterpret_cast<const RECONVERTSTRING *>(buffer.data());
    // The line starts at position 3, so the selection from 6 to 8 is 3 units into it.
    EXPECT_EQ(record->dwCompStrOffset, 2u * 3);
    EXPECT_EQ(record->dwCompStrLen, 2u);
    EXPECT_EQ(record->dwTargetStrLen, 2u);
    EXPECT_EQ(record->dwTargetStrOffset, 2u * 3);

    // Every range gives up the text the input method takes.
    SetText("ab cd\nab cd");
    Call(ECM_SET_MULTIPLE_SELECTION, 1);
    Call(ECM_SET_SELECTION, 5, 3);
    // The second range selects "cd" on the other line, positions 9 to 11. Ranges on different
    // lines are accepted here, while one range across two lines is refused.
    Call(ECM_ADD_SELECTION, 11, 9);
    ime.acceptReconversion = true;
    const LRESULT second = Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
    buffer = RecordBuffer(second);
    EXPECT_EQ(Send(WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(buffer.data())), second);
    EXPECT_EQ(Text(), "ab \nab ");
}

// ---- The Hanja key. ----

// A dictionary that knows two syllables.
class StandInDictionary final : public HanjaDictionary {
public:
    // No other interface is offered; the pointer is cleared as COM asks of a failed query.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Only counts: the object lives on a test's stack and must not delete itself.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE Open() override {
        opened++;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        closed++;
        return S_OK;
    }
    // Slots of the interface the tests have no use for; should the editor call them, it gets a
    // failure.
    HRESULT STDMETHODCALLTYPE UnusedThird() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnusedFourth() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConvertCharacter(BSTR hangul, BSTR *hanja) override {
        const wchar_t form = Form(hangul[0]);
        *hanja = ::SysAllocStringLen(&form, 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CharacterKind(WCHAR unit, LONG *kind) override {
        *kind = Form(unit) ? 1 : 0;
        return S_OK;
    }

    // Starts at 1 for the test's own hold, so a balanced use by the editor ends at 1 again.
    int references = 1;
    int opened = 0;
    int closed = 0;

private:
    // The two known syllables and their forms; NUL means there is none.
    static wchar_t Form(wchar_t unit) { return unit == L'\xD55C' ? L'\x6F22' : unit == L'\xAD6D' ? L'\x570B' : L'\0'; }
};

TEST_F(ImeTest, HanjaKeyConvertsTheSelectionThroughTheDictionary) {
    StandInDictionary dictionary;
    ime.dictionary = &dictionary;
    const std::string hangul = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"; // three syllables, the last without Hanja
    SetText("<" + hangul + ">");
    // The text set just above must not be in the undo history, so that the single undo below can
    // take back nothing but the conversion.
    Call(ECM_EMPTY_UNDO_BUFFER);
    // Three syllables of 3 bytes each fill positions 1 to 10. Their Hanja forms also take 3 bytes,
    // so the caret is still at 10 afterwards.
    Call(ECM_SET_SEL, 1, 10);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    EXPECT_EQ(Text(), "<\xE6\xBC\xA2\xE5\x9C\x8B\xEC\x96\xB4>");
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 10);
    EXPECT_EQ(dictionary.opened, 1);
    EXPECT_EQ(dictionary.closed, 1);
    EXPECT_EQ(dictionary.references, 1) << "the editor's reference is released";
    Call(ECM_UNDO);
    EXPECT_EQ(Text(), "<" + hangul + ">") << "one undo step takes the conversion back";

    // Selects the "<" alone, for which the dictionary has no form.
    Call(ECM_SET_SEL, 0, 1);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    EXPECT_EQ(Text(), "<" + hangul + ">") << "nothing to convert: the text is left alone";
    ime.dictionary = nullptr;
    Call(ECM_SET_SEL, 1, 10);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    EXPECT_EQ(Text(), "<" + hangul + ">") << "no dictionary: the key does nothing";
}

TEST_F(ImeTest, WithoutASystemDictionaryNothingIsConverted) {
    ActiveInputMethod().openHanjaDictionary = saved.openHanjaDictionary;
    if (const ComReference<HanjaDictionary> system = OpenSystemHanjaDictionary()) {
        // The opener returns an open dictionary, so it has to be closed before the test is
        // skipped.
        system->Close();
        GTEST_SKIP() << "this system has a Hanja dictionary";
    }
    std::wstring text = L"\xD55C\xAD6D";
    // A failed conversion must also leave the string passed in as it was.
    EXPECT_FALSE(ConvertWithHanjaDictionary(text));
    EXPECT_EQ(text, L"\xD55C\xAD6D");
}

TEST_F(ImeTest, HanjaKeyAtACaretAsksForTheSyllable) {
    SetText("a\xED\x95\x9C");
    Call(ECM_SET_SEL, 0, 0);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    EXPECT_TRUE(ime.escapes.empty()) << "a one-byte character has no Hanja";
    Call(ECM_SET_SEL, 1, 1);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    ASSERT_EQ(ime.escapes.size(), 1u);
    // The length is given because the string holds NULs: the syllable is followed by three cleared
    // units.
    EXPECT_EQ(ime.escapes[0], std::wstring(L"\xD55C\0\0\0", 4));
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 1) << "refused: the caret stays";
    EXPECT_EQ(Call(ECM_GET_ANCHOR), 1);
    // The input method now accepts, so the syllable from 1 to 4 is selected with the caret at its
    // start and the anchor at its end.
    ime.escapeAnswer = TRUE;
    Send(WM_IME_KEYDOWN, VK_HANJA);
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 1) << "the syllable is selected from its start";
    EXPECT_EQ(Call(ECM_GET_ANCHOR), 4);

    // Several ranges: the key is left to the input method.
    Call(ECM_SET_MULTIPLE_SELECTION, 1);
    Call(ECM_SET_SELECTION, 1, 1);
    Call(ECM_ADD_SELECTION, 0, 0);
    Send(WM_IME_KEYDOWN, VK_HANJA);
    // The two escapes are those of the refused and the accepted request above; the key adds none
    // while there are two ranges.
    EXPECT_EQ(ime.escapes.size(), 2u);
}

} // namespace
} // namespace Tessera::Win32::Testing
