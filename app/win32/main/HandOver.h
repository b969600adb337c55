// Handing a start-up request to a running instance: the block a second start
// sends with WM_COPYDATA, finding the window that should take it, and what
// the receiving main window does with it.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/win32/main/CommandLine.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {

class EditView;

inline constexpr ULONG_PTR HandOverDataId = 0xFB40;
inline constexpr std::size_t HandOverHeaderSize = 48;

struct HandOverRequest {
    bool hasFile = false;
    bool readOnly = false;
    bool schemeGiven = false;
    bool createWithoutAsking = false;
    bool titleGiven = false;
    int gotoFlags = 0;
    int autoReload = NotGiven;
    int schemeId = 0;
    int gotoLine = 0;
    int gotoColumn = 0;
    int encodingRow = -1;
    int encodingSwitch = 0;
    int lineEndingSwitch = 0;
    int matchFlags = 0;
    std::wstring path;
    std::wstring schemeName;
    std::wstring title;
    std::wstring matchText;
};

// The request as the block travels: a 44-byte header, then the strings.
std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request);
// Nothing for a block that is too small; strings cut short by the block's end end there.
std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size);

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
