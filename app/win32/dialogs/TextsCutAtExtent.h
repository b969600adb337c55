// Texts that some controls cut at the width they measure for them: a face may
// draw its hinted glyphs at small sizes wider than the extent it reports (ten
// letters can take eight pixels more), and the group box and the link clip
// their text to that extent, however wide the control is.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// How far right of its start the text's ink reaches when drawn in the font
// selected into `dc` (0 for a text without ink).
int InkRight(HDC dc, const std::wstring &text);

// Gives each group box and link of the dialog whose text draws wider than it
// measures enough trailing spaces (inside the link) for the measure to cover
// what is drawn. Called when the dialog is prepared.
void PadTextsCutAtExtent(HWND dialog);

} // namespace Korvelin::App
