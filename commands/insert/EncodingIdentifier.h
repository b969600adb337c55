// Encoding Identifier: the name of the document's encoding, inserted bare or,
// at the start of one of the first two lines of a Python or Ruby script, as
// the coding line those languages read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// The name: the first entry of the encoding's comma-ended identifier list (at
// most 39 characters); an encoding without identifiers has its short name (at
// most 40 bytes of UTF-8).
std::string EncodingIdentifierName(std::string_view identifiers, std::string_view shortName);

// What replaces the selection: "#-*- coding: NAME -*-" for a Python or Ruby
// document (LexerId::Python, LexerId::Ruby) with the caret at the start of
// line 0 or 1, else the bare name.
std::string EncodingIdentifierText(std::string_view name, int lexerId, bool caretAtLineStart, std::intptr_t caretLine);

} // namespace Korvelin::Commands
