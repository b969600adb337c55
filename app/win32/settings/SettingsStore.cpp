/*
 * Moves settings between the ini file and the process-wide values at start-up and on saving. The
 * readers fill the process's settings, window values and encoding options and pass some of them on
 * to the find state and the edit component. For a save, the find state is first copied back into
 * the settings; then the save routines run against a Win32SettingsSaveHost, which supplies the
 * file writes, the busy display and the messages. The window position has a section of its own for
 * each monitor size, so the last position must be known before that section can be read.
 */
#include "app/win32/settings/SettingsStore.h"

#include "app/core/settings/SaveSettings.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/KnownFolders.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/settings/IniFile.h"
#include "commands/find/FindState.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace Korvelin::App {

namespace {

// Set by ConnectSchemeSettingsSaver; while it is null, saving the styles does nothing.
void (*schemeSettingsSaver)() = nullptr;

void SaveSchemeStyles() {
    if (schemeSettingsSaver != nullptr)
        schemeSettingsSaver();
}

// Gives the monitor's full size, taskbar area included, from which the name of the window-position
// section is built. If the query fails, the sizes keep their initial values.
WindowPlacementState PlacementOnMonitor(HMONITOR handle) {
    WindowPlacementState placement;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(handle, &monitor)) {
        placement.monitorWidth = monitor.rcMonitor.right - monitor.rcMonitor.left;
        placement.monitorHeight = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
    }
    return placement;
}

WindowPlacementState PlacementOf(HWND window) {
    return PlacementOnMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

// The window's restored rectangle and maximised state into the window values.
void RecordWindowPlacement(HWND window) {
    if (window == nullptr)
        return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(window, &placement))
        return;
    WindowValues &values = Process().window;
    const RECT &r = placement.rcNormalPosition;
    values.SetNumber(WindowKey::WindowPosX, r.left);
    values.SetNumber(WindowKey::WindowPosY, r.top);
    values.SetNumber(WindowKey::WindowSizeX, r.right - r.left);
    values.SetNumber(WindowKey::WindowSizeY, r.bottom - r.top);
    values.SetFlag(WindowKey::WindowMaximized, IsZoomed(window) != FALSE);
    // The last point picks the monitor whose section the next start reads.
    Process().settings.SetNumber(Setting::WindowPosX, r.left);
    Process().settings.SetNumber(Setting::WindowPosY, r.top);
}

// Carries out the single steps of a save, while SaveSettingsOnExit and SaveSettingsNow decide
// which of them run. It takes its own copy of the ini path from the process, so it is made afresh
// for each save.
class Win32SettingsSaveHost final : public SettingsSaveHost {
public:
    explicit Win32SettingsSaveHost(HWND window) : window(window), ini(Process().iniPath) {}

    bool WriteTestKey(std::u16string_view section) override {
        // App:: is needed because this member hides the constant of the same name.
        const bool ok = ini.WriteKey(ToWide(section), ToWide(App::WriteTestKey), ToWide(WriteTestValue));
        if (!ok)
            Process().lastError = GetLastError();
        return ok;
    }
    bool PrepareIniFile() override {
        // On failure the system's error code is put into the process at once, before a later call
        // can replace it.
        const bool ok = ini.Prepare();
        if (!ok)
            Process().lastError = GetLastError();
        return ok;
    }
    // The edit view's busy cursor, and "Saving settings..." in the status
    // bar's simple part, drawn at once: the writing blocks the message loop.
    void BeginSaving() override {
        MainWindow &main = TheMainWindow();
        if (main.Edit().Exists())
            Tessera::Ecm::SetCursor(main.Edit(), Tessera::ECCURSOR_WAIT);
        if (main.Hooks().progress)
            main.Hooks().progress(main, LoadText(SavingSettingsText).c_str());
    }
    // Undoes BeginSaving in the opposite order: first the progress text, then the cursor.
    void EndSaving() override {
        MainWindow &main = TheMainWindow();
        if (main.Hooks().progress)
            main.Hooks().progress(main, nullptr);
        if (main.Edit().Exists())
            Tessera::Ecm::SetCursor(main.Edit(), Tessera::ECCURSOR_NORMAL);
    }
    void SaveSchemeSettings() override { SaveSchemeStyles(); }
    void SaveAllSettings() override {
        AppProcess &process = Process();
        // Must come before the sections are built, since they are made from the values it updates;
        // otherwise the previous position would be written.
        RecordWindowPlacement(window);
        const bool sticky = process.settings2.Flag(Setting2::StickyWindowPosition);
        // The current monitor's size and the sticky flag go in with the values, so the name of the
        // position section fits the screen the window is on now.
        for (const SectionText &section :
             SettingsSectionsToWrite(process.settings, process.window, PlacementOf(window), sticky))
            ini.WriteSection(ToWide(section.name), section.lines);
        SaveSchemeStyles();
    }
    void WriteSaveSettingsOff() override { ini.WriteKey(ToWide(SettingsSectionName), L"SaveSettings", L"0"); }
    int ShowMessage(int id, MessageIcon icon, bool withSystemError) override {
        // The system error text is an extra flag bit beside the icon and button flags, for
        // App::ShowMessage to act on.
        const UINT flags = (icon == MessageIcon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_OK |
                           (withSystemError ? MessageWithSystemError : 0);
        return App::ShowMessage(flags, static_cast<UINT>(id));
    }

private:
    HWND window;
    IniFile ini;
};

} // namespace

void ReadSettings2FromIni(const CommandLineChoices &choices) {
    AppProcess &process = Process();
    const IniFile ini(process.iniPath);
    process.settings2 = ReadSettings2(ini.ReadSection(ToWide(Settings2SectionName)), choices);
    // Links are marked only in documents up to this many megabytes (0: never; never negative).
    Tessera::SetUrlMarkingLimit(static_cast<unsigned int>(process.settings2.Number(Setting2::UrlThreshold)));
}

void ReadSettingsFromIni(bool windowGivenOnCommandLine) {
    AppProcess &process = Process();
    const IniFile ini(process.iniPath);
    const SettingsFolders folders{.desktop = ToU16(KnownFolderPath(FOLDERID_Desktop)),
                                  .documents = ToU16(KnownFolderPath(FOLDERID_Documents))};
    process.settings = ReadSettings(ini.ReadSection(ToWide(SettingsSectionName)), folders);
    // The find state keeps its own copy while the program runs; TakeFindSettings brings it back
    // before a save.
    Commands::GlobalFindState().TakeSettings(process.settings.Number(Setting::FindReplaceOption),
                                             process.settings.Number(Setting::FindReplaceFlag));
    process.encodings.loadAsciiAsUtf8 = process.settings.Flag(Setting::LoadASCIIasUTF8);
    process.encodings.loadAnsiAsUtf8 = process.settings.Flag(Setting::LoadANSIasUTF8);
    // The point saved by RecordWindowPlacement selects the monitor, or the nearest one if that
    // screen is gone. The monitor's size then names the section to read, so [Settings] has to be
    // read first.
    const POINT last{process.settings.Number(Setting::WindowPosX), process.settings.Number(Setting::WindowPosY)};
    const WindowPlacementState placement = PlacementOnMonitor(MonitorFromPoint(last, MONITOR_DEFAULTTONEAREST));
    const std::u16string section = WindowPositionSectionName(placement.monitorWidth, placement.monitorHeight);
    process.window = ReadWindowPosition(ini.ReadSection(ToWide(section)), !windowGivenOnCommandLine);
}

namespace {

// The find state's options and flags as the settings words.
void TakeFindSettings() {
    // Without this step a save would write the find options as they were read at start-up.
    const Commands::FindState &state = Commands::GlobalFindState();
    Process().settings.SetNumber(Setting::FindReplaceOption, state.FindReplaceOptionValue());
    Process().settings.SetNumber(Setting::FindReplaceFlag, state.FindReplaceFlagValue());
}

} // namespace

void SaveSettingsForExit(HWND mainWindow) {
    TakeFindSettings();
    Win32SettingsSaveHost host(mainWindow);
    // The switch is read from the values in memory, so a change made during this session already
    // counts.
    SaveSettingsOnExit(host, Process().settings.Flag(Setting::SaveSettings));
}

int SaveSettingsNow(HWND mainWindow, bool stylesOnly, bool quiet) {
    TakeFindSettings();
    Win32SettingsSaveHost host(mainWindow);
    // The host as first argument selects the overload that does the work, not this function again.
    return App::SaveSettingsNow(host, stylesOnly, quiet);
}

void ConnectSchemeSettingsSaver(void (*save)()) {
    schemeSettingsSaver = save;
}

} // namespace Korvelin::App
