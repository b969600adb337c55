// The environment variables that make the script evaluation child of a test
// program misbehave: a test sets one around an evaluation, and the child
// inherits it.
#pragma once

namespace Korvelin::Testing {

// The child tells that its engine started the script, then hangs, as one
// whose engine never comes back.
inline constexpr wchar_t HangingScriptChildVariable[] = L"KORVELIN_TEST_SCRIPT_CHILD_HANGS";
// The child waits longer than the time limit before it starts serving, as on
// a machine so busy that starting the engine's process takes that long.
inline constexpr wchar_t SlowScriptChildVariable[] = L"KORVELIN_TEST_SCRIPT_CHILD_STARTS_LATE";

} // namespace Korvelin::Testing
