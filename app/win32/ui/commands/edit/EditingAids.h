// The typing aids, word completion and comment and enclose commands of the
// main window: the current scheme as the editing commands take it, the
// completion state that lives between requests, and the command handlers in
// the dispatch table's form.
#pragma once

#include "commands/completion/AutoCompletion.h"
#include "commands/scheme/SchemeFacts.h"

#include <windows.h>

#include <functional>

namespace Korvelin::App {

// The current scheme with the view's tab settings in force.
Commands::SchemeFacts CurrentCommandScheme();

// Runs a completion step with the main window's context.
void WithCompletion(const std::function<void(Commands::CompletionContext &)> &step);

// Complete Word.
void CompleteWordCommand(HWND window, int command, LPARAM lParam);
// Toggle Line Comment, Toggle Block Comment and Insert Script Shebang Line.
void CommentCommand(HWND window, int command, LPARAM lParam);
// Enclose in triple single or double quotes or backticks.
void EncloseTripleCommand(HWND window, int command, LPARAM lParam);
// Modify Lines, Enclose With and Insert HTML/XML Tag: their dialogs.
void TextDialogCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
