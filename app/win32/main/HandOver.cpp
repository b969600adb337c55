/*
 * Decides whether a new start can pass its request to a window that is already running, sends it,
 * and applies it on the receiving side. The sender searches the top-level windows, brings the one
 * it finds forward, encodes the request as a byte block and sends it with WM_COPYDATA. The
 * receiver compares user and integrity level of the two processes before it decodes the block,
 * then opens the file and applies the other fields to it. Both sides must agree on HandOverDataId
 * and the block layout. The reader that supplies the process facts is shared, replaceable state.
 */
#include "app/win32/main/HandOver.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileIdentity.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/handles/GdiHandles.h"
#include "commands/find/FindState.h"
#include "commands/find/FindTextCommands.h"
#include "commands/navigation/GotoLineColumn.h"
#include "win32/host/HostTextConversion.h"

#include <algorithm>
#include <span>

namespace Korvelin::App {

using namespace Tessera;

namespace {

static_assert(HandOverPathCapacity == MaxPathUnits, "a handed-over path fits the program's path buffers");

// The commands the switches stand for: encoding n = 1-5, line ending n = 1-3.
constexpr std::array<int, 5> EncodingSwitchCommands = {CMD_FILE_ENCODING_ANSI, CMD_FILE_ENCODING_UTF16LE_BOM,
                                                       CMD_FILE_ENCODING_UTF16BE_BOM, CMD_FILE_ENCODING_UTF8,
                                                       CMD_FILE_ENCODING_UTF8_BOM};
constexpr std::array<int, 3> LineEndingSwitchCommands = {CMD_FILE_EOL_WINDOWS_CRLF, CMD_FILE_EOL_CLASSIC_MAC_CR,
                                                         CMD_FILE_EOL_UNIX_MACOS_LF};
constexpr int ClassNameUnits = 64;
constexpr int FileWatchReload = 2;
constexpr int FileWatchNone = 0;
constexpr wchar_t SenderWindowClass[] = L"Static";

// The first call has no buffer and only reports the size needed; the second fills the buffer. An
// empty result means failure. The structures returned hold pointers into this same buffer, so the
// caller must keep the vector alive while it uses a SID from it.
std::vector<std::uint8_t> TokenField(HANDLE token, TOKEN_INFORMATION_CLASS field) {
    DWORD size = 0;
    GetTokenInformation(token, field, nullptr, 0, &size);
    std::vector<std::uint8_t> buffer(size);
    if (size == 0 || !GetTokenInformation(token, field, buffer.data(), size, &size))
        return {};
    return buffer;
}

// Gives nothing when the process or its token cannot be opened or the user SID cannot be read. A
// missing integrity label is no failure: integrity then stays 0.
std::optional<ProcessTrust> ReadProcessTrust(DWORD processId) {
    const Win32::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    HANDLE rawToken = nullptr;
    if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, &rawToken))
        return std::nullopt;
    const Win32::KernelHandle token(rawToken);
    const std::vector<std::uint8_t> user = TokenField(token.Get(), TokenUser);
    if (user.empty())
        return std::nullopt;
    const PSID userSid = reinterpret_cast<const TOKEN_USER *>(user.data())->User.Sid;
    if (!IsValidSid(userSid))
        return std::nullopt;
    ProcessTrust trust;
    const auto *sidBytes = static_cast<const std::uint8_t *>(userSid);
    // The SID is copied out as bytes because userSid points into a local buffer; as bytes, two
    // SIDs also compare with plain vector equality.
    trust.userSid.assign(sidBytes, sidBytes + GetLengthSid(userSid));
    // The integrity level is the label's last sub-authority; a system without
    // labels gives none for every process alike.
    const std::vector<std::uint8_t> label = TokenField(token.Get(), TokenIntegrityLevel);
    if (!label.empty()) {
        // For example, the medium label S-1-16-8192 has one sub-authority, so index 0 is read and
        // gives 8192; the high label S-1-16-12288 gives 12288.
        const PSID labelSid = reinterpret_cast<const TOKEN_MANDATORY_LABEL *>(label.data())->Label.Sid;
        if (IsValidSid(labelSid) && *GetSidSubAuthorityCount(labelSid) > 0)
            trust.integrity = *GetSidSubAuthority(labelSid, *GetSidSubAuthorityCount(labelSid) - 1u);
    }
    return trust;
}

ProcessTrustReader &TrustReader() {
    static ProcessTrustReader reader = ReadProcessTrust;
    return reader;
}

// Carries the search through EnumWindows by way of its LPARAM, so it must outlive that call.
struct InstanceSearch {
    const std::wstring *path = nullptr; // null: any main window
    std::optional<FileIdentityBytes> identity;
    bool identityRead = false;
    HWND found = nullptr;
};

// Called once for each top-level window: TRUE goes on to the next window, FALSE ends the search
// with this one as the result.
BOOL CALLBACK MatchInstance(HWND window, LPARAM parameter) {
    auto &search = *reinterpret_cast<InstanceSearch *>(parameter);
    wchar_t name[ClassNameUnits + 1]{};
    GetClassNameW(window, name, ClassNameUnits + 1);
    if (CompareStringOrdinal(name, -1, Process().mainClassName.c_str(), -1, TRUE) != CSTR_EQUAL)
        return TRUE;
    if (search.path != nullptr) {
        std::wstring shown(MaxPathUnits, L'\0');
        const UINT length = GetDlgItemTextW(window, PathHolderControlId, shown.data(), MaxPathUnits);
        // A window whose holder control has no text shows no file, so it cannot match a path.
        if (length == 0)
            return TRUE;
        shown.resize(length);
        if (CompareStringOrdinal(shown.c_str(), -1, search.path->c_str(), -1, TRUE) != CSTR_EQUAL) {
            // The identity of the wanted file is read at the first window whose text differs, and
            // then kept. The separate flag is needed because an empty identity may also mean that
            // the read was tried and failed.
            if (!search.identityRead) {
                search.identity = FileIdentity(*search.path);
                search.identityRead = true;
            }
            const std::optional<FileIdentityBytes> other = FileIdentity(shown);
            // Without an identity on both sides nothing proves that two differing paths are one
            // file, so the window is passed over.
            if (!search.identity || !other || *search.identity != *other)
                return TRUE;
        }
    }
    search.found = window;
    // A window with a modal dialog open may be replaced by a later one that is free.
    return IsWindowEnabled(window) ? FALSE : TRUE;
}

// Match flags of 0 mean that no search was asked for. Callers move to the requested position
// first, and the last argument tells the search whether there was one.
void SearchMatchText(const HandOverRequest &request) {
    if (request.matchFlags == 0)
        return;
    Commands::FindTextFromCommandLine(Commands::GlobalFindState(), MainCommandShell(), request.matchFlags,
                                      request.matchText, request.gotoFlags != 0);
}

} // namespace

EncodingRowIndex EncodingRowOfName(const std::wstring &name) {
    constexpr std::size_t MaxNameBytes = 256;
    const std::string bytes = Tessera::Win32::Utf8FromWide(name);
    // A name of more than 256 bytes selects no row at all; it is not shortened to fit.
    if (bytes.empty() || bytes.size() > MaxNameBytes)
        return NoEncodingRow;
    return FindEncodingByName(bytes, Process().encodings);
}

void ApplyEncodingSwitches(HWND mainWindow, int encodingSwitch, int lineEndingSwitch) {
    // A switch beyond its list names no command.
    const auto send = [mainWindow](std::span<const int> commands, int n) {
        // Switches count from 1 and the lists from 0: encoding switch 3 sends entry 2,
        // CMD_FILE_ENCODING_UTF16BE_BOM, while 0 or 6 sends nothing. SendMessageW returns after
        // the command has run, so the encoding is dealt with before the line endings.
        if (n >= 1 && static_cast<std::size_t>(n) <= commands.size())
            SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(commands[static_cast<std::size_t>(n - 1)], 1), 0);
    };
    send(EncodingSwitchCommands, encodingSwitch);
    send(LineEndingSwitchCommands, lineEndingSwitch);
}

// Callers must rule out flags of 0 first, since those would become mode -1; flags of 1 give mode
// 0.
void GoToRequestedPosition(int line, int column, int gotoFlags) {
    // The flags are one more than the column-search mode.
    Commands::GotoLineColumn(ViewCaller(), line, column, gotoFlags - 1);
}

// Hands back the reader that was in use, so that a caller can put it back later. An empty function
// restores ReadProcessTrust.
ProcessTrustReader SetProcessTrustReader(ProcessTrustReader reader) {
    ProcessTrustReader previous = std::move(TrustReader());
    TrustReader() = reader ? std::move(reader) : ProcessTrustReader(ReadProcessTrust);
    return previous;
}

bool IsTrustedSender(HWND sender) {
    DWORD processId = 0;
    if (sender == nullptr || !IsWindow(sender) || GetWindowThreadProcessId(sender, &processId) == 0)
        return false;
    // Both processes are read through the same reader on each call; if either read gives nothing,
    // the answer is no.
    const std::optional<ProcessTrust> theirs = TrustReader()(processId);
    const std::optional<ProcessTrust> ours = TrustReader()(GetCurrentProcessId());
    return theirs && ours && *theirs == *ours;
}

HWND FindRunningInstance(const std::wstring &path) {
    InstanceSearch search;
    if (!path.empty())
        search.path = &path;
    // The result is not tested: EnumWindows also returns FALSE when the callback stops it early,
    // which here means success.
    EnumWindows(MatchInstance, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool HandOverToRunningInstance(const CommandLineOptions &options, bool singleFileInstance, bool newWindow) {
    if (options.startInTray || options.clipboard || options.pasteBoard)
        return false;
    std::wstring path;
    // With one instance per file, only a window already showing this file will do, and newWindow
    // is not consulted. Otherwise path stays empty, which lets FindRunningInstance take any main
    // window, unless a new window was asked for.
    if (!options.file.empty() && singleFileInstance)
        path = ResolvePath(options.file);
    else if (newWindow)
        return false;
    const HWND window = FindRunningInstance(path);
    if (window == nullptr)
        return false;
    if (!IsWindowEnabled(window))
        return ShowMessage(MB_YESNO | MB_ICONQUESTION, IDS_MSG_INSTANCE_BUSY) != IDYES;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    if (!IsWindowVisible(window)) {
        // It sits in the tray: a double click and a release on its icon bring it back.
        SendMessageW(window, APPM_TRAY_ICON, 0, WM_LBUTTONDBLCLK);
        SendMessageW(window, APPM_TRAY_ICON, 0, WM_LBUTTONUP);
    }
    SetForegroundWindow(window);
    // The file was left unresolved above when any window would do. The receiver still needs its
    // resolved path.
    if (!options.file.empty() && path.empty())
        path = ResolvePath(options.file);
    HandOverRequest request = HandOverRequestOf(options, path);
    if (!options.encodingName.empty())
        request.encodingRow = EncodingRowOfName(options.encodingName);
    std::vector<std::uint8_t> block = EncodeHandOver(request);
    // The receiver checks who sends: a message-only window of this process names it.
    const Win32::OwnedWindowHandle sender(CreateWindowExW(0, SenderWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                                          nullptr, GetModuleHandleW(nullptr), nullptr));
    // The block and the sender window must both live until SendMessageW returns, because the
    // receiver reads the data and looks up the sender's process during the call.
    COPYDATASTRUCT data{};
    data.dwData = HandOverDataId;
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.data();
    SendMessageW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(sender.Get()), reinterpret_cast<LPARAM>(&data));
    return true;
}

bool OpenRequestedFile(HWND mainWindow, const HandOverRequest &request, bool mayCreate) {
    OpenRequest open{.path = ToWide(request.path),
                     .forcedEncoding = request.encodingRow,
                     .readOnly = request.readOnly,
                     .createWithoutAsking = mayCreate};
    const DWORD attributes = GetFileAttributesW(ExtendedPath(open.path).c_str());
    bool opened = false;
    // A path that does not exist has no attributes and goes to OpenFile like a plain file; a
    // missing file can be created there.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::wstring chosen;
        const std::wstring folder = open.path;
        if (ShowOpenFileDialog(chosen, folder.c_str())) {
            open.path = chosen;
            // The leave to create without asking was given for the requested path, not for what
            // the user picks in the dialog.
            open.createWithoutAsking = false;
            opened = OpenFile(open);
        }
    } else {
        opened = OpenFile(open);
    }
    if (!opened) {
        // The position is applied even when nothing was opened, and then moves within the document
        // that is already there.
        if (request.gotoFlags != 0)
            GoToRequestedPosition(request.gotoLine, request.gotoColumn, request.gotoFlags);
        return false;
    }
    AppProcess &process = Process();
    if (request.autoReload != HandOverAutoReloadNotGiven) {
        // A mode given for one file: the reset flag ends it with the next file.
        process.settings.SetNumber(Setting::FileWatchingMode,
                                   request.autoReload != 0 ? FileWatchReload : FileWatchNone);
        process.settings.SetFlag(Setting::ResetFileWatching, true);
        SetFileWatching(false);
    }
    // What follows acts on the current document, so it must come after the successful open.
    ApplyEncodingSwitches(mainWindow, request.encodingSwitch, request.lineEndingSwitch);
    if (request.schemeGiven) {
        if (request.schemeId == 0)
            ApplySchemeByName(ToWide(request.schemeName));
        else
            ApplySchemeByStringId(request.schemeId);
    }
    if (request.titleGiven) {
        CurrentDocument().titleExcerpt = request.title;
        TheMainWindow().UpdateTitle();
    }
    if (request.gotoFlags != 0)
        GoToRequestedPosition(request.gotoLine, request.gotoColumn, request.gotoFlags);
    SearchMatchText(request);
    return true;
}

void ReceiveHandOver(HWND mainWindow, HWND sender, const COPYDATASTRUCT &data) {
    if (data.dwData != HandOverDataId || !IsTrustedSender(sender))
        return;
    const std::optional<HandOverRequest> request = DecodeHandOver(data.lpData, data.cbData);
    if (!request)
        return;
    if (request->hasFile) {
        // A block from another process may create a file without the question only if it asks for
        // that and IsPlainFilePath accepts the path.
        OpenRequestedFile(mainWindow, *request, request->createWithoutAsking && IsPlainFilePath(request->path));
        return;
    }
    // Without a file only the position and the match text are used; the other fields of the
    // request are left alone.
    if (request->gotoFlags != 0)
        GoToRequestedPosition(request->gotoLine, request->gotoColumn, request->gotoFlags);
    SearchMatchText(*request);
}

} // namespace Korvelin::App
