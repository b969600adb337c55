// The program's own command line: the files to open and the start-up switches.
// The parse is pure text work so that tests can feed it any line.
#pragma once

#include "app/core/commandline/FirstArgument.h"
#include "app/core/shell/HandOverBlock.h"
#include "commands/find/FindTextCommands.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

inline constexpr int CommandLineMaxFiles = 32;
inline constexpr std::size_t CommandLineMaxTitleUnits = HandOverMaxTitleUnits;
inline constexpr int NotGiven = 2; // the tri-state switches: 2 not given, 1 on, 0 off

// The placement flags of the side-letter forms of the window-placement switch.
namespace PlacementFlag {
inline constexpr int Left = 0x04;
inline constexpr int Right = 0x08;
inline constexpr int Top = 0x10;
inline constexpr int Bottom = 0x20;
inline constexpr int Full = 0x40;
inline constexpr int Margin = 0x80;
} // namespace PlacementFlag

// The print requests of the command line, passed on as the Print command's lParam.
inline constexpr int PrintWithDialogAndEnd = 2;
inline constexpr int PrintOnDefaultAndEnd = 3;

// Match flags of the find-on-start switch.
namespace MatchFlag = Commands::MatchFlag;

struct CommandLineOptions {
    std::wstring file;               // the file argument, normalised; empty when none
    std::vector<std::wstring> files; // every file of the multiple-file mode, normalised
    std::wstring fileText;           // the raw text from the file argument on
    std::wstring arguments;          // everything after the program's own name
    std::size_t fileOffset = 0;      // where the file text begins in the arguments
    int multipleFileMode = NotGiven; // 1 "+": each argument is a file; 0 "-": the rest is one file
    bool help = false;
    int encodingSwitch = 0;   // 1 ANSI, 2 UTF-16LE BOM, 3 UTF-16BE BOM, 4 UTF-8, 5 UTF-8 BOM
    int lineEndingSwitch = 0; // 1 CR+LF, 2 CR, 3 LF
    std::wstring encodingName;
    bool gotoGiven = false;
    int gotoLine = 0;
    int gotoColumn = 0;
    int gotoFlags = 0;
    std::wstring matchText;
    int matchFlags = 0;
    bool readOnly = false;
    bool createWithoutAsking = false;
    int autoReload = NotGiven;
    int alwaysOnTop = NotGiven;
    bool schemeGiven = false;
    int schemeId = 0;
    std::wstring schemeName;
    bool titleGiven = false;
    std::wstring title;
    bool windowModeGiven = false;
    bool newWindow = false;
    bool reuseWindow = false;
    bool singleFileInstance = true;
    bool startInTray = false;
    bool clipboard = false;
    bool pasteBoard = false;
    int elevate = 0;
    bool placementGiven = false;
    int placementMode = 0; // 0 explicit, 1 system default, 2 left, 3 right, else PlacementFlag bits
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    int printMode = 0; // 1 after /z, PrintWithDialogAndEnd, PrintOnDefaultAndEnd
    bool identityGiven = false;
    std::wstring identity;
    int shellRecentList = NotGiven;
};

// Parses a whole command line, the program's own name first. The start
// directory gives the root for paths that begin with a backslash.
CommandLineOptions ParseCommandLine(std::wstring_view commandLine, std::wstring_view startDirectory);

// Turns the file text into the list of the multiple-file mode (at most 32 names);
// used again when a setting switches that mode on after the parse.
std::vector<std::wstring> SplitFileList(std::wstring_view text, std::wstring_view startDirectory);

// A file argument as a path: slashes turned, quotes and spaces trimmed, rooted.
std::wstring NormaliseFileArgument(std::wstring_view text, std::wstring_view startDirectory);

// The request a command line makes of a running instance for the resolved
// path (empty: no file); the encoding row of its encoding name is the
// caller's to look up.
HandOverRequest HandOverRequestOf(const CommandLineOptions &options, const std::wstring &path);

} // namespace Korvelin::App
