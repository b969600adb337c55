// What typing completes on its own: the partner of a bracket or quote, a
// blank after a comma, the closing tag of a markup element, and after a line
// break the indentation, a comment continuation or the closing line of a block.
#pragma once

#include "commands/completion/AutoCompletion.h"
#include "commands/scheme/SchemeFacts.h"
#include "commands/shell/CommandShell.h"

#include <cstdint>

namespace Korvelin::Commands {

// The kinds of typed characters, by their bit in "AutoInsertMask".
namespace PairKind {
inline constexpr int Parenthesis = 0;
inline constexpr int Brace = 1;
inline constexpr int Bracket = 2;
inline constexpr int Angle = 3;
inline constexpr int DoubleQuote = 4;
inline constexpr int Apostrophe = 5;
inline constexpr int Backquote = 6;
inline constexpr int Comma = 7;
} // namespace PairKind
// "AutoInsertMask" bit: a blank after a line-comment marker.
inline constexpr int BlankAfterCommentMarker = 0x100;

// What the auto-insert needs of the text as it was before the typed
// character went in: the caret then, and the style of the character after it.
struct BeforeTyping {
    std::intptr_t caret = -1;
    int styleAfterCaret = 0;
};

// Taken before the component inserts a typed character (the styles made current first).
BeforeTyping LookBeforeTyping(ComponentCaller &view);

// After the component inserted the typed character at the caret; true when
// its partner was put right after the caret, or for a comma, a blank before it.
bool AutoInsertClosingCharacter(ComponentCaller &view, const SchemeFacts &scheme, int typed, int kind,
                                const BeforeTyping &before);

// Whether a character typed at the caret is escaped: it follows the scheme's
// escape character, which no other escapes, where escapes are recognised.
bool IsEscapedAtCaret(ComponentCaller &view, const SchemeFacts &scheme, int typed);

// After ">": the closing tag of the element just opened, or member completion
// after "->". The length of the closing tag put right after the caret, 0 for none.
std::intptr_t AutoCloseMarkupTag(CompletionContext &context);

// After a line break: indents the new line and may add a closing line below it.
void AutoIndentAndCloseBlock(ComponentCaller &view, const SchemeFacts &scheme);

} // namespace Korvelin::Commands
