// What the user is told once a file is open: that a binary file is shown
// read-only, or the question about its inconsistent line endings.
#pragma once

#include "app/core/files/FileIOStatus.h"

namespace Korvelin::App {

// After a load: a file read as binary gets a tip saying why it is read-only
// (and no question about its line endings); any other file goes on to
// ReportInconsistentLineEndings.
void ReportOpenedFile(const FileIOStatus &status);

} // namespace Korvelin::App
