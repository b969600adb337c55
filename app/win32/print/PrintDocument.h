// File > Print: the document or its selection on the printer, page by page
// through the edit view's format-range message, with a header line (title,
// date, time) and a footer line (page number).
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// Prints with the print dialog, or on the default printer without it when
// useDefault is set. False only when the print job cannot be started; a
// cancelled dialog prints nothing and counts as done.
bool PrintDocument(HWND owner, const std::wstring &title, bool useDefault);

} // namespace Korvelin::App
