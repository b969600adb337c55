// The Korean Hanja key: with a selection its Hangul is converted to Hanja
// through the input method's dictionary; at an empty caret the input method
// is asked to offer the Hanja forms of the syllable at the caret.
#include <windows.h>

#include <imm.h>
#include <objbase.h>

#include <algorithm>
#include <string>

#include "document/TextDocument.h"
#include "editor/core/UndoGroupScope.h"
#include "win32/host/HostTextConversion.h"
#include "win32/ime/HanjaDictionary.h"
#include "win32/ime/InputContext.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

// Where the dictionary is looked for, in order.
constexpr const wchar_t *hanjaDictionaryProgIds[] = {L"imkrhjd.hanjadic", L"mshjdic.hanjadic"};

// The units the input method takes for its Hanja mode.
constexpr std::size_t hanjaModeUnits = 4;

// A BSTR freed when the scope ends.
class OwnedBstr {
public:
    OwnedBstr() = default;
    explicit OwnedBstr(BSTR text_) noexcept : text(text_) {}
    // SysFreeString accepts null, so an object that never received a string needs no check.
    ~OwnedBstr() { ::SysFreeString(text); }
    OwnedBstr(const OwnedBstr &) = delete;
    OwnedBstr &operator=(const OwnedBstr &) = delete;
    BSTR Get() const noexcept { return text; }
    // Meant for an object that holds nothing yet: the callee overwrites the pointer, and a string
    // already held would leak.
    BSTR *Out() noexcept { return &text; }

private:
    BSTR text = nullptr;
};

} // namespace

// Tries each ProgID in turn; failing to be registered, created or opened only moves the search on,
// so the first dictionary that opens wins.
ComReference<HanjaDictionary> OpenSystemHanjaDictionary() {
    for (const wchar_t *progId : hanjaDictionaryProgIds) {
        CLSID classId{};
        if (FAILED(::CLSIDFromProgID(progId, &classId)))
            continue;
        ComReference<HanjaDictionary> dictionary;
        if (FAILED(::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, hanjaDictionaryInterface,
                                      dictionary.PutVoid())) ||
            !dictionary)
            continue;
        if (SUCCEEDED(dictionary->Open()))
            return dictionary;
    }
    return {};
}

// Works in place, one unit for one unit, so the text keeps its length. A unit that fails any step
// stays as it was and doesn't stop the rest, so mixed text converts only where Hanja exist.
bool ConvertWithDictionary(HanjaDictionary &dictionary, std::wstring &text) {
    bool changed = false;
    for (wchar_t &unit : text) {
        LONG kind = 0;
        if (FAILED(dictionary.CharacterKind(unit, &kind)) || kind < 1)
            continue;
        // Allocated by length because a single unit inside the text has no NUL of its own.
        const OwnedBstr hangul(::SysAllocStringLen(&unit, 1));
        OwnedBstr hanja;
        if (!hangul.Get() || FAILED(dictionary.ConvertCharacter(hangul.Get(), hanja.Out())) || !hanja.Get() ||
            ::SysStringLen(hanja.Get()) == 0)
            continue;
        unit = hanja.Get()[0];
        changed = true;
    }
    return changed;
}

// The dictionary arrives already open, so Close has to come after the last lookup and before the
// reference goes at the end of the scope.
bool ConvertWithHanjaDictionary(std::wstring &text) {
    const ComReference<HanjaDictionary> dictionary = ActiveInputMethod().openHanjaDictionary();
    if (!dictionary)
        return false;
    const bool changed = ConvertWithDictionary(*dictionary.Get(), text);
    dictionary->Close();
    return changed;
}

void EditorWindow::HandleImeKeyDown(WPARAM key) {
    if (key != VK_HANJA || selection.RangeCount() > 1)
        return;
    if (NothingSelected())
        StartHanjaModeAtCaret();
    else
        ConvertSelectionWithHanjaDictionary();
}

void EditorWindow::StartHanjaModeAtCaret() {
    const Position caret = MainCaretPosition();
    bool invalid = false;
    // The length is in document bytes. A Hangul syllable takes three in UTF-8 and two in code page
    // 949, so a single-byte character, or none, ends here.
    const Position length = document->CharacterByteLengthAt(caret, &invalid);
    if (length <= 1)
        return;
    const InputContext context(Handle());
    if (!context)
        return;
    PlaceCandidateWindow(context);
    const std::wstring units = DocumentUtf16(caret, caret + length);
    // Zero-filled, so a syllable of one unit is followed by three zeros; the copy below is capped
    // at the array's size.
    wchar_t character[hanjaModeUnits] = {};
    std::copy_n(units.begin(), std::min(units.size(), hanjaModeUnits), character);
    // The character is selected only once the input method accepts it; a refusal leaves the caret
    // where it was.
    if (context.Escape(::GetKeyboardLayout(0), IME_ESC_HANJA_MODE, character))
        SetSelectionRange(VirtualPosition(caret), VirtualPosition(caret + length));
}

void EditorWindow::ConvertSelectionWithHanjaDictionary() {
    const Position start = MainRangeStart().position;
    const Position end = MainRangeEnd().position;
    std::wstring units = DocumentUtf16(start, end);
    // Leaving before the undo group opens keeps the document and its history untouched when
    // nothing was converted.
    if (units.empty() || !ConvertWithHanjaDictionary(units))
        return;
    const std::string converted = Utf16ToDocumentText(units);
    // The removal and the insertion share one group, so a single undo brings the Hangul back.
    const UndoGroupScope group(*document, true);
    ClearRangeText(selection.PrimaryRange());
    InsertTextAtCarets(converted.data(), static_cast<Position>(converted.size()));
}

} // namespace Tessera::Win32
