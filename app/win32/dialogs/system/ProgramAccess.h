// Whether a standard user could change the program: replace its executable
// or put another file into its folder. A value that every user's system runs
// (the machine's Notepad replacement) may name only a program they cannot
// change.
#pragma once

#include <functional>
#include <string>

namespace Korvelin::App {

// True when the folder's or the executable's access list lets the users,
// authenticated users, interactive users or everyone write there, and also
// when the lists cannot be read.
bool StandardUsersCanChangeProgram(const std::wstring &exePath);

// Tests pin the answer; an empty function restores the real check.
using ProgramAccessReader = std::function<bool(const std::wstring &exePath)>;
ProgramAccessReader SetProgramAccessReader(ProgramAccessReader reader);

} // namespace Korvelin::App
