// Copy and paste through the Windows clipboard, with the markers other
// editors use for rectangular and whole-line text.
#include "base/handles/ClipboardSession.h"
#include "document/TextDocument.h"
#include "win32/window/ClipboardGlobal.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

// The one-byte value that marks a rectangular block: PutTextOnClipboard writes it under
// formats.blockType and PasteFromClipboard compares against it, so both sides must keep the same
// constant.
constexpr BYTE rectangularBlockType = 0x02;

} // namespace

void EditorWindow::CopySelectionToClipboard(bool keepNul) {
    // With nothing selected the clipboard is not opened, so what it already holds stays in place.
    if (NothingSelected())
        return;
    ClipboardText text;
    text.keepNul = keepNul;
    CopySelectionText(text, false);
    PutTextOnClipboard(text);
}

void EditorWindow::PutTextOnClipboard(const ClipboardText &text) {
    const ClipboardSession clipboard(Handle());
    if (!clipboard.IsOpen())
        return;
    ::EmptyClipboard();
    // This must follow EmptyClipboard, which discards the old formats and makes this window the
    // owner, the one later asked to render the markers offered without data. With keepNul the
    // bytes go out raw as CF_TEXT, otherwise as UTF-16.
    GlobalHandle block =
        MakeClipboardGlobal(text, text.keepNul ? ClipboardBlockKind::raw : ClipboardBlockKind::unicode);
    if (block && ::SetClipboardData(text.keepNul ? CF_TEXT : CF_UNICODETEXT, block.Get()))
        block.Release(); // the clipboard owns it now
    // The markers carry no data of their own: they are offered for delayed
    // rendering and given an empty block when a program asks for one.
    if (text.rectangular) {
        ::SetClipboardData(formats.columnSelect, nullptr);
        // Unlike the other markers this one holds a real byte, so it is set at once and does not
        // appear in RenderClipboardFormat.
        GlobalHandle blockType = MakeByteGlobal(&rectangularBlockType, 1);
        if (blockType && ::SetClipboardData(formats.blockType, blockType.Get()))
            blockType.Release();
    }
    if (text.lineCopy) {
        ::SetClipboardData(formats.lineSelect, nullptr);
        ::SetClipboardData(formats.lineCutTag, nullptr);
    }
}

void EditorWindow::RenderClipboardFormat(UINT format) {
    if (format != formats.columnSelect && format != formats.lineSelect && format != formats.lineCutTag)
        return;
    // The clipboard is already open for the program that asked.
    GlobalHandle empty = MakeByteGlobal(nullptr, 0);
    // As in PutTextOnClipboard, the block is given up only after the clipboard accepts it; on
    // failure it stays with the handle.
    if (empty && ::SetClipboardData(format, empty.Get()))
        empty.Release();
}

bool EditorWindow::PasteAllowed() {
    // Windows also reports CF_UNICODETEXT when a program supplied only CF_TEXT, because it
    // converts between the two, so one test covers both.
    return EditorFront::PasteAllowed() && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

void EditorWindow::PasteFromClipboard() {
    std::string text;
    int shape = pasteStream;
    {
        const ClipboardSession clipboard(Handle());
        if (!clipboard.IsOpen())
            return;
        // Whole-line pasting applies only without a selection; pasting over selected text ignores
        // the line markers.
        const bool linePaste = NothingSelected() && (::IsClipboardFormatAvailable(formats.lineSelect) ||
                                                     ::IsClipboardFormatAvailable(formats.lineCutTag));
        bool rectangular = ::IsClipboardFormatAvailable(formats.columnSelect) != FALSE;
        if (!rectangular) {
            if (HGLOBAL blockType = ::GetClipboardData(formats.blockType)) {
                // Only a block of exactly one byte with the expected value counts; any other size
                // or a failed lock means not rectangular.
                const SIZE_T size = ::GlobalSize(blockType);
                const auto *byte = static_cast<const BYTE *>(::GlobalLock(blockType));
                rectangular = byte && size == 1 && *byte == rectangularBlockType;
                if (byte)
                    ::GlobalUnlock(blockType);
            }
        }
        HGLOBAL unicode = ::GetClipboardData(CF_UNICODETEXT);
        if (!unicode) {
            RepaintAll();
            return;
        }
        text = Utf16ToDocumentText(WideTextOfGlobal(unicode));
        // Rectangular wins when both a column and a line marker are present.
        shape = rectangular ? pasteRectangular : linePaste ? pasteLines : pasteStream;
    }
    // The inner scope has ended the clipboard session by now, so the clipboard is not held while
    // the document changes; the text is already a private copy.
    PasteOverSelection(static_cast<Position>(text.size()), text.data(), shape, multiPaste == 1);
    RepaintAll();
}

} // namespace Tessera::Win32
