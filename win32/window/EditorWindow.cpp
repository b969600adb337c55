/*
 * Connects an editor core to one Windows window: messages come in through the window procedure,
 * and the core's requests for repainting, notifications and text conversion go out as system
 * calls. The editor object is created during WM_CREATE, found again through a pointer stored in
 * the window, and deleted at WM_NCDESTROY. A message is tried first as a window message, then as
 * an edit-control message, then as a host message, and is finally handed to EditorFront,
 * renumbered if a table lists it. Throughout, the recorded message origin decides whether
 * arguments that are addresses may be used.
 */
#include "win32/window/EditorWindow.h"

#include <richedit.h>

#include <algorithm>
#include <new>

#include "base/handles/ClipboardSession.h"
#include "document/TextDocument.h"
#include "editor/core/MessageArguments.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/MessageRoutes.h"
#include "view/editorview/EditorViewServices.h"
#include "view/surface/DrawSurface.h"
#include "win32/calltip/Win32CallTip.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/host/HostTextConversion.h"
#include "win32/platform/Dpi.h"
#include "win32/platform/SystemServices.h"
#include "win32/popuplist/ListBoxX.h"
#include "win32/print/PageFormatter.h"
#include "win32/surface/GdiSurface.h"
#include "win32/window/CallTipWindow.h"
#include "win32/window/WindowClasses.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

// An edit-control message and the component message it becomes.
struct RenumberedMessage {
    UINT editMessage;
    unsigned int componentMessage;
};

// Only the number changes: wParam and lParam are handed on as they came, so a message belongs here
// only if its arguments mean the same to the component. One that needs its arguments rearranged,
// such as EM_SETSEL, is handled in HandleEditControlMessage, which runs before this table is
// searched.
constexpr RenumberedMessage renumberedMessages[] = {
    {.editMessage = EM_LINESCROLL, .componentMessage = ECM_LINE_SCROLL},
    {.editMessage = EM_SCROLLCARET, .componentMessage = ECM_SCROLL_CARET},
    {.editMessage = EM_GETLINECOUNT, .componentMessage = ECM_GET_LINE_COUNT},
    {.editMessage = EM_LINEINDEX, .componentMessage = ECM_POSITION_FROM_LINE},
    {.editMessage = EM_REPLACESEL, .componentMessage = ECM_REPLACE_SEL},
    {.editMessage = EM_GETLINE, .componentMessage = ECM_GET_LINE},
    {.editMessage = EM_CANUNDO, .componentMessage = ECM_CAN_UNDO},
    {.editMessage = EM_UNDO, .componentMessage = ECM_UNDO},
    {.editMessage = WM_UNDO, .componentMessage = ECM_UNDO},
    {.editMessage = EM_EMPTYUNDOBUFFER, .componentMessage = ECM_EMPTY_UNDO_BUFFER},
    {.editMessage = EM_GETFIRSTVISIBLELINE, .componentMessage = ECM_GET_FIRST_VISIBLE_LINE},
    {.editMessage = EM_SETREADONLY, .componentMessage = ECM_SET_READ_ONLY},
    {.editMessage = EM_CANPASTE, .componentMessage = ECM_CAN_PASTE},
    {.editMessage = EM_GETSELTEXT, .componentMessage = ECM_GET_SEL_TEXT},
    {.editMessage = EM_HIDESELECTION, .componentMessage = ECM_HIDE_SELECTION},
    {.editMessage = EM_REDO, .componentMessage = ECM_REDO},
    {.editMessage = EM_CANREDO, .componentMessage = ECM_CAN_REDO},
    {.editMessage = WM_CUT, .componentMessage = ECM_CUT},
    {.editMessage = WM_COPY, .componentMessage = ECM_COPY},
    {.editMessage = WM_PASTE, .componentMessage = ECM_PASTE},
    {.editMessage = WM_CLEAR, .componentMessage = ECM_CLEAR},
    {.editMessage = WM_SETTEXT, .componentMessage = ECM_REPLACE_ALL_TEXT},
};

// Edit-control messages answered by the host whose arguments are addresses
// in the caller's memory: like the component's own address messages they
// are refused when another thread or process sent them. (WM_GETTEXT and
// WM_SETTEXT are copied between processes by the system and stay allowed.)
constexpr MessageRange hostAddressMessages[] = {
    {.first = EM_GETSEL, .last = EM_GETSEL},
    {.first = EM_POSFROMCHAR, .last = EM_POSFROMCHAR},
    {.first = EM_EXGETSEL, .last = EM_EXGETSEL},
    {.first = EM_EXSETSEL, .last = EM_EXSETSEL},
    {.first = EM_FINDTEXT, .last = EM_FINDTEXT},
    {.first = EM_FINDTEXTEX, .last = EM_FINDTEXTEX},
    {.first = EM_FORMATRANGE, .last = EM_FORMATRANGE},
    {.first = EM_GETTEXTRANGE, .last = EM_GETTEXTRANGE},
    {.first = EM_GETZOOM, .last = EM_GETZOOM},
    {.first = ECM_GET_TARGET_UTF8, .last = ECM_GET_TARGET_UTF8},
    {.first = ECM_UTF8_TO_DOCUMENT, .last = ECM_UTF8_TO_DOCUMENT},
};

// The origin of the message being handled, restored when it ends so that
// messages nested inside it keep their own.
class MessageOriginScope {
public:
    // The initialiser reads the old origin into outer before the body overwrites it; the other way
    // round the destructor would restore the new origin instead of the enclosing one.
    MessageOriginScope(EditorCore &editor_, MessageOrigin origin) noexcept
        : editor(editor_), outer(editor_.CurrentMessageOrigin()) {
        editor.SetMessageOrigin(origin);
    }
    ~MessageOriginScope() { editor.SetMessageOrigin(outer); }
    // A copy would restore the origin a second time, possibly after another message had set its
    // own.
    MessageOriginScope(const MessageOriginScope &) = delete;
    MessageOriginScope &operator=(const MessageOriginScope &) = delete;

private:
    EditorCore &editor;
    MessageOrigin outer;
};

// A message sent from another thread (or process) while this thread waits
// for input: InSendMessageEx reports how it was sent.
bool SentFromOtherThread() noexcept {
    // Posted messages and messages sent within the thread give none of these flags, so both count
    // as coming from this thread. The three flags cover plain, notify and callback sends.
    return (::InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
}

// The editor's view, measuring with surfaces made for this window.
std::unique_ptr<ViewServices> ViewServicesFor(HWND window) {
    std::unique_ptr<ViewServices> services = CreateEditorViewServices();
    // The cast relies on CreateEditorViewServices returning an EditorViewServices;
    // UpdateSystemColours relies on the same. The factory captures the window handle by value, so
    // it stays usable after this function returns.
    static_cast<EditorViewServices &>(*services).SetSurfaceFactory([window](int technology) {
        std::shared_ptr<DrawSurface> surface = DrawSurface::Create(technology);
        // A technology for which no surface can be made yields null, which is passed on for the
        // caller to handle.
        if (surface)
            surface->InitForMeasuring(window);
        return surface;
    });
    return services;
}

EditorWindow *ObjectOf(HWND window) noexcept {
    // The pointer sits in the window's extra bytes at offset 0, so the window class must reserve
    // room for one pointer there. The system zeroes those bytes, which makes the result null until
    // WM_CREATE has stored the object.
    return reinterpret_cast<EditorWindow *>(::GetWindowLongPtrW(window, 0));
}

} // namespace

EditorWindow::EditorWindow(HWND window)
    : EditorFront(ViewServicesFor(window), Internal::FrontWindows{.popup = std::make_unique<ListBoxX>(),
                                                                  .callTip = std::make_unique<Win32CallTip>()}),
      host(window) {
    AttachMainWindow(&host);
    dpi = GetWindowDpi(window);
    // The system gives the same number for the same name in all programs of a session, so data
    // copied by another program under one of these names is recognised here.
    formats.columnSelect = ::RegisterClipboardFormatW(L"MSDEVColumnSelect");
    formats.blockType = ::RegisterClipboardFormatW(L"Borland IDE Block Type");
    formats.lineSelect = ::RegisterClipboardFormatW(L"MSDEVLineSelect");
    formats.lineCutTag = ::RegisterClipboardFormatW(L"VisualStudioEditorOperationsLineCutCopyClipboardTag");
    formats.storageProjectItems = ::RegisterClipboardFormatW(L"CF_VSSTGPROJECTITEMS");
    formats.referenceProjectItems = ::RegisterClipboardFormatW(L"CF_VSREFPROJECTITEMS");
    // Has to follow the registrations, because it copies the numbers they returned.
    dropFormats = {formats.storageProjectItems, formats.referenceProjectItems, CF_UNICODETEXT, CF_TEXT};
    doubleClickInterval = ::GetDoubleClickTime();
    const UINT blink = ::GetCaretBlinkTime();
    // A system caret that does not blink is reported as INFINITE, which becomes period 0. The sign
    // test also turns any other value too large for an int into 0, while an ordinary 530
    // milliseconds is kept as 530.
    SetCaretPeriod(blink == INFINITE || static_cast<int>(blink) < 0 ? 0 : static_cast<int>(blink));
    // Looked up at run time because older systems lack the function and linking to it directly
    // would keep the program from starting there. If it is missing the pointer is null and must be
    // tested before use.
    if (HMODULE user32 = ::GetModuleHandleW(L"user32.dll"))
        setCoalescableTimer = reinterpret_cast<CoalescableTimerFunction>(
            reinterpret_cast<void *>(::GetProcAddress(user32, "SetCoalescableTimer")));
    SetCompositionIndicatorLooks();
    PrepareHost();
}

EditorWindow::~EditorWindow() {
    DestroySystemCaret();
}

// Owns the lifetime of the editor object. Messages that arrive before WM_CREATE, such as
// WM_NCCREATE, or after WM_NCDESTROY find no object and get the system's default handling.
LRESULT CALLBACK EditorWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EditorWindow *editor = ObjectOf(window);
    if (editor) {
        if (message == WM_NCDESTROY) {
            // ShutDown comes first because it still needs the window handle and the complete
            // object. The stored pointer is then cleared before the delete, so a message sent
            // during destruction cannot reach a half-destroyed editor.
            editor->ShutDown();
            ::SetWindowLongPtrW(window, 0, 0);
            delete editor;
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        // Covers the whole handling of this message, including exits by exception. A message the
        // editor sends to its own window comes through here again and gets a scope of its own.
        const MessageOriginScope origin(*editor,
                                        SentFromOtherThread() ? MessageOrigin::otherThread : MessageOrigin::ownThread);
        return editor->HandleMessageGuarded(message, wParam, lParam);
    }
    if (message == WM_CREATE) {
        RegisterFirstWindowClasses();
        try {
            editor = new EditorWindow(window);
        } catch (...) {
            // A C++ exception must not leave a window procedure. The window is still created, but
            // without an editor, and its later messages all take the default path.
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(editor));
        // The object is already stored in the window at this point, so messages caused by handling
        // WM_CREATE find it.
        return editor->HandleMessageGuarded(message, wParam, lParam);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

MessageResult EditorWindow::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(Handle(), message, wParam, lParam);
}

MessageResult EditorWindow::DefaultMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    return CallDefault(message, wParam, lParam);
}

MessageResult EditorWindow::HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Tested before any handler runs, because an address from another process means nothing in
    // this one. The sender gets 0 and the failure is recorded in errorStatus.
    if (CurrentMessageOrigin() == MessageOrigin::otherThread && InRanges(hostAddressMessages, message)) {
        errorStatus = STATUS_FAILURE;
        return 0;
    }
    // Handlers report only the negative case by clearing the flag, so it has to be set to true
    // again before each of the three attempts.
    bool handled = true;
    MessageResult result = HandleWindowMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = HandleEditControlMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = HandleHostMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    // Only the host can make drawing surfaces on the caller's device contexts.
    if ((message == ECM_FORMAT_RANGE || message == EM_FORMATRANGE) &&
        CurrentMessageOrigin() != MessageOrigin::otherThread)
        return FormatRangeOnDevices(View(), wParam != 0, Internal::AddressOf<const RangeToFormat>(lParam), Handle());
    // Reached only by messages the three handlers left alone. WM_SETTEXT arriving from another
    // process is the exception to the origin rule: its text has been copied here, so it is passed
    // on as if this thread had sent it.
    for (const RenumberedMessage &renumbered : renumberedMessages) {
        if (renumbered.editMessage == message) {
            if (message == WM_SETTEXT) {
                // The system copies the text of WM_SETTEXT into this process.
                const MessageOriginScope origin(*this, MessageOrigin::ownThread);
                return EditorFront::HandleMessage(renumbered.componentMessage, wParam, lParam);
            }
            return EditorFront::HandleMessage(renumbered.componentMessage, wParam, lParam);
        }
    }
    return EditorFront::HandleMessage(message, wParam, lParam);
}

// A case ends in one of four ways: it returns its own answer, asks the system for the default,
// does the host's part and then passes the message to EditorFront, or clears handled so that the
// later stages of HandleMessage try it.
MessageResult EditorWindow::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled) {
    switch (message) {
    case WM_CREATE:
        // The identifier was given by whoever created the window; the notifications sent to the
        // parent carry it from here on.
        SetControlId(static_cast<int>(::GetWindowLongW(Handle(), GWL_ID)));
        UpdateSystemColours();
        ReadMouseSettings();
        ReadKeyboardLanguage();
        // Fails harmlessly on a thread without OLE: the window then takes no drops.
        ::RegisterDragDrop(Handle(), &dropTarget);
        HandleSize();
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_SIZE:
        HandleSize();
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        HandleFocusMessage(message, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_SETREDRAW:
        CallDefault(message, wParam, lParam);
        // When drawing is switched back on, layout work is scheduled again and both scroll bars
        // are set to the current topLine and xOffset, which may have changed while drawing was
        // off.
        if (wParam) {
            ArmIdleTimer(layoutSliceMilliseconds);
            UpdateScrollBars();
            SetScrollBarPosition(SB_VERT, static_cast<int>(topLine.Value()));
            SetScrollBarPosition(SB_HORZ, xOffset);
        }
        return 0;
    case WM_GETTEXT:
        return static_cast<MessageResult>(GetTextUtf16(*document, wParam, reinterpret_cast<wchar_t *>(lParam)));
    case WM_GETTEXTLENGTH:
        // Counts UTF-16 units, not bytes, because callers size their WM_GETTEXT buffer from it. In
        // a UTF-8 document a two-byte é counts as 1 and a four-byte emoji as 2. The terminating
        // zero is not included.
        return document->Utf16UnitsBetween(0, document->Length());
    case WM_PAINT:
        HandlePaint();
        return 0;
    case WM_PRINTCLIENT:
        if (!IsCompatibleDC(reinterpret_cast<HDC>(wParam)))
            return CallDefault(message, wParam, lParam);
        HandlePrintClient(reinterpret_cast<HDC>(wParam));
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_ERASEBKGND:
        // Reports the background as erased, so the system does not fill it before WM_PAINT, which
        // would flicker.
        return 1;
    case WM_SYSCOLORCHANGE:
        UpdateSystemColours();
        DiscardStyleCaches();
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_DISPLAYCHANGE:
        // The capabilities held for the old display are dropped, and the message then continues to
        // the later handlers as if it had not been seen.
        windowCapabilities.reset();
        handled = false;
        return 0;
    case WM_SETTINGCHANGE:
        windowCapabilities.reset();
        UpdateRenderingParams(false);
        UpdateSystemColours();
        ReadMouseSettings();
        RestyleAndRedraw();
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_SETCURSOR:
        // The low word is the hit-test code. In the client area the answer is 1 even while the
        // pointer is hidden, which stops the system from setting a cursor of its own; over borders
        // and scroll bars the default chooses the shape.
        if (LOWORD(lParam) == HTCLIENT) {
            if (!pointerHidden) {
                POINT pt{};
                ::GetCursorPos(&pt);
                ::ScreenToClient(Handle(), &pt);
                SetCursorShape(CursorKindAtPoint(PointD{static_cast<double>(pt.x), static_cast<double>(pt.y)}));
            }
            return 1;
        }
        return CallDefault(message, wParam, lParam);
    case WM_MOVE:
    case WM_GETMINMAXINFO:
    case WM_MOUSEACTIVATE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_CONTEXTMENU:
    case WM_NCCALCSIZE:
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_SYSCOMMAND:
        return CallDefault(message, wParam, lParam);
    case WM_GETDLGCODE:
        // Without DLGC_WANTALLKEYS a dialog would keep Tab, Enter and the arrow keys for moving
        // between its controls.
        return DLGC_HASSETSEL | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_UNICHAR:
        return HandleKeyMessage(message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_MOUSELEAVE:
        return HandleMouseMessage(message, wParam, lParam);
    case WM_INPUTLANGCHANGEREQUEST:
    case WM_INPUTLANGCHANGE:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_REQUEST:
    case WM_IME_KEYDOWN:
        return HandleImeMessage(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        // The system has already moved the capture elsewhere, so only the flag is corrected and
        // nothing is released.
        mouseCaptured = false;
        return 0;
    case WM_TIMER:
        HandleTimer(wParam);
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_VSCROLL:
    case EM_SCROLL:
        HandleVerticalScroll(LOWORD(wParam));
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_HSCROLL:
        HandleHorizontalScroll(LOWORD(wParam));
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_RENDERFORMAT:
        // The program asking for the data holds the clipboard open during this message, so it must
        // not be opened here. WM_RENDERALLFORMATS below comes with the clipboard closed and
        // therefore opens a session first.
        RenderClipboardFormat(static_cast<UINT>(wParam));
        return 0;
    case WM_RENDERALLFORMATS: {
        const ClipboardSession clipboard(Handle());
        // Only while this window still owns the clipboard.
        if (clipboard.IsOpen() && ::GetClipboardOwner() == Handle()) {
            for (const UINT format : {formats.columnSelect, formats.lineSelect, formats.lineCutTag})
                if (::IsClipboardFormatAvailable(format))
                    RenderClipboardFormat(format);
        }
        return 0;
    }
    case WM_DPICHANGED:
        windowCapabilities.reset();
        // The high word is the vertical resolution, equal to the horizontal one in the low word:
        // 144 on a display scaled to 150 percent.
        dpi = HIWORD(wParam);
        reverseArrowCurrent = false;
        RestyleAndRedraw();
        return EditorFront::HandleMessage(message, wParam, lParam);
    case WM_DPICHANGED_AFTERPARENT: {
        windowCapabilities.reset();
        // Child windows get this message in place of WM_DPICHANGED, and it carries no resolution.
        // The window is asked instead, and the styles are rebuilt only if the value differs.
        const int now = GetWindowDpi(Handle());
        if (now != dpi) {
            dpi = now;
            reverseArrowCurrent = false;
            RestyleAndRedraw();
        }
        return EditorFront::HandleMessage(message, wParam, lParam);
    }
    case HOST_IDLE_STEP:
        HandleIdleStep(wParam, lParam);
        return 0;
    case HOST_QUEUED_WORK:
        RunIdleWork();
        return 0;
    default:
        handled = false;
        return 0;
    }
}

MessageResult EditorWindow::HandleEditControlMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled) {
    // Goes straight to EditorFront, bypassing this class's own HandleMessage, so a component
    // message issued here does not run through the host's handlers again.
    const auto call = [this](unsigned int componentMessage, std::uintptr_t w = 0, std::intptr_t l = 0) {
        return EditorFront::HandleMessage(componentMessage, w, l);
    };
    const auto selectionStart = [&] { return call(ECM_GET_SELECTION_START); };
    const auto selectionEnd = [&] { return call(ECM_GET_SELECTION_END); };
    switch (message) {
    case EM_GETSEL: {
        const MessageResult start = selectionStart();
        const MessageResult end = selectionEnd();
        if (wParam)
            *reinterpret_cast<DWORD *>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD *>(lParam) = static_cast<DWORD>(end);
        // The packed result has room for only 16 bits of the start, so larger selections must be
        // read through the two addresses. A selection from 5 to 9 gives 0x00090005.
        return (end << 16) | (start & 0xFFFF);
    }
    case EM_SETSEL: {
        MessageResult start = static_cast<MessageResult>(static_cast<std::intptr_t>(wParam));
        MessageResult end = lParam;
        // In a document of length 120 the pair 0, -1 selects 0 to 120. A negative start collapses
        // the selection, so -1, 7 becomes 7, 7. Other pairs are passed on unchanged.
        if (start == 0 && end < 0) {
            end = document->Length();
        } else if (start < 0) {
            start = end;
        }
        call(ECM_SET_SEL, static_cast<std::uintptr_t>(start), end);
        return 0;
    }
    case EM_LINELENGTH:
        // The edit message gives a character position while the component wants a line, so the
        // position is turned into its line first.
        return call(ECM_LINE_LENGTH, static_cast<std::uintptr_t>(call(ECM_LINE_FROM_POSITION, wParam)));
    case EM_LINEFROMCHAR:
        if (static_cast<std::intptr_t>(wParam) < 0)
            return call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(selectionStart()));
        return call(ECM_LINE_FROM_POSITION, wParam);
    case EM_EXLINEFROMCHAR:
        return call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(lParam));
    case EM_POSFROMCHAR: {
        if (auto *point = reinterpret_cast<POINT *>(wParam)) {
            const PointD at = PointFromPosition(static_cast<Position>(lParam), 0);
            point->x = static_cast<LONG>(at.x + View().LeftMarginsWidth() - View().TextStart());
            point->y = static_cast<LONG>(at.y);
        }
        return 0;
    }
    case EM_EXGETSEL: {
        if (auto *range = reinterpret_cast<CHARRANGE *>(lParam)) {
            range->cpMin = static_cast<LONG>(selectionStart());
            range->cpMax = static_cast<LONG>(selectionEnd());
        }
        return 0;
    }
    case EM_EXSETSEL: {
        const auto *range = reinterpret_cast<const CHARRANGE *>(lParam);
        if (!range)
            return 0;
        // A negative cpMax means the end of the document. The end is passed first and cpMin
        // second, the reverse of EM_SETSEL: cpMin 2 with cpMax -1 in a document of length 50 sends
        // 50, then 2.
        const Position end = range->cpMax < 0 ? document->Length() : range->cpMax;
        call(ECM_SET_SELECTION_MODE, 0);
        call(ECM_SET_SEL, static_cast<std::uintptr_t>(end), range->cpMin);
        return call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(selectionStart()));
    }
    case EM_FINDTEXT:
    case EM_FINDTEXTEX: {
        // FINDTEXT and FINDTEXTEX begin with the same members, so one pointer type serves both.
        // The longer record's chrgText does not exist for EM_FINDTEXT, and writing it then would
        // overrun the caller's memory.
        auto *find = reinterpret_cast<FINDTEXTEXA *>(lParam);
        if (!find)
            return -1;
        FindTextRecord request{find->chrg.cpMin, find->chrg.cpMax, find->lpstrText, 0, 0, 0};
        const MessageResult found = call(ECM_FIND_TEXT, wParam, reinterpret_cast<std::intptr_t>(&request));
        if (message == EM_FINDTEXTEX) {
            find->chrgText.cpMin = found < 0 ? -1 : static_cast<LONG>(request.foundStart);
            find->chrgText.cpMax = found < 0 ? -1 : static_cast<LONG>(request.foundEnd);
        }
        return found;
    }
    case EM_GETTEXTRANGE: {
        auto *range = reinterpret_cast<TEXTRANGEA *>(lParam);
        if (!range)
            return 0;
        TextRangeRecord record{range->chrg.cpMin, range->chrg.cpMax, range->lpstrText};
        return call(ECM_GET_TEXT_RANGE, 0, reinterpret_cast<std::intptr_t>(&record));
    }
    // The percentage is expressed as a fraction over 64, so 150 percent gives 96 over 64. Integer
    // division rounds down: 110 percent gives 70 over 64, which EM_SETZOOM would turn into 109.
    case EM_GETZOOM: {
        if (!wParam || !lParam)
            return 0;
        *reinterpret_cast<int *>(wParam) = static_cast<int>(call(ECM_GET_ZOOM) * 64 / 100);
        *reinterpret_cast<int *>(lParam) = 64;
        return 1;
    }
    case EM_SETZOOM: {
        const auto numerator = static_cast<std::intptr_t>(wParam);
        const std::intptr_t denominator = lParam;
        if (numerator == 0 && denominator == 0) {
            call(ECM_SET_ZOOM, 100);
            return 1;
        }
        // Accepts only enlargement: 3 over 2 sets 150 percent, while 1 over 2 returns 0 and leaves
        // the zoom as it was. A pair of zeros has already been taken as the request for 100
        // percent.
        if (denominator > 0 && numerator >= denominator) {
            call(ECM_SET_ZOOM, static_cast<std::uintptr_t>(numerator * 100 / denominator));
            return 1;
        }
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

MessageResult EditorWindow::HandleHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled) {
    switch (message) {
    case ECM_QUERY_NOTHING:
    case ECM_QUERY_NOTHING_TOO:
        return 0;
    case ECM_GET_COMPONENT_POINTER:
        // The conversion to EditorCore comes first because a base class may lie at another address
        // than the whole object. The receiver must cast the number back to EditorCore and to no
        // other type.
        return reinterpret_cast<MessageResult>(static_cast<EditorCore *>(this));
    case ECM_TAB:
        // Bit 1: try a short name first; bit 0: then the normal tab.
        if (wParam & 0x2) {
            // The replacement is attempted in either case. With wParam 2 the message ends here
            // even if nothing was replaced; with 3 a failed replacement goes on to EditorFront as
            // an ordinary tab.
            if (ReplaceShortNameBeforeCaret() || !(wParam & 0x1))
                return 0;
        }
        handled = false;
        return 0;
    case ECM_TAKE_FOCUS:
        ::SetFocus(Handle());
        return 0;
    case ECM_SET_TECHNOLOGY: {
        const auto wanted = static_cast<int>(wParam);
        if (wanted < 0 || wanted > 4 || wanted == technology)
            return 0;
        // Loading comes before any state is changed, so a failure leaves the present technology
        // fully in use.
        if (wanted != 0 && !LoadDirect2D())
            return 0;
        // Keeps the rule that bidirectional is 0 whenever technology is 0; ECM_SET_BIDIRECTIONAL
        // enforces it from its side.
        if (wanted == 0)
            bidirectional = 0;
        technology = wanted;
        // The targets belong to the previous technology and have to go before the restyle draws
        // with the new one.
        ReleaseRenderTargets();
        UpdateRenderingParams(true);
        RestyleAndRedraw();
        return 0;
    }
    case ECM_SET_BIDIRECTIONAL: {
        const auto wanted = static_cast<int>(wParam);
        if (technology == 0) {
            if (bidirectional != 0) {
                bidirectional = 0;
                RestyleAndRedraw();
            }
            return 0;
        }
        if (wanted > 2 || wanted < 0 || wanted == bidirectional)
            return 0;
        bidirectional = wanted;
        RestyleAndRedraw();
        return 0;
    }
    case ECM_GET_TARGET_UTF8: {
        const Position start = std::clamp<Position>(targetStart.position, 0, document->Length());
        // Using start as the lower bound turns a reversed target into an empty range. With a
        // length of 100, a target of 30 to 10 becomes 30 to 30, and one of 90 to 200 becomes 90 to
        // 100.
        const Position end = std::clamp<Position>(targetEnd.position, start, document->Length());
        return static_cast<MessageResult>(DocumentTextToUtf8Buffer(document->CodePage(), CopyRangeToString(start, end),
                                                                   reinterpret_cast<char *>(lParam)));
    }
    case ECM_UTF8_TO_DOCUMENT: {
        const char *utf8 = reinterpret_cast<const char *>(wParam);
        if (!utf8)
            return 0;
        // A negative conversionLength means the text ends at its first zero byte. Otherwise
        // exactly that many bytes are read, zero bytes included, and the caller must have that
        // many available.
        const std::size_t length =
            conversionLength >= 0 ? static_cast<std::size_t>(conversionLength) : std::char_traits<char>::length(utf8);
        return static_cast<MessageResult>(Utf8ToDocumentBuffer(document->CodePage(), std::string_view(utf8, length),
                                                               reinterpret_cast<char *>(lParam)));
    }
    default:
        handled = false;
        return 0;
    }
}

// Runs while the window handle still exists, since stopping timers and revoking the drop target
// need it. The drop target is a member of this object and is not kept alive by its reference
// count, so OLE must let go of it before the object is deleted.
void EditorWindow::ShutDown() {
    EditorFront::ShutDown();
    ReleaseRenderTargets();
    for (int kind = 0; kind < timerKindCount; kind++)
        StopTimer(kind);
    EnableIdleProcessing(false);
    ::RevokeDragDrop(Handle());
    if (callTipWindow)
        callTipWindow->Destroy();
}

RectangleD EditorWindow::ClientArea() const {
    return clientRectangle;
}

// A batch of many changes costs no call to the system each: while redraw is
// suspended the resume redraws the whole window, and a part of a rectangle
// already waiting for its paint is in the update region.
void EditorWindow::RepaintRectangle(const RectangleD &area) {
    const RectangleD visible = area.Intersection(ClientArea());
    if (redrawSuspensions > 0 || visible.Empty() || (paintState == 0 && pendingRepaint.Contains(visible)))
        return;
    EditorCore::RepaintRectangle(visible);
    // Only one rectangle is remembered, and a new one replaces it only if it contains it. Joining
    // two separate strips would claim the gap between them as waiting for paint, and a later
    // repaint of that gap would be lost.
    if (paintState == 0 && (pendingRepaint.Empty() || visible.Contains(pendingRepaint)))
        pendingRepaint = visible;
}

// The number of lines is ignored: the whole window is repainted and the caret is moved to its new
// place.
void EditorWindow::ShiftTextByLines(Line) {
    RepaintAll();
    PlaceSystemCaret();
}

// Screen readers and magnifiers follow the caret through this event.
void EditorWindow::NotifyCaretLocation() {
    ::NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, Handle(), OBJID_CARET, CHILDID_SELF);
}

// Follows the edit control's convention, with the identifier in the low word and the code in the
// high word. Only 16 bits of the identifier fit, whereas WM_NOTIFY carries it whole.
void EditorWindow::SendChangeCommand(int code) {
    ::SendMessageW(::GetParent(Handle()), WM_COMMAND, MAKEWPARAM(controlId & 0xFFFF, code),
                   reinterpret_cast<LPARAM>(Handle()));
}

void EditorWindow::SendFocusNotification(bool gained) {
    // commandEvents governs only the WM_COMMAND form; the component's own notification follows in
    // either case.
    if (commandEvents)
        ::SendMessageW(::GetParent(Handle()), WM_COMMAND,
                       MAKEWPARAM(controlId & 0xFFFF, gained ? EN_SETFOCUS : EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(Handle()));
    EditorFront::SendFocusNotification(gained);
}

// The window's own identifier is changed too, so that looking the control up through its parent
// agrees with the number in the notifications.
void EditorWindow::SetControlId(int id) {
    EditorFront::SetControlId(id);
    ::SetWindowLongPtrW(Handle(), GWLP_ID, id);
}

// The send returns only after the parent has handled the notification, so the record may live on
// the caller's stack. The parent can send messages back to the editor meanwhile, so callers must
// expect changed state afterwards.
void EditorWindow::SendNotification(ComponentNotification &notification) {
    notification.window = Handle();
    notification.controlId = static_cast<std::uintptr_t>(controlId);
    ::SendMessageW(::GetParent(Handle()), WM_NOTIFY, static_cast<WPARAM>(controlId),
                   reinterpret_cast<LPARAM>(&notification));
}

// The extra message passes through the window procedure, so code that has subclassed the window
// sees the double click as well. Bit 0 of modifiers becomes MK_SHIFT.
void EditorWindow::SendDoubleClickNotification(PointD point, int modifiers) {
    EditorFront::SendDoubleClickNotification(point, modifiers);
    ::SendMessageW(Handle(), WM_LBUTTONDBLCLK, (modifiers & 1) ? MK_SHIFT : 0,
                   MAKELPARAM(static_cast<int>(point.x), static_cast<int>(point.y)));
}

std::string EditorWindow::MapCase(const std::string &text, int mapping) {
    // The Win32 prefix is needed here and in the four conversions below: inside the class the bare
    // name would find the member and hide the free function.
    return Win32::MapCase(document->CodePage(), text, mapping, InstalledTextCommandConverter());
}

bool EditorWindow::IsSupportedCodePage(int codePage) const {
    return Win32::IsSupportedCodePage(codePage);
}

std::string EditorWindow::DocumentTextToUtf8(const std::string &text) {
    return Win32::DocumentTextToUtf8(document->CodePage(), text);
}

std::string EditorWindow::Utf8ToDocumentText(const std::string &text) {
    return Win32::Utf8ToDocumentText(document->CodePage(), text);
}

std::string EditorWindow::Utf16ToDocumentText(std::wstring_view units) const {
    return Win32::Utf16ToDocumentText(document->CodePage(), units);
}

void EditorWindow::UpdateSystemColours() {
    struct FollowedColour {
        int element;
        int systemColour;
    };
    static constexpr FollowedColour followed[] = {
        {.element = 0, .systemColour = COLOR_WINDOWTEXT},
        {.element = 1, .systemColour = COLOR_WINDOW},
        {.element = 2, .systemColour = COLOR_HIGHLIGHTTEXT},
        {.element = 3, .systemColour = COLOR_HIGHLIGHT},
    };
    ViewSettings &settings = static_cast<EditorViewServices &>(View()).Settings();
    bool changed = false;
    // The setter stands before the "or" on purpose. With changed on the left, the first changed
    // colour would cut off the calls for those after it.
    for (const FollowedColour &colour : followed)
        changed = settings.SetElementDefaultColour(colour.element, SystemColour(colour.systemColour)) || changed;
    if (changed)
        RepaintAll();
}

Internal::PlatformWindow *EditorWindow::OpenCallTipWindow(const RectangleD &) {
    // The tip's window is destroyed each time the tip closes.
    if (!callTipWindow || !callTipWindow->Handle()) {
        // The tip is a popup owned by the editor's window, so it stays above it. Its position and
        // size here are only initial values, and the editor's address goes along as the creation
        // parameter.
        HWND tip = ::CreateWindowExW(0, CallTipClassName, CallTipClassName, WS_POPUP, 100, 100, 150, 20, Handle(),
                                     nullptr, ::GetModuleHandleW(nullptr), this);
        if (!tip)
            return nullptr;
        callTip = tip;
        callTipWindow = std::make_unique<HostWindow>(tip);
    }
    return callTipWindow.get();
}

void EditorWindow::SuspendRedraw() {
    // Calls may nest. Only the outermost one saves the state, since an inner one would save the
    // mask already set to 0 and lose the real one.
    if (redrawSuspensions++ > 0)
        return;
    suspendedEventMask = modificationEventMask;
    modificationEventMask = 0;
    suspendedActionCount = document->ActionCount();
    suspendedLineCount = document->LineCount();
    ::SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void EditorWindow::ResumeRedraw() {
    // A resume without a suspension (an unpaired end of a batch) changes nothing.
    if (redrawSuspensions == 0 || --redrawSuspensions > 0)
        return;
    // By now the counter is back at 0, so RepaintRectangle works again for the messages that
    // follow. Switching redraw on does not repaint anything by itself, hence the invalidation of
    // the whole window.
    modificationEventMask = suspendedEventMask;
    ::SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Handle(), nullptr, TRUE);
    // One notification stands for all changes made while the mask was 0. linesAdded is the net
    // difference: 10 lines growing to 13 give 3, while three added and three removed give 0 and
    // are still reported if the action count moved.
    if (document->ActionCount() != suspendedActionCount) {
        ComponentNotification notification{};
        notification.code = ECN_MODIFIED;
        notification.linesAdded = document->LineCount() - suspendedLineCount;
        SendNotification(notification);
    }
}

} // namespace Tessera::Win32
