// What follows the load of a file whose lines end in more than one way: the
// question, and the conversion the user chooses.
#pragma once

#include "app/core/files/FileIOStatus.h"

namespace Korvelin::App {

// After a load: asks about inconsistent line endings when "WarnLineEndings" is
// on, and converts the document when the user chooses a mode.
void ReportInconsistentLineEndings(const FileIOStatus &status);

} // namespace Korvelin::App
