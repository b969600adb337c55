// The paste board (switch /b): every new text on the clipboard is appended to
// the document on its own line. Changes are collected through the clipboard
// listener and taken on a timer once they have settled.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// What goes after the appended clipboard text.
enum class AppendedLineEnd {
    Always,      // the clipboard opened in a new window (switch /c)
    WhenMissing, // the paste board: a line end unless the text brought one
};

// Appends the clipboard's text at the document's end, on a line of its own,
// as one undo step; nothing when the clipboard holds no text.
void AppendClipboardToDocument(AppendedLineEnd lineEnd);

void StartPasteBoard(HWND window);
void StopPasteBoard(HWND window);
bool PasteBoardRunning();
// WM_CLIPBOARDUPDATE; the program's own copies are told by the clipboard's owner.
void OnPasteBoardClipboardUpdate();

} // namespace Korvelin::App
