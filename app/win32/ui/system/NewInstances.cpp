#include "app/win32/ui/system/NewInstances.h"

#include "app/core/encoding/EncodingTable.h"
#include "app/core/files/SaveDecisions.h"
#include "app/core/shell/InstanceCommandLine.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/ui/system/ScreenRects.h"
#include "base/handles/GdiHandles.h"
#include "base/text/AsciiWidening.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <shellapi.h>

namespace Korvelin::App {

namespace {

constexpr std::size_t MaxEncodingNameUnits = 64;

// Returns whether the process could be started, not whether it went on to open its files. An
// unknown module path is refused before anything is tried.
bool LaunchInstance(const std::wstring &arguments, bool elevated) {
    const AppProcess &process = Process();
    const std::wstring &program = process.modulePath;
    if (program.empty())
        return false;
    // A null folder makes the new process start in this one's current directory.
    const wchar_t *folder = process.startDirectory.empty() ? nullptr : process.startDirectory.c_str();
    // CreateProcessW cannot raise rights, so the elevated case has to go through the shell's
    // "runas" verb.
    if (elevated) {
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof(execute);
        // The zone check is skipped only because the file is this program's own module.
        execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOZONECHECKS;
        execute.hwnd = GetForegroundWindow();
        execute.lpVerb = L"runas";
        execute.lpFile = program.c_str();
        execute.lpParameters = arguments.c_str();
        execute.lpDirectory = folder;
        execute.nShow = SW_SHOWNORMAL;
        // Also false when the user declines the elevation prompt.
        return ShellExecuteExW(&execute) != FALSE;
    }
    // The first word of the command line is the program's own quoted path.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION created{};
    // CreateProcessW may write into the command line, hence the modifiable string and data()
    // instead of c_str().
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &created))
        return false;
    // The two handles are closed on return; this does not end the child, which runs on
    // independently.
    const Tessera::Win32::KernelHandle thread(created.hThread);
    const Tessera::Win32::KernelHandle child(created.hProcess);
    return true;
}

// Holds the launcher in use, created on first use with LaunchInstance as its default.
InstanceLauncher &Launcher() {
    static InstanceLauncher launcher = LaunchInstance;
    return launcher;
}

// The encoding's name for the switch /e: its identifier before the first comma.
std::u16string EncodingSwitchName(EncodingRowIndex row) {
    if (!IsEncodingRow(row))
        return {};
    const std::string_view identifiers = EncodingTable[static_cast<std::size_t>(row)].identifiers;
    // For "utf-8,utf8," the result is "utf-8". A list without a comma gives an empty name, as does
    // an invalid row.
    const std::size_t comma = identifiers.find(',');
    if (comma == std::string_view::npos)
        return {};
    const std::string_view name = identifiers.substr(0, std::min(comma, MaxEncodingNameUnits));
    return Tessera::Internal::FromAscii(name);
}

} // namespace

bool StartNewInstance(const std::wstring &arguments, bool elevated) {
    return Launcher()(arguments, elevated);
}

InstanceLauncher SetInstanceLauncher(InstanceLauncher launcher) {
    // The move leaves the slot in an unspecified state, so the next line has to fill it. An empty
    // launcher restores LaunchInstance, and the returned one lets the caller undo the change.
    InstanceLauncher previous = std::move(Launcher());
    Launcher() = launcher ? std::move(launcher) : InstanceLauncher(LaunchInstance);
    return previous;
}

// Gathers what the new process needs to continue where this one is; BuildInstanceArguments applies
// the flags to it. Without a window, the placement facts keep their initial values.
std::wstring BuildInstanceCommandLine(const std::wstring &path, unsigned flags) {
    const AppProcess &process = Process();
    const DocumentState &document = CurrentDocument();
    InstanceFacts facts;
    facts.identity = ToU16(process.appIdentity);
    facts.shellRecentList = process.shellRecentList;
    const HWND window = TheMainWindow().Handle();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (window != nullptr && GetWindowPlacement(window, &placement)) {
        // The restored position is passed even for a maximised window, whose state goes separately
        // in facts.maximized.
        facts.restored = ToScreenRect(placement.rcNormalPosition);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // Takes the nearest monitor, so a rectangle that lies off every screen still gets one.
        if (GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST), &monitor)) {
            facts.work = ToScreenRect(monitor.rcWork);
            facts.monitor = ToScreenRect(monitor.rcMonitor);
        }
        facts.maximized = IsZoomed(window) != FALSE;
    }
    facts.path = ToU16(path);
    facts.readOnly = document.readOnlyMode;
    facts.encodingRow = document.encoding;
    facts.encodingName = EncodingSwitchName(document.encoding);
    if (document.scheme != nullptr) {
        facts.schemeId = document.scheme->stringId;
        facts.schemeName = std::u16string(document.scheme->name);
    }
    EditViewCaller &view = ViewCaller();
    const std::intptr_t caret = Tessera::Ecm::GetCurrentPos(view);
    facts.pastDocumentStart = caret > 0;
    facts.caretLine = static_cast<int>(Tessera::Ecm::LineFromPosition(view, caret)) + 1;
    facts.caretColumn = static_cast<int>(Tessera::Ecm::GetColumn(view, caret)) + 1;
    return ToWide(BuildInstanceArguments(facts, flags));
}

void StartFilesInOwnProcesses(const std::wstring &prefix, const std::vector<std::wstring> &files) {
    std::vector<std::u16string> names;
    names.reserve(files.size());
    for (const std::wstring &file : files)
        names.push_back(ToU16(file));
    // Results are ignored, so one failed launch does not keep the remaining files from opening.
    for (const std::u16string &arguments : MultipleFileArguments(ToU16(prefix), names))
        StartNewInstance(ToWide(arguments), false);
}

// True means the elevated copy was started and, where the open document is handed over, that it
// has nothing left to save. Already elevated, it does nothing and returns false.
bool RelaunchElevated(int option, const std::wstring &arguments) {
    if (Process().elevated || option == ElevateOption::None)
        return false;
    if (option == ElevateOption::CommandLine)
        return StartNewInstance(arguments, true);
    // A copy and not a reference, because saving may give the document another path.
    const std::wstring before = CurrentDocument().path;
    // If the save fails or is cancelled, nothing is launched.
    if (!SaveFile(SaveFlag::Prompt))
        return false;
    const std::wstring &after = CurrentDocument().path;
    // Compares without regard to case, as Windows file names do: "A.txt" saved as "a.txt" is not a
    // rename. A real rename adds the new-window flag to the command line.
    const bool renamed = CompareStringOrdinal(before.c_str(), -1, after.c_str(), -1, TRUE) != CSTR_EQUAL;
    const std::wstring line = BuildInstanceCommandLine(after, renamed ? InstanceLineFlag::NewWindow : 0);
    if (!StartNewInstance(line, true))
        return false;
    // Can be false although the elevated copy is already running, namely when the document still
    // needs saving.
    return !CurrentDocument().NeedsSave();
}

void NewWindowCommand(HWND, int, LPARAM) {
    StartNewInstance(
        BuildInstanceCommandLine(CurrentDocument().path, InstanceLineFlag::NewWindow | InstanceLineFlag::NoDocument),
        false);
}

} // namespace Korvelin::App
