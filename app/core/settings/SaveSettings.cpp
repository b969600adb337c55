/*
 * Chooses the sections a save writes and leads a SettingsSaveHost through saving, on request or at
 * exit. A requested save probes the file, prepares it, writes and reports by message, while the
 * exit path gives up silently when preparation fails. File and window work stays with the host, so
 * this code holds only the order of steps.
 */
#include "app/core/settings/SaveSettings.h"

namespace Korvelin::App {

std::vector<SectionText> SettingsSectionsToWrite(const SettingsValues &settings, const WindowValues &window,
                                                 const WindowPlacementState &placement, bool stickyWindowPosition) {
    std::vector<SectionText> sections;
    if (!stickyWindowPosition) {
        sections.push_back(
            {WindowPositionSectionName(placement.monitorWidth, placement.monitorHeight), WriteWindowPosition(window)});
    }
    sections.push_back({std::u16string(SettingsSectionName), WriteSettings(settings, stickyWindowPosition)});
    return sections;
}

int SaveSettingsNow(SettingsSaveHost &host, bool stylesOnly, bool quiet) {
    // A file that refuses writes is found before anything is changed.
    if (!host.WriteTestKey(stylesOnly ? u"Styles" : SettingsSectionName))
        return host.ShowMessage(ErrorWritingIniMessage, MessageIcon::Warning, true);
    // The probe comes before this call because its early return skips EndSaving; from here on
    // EndSaving runs whether or not preparation succeeds.
    host.BeginSaving();
    bool prepared = host.PrepareIniFile();
    if (prepared) {
        if (stylesOnly) {
            host.SaveSchemeSettings();
        } else if ((prepared = host.PrepareIniFile())) {
            // Rewriting [Settings] whole also removes the test key.
            host.SaveAllSettings();
        }
    }
    host.EndSaving();
    // Messages wait until EndSaving has run, so none is shown while the host is still in its
    // saving state.
    if (!prepared)
        return host.ShowMessage(ErrorCreatingIniMessage, MessageIcon::Warning, true);
    if (quiet)
        return 1;
    return host.ShowMessage(SettingsSavedMessage, MessageIcon::Information, false);
}

void SaveSettingsOnExit(SettingsSaveHost &host, bool saveSettings) {
    if (!host.PrepareIniFile())
        return;
    if (saveSettings)
        host.SaveAllSettings();
    else
        host.WriteSaveSettingsOff();
}

} // namespace Korvelin::App
