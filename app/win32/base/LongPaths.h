// Path capacity and the form in which long paths are handed to the file
// functions. Every path buffer of the program has the same capacity, the
// longest path the system accepts.
#pragma once

#include <string>
#include <string_view>

#include "base/paths/FilePaths.h"

namespace Korvelin::App {

// The longest path the wide file functions accept, terminator included.
inline constexpr unsigned MaxPathUnits = 32768;

// The path in the form the file functions accept whatever its length: paths
// of MAX_PATH and beyond get the "\\?\" (or "\\?\UNC\") prefix; relative or
// already prefixed paths are returned as they are.
std::wstring ExtendedPath(std::wstring_view path);

// The path with its environment variables expanded; the text as it is when that fails.
std::wstring ExpandedVariables(const std::wstring &path);

// The text of a system error code in the language given (a LANGID; 0 lets
// the system choose), without the trailing line break. A language the
// system has no text in gives the text the system chooses.
std::wstring SystemErrorText(unsigned long error, unsigned short language);

} // namespace Korvelin::App
