// Guessing a file's indentation from how its lines are indented, for files
// whose variables do not say.
#pragma once

#include <string_view>

namespace Korvelin::Schemes {
struct FileVariables;
}

namespace Korvelin::App {

// Only this much of a text is looked at.
inline constexpr std::size_t IndentationScanLimit = 1'048'576;

// The winning vote: 0 no winner, 1-8 an indentation of that many spaces, 9 tabs.
inline constexpr int IndentVoteTabs = 9;
int VoteIndentation(std::string_view text) noexcept;

// Applies the vote to the file's settings as if the file had named them, but
// only to the ones it did not name: a width or a tabs-as-spaces choice the
// file gives stays.
void DetectIndentation(std::string_view text, Schemes::FileVariables &variables) noexcept;

} // namespace Korvelin::App
