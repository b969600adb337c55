// The shell's recent-documents entries made by a small child process of this
// same program under Wine. The parent sends each path through a pipe; the
// child adds an entry for each path it is sent, and for nothing else.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// One request through the pipe: the path's length in UTF-16 units (four bytes
// in the machine's order; both ends are the same program), then its units.
std::string EncodeRecentEntryRequest(std::wstring_view path);

// Whether a path received from the parent may become an entry: a full path
// (a drive's or a share's, without a "\\?\" or "\\.\" prefix) of no more than
// the longest path, without control characters, device names or streams,
// naming an existing regular file (no folder, device or pipe).
bool IsRecentEntryPath(std::wstring_view path);

// What the child does with each accepted path; tests record them instead.
using RecentEntryAdder = std::function<void(const std::wstring &path)>;

// How the child's serving of one pipe ended.
enum class RecentEntryServing {
    Ended,  // the parent closed the pipe after whole requests
    Refused // a request that does not add up: nothing more is read
};

// Reads requests from the pipe until it ends, passing each accepted path to
// the adder; a path that is not accepted is skipped.
RecentEntryServing ServeRecentEntryRequests(HANDLE input, const RecentEntryAdder &add);

// At the program's entry: when started as the helper (by its switch), serves
// the pipe of its standard input and gives the exit code; otherwise notes that
// this program can serve as one and gives nothing.
std::optional<int> ServeShellRecentHelper(std::u16string_view arguments);

// Begins the helper's start on a thread of its own unless one was already
// begun; does nothing outside Wine or in a program that cannot serve as the
// helper. Call it while the process is still small: at start-up.
void StartShellRecentHelper();

// Waits (for a few seconds at most) until a start begun is done: before a
// file's bytes are loaded, so that the start copies a small process.
void AwaitShellRecentHelperStart();

// Sends the path to the helper; false when there is none or it is gone (the
// caller then makes the entry itself). Any thread may call it.
bool SendToShellRecentHelper(const std::wstring &path);

} // namespace Korvelin::App
