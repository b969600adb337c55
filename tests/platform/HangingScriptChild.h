// The environment variable that makes the script evaluation child of a test
// program hang instead of answering, as one whose engine never comes back:
// a test sets it around an evaluation, and the child inherits it.
#pragma once

namespace Korvelin::Testing {

inline constexpr wchar_t HangingScriptChildVariable[] = L"KORVELIN_TEST_SCRIPT_CHILD_HANGS";

} // namespace Korvelin::Testing
