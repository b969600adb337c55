// The status bar painted dark: double-buffered, only the invalid rectangle
// copied to the window.
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/ui/dark/DarkBars.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string>

namespace Korvelin::App {

namespace {

inline constexpr UINT_PTR StatusBarSubclassId = 0;

// The off-screen copy of the bar, made again when the bar's size changes, and
// the text of its simple part as the program set it: some status bars answer
// nothing when the simple part's text is asked for.
struct StatusBarBuffer {
    std::wstring simpleText;
    Tessera::Win32::MemoryDcHandle dc;
    Tessera::Win32::BitmapHandle bitmap;
    // The bitmap the device context was created with. Release selects it back, because GDI does
    // not delete a bitmap properly while it is still selected.
    HGDIOBJ oldBitmap = nullptr;
    int width = 0;
    int height = 0;

    StatusBarBuffer() = default;
    StatusBarBuffer(const StatusBarBuffer &) = delete;
    StatusBarBuffer &operator=(const StatusBarBuffer &) = delete;
    ~StatusBarBuffer() { Release(); }

    // The bitmap leaves the device context before either is deleted.
    void Release() {
        if (dc)
            SelectObject(dc.Get(), oldBitmap);
        dc.Reset();
        bitmap.Reset();
        oldBitmap = nullptr;
        width = 0;
        height = 0;
    }
};

// A bar without a parent counts as not maximized.
bool MainWindowMaximized(HWND bar) {
    HWND parent = GetParent(bar);
    return parent != nullptr && IsZoomed(parent);
}

std::wstring PartText(HWND bar, int part) {
    // The low word of the answer is the length without the null. For a text of 5 characters the
    // buffer gets 6, and the resize below cuts it back to 5.
    const LRESULT info = SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
    std::wstring text(LOWORD(info) + 1u, L'\0');
    const LRESULT got =
        SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(got) < text.size() ? LOWORD(got) : text.size() - 1);
    return text;
}

void DrawPartText(HDC dc, const std::wstring &text, RECT rect) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PaintBar(HWND bar, HDC dc, const std::wstring *simpleText);

// A text set for the simple part, kept for the painting (owner-drawn parts carry no text).
void NoteSimpleText(StatusBarBuffer &buffer, WPARAM wParam, LPARAM lParam) {
    // The low byte of wParam is the part and the bits above it are the drawing flags. For an
    // owner-drawn part lParam is the program's own value, so it must not be read as a string.
    if ((wParam & 0xFF) != SB_SIMPLEID || (wParam & SBT_OWNERDRAW) != 0)
        return;
    const auto *text = reinterpret_cast<const wchar_t *>(lParam);
    buffer.simpleText = text != nullptr ? text : L"";
}

bool PaintBuffered(HWND bar, StatusBarBuffer &buffer) {
    const Tessera::Win32::PaintSession paint(bar);
    if (!paint)
        return true;
    const RECT &area = paint.Area();
    if (!IsRectEmpty(&area)) {
        RECT client{};
        GetClientRect(bar, &client);
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        // The buffer covers the whole client area and not just the invalid part, so window and
        // buffer share the same coordinates and repaints at an unchanged size reuse it.
        if (!buffer.dc || width != buffer.width || height != buffer.height) {
            buffer.Release();
            buffer.dc.Reset(CreateCompatibleDC(paint.Get()));
            if (!buffer.dc)
                return true;
            buffer.bitmap.Reset(CreateCompatibleBitmap(paint.Get(), width, height));
            buffer.oldBitmap = SelectObject(buffer.dc.Get(), buffer.bitmap.Get());
            buffer.width = width;
            buffer.height = height;
        }
        HDC back = buffer.dc.Get();
        // PaintBar draws the whole bar, and the clip keeps it to the invalid area. The restore
        // matters because the device context is kept: without it each paint would be clipped to
        // the overlap with the earlier ones.
        const int saved = SaveDC(back);
        IntersectClipRect(back, area.left, area.top, area.right, area.bottom);
        PaintBar(bar, back, &buffer.simpleText);
        RestoreDC(back, saved);
        BitBlt(paint.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top, back, area.left,
               area.top, SRCCOPY);
    }
    return true;
}

LRESULT CALLBACK DarkStatusBarSubclassProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data) {
    auto *buffer = reinterpret_cast<StatusBarBuffer *>(data);
    // The subclass owns the buffer, and this is the last message the window gets. The buffer is
    // not touched after the delete, and the message still goes down the chain.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(bar, DarkStatusBarSubclassProc, id);
        delete buffer;
        return DefSubclassProc(bar, message, wParam, lParam);
    }
    // Noted before the dark check, so a text set while the bar is light is at hand when dark mode
    // is turned on.
    if (message == SB_SETTEXTW)
        NoteSimpleText(*buffer, wParam, lParam);
    if (!DarkChrome())
        return DefSubclassProc(bar, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        PaintBuffered(bar, *buffer);
        return 0;
    // Claims the background as erased, since PaintBar fills it in the buffer; erasing on the
    // window itself would flicker.
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefSubclassProc(bar, message, wParam, lParam);
    }
}

// Paints the bar; the simple part's text is the one kept by the subclass when it is given.
void PaintBar(HWND bar, HDC dc, const std::wstring *simpleText) {
    const DarkPalette &palette = TheDarkPalette();
    int borders[3]{}; // horizontal, vertical, between parts
    SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const Tessera::Win32::ScopedSelection penSelected(dc, palette.linePen.Get());
    auto font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
    // A bar that was never given a font answers null, and the stock GUI font stands in.
    const Tessera::Win32::ScopedSelection fontSelected(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, DarkColour::Text);
    RECT client{};
    GetClientRect(bar, &client);
    FillRect(dc, &client, palette.Brush(DarkBrush::Background));

    const bool maximized = MainWindowMaximized(bar);
    // A maximized window shows no size grip, so no theme is opened and grip stays 0 by 0, which
    // leaves the simple part the full width. The same happens when no theme can be opened.
    const Tessera::Win32::ThemeHandle theme(maximized ? nullptr : OpenThemeData(bar, L"STATUS"));
    SIZE grip{};
    if (theme)
        GetThemePartSize(theme.Get(), dc, SP_GRIPPER, 0, nullptr, TS_DRAW, &grip);

    auto drawPart = [&](int part, RECT rect, bool separator) {
        RECT visible{};
        if (!IntersectRect(&visible, &rect, &client))
            return;
        if (separator) {
            // With a part ending at 200 and a gap of 2, the separator stands at x 198, from one
            // pixel below the top to three above the bottom.
            const int x = rect.right - borders[2];
            const POINT line[2] = {{x, rect.top + 1}, {x, rect.bottom - 3}};
            Polyline(dc, line, 2);
        }
        rect.left += borders[2];
        rect.right -= borders[1];
        // Without a kept text, as when PaintDarkStatusBar is the caller, the simple part's text is
        // asked from the bar like that of the others.
        DrawPartText(dc, part == SB_SIMPLEID && simpleText != nullptr ? *simpleText : PartText(bar, part), rect);
    };
    if (SendMessageW(bar, SB_ISSIMPLE, 0, 0) != FALSE) {
        RECT rect = client;
        rect.right -= grip.cx;
        drawPart(SB_SIMPLEID, rect, false);
    } else {
        const int count = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
        for (int i = 0; i < count; ++i) {
            RECT rect{};
            SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
            // In a window that is not maximized the last part has no separator: of three parts, 0
            // and 1 get one. Maximized, all three do.
            const bool separator = maximized || (count > 1 && i + 1 < count);
            drawPart(i, rect, separator);
        }
    }
    if (theme) {
        RECT gripRect{client.right - grip.cx, client.bottom - grip.cy, client.right, client.bottom};
        DrawThemeBackground(theme.Get(), dc, SP_GRIPPER, 0, &gripRect, nullptr);
    }
}

} // namespace

void InstallDarkStatusBar(HWND statusBar) {
    if (statusBar == nullptr)
        return;
    auto *buffer = new StatusBarBuffer;
    // On success the subclass takes over the buffer and frees it in WM_NCDESTROY; on failure
    // nobody else holds it, so it is deleted here.
    if (!SetWindowSubclass(statusBar, DarkStatusBarSubclassProc, StatusBarSubclassId,
                           reinterpret_cast<DWORD_PTR>(buffer)))
        delete buffer;
}

void PaintDarkStatusBar(HWND bar, HDC dc) {
    PaintBar(bar, dc, nullptr);
}

} // namespace Korvelin::App
