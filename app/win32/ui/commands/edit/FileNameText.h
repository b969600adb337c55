// The current file's name as Copy to Clipboard and Insert give it: with or
// without its extension, or its full path.
#pragma once

#include <string>

namespace Korvelin::App {

// For the Copy and Insert file-name commands: the name the shell shows
// (without its extension for the two "File Name" commands) or the full path;
// "Untitled" for a document without a file.
std::wstring FileNameText(int command);

} // namespace Korvelin::App
