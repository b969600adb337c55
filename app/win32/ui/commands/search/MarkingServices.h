// Marking occurrences in the main window: the marking context over the
// program's services, and the slices run from the main loop.
#pragma once

#include "commands/marking/MarkState.h"

namespace Korvelin::App {

Commands::MarkingContext &MainMarkingContext();

// Runs after a marking started or a slice ran: the main loop runs the next
// slice while the marking is unfinished.
void ScheduleMarkingSlices();

} // namespace Korvelin::App
