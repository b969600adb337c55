// What dialogs do with their controls: check boxes, the focus, numbers and
// texts in edits, and a modal run that asks only whether it ended with OK.
#pragma once

#include <windows.h>

#include <optional>

namespace Korvelin::App {

bool IsBoxChecked(HWND dialog, int id);
void CheckBox(HWND dialog, int id, bool checked);
void EnableControl(HWND dialog, int id, bool enable);

// Moves the focus to the control as the Tab key does (an edit's text is selected).
void FocusControl(HWND dialog, int id);

// An edit's number read without sign; without one the focus moves to the edit
// and nothing is returned, so that the dialog stays open.
std::optional<unsigned> ReadEditNumber(HWND dialog, int id);
// Shows a number in an edit that takes at most `limit` characters.
void ShowEditNumber(HWND dialog, int id, int value, int limit);

// Runs dialog `id` modally with the message font; true when it ended with OK.
bool RunDialogForOk(UINT id, HWND owner, DLGPROC procedure, LPARAM parameter = 0);

} // namespace Korvelin::App
