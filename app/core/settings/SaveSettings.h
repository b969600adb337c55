// Saving the settings: the sections that Save Settings Now and the exit write,
// and the order of checks and messages around the write.
#pragma once

#include "app/core/settings/SettingsSection.h"
#include "app/core/settings/WindowPosition.h"

#include <string_view>
#include <vector>

namespace Korvelin::App {

// String ids; the texts are in the string tables.
inline constexpr int SavingSettingsText = 10012; // the status bar's simple part while writing
inline constexpr int SettingsSavedMessage = 50036;
inline constexpr int ErrorCreatingIniMessage = 50037;
inline constexpr int ErrorWritingIniMessage = 50038;

// The key written to learn whether the ini file accepts writes.
inline constexpr std::u16string_view WriteTestKey = u"WriteTest";
inline constexpr std::u16string_view WriteTestValue = u"ok";

struct SectionText {
    std::u16string name;
    IniLines lines;
};

// The size of the monitor the window is on names its position section.
struct WindowPlacementState {
    int monitorWidth = 0;
    int monitorHeight = 0;
};

// The window-position section (unless sticky) and [Settings], in writing order.
std::vector<SectionText> SettingsSectionsToWrite(const SettingsValues &settings, const WindowValues &window,
                                                 const WindowPlacementState &placement, bool stickyWindowPosition);

enum class MessageIcon {
    Information,
    Warning
};

// The Win32 side of saving: profile writes, cursor, status bar and messages.
class SettingsSaveHost {
public:
    virtual ~SettingsSaveHost() = default;
    // Writes WriteTest=ok into the section; false with the system's error kept.
    virtual bool WriteTestKey(std::u16string_view section) = 0;
    virtual bool PrepareIniFile() = 0;
    // Busy cursor and "Saving settings..." in the status bar's simple part.
    virtual void BeginSaving() = 0;
    virtual void EndSaving() = 0;
    virtual void SaveSchemeSettings() = 0;
    virtual void SaveAllSettings() = 0;
    // Writes only SaveSettings=0, keeping the rest of the file as it is.
    virtual void WriteSaveSettingsOff() = 0;
    virtual int ShowMessage(int id, MessageIcon icon, bool withSystemError) = 0;
};

// Save Settings Now (and the save of the style settings): the message result,
// or quiet's value after a quiet success.
int SaveSettingsNow(SettingsSaveHost &host, bool stylesOnly, bool quiet);

// The settings part of the exit: everything when saving is on, else only the
// switch itself; nothing when the ini file cannot be prepared.
void SaveSettingsOnExit(SettingsSaveHost &host, bool saveSettings);

} // namespace Korvelin::App
