#include "app/win32/main/HandOver.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/resources/CommandIds.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/LongPaths.h"
#include "app/win32/main/AppProcess.h"
#include "app/win32/main/MainWindow.h"
#include "editor/messages/EditorMessages.h"
#include "win32/host/HostTextConversion.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace Korvelin::App {

using namespace Tessera;

namespace {

constexpr std::size_t StringsOffset = 44;
// The commands the switches stand for: encoding n = 1-5, line ending n = 1-3.
constexpr std::array<int, 5> EncodingSwitchCommands = {CMD_FILE_ENCODING_ANSI, CMD_FILE_ENCODING_UTF16LE_BOM,
                                                       CMD_FILE_ENCODING_UTF16BE_BOM, CMD_FILE_ENCODING_UTF8,
                                                       CMD_FILE_ENCODING_UTF8_BOM};
constexpr std::array<int, 3> LineEndingSwitchCommands = {CMD_FILE_EOL_WINDOWS_CRLF, CMD_FILE_EOL_CLASSIC_MAC_CR,
                                                         CMD_FILE_EOL_UNIX_MACOS_LF};
constexpr std::size_t MaxSchemeNameUnits = 30;
constexpr int ClassNameUnits = 64;

void PutInt(std::vector<std::uint8_t> &block, std::size_t offset, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        block[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

int GetInt(const std::uint8_t *block, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(block[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<int>(bits);
}

void PutString(std::vector<std::uint8_t> &block, const std::wstring &text) {
    for (const wchar_t unit : text) {
        block.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        block.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
    }
    block.push_back(0);
    block.push_back(0);
}

// The next NUL-terminated UTF-16LE string; a string the block cuts short ends there.
std::wstring GetString(const std::uint8_t *block, std::size_t size, std::size_t &offset) {
    std::wstring text;
    while (offset + 1 < size) {
        const auto unit = static_cast<wchar_t>(block[offset] | (block[offset + 1] << 8));
        offset += 2;
        if (unit == L'\0')
            break;
        text += unit;
    }
    return text;
}

// The identity of a file: its volume and its index there; nothing when it cannot be read.
std::optional<std::array<std::uint64_t, 2>> FileIdentity(const std::wstring &path) {
    HANDLE file = CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool read = GetFileInformationByHandle(file, &information) != FALSE;
    CloseHandle(file);
    if (!read)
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

HandOverRequest RequestOf(const CommandLineOptions &options, const std::wstring &path) {
    HandOverRequest request;
    request.hasFile = !path.empty();
    request.path = path;
    request.readOnly = options.readOnly;
    request.schemeGiven = options.schemeGiven;
    request.createWithoutAsking = options.createWithoutAsking;
    request.titleGiven = request.hasFile && options.titleGiven;
    request.gotoFlags = options.gotoGiven ? options.gotoFlags : 0;
    request.autoReload = options.autoReload;
    request.schemeId = options.schemeId;
    request.schemeName = options.schemeName;
    request.gotoLine = options.gotoLine;
    request.gotoColumn = options.gotoColumn;
    request.encodingSwitch = options.encodingSwitch;
    request.lineEndingSwitch = options.lineEndingSwitch;
    request.title = options.title;
    request.matchFlags = options.matchFlags;
    request.matchText = options.matchText;
    if (!options.encodingName.empty())
        request.encodingRow = EncodingRowOfName(options.encodingName);
    return request;
}

} // namespace

EncodingRowIndex EncodingRowOfName(const std::wstring &name) {
    constexpr std::size_t MaxNameBytes = 256;
    const std::string bytes = Tessera::Win32::Utf8FromWide(name);
    if (bytes.empty() || bytes.size() > MaxNameBytes)
        return NoEncodingRow;
    return FindEncodingByName(bytes, Process().encodings);
}

std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request) {
    std::vector<std::uint8_t> block(StringsOffset, 0);
    block[0] = request.hasFile ? 1 : 0;
    block[1] = request.readOnly ? 1 : 0;
    block[2] = request.schemeGiven ? 1 : 0;
    block[3] = request.createWithoutAsking ? 1 : 0;
    block[4] = request.hasFile && request.titleGiven ? 1 : 0;
    PutInt(block, 8, request.gotoFlags);
    PutInt(block, 12, request.autoReload);
    PutInt(block, 16, request.schemeName.empty() ? request.schemeId : 0);
    PutInt(block, 20, request.gotoLine);
    PutInt(block, 24, request.gotoColumn);
    PutInt(block, 28, request.encodingRow);
    PutInt(block, 32, request.encodingSwitch);
    PutInt(block, 36, request.lineEndingSwitch);
    PutInt(block, 40, request.matchText.empty() ? 0 : request.matchFlags);
    if (request.hasFile) {
        PutString(block, request.path);
        if (request.schemeGiven && !request.schemeName.empty())
            PutString(block, request.schemeName);
        if (request.titleGiven)
            PutString(block, request.title);
    }
    if (!request.matchText.empty() && request.matchFlags != 0)
        PutString(block, request.matchText);
    if (block.size() < HandOverHeaderSize)
        block.resize(HandOverHeaderSize, 0);
    return block;
}

std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size) {
    if (data == nullptr || size < HandOverHeaderSize)
        return std::nullopt;
    const auto *block = static_cast<const std::uint8_t *>(data);
    HandOverRequest request;
    request.hasFile = block[0] != 0;
    request.readOnly = (block[1] & 1) != 0;
    request.schemeGiven = block[2] != 0;
    request.createWithoutAsking = block[3] != 0;
    request.titleGiven = block[4] != 0;
    request.gotoFlags = GetInt(block, 8);
    request.autoReload = GetInt(block, 12);
    request.schemeId = GetInt(block, 16);
    request.gotoLine = GetInt(block, 20);
    request.gotoColumn = GetInt(block, 24);
    request.encodingRow = GetInt(block, 28);
    request.encodingSwitch = GetInt(block, 32);
    request.lineEndingSwitch = GetInt(block, 36);
    request.matchFlags = GetInt(block, 40);
    std::size_t offset = StringsOffset;
    if (request.hasFile) {
        request.path = GetString(block, size, offset);
        if (request.schemeGiven && request.schemeId == 0)
            request.schemeName = GetString(block, size, offset).substr(0, MaxSchemeNameUnits);
        if (request.titleGiven)
            request.title = GetString(block, size, offset).substr(0, MaxTitleUnits);
    }
    if (request.matchFlags != 0)
        request.matchText = GetString(block, size, offset);
    return request;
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
    std::vector<std::uint8_t> block = EncodeHandOver(RequestOf(options, path));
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
    AppProcess &process = Process();
    EditView &view = TheMainWindow().Edit();
    bool opened = false;
    if (request->hasFile && !request->path.empty()) {
        process.forcedEncoding = request->encodingRow;
        process.openReadOnlyOnce = request->readOnly;
        process.createWithoutAsking = request->createWithoutAsking;
        const DWORD attributes = GetFileAttributesW(ExtendedPath(request->path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            std::wstring chosen;
            if (ShowOpenFileDialog(chosen, request->path.c_str()))
                opened = OpenFile(0, chosen.c_str());
        } else {
            opened = OpenFile(0, request->path.c_str());
        }
        if (opened)
            ApplyEncodingSwitches(mainWindow, request->encodingSwitch, request->lineEndingSwitch);
    }
    process.forcedEncoding = NoEncodingRow;
    process.openReadOnlyOnce = false;
    process.createWithoutAsking = false;
    if (request->gotoFlags != 0)
        GoToLineColumn(view, request->gotoLine, request->gotoColumn);
}

} // namespace Korvelin::App
