// What typing completes on its own: the partner of a bracket or quote, a
// blank after a comma, the closing tag of a markup element, and after a line
// break the indentation, a comment continuation or the closing line of a block.
#pragma once

#include "commands/completion/AutoCompletion.h"
#include "commands/scheme/SchemeFacts.h"
#include "commands/shell/CommandShell.h"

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

// After the component inserted the typed character at the caret; true when
// its partner was put right after the caret.
bool AutoInsertClosingCharacter(ComponentCaller &view, const SchemeFacts &scheme, int typed, int kind);

// After ">": the closing tag of the element just opened, or member completion after "->".
void AutoCloseMarkupTag(CompletionContext &context);

// After a line break: indents the new line and may add a closing line below it.
void AutoIndentAndCloseBlock(ComponentCaller &view, const SchemeFacts &scheme);

} // namespace Korvelin::Commands
