/*
 * Widens the text of group boxes and links by measuring it twice: once as the extent GDI reports
 * and once as the ink it leaves on a scratch bitmap. The entry point walks the dialog's child
 * windows, and a text whose ink passes its extent gets pad characters until the extent catches up.
 * The controls must already have their final font and text, since both measurements use what they
 * hold at that moment.
 */
#include "app/win32/dialogs/TextsCutAtExtent.h"

#include "app/win32/base/dark/DarkChildThemes.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <commctrl.h>

#include <cstdint>
#include <cwchar>
#include <iterator>

namespace Korvelin::App {

namespace {

constexpr wchar_t HairSpace = L'\x200A';
constexpr wchar_t LinkEnd[] = L"</a>";
constexpr int MostPads = 32;

// The text as the control draws it: a link without its markup, a button's
// mnemonic marks taken out ("&&" is one ampersand).
std::wstring DrawnText(const std::wstring &text, bool link) {
    // In a link, what stands between < and > is dropped, so "<a>Help</a>" gives "Help". Otherwise
    // "&Open" gives "Open", "A && B" gives "A & B", and a lone ampersand at the end vanishes.
    std::wstring shown;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        const wchar_t c = text[i];
        if (link) {
            if (c == L'<')
                inTag = true;
            else if (inTag)
                inTag = c != L'>';
            else
                shown += c;
        } else if (c != L'&') {
            shown += c;
        } else if (i + 1 < text.size() && text[i + 1] == L'&') {
            shown += text[++i];
        }
    }
    return shown;
}

int Extent(HDC dc, const std::wstring &text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The narrowest space the font has that takes room: the hair space, or the plain one.
wchar_t PadFor(HDC dc) {
    WORD glyph = 0;
    if (GetGlyphIndicesW(dc, &HairSpace, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 && glyph != 0xFFFF &&
        Extent(dc, std::wstring(1, HairSpace)) > 0)
        return HairSpace;
    return L' ';
}

bool EndsWithLinkEnd(const std::wstring &text) {
    const std::size_t length = std::size(LinkEnd) - 1;
    return text.size() >= length && _wcsicmp(text.c_str() + text.size() - length, LinkEnd) == 0;
}

void PadControl(HWND control, bool link) {
    const int length = GetWindowTextLengthW(control);
    if (length <= 0)
        return;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length may be larger than the text, so the string is cut to the count really
    // copied.
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    std::wstring shown = DrawnText(text, link);
    const Tessera::Win32::WindowDc dc(control);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const Tessera::Win32::ScopedSelection selected(dc.Get(), font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    const int drawn = InkRight(dc.Get(), shown);
    if (drawn <= Extent(dc.Get(), shown))
        return;
    const wchar_t pad = PadFor(dc.Get());
    std::wstring pads;
    // The whole string is measured again after each pad. With ink to 60, an extent of 52 and a pad
    // one pixel wide, eight pads are added; MostPads ends the loop when the pads do not close the
    // gap.
    while (Extent(dc.Get(), shown + pads) < drawn && pads.size() < MostPads)
        pads += pad;
    // For "<a>Help</a>", 11 characters long, the pads go in at 7, just before the four of the
    // closing tag.
    const std::size_t at = link && EndsWithLinkEnd(text) ? text.size() - (std::size(LinkEnd) - 1) : text.size();
    text.insert(at, pads);
    SetWindowTextW(control, text.c_str());
}

BOOL CALLBACK PadChild(HWND child, LPARAM) {
    if (IsWindowOfClass(child, WC_LINK))
        PadControl(child, true);
    else if (IsWindowOfClass(child, WC_BUTTON) && (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
        PadControl(child, false);
    return TRUE;
}

} // namespace

int InkRight(HDC dc, const std::wstring &text) {
    if (text.empty())
        return 0;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Room on both sides for glyphs that reach beyond their advances.
    const int margin = metrics.tmHeight;
    // The text starts one margin in, which leaves three to its right: a height of 16 and an extent
    // of 50 make a bitmap 114 wide.
    const int width = Extent(dc, text) + 4 * margin;
    const int height = metrics.tmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so y * width + x finds a pixel; rows of 32-bit
    // pixels need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const Tessera::Win32::MemoryDcHandle memory(CreateCompatibleDC(dc));
    void *bits = nullptr;
    const Tessera::Win32::BitmapHandle bitmap(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // PadControl takes a 0 as ink within the extent and leaves the text alone.
    if (!memory || !bitmap || bits == nullptr)
        return 0;
    const Tessera::Win32::ScopedSelection bitmapSelected(memory.Get(), bitmap.Get());
    const Tessera::Win32::ScopedSelection fontSelected(memory.Get(), GetCurrentObject(dc, OBJ_FONT));
    const RECT all{0, 0, width, height};
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory.Get(), RGB(0, 0, 0));
    SetBkMode(memory.Get(), TRANSPARENT);
    TextOutW(memory.Get(), margin, 0, text.c_str(), static_cast<int>(text.size()));
    // GDI may batch its drawing, so it has to be flushed before the bits are read directly.
    GdiFlush();
    constexpr std::uint32_t White = 0xFFFFFF;
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    int right = 0;
    for (int y = 0; y < height; y++) {
        // Each row is scanned from the right and only down to the furthest ink found so far. Ink
        // in column margin + 9 makes the result 10.
        for (int x = width - 1; x >= margin + right; x--) {
            if ((pixels[static_cast<std::size_t>(y) * width + x] & White) != White) {
                right = x + 1 - margin;
                break;
            }
        }
    }
    return right;
}

void PadTextsCutAtExtent(HWND dialog) {
    EnumChildWindows(dialog, PadChild, 0);
}

} // namespace Korvelin::App
