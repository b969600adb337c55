// The settings dialogs. Each shows the settings' current values and stores
// them only on OK (true); the command that opened it applies them afterwards.
// Tab Settings alone writes to the ini file: the current scheme's tab keys.
#pragma once

#include <windows.h>

namespace Korvelin::Schemes {
struct SchemeEngine;
}

namespace Korvelin::App {

// "FileWatchingMode", "FileWatchingOption" and "ResetFileWatching".
bool RunFileChangeNotificationDialog(HWND owner);
INT_PTR CALLBACK FileChangeNotificationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The wrap indent, symbols and mode; on OK the document's word-wrap flag follows "WordWrap".
bool RunWordWrapSettingsDialog(HWND owner);
INT_PTR CALLBACK WordWrapSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The document's long-line limit (stored in "LongLinesLimit" too) and "LongLineMode".
bool RunLongLineSettingsDialog(HWND owner);
INT_PTR CALLBACK LongLineSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The global, the engine's current scheme's and the document's tab settings.
bool RunTabSettingsDialog(HWND owner, Schemes::SchemeEngine &engine);
INT_PTR CALLBACK TabSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The completion settings; on OK the list's fill-up characters and the
// component's enclose mask are renewed.
bool RunAutoCompletionSettingsDialog(HWND owner);
INT_PTR CALLBACK AutoCompletionSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "AutoSaveOption" and "AutoSavePeriod".
bool RunAutoSaveSettingsDialog(HWND owner);
INT_PTR CALLBACK AutoSaveSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The edit view's zoom, set by OK and by Apply; atStatusBar places the dialog
// at the main window's bottom-right corner (opened from the status bar).
bool RunZoomLevelDialog(HWND owner, bool atStatusBar);
INT_PTR CALLBACK ZoomLevelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
