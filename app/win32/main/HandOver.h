// Handing a start-up request to a running instance: the block a second start
// sends with WM_COPYDATA, finding the window that should take it, and what
// the receiving main window does with it.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/win32/main/CommandLine.h"
#include "app/win32/main/HandOverBlock.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {

class EditView;

inline constexpr ULONG_PTR HandOverDataId = 0xFB40;

// The encoding row an encoding name of the command line selects (its first 256 UTF-8 bytes); -1 for none.
EncodingRowIndex EncodingRowOfName(const std::wstring &name);

// Applies the encoding switch n (File > Encoding, ANSI ... UTF-8 with BOM) and the
// line-ending switch n (CR+LF, CR, LF) of a command line to the current document; 0 means none.
void ApplyEncodingSwitches(HWND mainWindow, int encodingSwitch, int lineEndingSwitch);

// Goes to a line and column (both from 1): line -1 or past the end means the
// end; a negative column counts from the line's end.
void GoToLineColumn(EditView &view, int line, int column);

// A second start: hands the request to a running instance when one should
// take it; true when it did and this process is done.
bool HandOverToRunningInstance(const CommandLineOptions &options, bool singleFileInstance, bool newWindow);

// The main window's side of WM_COPYDATA.
void ReceiveHandOver(HWND mainWindow, const COPYDATASTRUCT &data);

} // namespace Korvelin::App
