// Starting new instances of the program: one process per file of the
// multiple-file mode, the new-instance command line (New Window, Restart,
// Open in New Window, Run as Administrator) and the elevated relaunch. Every
// new process is the program's own module, never what a command line names.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace Korvelin::App {

// Starts the program with the arguments (after its own quoted path);
// elevated asks for administrator rights. True when it started.
bool StartNewInstance(const std::wstring &arguments, bool elevated);

// Tests replace the launcher to see what would start; returns the previous one.
using InstanceLauncher = std::function<bool(const std::wstring &arguments, bool elevated)>;
InstanceLauncher SetInstanceLauncher(InstanceLauncher launcher);

// The arguments of the new-instance line for the current document (flags of
// InstanceLineFlag), without the program's own path.
std::wstring BuildInstanceCommandLine(const std::wstring &path, unsigned flags);

// One new process per file; prefix is this process's arguments up to where
// the first file began. A launch that fails is skipped.
void StartFilesInOwnProcesses(const std::wstring &prefix, const std::vector<std::wstring> &files);

// The ways of the elevated relaunch.
namespace ElevateOption {
inline constexpr int None = 0;
inline constexpr int CommandLine = 1; // the switch /u: the same arguments again
inline constexpr int Command = 2;     // Run as Administrator: the current document after its save
} // namespace ElevateOption

// Starts this request again with administrator rights unless the process is
// elevated already; arguments are this process's own (for the switch).
// True when this process is done: the launch succeeded (and, for the
// command, the document has nothing left to save).
bool RelaunchElevated(int option, const std::wstring &arguments);

// The New Window command: a second window without a document, cascaded.
void NewWindowCommand(HWND window, int command, LPARAM);

} // namespace Korvelin::App
