// The text the line-number margin is measured on: two underscores and the
// line count, so the margin grows one digit ahead of the count.
#pragma once

#include <cstdint>
#include <string>

namespace Korvelin::App {

std::string LineNumberMarginText(std::int64_t lineCount);

} // namespace Korvelin::App
