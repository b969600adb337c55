// The script engine that evaluates a selected expression: on Windows the
// system's JavaScript engine through its scripting interfaces, run on a
// worker thread and stopped at a time limit; elsewhere a small evaluator of
// numbers, arithmetic, the Math functions and array literals, so that the
// commands built on it run and are tested on every platform.
#pragma once

#include <string>
#include <string_view>

namespace Tessera::Platform {

// How long an evaluation may run before it is stopped and nothing is used.
inline constexpr unsigned ScriptTimeLimitMilliseconds = 5000;

struct ScriptError {
    std::u16string description;
    // The error's place in the evaluated text: 0-based line, and the UTF-16
    // units from that line's start.
    long line = 0;
    long column = 0;
};

struct ScriptOutcome {
    enum class Kind {
        Value,       // value holds the result as text (may be empty)
        Error,       // the engine reported error
        Unavailable, // no engine, or it could not be set up
        TimedOut,    // stopped at the time limit
    };
    Kind kind = Kind::Unavailable;
    std::u16string value;
    ScriptError error;
};

// Evaluates text as one expression; an object's value is its "toString".
class ScriptEvaluator {
public:
    virtual ~ScriptEvaluator() = default;
    virtual ScriptOutcome EvaluateExpression(std::u16string_view text) = 0;
};

// The platform's evaluator, alive for the process.
ScriptEvaluator &SystemScriptEvaluator();

} // namespace Tessera::Platform
