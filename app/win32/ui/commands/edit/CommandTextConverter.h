// The application's side of the edit windows' case mapping: the conversion
// commands' text in a process-heap buffer, as the component takes it.
#pragma once

#include <cstddef>

namespace Korvelin::App {

// The converted text of one selection range (length in and out, in bytes),
// in a buffer of the process heap the caller frees; null for no change.
char *ConvertTextForCommand(int kind, const char *text, std::size_t *length, int codePage) noexcept;

// Hands the conversion to every edit window of the process.
void InstallCommandTextConverter();

} // namespace Korvelin::App
