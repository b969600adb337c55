// The form a whole section takes at the profile functions: NUL-terminated
// "key=value" strings ended by an empty string; and the ordered entries that
// the list readers walk one after the other.
#pragma once

#include "common/IniDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

using Korvelin::IniLines;

// The strings of a section buffer up to the empty string (or the buffer's end).
IniLines SplitSectionText(std::u16string_view buffer);

// Each line NUL-terminated, then the terminating empty string.
std::u16string JoinSectionText(const IniLines &lines);

namespace IniEntryFlags {
// A value of at least two units in double quotes loses them.
inline constexpr unsigned StripQuotes = 0x2;
} // namespace IniEntryFlags

using IniEntry = IniKeyList::Entry;

// The section's entries in file order (lines without '=' skipped, at most capacity).
std::vector<IniEntry> ParseEntries(const IniLines &lines, std::size_t capacity, unsigned flags);

} // namespace Korvelin::App
