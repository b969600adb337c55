// Printing a page of the document onto device contexts the caller gives:
// the format-range record is read here and the view lays the page out and
// draws it through GDI surfaces made on those device contexts.
#pragma once

#include <windows.h>

#include <cstdint>

#include "editor/services/ViewServices.h"

namespace Tessera::Win32 {

// The format-range record: the device context drawn on, the one measured
// with, the printable area and the page (both in device units) and the range
// of document positions. Laid out like the edit control's FORMATRANGE.
struct RangeToFormat {
    HDC render = nullptr;
    HDC target = nullptr;
    RECT area{};
    RECT page{};
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// Lays out (and with draw, draws) the part of the range that fits on the
// area; returns the position where the next page begins. A missing record,
// device context or view gives 0. An end below 0 or past the document means
// the document's end.
std::intptr_t FormatRangeOnDevices(Internal::ViewServices &view, bool draw, const RangeToFormat *record, HWND window);

} // namespace Tessera::Win32
