// Calculate Expression and Evaluate JS Expression: the selection goes to the
// script engine (wrapped in with(Math){...} for Calculate, so that sqrt, PI
// and the like need no "Math."), and a non-empty result is inserted after
// the selection with a space in front and selected. An error the engine
// reports is shown as a call tip at its place in the document.
#pragma once

#include "commands/shell/CommandShell.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessera::Platform {
class ScriptEvaluator;
}

namespace Korvelin::Commands {

enum class ScriptCommand {
    CalculateExpression,
    EvaluateExpression
};

// The text the engine gets for a selection, and how many lines come before
// the selection's own first line in it.
struct ScriptText {
    std::u16string text;
    long lineOffset = 0;
};
ScriptText ScriptTextFor(ScriptCommand command, std::u16string_view selection);

// Refuses a rectangular selection, does nothing on an empty one.
void EvaluateSelectionAsScript(CommandShell &shell, Tessera::Platform::ScriptEvaluator &engine, ScriptCommand command);

} // namespace Korvelin::Commands
