// The script engine that evaluates a selected expression: on Windows the
// system's JavaScript engine through its scripting interfaces, run on a
// worker thread and stopped at a time limit; elsewhere a small evaluator of
// numbers, arithmetic, the Math functions and array literals, so that the
// commands built on it run and are tested on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessera::Platform {

// How long a script may run, from the moment its engine starts it, before it
// is stopped and nothing is used.
inline constexpr unsigned ScriptTimeLimitMilliseconds = 5000;
// How long the engine may take to get there (loading it and, for the
// isolated evaluator, starting its process) before the evaluation is given
// up. It is apart from the time limit: on a busy machine that start alone may
// take seconds, which are not the script's.
inline constexpr unsigned ScriptStartBoundMilliseconds = 60000;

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

// The evaluator the program's commands use. On Windows each evaluation runs
// in a short-lived child process of this same program, started with a
// private switch, that gets nothing from this process but two anonymous
// pipes and is ended at the time limit: an engine that ignores the
// interrupt cannot keep running in the program. Elsewhere it is the
// platform's evaluator.
ScriptEvaluator &IsolatedScriptEvaluator();

// Called by a program's entry before anything else, with the command line's
// arguments after the program's name. When they are the private switch the isolated evaluator starts this program with, the
// expression is read from the standard input pipe, evaluated by the
// platform's evaluator and its outcome written to the standard output pipe;
// the result is then the exit code (refused without both pipes). Otherwise
// nothing happens and this program is marked as one that can serve as its
// own evaluation child; the isolated evaluator starts no program that was
// not.
std::optional<int> ServeScriptEvaluationChild(std::u16string_view arguments);

} // namespace Tessera::Platform
