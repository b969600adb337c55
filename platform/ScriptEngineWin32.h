// The system's script engine as the evaluation child runs it: the child tells
// its parent when the engine starts the script, from which the parent counts
// the time limit.
#pragma once

#include "platform/ScriptEvaluator.h"

#include <functional>
#include <string_view>

namespace Tessera::Platform {

// Evaluates as SystemScriptEvaluator() does, calling onStart (on the
// engine's worker thread) as the engine is about to start the script; not at
// all when it never gets there.
ScriptOutcome EvaluateWithSystemEngine(std::u16string_view text, std::function<void()> onStart);

} // namespace Tessera::Platform
