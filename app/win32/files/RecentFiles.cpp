/*
 * Keeps one list of recent files for the process and moves it between memory and its ini section.
 * RecentFiles creates the list on first use, and the other functions reach it through that call,
 * apart from the reset. Reading the section and the write at exit depend on the setting that
 * remembers recent files, and ini access needs a known ini path.
 */
#include "app/win32/files/RecentFiles.h"

#include "app/resources/UiResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/StoredPaths.h"
#include "app/win32/settings/IniFile.h"

namespace Korvelin::App {

namespace {

// The process's list, made from the settings the first time it is asked for.
struct RecentFilesState {
    RecentList list;
    bool initialised = false;
};

RecentFilesState &RecentState() {
    static RecentFilesState state;
    return state;
}

bool Remembered() {
    return Process().settings.RememberRecentFiles();
}

bool IniKnown() {
    return !Process().iniPath.empty();
}

IniFile Ini() {
    return IniFile(Process().iniPath);
}

void WriteSection(const IniLines &lines) {
    if (IniKnown())
        Ini().WriteSection(ToWide(RecentFilesSection), lines);
}

} // namespace

RecentList &RecentFiles() {
    if (!RecentState().initialised)
        ResetRecentFiles();
    return RecentState().list;
}

// Works on RecentState directly: going through RecentFiles while the list is not yet initialised
// would call back here without end.
void ResetRecentFiles() {
    const AppProcess &process = Process();
    const unsigned flags = RecentFilesFlags(process.settings2.Flag(Setting2::RelativeFileMRU),
                                            process.settings2.Flag(Setting2::PortableMyDocs));
    RecentState().list.Init(RecentFilesSection, process.settings.RecentFilesCapacity(), flags);
    RecentState().initialised = true;
}

void LoadRecentFilesWhenRemembered() {
    RecentList &list = RecentFiles();
    if (Remembered() && !list.Loaded() && IniKnown())
        list.Load(Ini().ReadSection(ToWide(RecentFilesSection)), &SystemStoredPathForms());
}

void RecordRecentFile(const std::wstring &path) {
    RecentFiles().Add(ToU16(path));
}

// An empty list returns early and leaves the section as it is. Otherwise the section is read again
// and merged before the save, so that entries written there in the meantime are taken into
// account.
void SaveRecentFilesOnExit() {
    RecentList &list = RecentFiles();
    if (!Remembered() || list.Empty() || !IniKnown())
        return;
    list.MergeWithFile(Ini().ReadSection(ToWide(RecentFilesSection)), &SystemStoredPathForms());
    WriteSection(list.Save(&SystemStoredPathForms()));
}

void ReloadRecentFilesFromIni() {
    ResetRecentFiles();
    LoadRecentFilesWhenRemembered();
}

// The section is emptied by writing no lines; without emptySection the stored entries stay and can
// be read again later.
void ClearRecentFiles(bool emptySection) {
    RecentFiles().Clear();
    if (emptySection)
        WriteSection({});
}

// The section is changed from its present content, not from the list alone, and without an ini
// path only the list loses its entry. The index must still be the one the path was taken from.
void DeleteRecentFile(const std::wstring &path, int index) {
    RecentList &list = RecentFiles();
    if (IniKnown()) {
        const IniLines file = Ini().ReadSection(ToWide(RecentFilesSection));
        WriteSection(SectionWithoutPath(list, file, ToU16(path), &SystemStoredPathForms()));
    }
    list.RemoveAt(index);
}

bool RecentFileExists(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void OpenRecentFileEntry(int index) {
    RecentList &list = RecentFiles();
    if (index < 0 || index >= list.Count())
        return;
    // A copy of the entry's text, still valid after the entry is removed from the list.
    const std::wstring path = ToWide(list.At(index));
    if (RecentFileExists(path)) {
        OpenFile(0, path.c_str());
        return;
    }
    if (ShowMessage(MB_YESNO | MB_ICONWARNING, IDS_MSG_RECENT_FILE_GONE) == IDYES)
        DeleteRecentFile(path, index);
}

} // namespace Korvelin::App
