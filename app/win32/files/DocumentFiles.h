// The two roads of a document to and from the disk: OpenFile puts a file (or a
// new empty document) into the edit view, SaveFile writes the active document
// back. Commands, the command line, drops and the tabs all call these.
#pragma once

#include "app/core/files/EncodingDetection.h"
#include "app/win32/files/saving/FileSystem.h"
#include "schemes/choose/FileDialogFilter.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Korvelin::App {

// Flags of OpenFile.
namespace OpenFlag {
inline constexpr std::uint32_t InPlace = 0x1;     // no save prompt, no new tab
inline constexpr std::uint32_t NewDocument = 0x2; // the path is ignored
inline constexpr std::uint32_t Existing = 0x4;    // the file is known to exist (reloads)
} // namespace OpenFlag

// What one open asks for. Each open carries its own request: nothing of it
// outlives the open, whether it succeeds or not.
struct OpenRequest {
    std::uint32_t flags = 0;                         // OpenFlag bits
    std::wstring path{};                             // empty: the open dialog asks for one (ignored for a new document)
    EncodingRowIndex forcedEncoding = NoEncodingRow; // the file is read in this row, whatever detection finds
    EncodingRowIndex encodingHint = NoEncodingRow;   // the row tried first when the text is not UTF-8
    bool readOnly = false;                           // the opened document is put in read-only mode
    bool createWithoutAsking = false;                // a missing file is created without the question
    bool reuseActiveTab = false;                     // the document takes the active tab, never a new one
    bool readFileVariables = false; // file variables and encoding tags are read even where the settings skip them
    // A reload normally deletes the recorded autosave copies; this one only
    // forgets them (the text it replaces had unsaved changes).
    bool keepAutoSaveCopies = false;
};

// Places outside the file code that follow an open or a save; each may stay empty.
struct DocumentFileHooks {
    // The scheme for the file just opened or saved under a new name (empty path: the default scheme).
    std::function<void(const std::wstring &path)> chooseScheme;
    // A file's text and settings were read and its scheme chosen (or kept, on a
    // reload): the settings go to the view, without the file's own for binary content.
    std::function<void(bool binary)> tabSettingsRead;
    // The file was opened or saved under its name: recent lists, watching.
    std::function<void(const std::wstring &path)> fileUsed;
    // After an open: the notices a read leaves (binary content, inconsistent line endings).
    std::function<void(const FileIOStatus &status)> opened;
    // A progress text in the status bar; an empty text ends it.
    std::function<void(const std::wstring &text)> progress;
    // The filters of the Open (save false) and Save As dialogs, made from the schemes.
    std::function<Schemes::FileDialogFilterList(bool save)> dialogFilters;
    // The user chose a file type in the Open or Save As dialog: its scheme (string id) takes the document.
    std::function<void(int schemeId)> chooseSchemeById;
    // The program's ini file (darkThemeIni false, after its [Settings2], [Settings]
    // and recent files were read again) or the dark-theme ini beside it was saved:
    // what else it holds takes effect in the open window.
    std::function<void(bool darkThemeIni)> settingsFileSaved;
};
DocumentFileHooks &FileHooks();

// Where the shell's recent-documents entries go once an open or a save is
// painted; tests record the paths instead (an empty recorder: the shell).
using SystemRecentRecorder = std::function<void(const std::wstring &path)>;
SystemRecentRecorder SetSystemRecentRecorder(SystemRecentRecorder recorder);

// Begins readying the shell's recent-documents entries when "ShellUseSystemMRU"
// asks for them; call it at start-up, while the program is small.
void PrepareSystemRecentEntries();

// The file functions the saves write through; tests replace them.
FileSystem *SetSaveFileSystem(FileSystem *files);

// The read settings from [Settings] and [Settings2] with what the request asks of the read.
LoadSettings CurrentLoadSettings(const OpenRequest &request = {});

// A path as the opener uses it: variables expanded, relative to the start-up
// folder, canonical, with long names.
std::wstring ResolvePath(const std::wstring &given);

// The name messages give a document of no file.
std::wstring UntitledName();

bool OpenFile(const OpenRequest &request);
// An open with nothing asked but the flags and the path (null: none).
bool OpenFile(std::uint32_t flags, const wchar_t *path);
bool SaveFile(std::uint32_t flags);
// Before a tool runs on the file: a save with a prompt when "SaveBeforeRunningTools"
// asks for it; false when the user cancelled.
bool SavedBeforeTools();
// Writes the active document over its own file as it is: no fix-ups, no
// questions (a lossy conversion is refused), the save point set. The autosave
// that overwrites the file uses it.
bool OverwriteDocumentFile(FileSystem &files);
// The save dialog's answer for tests and the file dialogs' replacement; empty when cancelled.
using FileDialogPresenter = std::function<std::wstring(bool save, const std::wstring &proposed)>;
FileDialogPresenter SetFileDialogPresenter(FileDialogPresenter presenter);
bool ShowOpenFileDialog(std::wstring &chosen, const wchar_t *initialFolder);
// The folder the file dialogs start in: the given one, the current file's, the
// configured default directory, or the folder the program was started from.
std::wstring GetDialogInitialFolder(const wchar_t *given);

// Converts the document to its line-ending mode when "FixLineEndings" asks for it.
void NormalizeLineEndings();

} // namespace Korvelin::App
