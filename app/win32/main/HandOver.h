// Handing a start-up request to a running instance: finding the window that
// should take it, sending the block (app/core/shell/HandOverBlock.h) with
// WM_COPYDATA, and what the receiving main window does with it. The block
// comes from another process: the receiver acts only for a sender of its own
// user and integrity level, and only on a block the reader accepts.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/core/shell/HandOverBlock.h"
#include "app/win32/files/FileIdentity.h"
#include "app/win32/main/CommandLine.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {

// The encoding row an encoding name of the command line selects (its first 256 UTF-8 bytes); -1 for none.
EncodingRowIndex EncodingRowOfName(const std::wstring &name);

// Applies the encoding switch n (File > Encoding, ANSI ... UTF-8 with BOM) and the
// line-ending switch n (CR+LF, CR, LF) of a command line to the current document; 0 means none.
void ApplyEncodingSwitches(HWND mainWindow, int encodingSwitch, int lineEndingSwitch);

// Goes to the line and column of a command line's /g or a hand-over (both
// from 1) with its goto flags (one more than the column-search mode).
void GoToRequestedPosition(int line, int column, int gotoFlags);

// What makes two processes trust each other with a hand-over: the same user
// (the token's user SID) and the same integrity level.
struct ProcessTrust {
    std::vector<std::uint8_t> userSid;
    DWORD integrity = 0;
    bool operator==(const ProcessTrust &) const = default;
};
// The trust facts of a process; nothing when they cannot be read. Tests
// replace the reader to pin another user or another integrity level.
using ProcessTrustReader = std::function<std::optional<ProcessTrust>(DWORD processId)>;
ProcessTrustReader SetProcessTrustReader(ProcessTrustReader reader);
// The sender's window belongs to a process of this process's user and integrity level.
bool IsTrustedSender(HWND sender);

// The window of a running instance that should take a request: showing the
// path (same text without case, or the same file identity) or, for an empty
// path, any main window. An enabled window wins over a disabled one.
HWND FindRunningInstance(const std::wstring &path);

// A second start: hands the request to a running instance when one should
// take it; true when this process is done (it handed over, or the user chose
// not to open another window beside a busy one).
bool HandOverToRunningInstance(const CommandLineOptions &options, bool singleFileInstance, bool newWindow);

// Opens what a request (from this process's command line or a hand-over)
// names and applies its fields: a folder runs the Open dialog there; after a
// successful open the auto-reload, the switches, the scheme, the title, the
// position and the match text. mayCreate: the request may create a missing
// file without the question. True when a file was opened.
bool OpenRequestedFile(HWND mainWindow, const HandOverRequest &request, bool mayCreate);

// The main window's side of WM_COPYDATA: wParam names the sender's window.
void ReceiveHandOver(HWND mainWindow, HWND sender, const COPYDATASTRUCT &data);

} // namespace Korvelin::App
