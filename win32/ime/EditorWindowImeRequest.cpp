// What the input method asks of the document: the text around the caret it
// composes in (document feed) and the selection it is to convert again
// (reconversion), both as a record of the line in UTF-16.
#include <windows.h>

#include <imm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/UndoGroupScope.h"
#include "win32/host/HostTextConversion.h"
#include "win32/ime/InputContext.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

// The line holding a position, in UTF-16.
struct LineInUnits {
    Position start = 0;
    Position end = 0;
    std::wstring text;
};

namespace {

// The line text follows the record's header.
constexpr DWORD lineTextOffset = sizeof(RECONVERTSTRING);

// Bytes of the record of a line of so many UTF-16 units, with the line's NUL.
DWORD RecordSize(std::size_t lineUnits) {
    return static_cast<DWORD>(lineTextOffset + (lineUnits + 1) * sizeof(wchar_t));
}

// Writes the record of a line with its composition range (in units). The
// buffer's own size, set by the input method, must hold it.
bool WriteRecord(RECONVERTSTRING *record, const std::wstring &line, std::size_t compositionStart,
                 std::size_t compositionLength) {
    const DWORD size = RecordSize(line.size());
    if (record->dwSize < size)
        return false;
    compositionStart = std::min(compositionStart, line.size());
    compositionLength = std::min(compositionLength, line.size() - compositionStart);
    record->dwVersion = 0;
    record->dwStrLen = static_cast<DWORD>(line.size());
    record->dwStrOffset = lineTextOffset;
    record->dwCompStrLen = static_cast<DWORD>(compositionLength);
    record->dwCompStrOffset = static_cast<DWORD>(compositionStart * sizeof(wchar_t));
    record->dwTargetStrLen = record->dwCompStrLen;
    record->dwTargetStrOffset = record->dwCompStrOffset;
    auto *text = reinterpret_cast<wchar_t *>(reinterpret_cast<BYTE *>(record) + lineTextOffset);
    std::copy(line.begin(), line.end(), text);
    text[line.size()] = L'\0';
    return true;
}

} // namespace

std::wstring EditorWindow::DocumentUtf16(Position start, Position end) const {
    return WideFromCodePage(document->CodePage(), CopyRangeToString(start, end));
}

LineInUnits EditorWindow::LineInUnitsAt(Position position) const {
    const Line line = document->LineOfPosition(position);
    LineInUnits found;
    found.start = document->StartOfLine(line);
    found.end = document->EndOfLine(line);
    found.text = DocumentUtf16(found.start, found.end);
    return found;
}

MessageResult EditorWindow::HandleImeRequest(WPARAM request, LPARAM lParam) {
    switch (request) {
    case IMR_RECONVERTSTRING:
        return Reconvert(reinterpret_cast<RECONVERTSTRING *>(lParam));
    case IMR_DOCUMENTFEED:
        return DocumentFeed(reinterpret_cast<RECONVERTSTRING *>(lParam));
    default:
        return CallDefault(WM_IME_REQUEST, request, lParam);
    }
}

MessageResult EditorWindow::DocumentFeed(RECONVERTSTRING *buffer) {
    const InputContext context(Handle());
    if (buffer && !context)
        return 0;
    const Position caret = MainCaretPosition();
    const LineInUnits line = LineInUnitsAt(caret);
    const DWORD size = RecordSize(line.text.size());
    if (!buffer)
        return size;
    const std::size_t caretUnits = DocumentUtf16(line.start, caret).size();
    std::size_t compositionStart = caretUnits;
    std::size_t compositionLength = 0;
    if (document->HasTentative()) {
        // The caret lies inside the composition, where the input method's cursor is.
        compositionLength = context.CompositionString(GCS_COMPSTR).size();
        const auto cursor = static_cast<std::size_t>(context.CursorPosition());
        compositionStart = caretUnits - std::min(cursor, caretUnits);
    }
    return WriteRecord(buffer, line.text, compositionStart, compositionLength) ? size : 0;
}

MessageResult EditorWindow::Reconvert(RECONVERTSTRING *buffer) {
    const Position selectionStart = MainRangeStart().position;
    const Position selectionEnd = MainRangeEnd().position;
    const LineInUnits line = LineInUnitsAt(selectionStart);
    if (line.end == line.start || selectionEnd > line.end)
        return 0;
    const DWORD size = RecordSize(line.text.size());
    if (!buffer)
        return size;
    const InputContext context(Handle());
    if (!context)
        return 0;
    const std::size_t startUnits = DocumentUtf16(line.start, selectionStart).size();
    const std::size_t selectedUnits = DocumentUtf16(line.start, selectionEnd).size() - startUnits;
    if (!WriteRecord(buffer, line.text, startUnits, selectedUnits) || !context.QueryReconversion(buffer, size))
        return 0;
    // The input method may widen or narrow the range it converts; the text
    // it takes leaves the document and comes back as its composition.
    const std::size_t newStart = buffer->dwCompStrOffset / sizeof(wchar_t);
    const std::size_t newLength = buffer->dwCompStrLen;
    if (buffer->dwCompStrOffset % sizeof(wchar_t) != 0 || newStart > line.text.size() ||
        newLength > line.text.size() - newStart)
        return 0;
    const std::wstring_view lineText(line.text);
    const auto shift =
        static_cast<Position>(Utf16ToDocumentText(lineText.substr(0, newStart)).size()) - (selectionStart - line.start);
    const auto taken = static_cast<Position>(Utf16ToDocumentText(lineText.substr(newStart, newLength)).size());
    const UndoGroupScope group(*document, true);
    for (CaretRange *later : selection.RangesFromLast()) {
        CaretRange &range = *later;
        const Position rangeStart = range.Start().position;
        const Position lineStart = document->StartOfLineAt(rangeStart);
        const Position lineEnd = document->EndOfLineAt(rangeStart);
        const Position at = std::clamp(rangeStart + shift, lineStart, lineEnd);
        if (overtype)
            range = CaretRange(VirtualPosition(at));
        else
            document->RemoveRange(at, std::min(taken, lineEnd - at));
    }
    return size;
}

} // namespace Tessera::Win32
