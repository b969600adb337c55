// Invisible Unicode control characters (direction marks, joiners, shaping
// controls) drawn by their abbreviations, or by the component's default.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

void SetControlCharacterRepresentations(ComponentCaller &view, bool show);

} // namespace Korvelin::Commands
