#include "app/win32/base/MessageBoxes.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "base/handles/GdiHandles.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Korvelin::App {

namespace {

constexpr UINT ButtonMask = 0x0F;

SuppressibleMessageDialog suppressibleDialog = nullptr;

MessagePresenter &Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

// The language of the program's own texts (a LANGID; LANG_USER_DEFAULT for the user's).
WORD UiLanguage() {
    return static_cast<WORD>(Process().settings2.Number(Setting2::UILanguage));
}

HWND DefaultOwner() {
    if (HWND active = GetActiveWindow())
        return active;
    HWND main = TheMainWindow().Handle();
    return IsWindow(main) ? main : nullptr;
}

// While a question that ignores type-ahead is shown: the time before which
// keys typed into it go nowhere. It starts when the box's own message loop
// takes its first message (the box is then on screen) and moves on with
// each key typed before it, so that a key counts only after a pause.
struct TypeAheadState {
    Tessera::Win32::HookHandle hook;
    bool started = false;
    DWORD ignoreBefore = 0;
};

TypeAheadState &TypeAhead() {
    static TypeAheadState state;
    return state;
}

bool IsKeyboardMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// Earlier on the tick counter, which wraps.
bool TickBefore(DWORD tick, DWORD limit) {
    return static_cast<LONG>(tick - limit) < 0;
}

// Sees each message of the box's loop before the box does; TRUE drops it.
// Only keys for the box's buttons are dropped: a key for the main window's
// own (a character translated for the edit view before the box came up)
// goes on there.
LRESULT CALLBACK TypeAheadFilter(int code, WPARAM wParam, LPARAM lParam) {
    TypeAheadState &state = TypeAhead();
    if (code == MSGF_DIALOGBOX && lParam != 0) {
        const MSG &message = *reinterpret_cast<const MSG *>(lParam);
        if (!state.started) {
            state.started = true;
            state.ignoreBefore = GetTickCount() + TypeAheadPause;
        }
        const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (IsKeyboardMessage(message.message) && root != nullptr && root != TheMainWindow().Handle() &&
            TickBefore(message.time, state.ignoreBefore)) {
            if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
                const DWORD next = message.time + TypeAheadPause;
                if (TickBefore(state.ignoreBefore, next))
                    state.ignoreBefore = next;
            }
            return TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keeps type-ahead away from the question for as long as it is shown. A
// question shown over one that is guarded already leaves the guard to it.
class TypeAheadGuard {
public:
    explicit TypeAheadGuard(bool wanted) {
        TypeAheadState &state = TypeAhead();
        if (!wanted || state.hook)
            return;
        state.started = false;
        state.hook.Reset(SetWindowsHookExW(WH_MSGFILTER, TypeAheadFilter, nullptr, GetCurrentThreadId()));
        installed = true;
    }
    ~TypeAheadGuard() {
        if (installed)
            TypeAhead().hook.Reset();
    }
    TypeAheadGuard(const TypeAheadGuard &) = delete;
    TypeAheadGuard &operator=(const TypeAheadGuard &) = delete;

private:
    bool installed = false;
};

int &OpenMessages() {
    static int open = 0;
    return open;
}

// Counts a message while it is shown (its box runs a message loop of its own).
class OpenMessage {
public:
    OpenMessage() { ++OpenMessages(); }
    ~OpenMessage() { --OpenMessages(); }
    OpenMessage(const OpenMessage &) = delete;
    OpenMessage &operator=(const OpenMessage &) = delete;
};

int Present(const MessageRequest &request) {
    HWND owner = DefaultOwner();
    const OpenMessage shown;
    if (Presenter())
        return Presenter()(owner, request);
    std::wstring title = LoadText(10000);
    if (title.empty())
        title = L"Korvelin";
    // The system's message box is prepared like the program's dialogs (dark in dark mode).
    constexpr HookedDialogKind MessageBoxKind = 1;
    const DialogThemeHook hook(MessageBoxKind);
    const TypeAheadGuard typeAhead((request.flags & MessageIgnoresTypeAhead) != 0);
    // The buttons in the language of the program's own texts.
    return MessageBoxExW(owner, request.text.c_str(), title.c_str(),
                         MessageBoxStyle(request.flags, Process().settings.Flag(Setting::WindowLayoutRTL)),
                         UiLanguage());
}

MessageRequest BuildRequest(UINT flags, UINT id, std::span<const std::wstring_view> arguments) {
    MessageRequest request;
    request.id = id;
    request.flags = flags;
    std::wstring format = LoadText(id);
    if (format.empty()) {
        // A text missing from the resources still shows what it was given.
        format = L"Message " + std::to_wstring(id);
        for (std::size_t i = 0; i < std::max<std::size_t>(arguments.size(), 1); ++i)
            format += L" %s";
    }
    request.text = FormatMessageText(format, arguments);
    if ((flags & MessageWithSystemError) != 0)
        request.text = MessageWithSystemText(request.text, SystemErrorText(Process().lastError, UiLanguage()));
    return request;
}

bool NeedsFullStop(wchar_t last) {
    return IsCharAlphaNumericW(last) || last == L'"' || last == L'\'';
}

} // namespace

std::wstring MessageWithSystemText(std::wstring_view message, std::wstring_view systemText) {
    constexpr std::wstring_view Blanks = L" \a\b\f\n\r\t\v";
    const std::size_t first = systemText.find_first_not_of(Blanks);
    const std::wstring_view trimmed = first == std::wstring_view::npos
                                          ? std::wstring_view()
                                          : systemText.substr(first, systemText.find_last_not_of(Blanks) - first + 1);
    std::wstring text(message);
    text += L"\r\n";
    text += trimmed;
    if (NeedsFullStop(text.back()))
        text += L'.';
    return text;
}

UINT MessageBoxStyle(UINT flags, bool rightToLeft) {
    return (flags & ~(MessageWithSystemError | MessageIgnoresTypeAhead)) | MB_SETFOREGROUND |
           (rightToLeft ? MB_RTLREADING : 0);
}

bool MessageOpen() {
    return OpenMessages() > 0;
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    MessagePresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<std::wstring_view> arguments) {
    return FormatMessageText(format, std::span<const std::wstring_view>(arguments.begin(), arguments.size()));
}

std::wstring FormatMessageText(std::wstring_view format, std::span<const std::wstring_view> arguments) {
    std::wstring text;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L's') {
            if (next != arguments.end())
                text += *next++;
            ++i;
        } else if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L'%') {
            text += L'%';
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

int ShowMessage(UINT flags, UINT id, std::initializer_list<std::wstring_view> arguments) {
    return ShowMessageWithArguments(flags, id, MessageArgumentList(arguments.begin(), arguments.size()));
}

int ShowMessageWithArguments(UINT flags, UINT id, MessageArgumentList arguments) {
    return Present(BuildRequest(flags, id, arguments));
}

int SuppressedAnswer(UINT flags) {
    const UINT buttons = flags & ButtonMask;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

int ShowSuppressibleMessage(UINT flags, std::wstring_view key, UINT id,
                            std::initializer_list<std::wstring_view> arguments) {
    return ShowSuppressibleMessageWithArguments(flags, key, id,
                                                MessageArgumentList(arguments.begin(), arguments.size()));
}

int ShowSuppressibleMessageWithArguments(UINT flags, std::wstring_view key, UINT id, MessageArgumentList arguments) {
    const std::wstring keyText(key);
    const std::wstring &ini = Process().iniPath;
    const int stored =
        !keyText.empty() && !ini.empty()
            ? static_cast<int>(GetPrivateProfileIntW(SuppressedMessagesSection, keyText.c_str(), 0, ini.c_str()))
            : 0;
    if (stored == SuppressedMessage)
        return SuppressedAnswer(flags);
    MessageRequest request = BuildRequest(flags, id, arguments);
    request.suppressKey = keyText;
    request.alwaysShown = keyText.empty() || stored == AlwaysShownMessage;
    if (Presenter() || suppressibleDialog == nullptr)
        return Present(request);
    MessageBeep(MB_ICONWARNING);
    const int answer = suppressibleDialog(DefaultOwner(), request);
    return answer > 0 ? answer : Present(request);
}

void ConnectSuppressibleMessageDialog(SuppressibleMessageDialog dialog) {
    suppressibleDialog = dialog;
}

} // namespace Korvelin::App
