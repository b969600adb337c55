// The CSV Options dialog: the delimiter, the text qualifier and the two
// options of the csv lexer's option word.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Korvelin::App {

// Shows the word; on OK stores the word the controls give. True only when the
// word changed (an unchanged OK ends like Cancel).
bool RunCsvOptionsDialog(HWND owner, std::uint32_t &options);
INT_PTR CALLBACK CsvOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
