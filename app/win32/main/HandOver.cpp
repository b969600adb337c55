#include "app/win32/main/HandOver.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "editor/messages/EditorMessages.h"
#include "win32/handles/FileHandle.h"
#include "win32/host/HostTextConversion.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// The commands the switches stand for: encoding n = 1-5, line ending n = 1-3.
constexpr std::array<int, 5> EncodingSwitchCommands = {CMD_FILE_ENCODING_ANSI, CMD_FILE_ENCODING_UTF16LE_BOM,
                                                       CMD_FILE_ENCODING_UTF16BE_BOM, CMD_FILE_ENCODING_UTF8,
                                                       CMD_FILE_ENCODING_UTF8_BOM};
constexpr std::array<int, 3> LineEndingSwitchCommands = {CMD_FILE_EOL_WINDOWS_CRLF, CMD_FILE_EOL_CLASSIC_MAC_CR,
                                                         CMD_FILE_EOL_UNIX_MACOS_LF};
constexpr int ClassNameUnits = 64;

// The identity of a file: its volume and its index there; nothing when it cannot be read.
std::optional<std::array<std::uint64_t, 2>> FileIdentity(const std::wstring &path) {
    const Tessera::Win32::FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    return std::array<std::uint64_t, 2>{information.dwVolumeSerialNumber,
                                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                                            information.nFileIndexLow};
}

struct InstanceSearch {
    const std::wstring *path = nullptr; // null: any main window
    HWND found = nullptr;
};

BOOL CALLBACK MatchInstance(HWND window, LPARAM parameter) {
    auto &search = *reinterpret_cast<InstanceSearch *>(parameter);
    wchar_t name[ClassNameUnits + 1]{};
    GetClassNameW(window, name, ClassNameUnits + 1);
    if (CompareStringOrdinal(name, -1, Process().mainClassName.c_str(), -1, TRUE) != CSTR_EQUAL)
        return TRUE;
    if (search.path != nullptr) {
        std::wstring shown(MaxPathUnits, L'\0');
        const UINT length = GetDlgItemTextW(window, PathHolderControlId, shown.data(), MaxPathUnits);
        if (length == 0)
            return TRUE;
        shown.resize(length);
        if (CompareStringOrdinal(shown.c_str(), -1, search.path->c_str(), -1, TRUE) != CSTR_EQUAL) {
            const auto one = FileIdentity(shown);
            const auto other = FileIdentity(*search.path);
            if (!one || !other || *one != *other)
                return TRUE;
        }
    }
    search.found = window;
    // A window with a modal dialog open may be replaced by a later one that is free.
    return IsWindowEnabled(window) ? FALSE : TRUE;
}

} // namespace

EncodingRowIndex EncodingRowOfName(const std::wstring &name) {
    constexpr std::size_t MaxNameBytes = 256;
    const std::string bytes = Tessera::Win32::Utf8FromWide(name);
    if (bytes.empty() || bytes.size() > MaxNameBytes)
        return NoEncodingRow;
    return FindEncodingByName(bytes, Process().encodings);
}

void ApplyEncodingSwitches(HWND mainWindow, int encodingSwitch, int lineEndingSwitch) {
    // A switch beyond its list (a hand-over block may hold anything) names no command.
    const auto send = [mainWindow](std::span<const int> commands, int n) {
        if (n >= 1 && static_cast<std::size_t>(n) <= commands.size())
            SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(commands[static_cast<std::size_t>(n - 1)], 1), 0);
    };
    send(EncodingSwitchCommands, encodingSwitch);
    send(LineEndingSwitchCommands, lineEndingSwitch);
}

void GoToLineColumn(EditView &view, int line, int column) {
    const std::intptr_t lines = view.Call(ECM_GET_LINE_COUNT);
    if (line < 0 || line > lines) {
        view.Call(ECM_DOCUMENT_END);
        return;
    }
    const std::intptr_t lineIndex = std::max(line, 1) - 1;
    view.Call(ECM_GOTO_LINE, static_cast<std::uintptr_t>(lineIndex));
    if (column != 0) {
        const std::intptr_t lineEnd = view.Call(ECM_GET_LINE_END_POSITION, static_cast<std::uintptr_t>(lineIndex));
        const std::intptr_t endColumn = view.Call(ECM_GET_COLUMN, static_cast<std::uintptr_t>(lineEnd));
        const std::intptr_t wanted = column > 0 ? column - 1 : std::max<std::intptr_t>(endColumn + column + 1, 0);
        view.Call(ECM_GOTO_POS,
                  static_cast<std::uintptr_t>(view.Call(ECM_FIND_COLUMN, static_cast<std::uintptr_t>(lineIndex),
                                                        static_cast<std::intptr_t>(wanted))));
    }
    view.Call(ECM_SCROLL_CARET);
}

bool HandOverToRunningInstance(const CommandLineOptions &options, bool singleFileInstance, bool newWindow) {
    if (options.startInTray || options.clipboard || options.pasteBoard)
        return false;
    std::wstring path;
    InstanceSearch search;
    if (!options.file.empty() && singleFileInstance) {
        path = ResolvePath(options.file);
        search.path = &path;
    } else if (newWindow) {
        return false;
    }
    EnumWindows(MatchInstance, reinterpret_cast<LPARAM>(&search));
    HWND window = search.found;
    if (window == nullptr || !IsWindowEnabled(window))
        return false;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    if (!options.file.empty() && path.empty())
        path = ResolvePath(options.file);
    HandOverRequest request = HandOverRequestOf(options, path);
    if (!options.encodingName.empty())
        request.encodingRow = EncodingRowOfName(options.encodingName);
    std::vector<std::uint8_t> block = EncodeHandOver(request);
    COPYDATASTRUCT data{};
    data.dwData = HandOverDataId;
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.data();
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    return true;
}

void ReceiveHandOver(HWND mainWindow, const COPYDATASTRUCT &data) {
    if (data.dwData != HandOverDataId)
        return;
    const std::optional<HandOverRequest> request = DecodeHandOver(data.lpData, data.cbData);
    if (!request)
        return;
    EditView &view = TheMainWindow().Edit();
    if (request->hasFile && !request->path.empty()) {
        OpenRequest open{.path = request->path,
                         .forcedEncoding = request->encodingRow,
                         .readOnly = request->readOnly,
                         .createWithoutAsking = request->createWithoutAsking};
        const DWORD attributes = GetFileAttributesW(ExtendedPath(request->path).c_str());
        bool opened = false;
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            std::wstring chosen;
            if (ShowOpenFileDialog(chosen, request->path.c_str())) {
                open.path = chosen;
                opened = OpenFile(open);
            }
        } else {
            opened = OpenFile(open);
        }
        if (opened)
            ApplyEncodingSwitches(mainWindow, request->encodingSwitch, request->lineEndingSwitch);
    }
    if (request->gotoFlags != 0)
        GoToLineColumn(view, request->gotoLine, request->gotoColumn);
}

} // namespace Korvelin::App
