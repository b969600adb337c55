#include "app/win32/ui/system/PasteBoard.h"

#include "app/core/shell/PasteBoardState.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditViewCaller.h"
#include "base/handles/ClipboardSession.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

namespace {

constexpr UINT_PTR TIMER_PASTE_BOARD = 40961;
constexpr UINT PasteBoardTickMs = 100;

struct PasteBoard {
    PasteBoardState state;
    bool running = false;
};

PasteBoard &ThePasteBoard() {
    static PasteBoard board;
    return board;
}

// The system's clipboard as the paste board asks it.
class SystemClipboard final : public PasteBoardClipboard {
public:
    std::uint32_t SequenceNumber() override { return GetClipboardSequenceNumber(); }
    bool HasText() override { return Tessera::Ecm::CanPaste(ViewCaller()); }
    bool IsPrivate() override {
        // Password managers and the like mark what no monitor should keep.
        static const UINT exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
        static const UINT history = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
        if (exclude != 0 && IsClipboardFormatAvailable(exclude))
            return true;
        if (history == 0 || !IsClipboardFormatAvailable(history))
            return false;
        const Tessera::Win32::ClipboardSession session(nullptr);
        if (!session.IsOpen())
            return true; // cannot tell: keep it out
        HANDLE data = GetClipboardData(history);
        if (data == nullptr || GlobalSize(data) < sizeof(DWORD))
            return false;
        const auto *value = static_cast<const DWORD *>(GlobalLock(data));
        const bool excluded = value != nullptr && *value == 0;
        if (value != nullptr)
            GlobalUnlock(data);
        return excluded;
    }
    bool OwnedByThisProgram() override {
        // Every write of the program opens the clipboard with one of its
        // windows; another program's, or one opened with no window, is not ours.
        HWND owner = GetClipboardOwner();
        if (owner == nullptr)
            return false;
        DWORD process = 0;
        GetWindowThreadProcessId(owner, &process);
        return process == GetCurrentProcessId();
    }
};

bool DocumentEndsInLineEnd(EditViewCaller &view) {
    const std::intptr_t length = Tessera::Ecm::GetLength(view);
    if (length == 0)
        return false;
    const auto last = static_cast<char>(Tessera::Ecm::GetCharAt(view, length - 1));
    return last == '\r' || last == '\n';
}

void CALLBACK PasteBoardTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    SystemClipboard clipboard;
    if (ThePasteBoard().state.OnTick(GetTickCount(), clipboard))
        AppendClipboardToDocument(AppendedLineEnd::WhenMissing);
}

} // namespace

void AppendClipboardToDocument(AppendedLineEnd lineEnd) {
    EditViewCaller &view = ViewCaller();
    if (!Tessera::Ecm::CanPaste(view))
        return;
    AppProcess &process = Process();
    const bool autoIndent = process.settings.Flag(Setting::AutoIndent);
    process.settings.SetFlag(Setting::AutoIndent, false);
    Tessera::Ecm::DocumentEnd(view);
    Tessera::Ecm::BeginUndoGroup(view);
    if (Tessera::Ecm::GetLength(view) != 0)
        Tessera::Ecm::NewLine(view);
    Tessera::Ecm::Paste(view);
    if (lineEnd == AppendedLineEnd::Always || !DocumentEndsInLineEnd(view))
        Tessera::Ecm::NewLine(view);
    Tessera::Ecm::EndUndoGroup(view);
    if (lineEnd == AppendedLineEnd::WhenMissing)
        Commands::ScrollSelectionIntoView(view);
    process.settings.SetFlag(Setting::AutoIndent, autoIndent);
}

void StartPasteBoard(HWND window) {
    PasteBoard &board = ThePasteBoard();
    AddClipboardFormatListener(window);
    board.running = true;
    TheMainWindow().UpdateTitle();
    board.state.Start(GetClipboardSequenceNumber());
    SetTimer(window, TIMER_PASTE_BOARD, PasteBoardTickMs, PasteBoardTimerProc);
}

void StopPasteBoard(HWND window) {
    PasteBoard &board = ThePasteBoard();
    if (!board.running)
        return;
    KillTimer(window, TIMER_PASTE_BOARD);
    RemoveClipboardFormatListener(window);
    board.running = false;
}

bool PasteBoardRunning() {
    return ThePasteBoard().running;
}

void OnPasteBoardClipboardUpdate() {
    if (!ThePasteBoard().running)
        return;
    SystemClipboard clipboard;
    ThePasteBoard().state.OnClipboardUpdate(GetTickCount(), clipboard);
}

} // namespace Korvelin::App
