// Two questions completion and auto-insert ask about the text around the
// caret: whether an escape or format character swallows the character after
// it, and whether a bracket just inserted pairs with an unpartnered closing one.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/scheme/SchemeFacts.h"

#include <cstdint>

namespace Korvelin::Commands {

// Whether the trigger at `position` ("%" or the scheme's escape character)
// starts a format specifier or escape sequence whose first character is
// `first`. style: the style of the text after the trigger, 0 when unknown;
// anyLetter: every letter may follow an escape character.
bool IsEscapeOrFormatStart(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position, int first,
                           int trigger, int style, bool anyLetter);

// Whether the scheme has escapes or format specifiers that the trigger may
// start: only then do the styles around it decide the question above.
bool MayStartEscapeOrFormat(const SchemeFacts &scheme, int trigger);

// Whether the opening bracket at `position` pairs with a closing bracket,
// counted from scanStart, that had no partner before it.
bool IsInsertedBracePairMatched(ComponentCaller &view, std::intptr_t position, std::intptr_t scanStart);

} // namespace Korvelin::Commands

namespace Korvelin::Commands {

// Whether a character continues a completion word: an ASCII character in the
// scheme's word characters, any other of the word class.
bool IsCompletionWordCharacter(ComponentCaller &view, const SchemeFacts &scheme, int character);

// The same for the character that starts at a document position.
bool IsCompletionWordCharacterAt(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position);

} // namespace Korvelin::Commands
