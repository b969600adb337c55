// The Run dialog: a typed command (a program, a folder or a document, with
// arguments) started through the shell; and Open With, which starts a chosen
// favourite application on the current file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace Korvelin::App {

// What is handed to the shell to start.
struct ProgramStart {
    std::wstring file;
    std::wstring parameters;
    std::wstring directory;
    ULONG mask = 0; // SEE_MASK_ flags
};

// Starts programs for the two commands; tests replace it. Returns the previous one
// (an empty function restores the shell).
using ProgramStarter = std::function<bool(HWND owner, const ProgramStart &start)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);

// Runs the dialog with the initial text; a command naming this program starts
// a new instance of it after the dialog has closed. True when something started.
bool RunRunDialog(HWND owner, const std::wstring &initialText);

INT_PTR CALLBACK RunDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The path as one argument: in double quotes when it has blanks.
std::wstring QuotedWhenBlank(const std::wstring &path);

// Tools > Run: offers to save first when asked to, then the dialog with the current file.
void RunCommandOnCurrentFile(HWND owner);

// Tools > Open With: the favourite applications' folder; the chosen one gets the current file.
void OpenCurrentFileWith(HWND owner);

} // namespace Korvelin::App
