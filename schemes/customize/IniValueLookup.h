// Finding one key's value among the lines of an ini section the way the
// system's profile functions do: the key compared without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/IniDocument.h"

namespace Korvelin::Schemes {

// The value after the first line whose key (before '=', blanks trimmed)
// equals key without regard to case; at most capacity characters.
std::optional<std::u16string> FindIniValue(const IniLines &lines, std::u16string_view key, std::size_t capacity);

} // namespace Korvelin::Schemes
