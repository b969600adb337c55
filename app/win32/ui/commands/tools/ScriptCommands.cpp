/*
 * Sends both script commands to one evaluation routine, which gets the main command shell, the
 * isolated evaluator and the kind of evaluation.
 */
#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "commands/script/ScriptEvaluation.h"
#include "platform/ScriptEvaluator.h"

namespace Korvelin::App {

namespace {

// The command id decides only the kind: Calculate Expression is tested for, and any other id
// routed here is run as Evaluate Expression.
void EvaluateScriptCommand(HWND, int command, LPARAM) {
    Commands::EvaluateSelectionAsScript(MainCommandShell(), Tessera::Platform::IsolatedScriptEvaluator(),
                                        command == CMD_TOOLS_SELECTION_CALCULATE_EXPRESSION
                                            ? Commands::ScriptCommand::CalculateExpression
                                            : Commands::ScriptCommand::EvaluateExpression);
}

constexpr CommandRoute ScriptRoutes[] = {
    {CMD_TOOLS_SELECTION_CALCULATE_EXPRESSION, EvaluateScriptCommand},
    {CMD_TOOLS_WEB_EVALUATE_JS_EXPRESSION, EvaluateScriptCommand},
};

} // namespace

// The span refers to the constant table above, so it stays valid for the whole run.
std::span<const CommandRoute> ScriptCommandRoutes() {
    return ScriptRoutes;
}

} // namespace Korvelin::App
