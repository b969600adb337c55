// How long a test waits for an event it needs (a window, an answer, a change
// arriving, a process ending) before it fails. A guard against a hang, not a
// time anything is expected to take: a wait ends as soon as its event comes,
// so the bound costs nothing when the test passes, and it is generous enough
// for a machine whose cores are all busy (load 30 on two cores), where Wine
// takes seconds to start a process or show a window.
#pragma once

namespace Korvelin::Testing {

inline constexpr unsigned long EventWaitBoundMilliseconds = 120'000;

} // namespace Korvelin::Testing
