// The handlers of the date and time insertion, the web searches and custom
// actions, and the control characters' display, in the dispatch table's
// form; and the C runtime's time formatter they share.
#pragma once

#include "commands/text/SafeTimeFormat.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace Korvelin::App {

// wcsftime of ucrtbase.dll, else of msvcrt.dll, loaded once from the system
// folder; null when neither has it.
Commands::TimeFormatBackEnd LoadWcsftime();

// The text with the environment's variables expanded, of any length; the
// text itself when the expansion fails.
std::u16string ExpandEnvironmentText(std::u16string_view text);

void InsertDateTimeCommand(HWND window, int command, LPARAM lParam);
// Search with Google, Bing or Wikipedia, Custom Action 1 and 2.
void SearchOrActionCommand(HWND window, int command, LPARAM lParam);
void ControlCharacterCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
