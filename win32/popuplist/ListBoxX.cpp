#include "win32/popuplist/ListBoxX.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "editor/completion/WordListItems.h"
#include "view/images/PixmapImage.h"
#include "win32/host/HostTextConversion.h"
#include "win32/popuplist/PopupFont.h"
#include "win32/window/HostWindow.h"

namespace Tessera::Win32 {

namespace {

constexpr std::uint32_t opaqueAlpha = 0xFF000000u;
// Frame of the popup: a one-pixel border on each side.
constexpr int borderWidth = 1;

ListBoxX *ListOf(HWND window) noexcept {
    return reinterpret_cast<ListBoxX *>(::GetWindowLongPtrW(window, 0));
}

LRESULT CALLBACK ListBoxXProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_NCDESTROY) {
        if (ListBoxX *list = ListOf(window))
            list->ForgetWindow(window);
        ::SetWindowLongPtrW(window, 0, 0);
    } else if (ListBoxX *list = ListOf(window)) {
        return list->HandleMessage(window, message, wParam, lParam);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// One channel of the image pixel laid over the background.
constexpr std::uint32_t Blend(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) noexcept {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

} // namespace

bool RegisterListBoxXClass(HINSTANCE instance) noexcept {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ListBoxXProcedure;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = ListBoxXClassName;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool UnregisterListBoxXClass(HINSTANCE instance) noexcept {
    return ::UnregisterClassW(ListBoxXClassName, instance) != 0;
}

ListBoxX::ListBoxX() : font(CreatePopupFont()) {}

ListBoxX::~ListBoxX() {
    // The window goes while the items it draws still exist.
    window.Reset();
}

void ListBoxX::ForgetWindow(HWND gone) noexcept {
    if (window.Get() == gone)
        window.Release();
}

Internal::PlatformWindow *ListBoxX::Window() {
    return window ? &face : nullptr;
}

Internal::RectangleD ListBoxX::Face::GetClientPosition() const {
    RECT rc{};
    if (list.window)
        ::GetClientRect(list.window.Get(), &rc);
    return {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
            static_cast<double>(rc.bottom)};
}

void ListBoxX::Face::InvalidateAll() {
    if (list.window)
        ::InvalidateRect(list.window.Get(), nullptr, FALSE);
}

void ListBoxX::Face::InvalidateRectangle(const Internal::RectangleD &area) {
    if (!list.window)
        return;
    const RECT rc{static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right + 0.999),
                  static_cast<LONG>(area.bottom + 0.999)};
    ::InvalidateRect(list.window.Get(), &rc, FALSE);
}

void ListBoxX::Face::Show(bool show) {
    if (!list.window)
        return;
    if (show)
        list.EnsureVisible(list.selected);
    ::ShowWindow(list.window.Get(), show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void ListBoxX::OpenPopup(Internal::PlatformWindow *owner, int, Internal::PointD location, int itemHeight_,
                         int codePage_, int) {
    // Drawing with Direct2D falls back to GDI here: the list is always drawn
    // with GDI.
    itemHeight = std::max(itemHeight_, 1);
    codePage = codePage_;
    const auto *ownerWindow = dynamic_cast<const HostWindow *>(owner);
    HWND ownerHandle = ownerWindow ? ownerWindow->Handle() : nullptr;
    window.Reset();
    selected = -1;
    topIndex = 0;
    POINT origin{static_cast<LONG>(location.x), static_cast<LONG>(location.y)};
    if (ownerHandle)
        ::ClientToScreen(ownerHandle, &origin);
    HINSTANCE instance = ownerHandle ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(ownerHandle, GWLP_HINSTANCE))
                                     : ::GetModuleHandleW(nullptr);
    window.Reset(::CreateWindowExW(WS_EX_NOACTIVATE, ListBoxXClassName, L"", WS_POPUP | WS_BORDER | WS_VSCROLL,
                                   origin.x, origin.y, 1, 1, ownerHandle, nullptr, instance, this));
}

void ListBoxX::SetPositionRelative(const Internal::RectangleD &area, Internal::PlatformWindow *relativeTo) {
    if (!window)
        return;
    const auto *other = dynamic_cast<const HostWindow *>(relativeTo);
    Win32::PlatformWindow(window.Get())
        .SetPositionRelative(area, Win32::PlatformWindow(other ? other->Handle() : nullptr));
    UpdateScrollBar();
    EnsureVisible(selected);
}

void ListBoxX::FillFromText(const char *list, char separator, char typeSeparator) {
    items.clear();
    selected = -1;
    topIndex = 0;
    for (const Internal::WordListItem &item : Internal::SplitWordList(list, separator, typeSeparator))
        items.push_back(Item{item.word, item.typeSuffix.empty() ? -1 : std::atoi(item.typeSuffix.c_str())});
    UpdateScrollBar();
    face.InvalidateAll();
}

std::string ListBoxX::ItemText(int item) const {
    if (item < 0 || item >= ItemCount())
        return {};
    return items[static_cast<std::size_t>(item)].word;
}

void ListBoxX::RemoveAllItems() {
    items.clear();
    selected = -1;
    topIndex = 0;
    UpdateScrollBar();
    face.InvalidateAll();
}

void ListBoxX::SelectItem(int item) {
    selected = item >= 0 && item < ItemCount() ? item : -1;
    EnsureVisible(selected);
    face.InvalidateAll();
    Report(Internal::ListEvent::selectionChanged);
}

void ListBoxX::Report(int kind) {
    if (sink)
        sink->OnListEvent(Internal::ListEvent{kind});
}

int ListBoxX::ImagesWidth() const noexcept {
    int widest = 0;
    for (const auto &[number, image] : images)
        widest = std::max(widest, image.width);
    return widest > 0 ? widest + imageGap : 0;
}

Internal::RectangleD ListBoxX::ComputeFrameRect() {
    int widest = 0;
    MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    if (dc) {
        ScopedSelection selectedFont(dc.Get(), font.Get());
        for (const Item &item : items) {
            const std::wstring units = WideFromCodePage(codePage, item.word);
            SIZE size{};
            ::GetTextExtentPoint32W(dc.Get(), units.c_str(), static_cast<int>(units.size()), &size);
            widest = std::max<int>(widest, size.cx);
        }
    } else {
        for (const Item &item : items)
            widest = std::max(widest, static_cast<int>(item.word.size()) * meanCharWidth);
    }
    // A row limit below 1 shows no rows rather than a negative height.
    const int rows = std::clamp(rowLimit, 0, ItemCount());
    const int scrollBar = ItemCount() > rows ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int width = widest + ImagesWidth() + 2 * textInset + scrollBar + 2 * borderWidth + meanCharWidth;
    return Internal::RectangleD{0, 0, static_cast<double>(width),
                                static_cast<double>(rows * itemHeight + 2 * borderWidth)};
}

void ListBoxX::AddPixmapImage(int image, const char *pixmap) {
    if (!pixmap)
        return;
    const Internal::PixmapImage parsed(pixmap);
    Image made{parsed.Width(), parsed.Height(), {}};
    made.pixels.reserve(static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height));
    for (int y = 0; y < made.height; y++)
        for (int x = 0; x < made.width; x++)
            made.pixels.push_back(parsed.PixelColour(x, y).value);
    images[image] = std::move(made);
}

void ListBoxX::AddRgbaImage(int image, int width, int height, const unsigned char *pixels) {
    if (!pixels || width <= 0 || height <= 0)
        return;
    Image made{width, height, {}};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    made.pixels.resize(count);
    for (std::size_t i = 0; i < count; i++) {
        const unsigned char *p = pixels + 4 * i;
        made.pixels[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    images[image] = std::move(made);
}

int ListBoxX::VisibleRows() const noexcept {
    RECT rc{};
    if (window)
        ::GetClientRect(window.Get(), &rc);
    return std::max<int>(rc.bottom / itemHeight, 1);
}

void ListBoxX::ScrollTo(int top) {
    top = std::clamp(top, 0, std::max(ItemCount() - VisibleRows(), 0));
    if (top == topIndex)
        return;
    topIndex = top;
    UpdateScrollBar();
    face.InvalidateAll();
}

void ListBoxX::EnsureVisible(int item) {
    if (item < 0)
        return;
    const int rows = VisibleRows();
    if (item < topIndex)
        ScrollTo(item);
    else if (item >= topIndex + rows)
        ScrollTo(item - rows + 1);
}

void ListBoxX::UpdateScrollBar() {
    if (!window)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(ItemCount() - 1, 0);
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = topIndex;
    ::SetScrollInfo(window.Get(), SB_VERT, &info, TRUE);
    ::ShowScrollBar(window.Get(), SB_VERT, ItemCount() > VisibleRows());
}

int ListBoxX::ItemAtPoint(POINT point) const noexcept {
    RECT rc{};
    ::GetClientRect(window.Get(), &rc);
    if (!::PtInRect(&rc, point))
        return -1;
    const int item = topIndex + point.y / itemHeight;
    return item < ItemCount() ? item : -1;
}

COLORREF ListBoxX::ColourOf(const Internal::OptionalColour &colour, int systemColour) const noexcept {
    return colour.set ? static_cast<COLORREF>(colour.colour & 0xFFFFFFu) : ::GetSysColor(systemColour);
}

void ListBoxX::DrawImage(HDC dc, const Image &image, int left, const RECT &row, COLORREF back) const {
    // The image is laid over the row's background here, so that its alpha
    // needs no blending support from the device.
    const int top = row.top + std::max<int>((row.bottom - row.top - image.height) / 2, 0);
    std::vector<std::uint32_t> bgra(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); i++) {
        const std::uint32_t pixel = image.pixels[i];
        const std::uint32_t alpha = pixel >> 24;
        const std::uint32_t red = Blend(pixel & 0xFF, GetRValue(back), alpha);
        const std::uint32_t green = Blend((pixel >> 8) & 0xFF, GetGValue(back), alpha);
        const std::uint32_t blue = Blend((pixel >> 16) & 0xFF, GetBValue(back), alpha);
        bgra[i] = opaqueAlpha | (red << 16) | (green << 8) | blue;
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const int shownHeight = std::min(image.height, static_cast<int>(row.bottom - row.top));
    ::StretchDIBits(dc, left, top, image.width, shownHeight, 0, 0, image.width, shownHeight, bgra.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
}

void ListBoxX::DrawItem(HDC dc, int item, const RECT &row) {
    const bool isSelected = item == selected;
    const COLORREF back = isSelected ? ColourOf(appearance.selectedBackground, COLOR_HIGHLIGHT)
                                     : ColourOf(appearance.background, COLOR_WINDOW);
    const COLORREF fore = isSelected ? ColourOf(appearance.selectedText, COLOR_HIGHLIGHTTEXT)
                                     : ColourOf(appearance.text, COLOR_WINDOWTEXT);
    BrushHandle brush(::CreateSolidBrush(back));
    ::FillRect(dc, &row, brush.Get());
    const Item &shown = items[static_cast<std::size_t>(item)];
    int left = row.left + textInset;
    if (const auto image = images.find(shown.image); image != images.end())
        DrawImage(dc, image->second, left, row, back);
    left += ImagesWidth();
    ::SetTextColor(dc, fore);
    ::SetBkMode(dc, TRANSPARENT);
    const std::wstring units = WideFromCodePage(codePage, shown.word);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int top = row.top + std::max<int>((row.bottom - row.top - metrics.tmHeight) / 2, 0);
    ::ExtTextOutW(dc, left, top, ETO_CLIPPED, &row, units.c_str(), static_cast<UINT>(units.size()), nullptr);
}

void ListBoxX::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(window.Get(), &client);
    ScopedSelection selectedFont(dc, font.Get());
    int y = 0;
    for (int item = topIndex; item < ItemCount() && y < client.bottom; item++, y += itemHeight)
        DrawItem(dc, item, RECT{client.left, y, client.right, y + itemHeight});
    if (y < client.bottom) {
        BrushHandle brush(::CreateSolidBrush(ColourOf(appearance.background, COLOR_WINDOW)));
        const RECT rest{client.left, y, client.right, client.bottom};
        ::FillRect(dc, &rest, brush.Get());
    }
}

LRESULT ListBoxX::HandleMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handle != window.Get())
        return ::DefWindowProcW(handle, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        if (HDC dc = ::BeginPaint(handle, &ps))
            Paint(dc);
        ::EndPaint(handle, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SIZE:
        UpdateScrollBar();
        EnsureVisible(selected);
        return 0;
    case WM_MOUSEACTIVATE:
        // Choosing from the list leaves the focus in the editor.
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
        const int item = ItemAtPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (item >= 0)
            SelectItem(item);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int item = ItemAtPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (item >= 0) {
            if (item != selected)
                SelectItem(item);
            Report(Internal::ListEvent::doubleClicked);
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
        const int steps = wheelDelta / WHEEL_DELTA;
        wheelDelta %= WHEEL_DELTA;
        ScrollTo(topIndex - steps);
        return 0;
    }
    case WM_VSCROLL: {
        const int rows = VisibleRows();
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(topIndex - 1);
            break;
        case SB_LINEDOWN:
            ScrollTo(topIndex + 1);
            break;
        case SB_PAGEUP:
            ScrollTo(topIndex - rows);
            break;
        case SB_PAGEDOWN:
            ScrollTo(topIndex + rows);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(ItemCount());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(handle, SB_VERT, &info);
            ScrollTo(info.nTrackPos);
            break;
        }
        default:
            break;
        }
        return 0;
    }
    default:
        break;
    }
    return ::DefWindowProcW(handle, message, wParam, lParam);
}

} // namespace Tessera::Win32
