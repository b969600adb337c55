/*
 * Runs a popup list made of two windows: a frame that handles the border, placement and resizing,
 * and an owner-drawn list box inside it. The words, images and colours stay in ListBoxX; the list
 * box knows only a row count and asks for rows by WM_DRAWITEM, each painted into a reused bitmap
 * and copied to the screen. OpenPopup must come before FillFromText, since it makes or reuses the
 * windows and closes a list still open. Close hides and empties the frame but keeps it for the
 * next list. The cached row bitmap is dropped when the font, images, row height or frame size
 * change.
 */
#include "win32/popuplist/ListBoxX.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "editor/completion/WordListItems.h"
#include "view/images/PixmapImage.h"
#include "win32/direct2d/DirectWriteFont.h"
#include "win32/direct2d/WindowRenderTargets.h"
#include "win32/platform/BorrowedWindow.h"
#include "win32/platform/Dpi.h"
#include "win32/platform/HostWindow.h"
#include "win32/popuplist/PopupFont.h"
#include "win32/popuplist/PopupRenderTarget.h"
#include "win32/surface/Win32Font.h"

namespace Tessera::Win32 {

namespace {

using Internal::RectangleD;
using Internal::RgbaColour;

constexpr DWORD frameExtendedStyle = WS_EX_WINDOWEDGE;
constexpr UINT redrawWhole = RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE;
constexpr UINT_PTR childSubclassId = 0;
// Results of LB_ITEMFROMPOINT at or above this lie outside the client area.
constexpr LRESULT outsideItems = 0x10000;
// Wheel notches scroll at most this many rows.
constexpr int wheelRowsLimit = 3;

// The first slot of the window's extra bytes holds the owner. It is null before WM_CREATE and
// again after WM_DESTROY, and messages at those times get the default handling.
ListBoxX *ListOf(HWND window) noexcept {
    return reinterpret_cast<ListBoxX *>(::GetWindowLongPtrW(window, 0));
}

LRESULT CALLBACK PopupListFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The last argument of CreateWindowExW arrives here and is stored before the same
        // WM_CREATE goes on to HandleFrameMessage, which makes the list box. The frame member is
        // still unset at this point, as CreateWindowExW has not returned.
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (ListBoxX *owner = ListOf(window))
        return owner->HandleFrameMessage(window, message, wParam, lParam);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PopupListChildProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR reference) {
    // An exception must not travel through the system code that called this procedure, so it ends
    // here.
    try {
        return reinterpret_cast<ListBoxX *>(reference)->HandleChildMessage(window, message, wParam, lParam);
    } catch (...) {
        // The list keeps working with its default handling.
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

RgbaColour ColourOrSystem(const Internal::OptionalColour &colour, int systemColour) noexcept {
    // A chosen colour loses any transparency, because each row is painted over whatever the reused
    // bitmap held for the row before.
    if (colour.set)
        return RgbaColour{colour.colour}.Opaque();
    return RgbaColour::FromRgb(::GetSysColor(systemColour));
}

// The image enlarged or reduced to the scale, each pixel taken from the
// source pixel it falls on.
Internal::RgbaImage ScaledImage(const Internal::RgbaImage &image, float scale) {
    // At least one pixel is kept, however small the scale. A 16-pixel image at 1.5 becomes 24
    // pixels wide, and its column 23 reads source column 15 (23 / 1.5 = 15.3, cut down).
    const int width = std::max(static_cast<int>(std::lround(image.Width() * scale)), 1);
    const int height = std::max(static_cast<int>(std::lround(image.Height() * scale)), 1);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const unsigned char *source = image.PixelBytes();
    for (int y = 0; y < height; y++) {
        // The limit keeps a division that rounds up from reading past the last source row; the
        // columns below are held the same way.
        const int sourceY = std::min(static_cast<int>(y / scale), image.Height() - 1);
        for (int x = 0; x < width; x++) {
            const int sourceX = std::min(static_cast<int>(x / scale), image.Width() - 1);
            const std::size_t from = (static_cast<std::size_t>(sourceY) * image.Width() + sourceX) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy_n(source + from, 4, pixels.data() + to);
        }
    }
    return Internal::RgbaImage(width, height, 1.0f, pixels.data());
}

// The row bitmap's target: 32-bit pixels with premultiplied alpha at the
// default DPI.
constexpr D2D1_RENDER_TARGET_PROPERTIES itemTargetProperties{
    D2D1_RENDER_TARGET_TYPE_DEFAULT,
    {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
    0.0f,
    0.0f,
    D2D1_RENDER_TARGET_USAGE_NONE,
    D2D1_FEATURE_LEVEL_DEFAULT};

RECT RectOf(const RectangleD &rc) noexcept {
    return RECT{static_cast<LONG>(rc.left), static_cast<LONG>(rc.top), static_cast<LONG>(rc.right),
                static_cast<LONG>(rc.bottom)};
}

} // namespace

bool RegisterListBoxXClass(HINSTANCE instance) noexcept {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PopupListFrameProcedure;
    // Room for the owner pointer that ListOf reads.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = ListBoxXClassName;
    // A class registered earlier counts as success, so a repeated call does no harm.
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool UnregisterListBoxXClass(HINSTANCE instance) noexcept {
    return ::UnregisterClassW(ListBoxXClassName, instance) != 0;
}

ListBoxX::ListBoxX() : font(CreatePopupFont()) {}

ListBoxX::~ListBoxX() {
    // The window goes while the items it draws still exist.
    if (frame)
        ::DestroyWindow(frame);
    DropItemSurface();
}

// The frame outlives Close, so the answer depends on whether a list is open and not on whether a
// window exists.
Internal::PlatformWindow *ListBoxX::Window() {
    return IsOpen() ? &face : nullptr;
}

Internal::RectangleD ListBoxX::Face::GetClientPosition() const {
    return Win32::BorrowedWindow(owner.frame).GetClientPosition();
}

// Only the list is invalidated: it fills the frame's client area, and the frame's own WM_PAINT
// draws nothing.
void ListBoxX::Face::InvalidateAll() {
    if (owner.list)
        ::InvalidateRect(owner.list, nullptr, FALSE);
}

void ListBoxX::Face::InvalidateRectangle(const Internal::RectangleD &area) {
    if (owner.list) {
        const RECT rc = RectOf(area);
        ::InvalidateRect(owner.list, &rc, FALSE);
    }
}

void ListBoxX::Face::Show(bool show) {
    if (!owner.frame)
        return;
    // Once set, this stays set until the next OpenPopup, and SetPositionRelative then moves the
    // frame at once instead of keeping the place for later.
    owner.shownSinceOpened |= show;
    if (show && owner.placeWhenShown) {
        const RECT r = *owner.placeWhenShown;
        // The kept place is used up before the window moves, so code that runs from the messages
        // of that move finds none pending.
        owner.placeWhenShown.reset();
        constexpr UINT quietMove = SWP_NOZORDER | SWP_NOACTIVATE;
        const SIZE size{r.right - r.left, r.bottom - r.top};
        // Compared with the size last asked for here, not with the frame's present size. A new
        // frame starts from an empty askedSize, so its first place counts as a new size.
        const bool newSize = size.cx != owner.askedSize.cx || size.cy != owner.askedSize.cy;
        owner.askedSize = size;
        if (newSize && owner.ScrollsIn(size)) {
            // A new size lays the list and its scroll bar out again; done
            // while the frame is hidden, that draws nothing, where a visible
            // list paints its scroll bar at once and again with the frame.
            ::SetWindowPos(owner.frame, nullptr, r.left, r.top, size.cx, size.cy, quietMove);
            ::SetWindowPos(owner.frame, nullptr, 0, 0, 0, 0, quietMove | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            return;
        }
        // Moved and shown by one window move; sized too, should the frame
        // have been resized since.
        ::SetWindowPos(owner.frame, nullptr, r.left, r.top, size.cx, size.cy, quietMove | SWP_SHOWWINDOW);
        return;
    }
    // Hiding drops a place not yet taken, so that a later show does not jump to it.
    if (!show)
        owner.placeWhenShown.reset();
    ::ShowWindow(owner.frame, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The PlatformWindow is destroyed only in name: the windows stay hidden for the next OpenPopup and
// go in the destructor.
void ListBoxX::Face::Destroy() {
    owner.Close();
}

void ListBoxX::Close() {
    if (!frame)
        return;
    // A drag still under way is ended first, or the hidden frame would keep the mouse captured.
    if (resizeEdge != 0) {
        resizeEdge = 0;
        ::ReleaseCapture();
    }
    ::ShowWindow(frame, SW_HIDE);
    placeWhenShown.reset();
    // Emptied after hiding, so that the user does not see the rows vanish before the frame does.
    RemoveAllItems();
    open = false;
}

// Tells whether the kept frame can serve another list. Its owner and border were given when it was
// created and are not changed afterwards, so a difference in either means a new frame.
bool ListBoxX::FrameFits(HWND owner) const {
    if (!frame || !list || frameOwner != owner)
        return false;
    // Only the two border bits are compared; WS_POPUP and the other bits of the window's style
    // play no part.
    constexpr DWORD frameKinds = WS_THICKFRAME | WS_BORDER;
    return (static_cast<DWORD>(::GetWindowLongPtrW(frame, GWL_STYLE)) & frameKinds) == frameStyle;
}

void ListBoxX::ApplyColourOptions(const Internal::ListAppearance &appearance) {
    fore = ColourOrSystem(appearance.text, COLOR_WINDOWTEXT);
    back = ColourOrSystem(appearance.background, COLOR_WINDOW);
    selectedFore = ColourOrSystem(appearance.selectedText, COLOR_HIGHLIGHTTEXT);
    selectedBack = ColourOrSystem(appearance.selectedBackground, COLOR_HIGHLIGHT);
    // This only notes the border wanted. A frame that already exists keeps its own until the next
    // OpenPopup, where FrameFits finds the difference and a new frame is made.
    frameStyle = (appearance.options & optionFixedFrame) ? WS_BORDER : WS_THICKFRAME;
    // A scale that is not a positive number draws the images as they are.
    const float given = appearance.imageScale;
    // NaN fails the first test and infinity the second, so both give 1.0; a larger finite scale is
    // held at largestImageScale.
    const float scale = given > 0.0f && std::isfinite(given) ? std::min(given, largestImageScale) : 1.0f;
    if (scale != imageScale) {
        imageScale = scale;
        // The cache is keyed by image number alone and so can hold one scale only. The row bitmap
        // goes too, as the row height may follow the images.
        scaledImages.clear();
        DropItemSurface();
    }
}

void ListBoxX::UseFont(std::shared_ptr<Internal::PlatformFont> font_) {
    if (!font_)
        return;
    // Every surface kind can draw the font kept: it has a GDI font, and a
    // DirectWrite format too when the editor draws with Direct2D.
    font = Internal::GdiDrawableFont(font_);
    // This was made from the font just replaced; FontFor makes another when one is needed.
    directWriteFont.reset();
    if (const auto *windowsFont = dynamic_cast<const Internal::Win32Font *>(font.get())) {
        // WM_SETFONT passes the handle without copying the font, so listFont must keep it alive
        // for as long as the list box uses it.
        listFont.Reset(::CreateFontIndirectW(&windowsFont->LogicalFont()));
        if (list)
            ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(listFont.Get()), 0);
    }
    DropItemSurface();
}

void ListBoxX::OpenPopup(Internal::PlatformWindow *owner, int controlId_, Internal::PointD location_, int lineHeight_,
                         int codePage_, int technology_) {
    // These are set before any window is made: during CreateWindowExW the frame already reads
    // controlId for the list box and lineHeight for the row height. A line height of at least 1
    // keeps rows from having no height.
    controlId = controlId_;
    lineHeight = std::max(lineHeight_, 1);
    codePage = codePage_;
    technology = technology_;
    const auto *ownerWindow = dynamic_cast<const HostWindow *>(owner);
    HWND parent = ownerWindow ? ownerWindow->Handle() : nullptr;
    if (open)
        Close();
    // Part of a wheel notch left over from the last list must not scroll this one.
    wheelRemainder = 0;
    resizeEdge = 0;
    if (FrameFits(parent)) {
        // The kept frame, hidden and empty since the last list closed; its
        // rows are drawn anew for this list's technology, code page and
        // row height, as in a new frame.
        ::SetWindowLongPtrW(list, GWLP_ID, controlId);
        DropItemSurface();
    } else {
        if (frame)
            ::DestroyWindow(frame);
        HINSTANCE instance = parent ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE))
                                    : ::GetModuleHandleW(nullptr);
        // The place and size are provisional until the list is placed. Passing this object as the
        // last argument is what links the window to it, and the list box inside is made before the
        // call returns.
        frame = ::CreateWindowExW(frameExtendedStyle, ListBoxXClassName, L"", frameStyle | WS_POPUP, 100, 100, 150, 80,
                                  parent, nullptr, instance, this);
        frameOwner = parent;
        askedSize = SIZE{};
    }
    // If no frame could be made the list stays closed, and the methods that need a window return
    // early.
    open = frame != nullptr;
    shownSinceOpened = false;
    dpi = GetWindowDpi(parent);
    location = POINT{static_cast<LONG>(location_.x), static_cast<LONG>(location_.y)};
    // Turned into screen coordinates, because HitTestFrame compares this point with the frame's
    // screen rectangle. Without a parent the point is used as given.
    if (parent)
        ::MapWindowPoints(parent, nullptr, &location, 1);
}

void ListBoxX::SetPositionRelative(const Internal::RectangleD &area, Internal::PlatformWindow *relativeTo) {
    if (!frame)
        return;
    const auto *other = dynamic_cast<const HostWindow *>(relativeTo);
    const Win32::BorrowedWindow relative(other ? other->Handle() : nullptr);
    // A list being opened is placed more than once before it is first shown:
    // the last place is kept and taken when it is shown.
    if (open && !::IsWindowVisible(frame) && !shownSinceOpened) {
        placeWhenShown = Win32::BorrowedWindow(frame).PlaceRelative(area, relative);
        return;
    }
    Win32::BorrowedWindow(frame).SetPositionRelative(area, relative);
}

// Calls come in pairs, off and then on. Turning drawing on does not by itself repaint what changed
// in between, so the list is redrawn with its border and scroll bar.
void ListBoxX::SetListRedraw(bool on) {
    if (!list)
        return;
    ::SendMessageW(list, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on)
        ::RedrawWindow(list, nullptr, nullptr, redrawWhole);
}

// Replaces all rows. With a space as separator and '?' as type separator, "cat?2 dog" gives "cat"
// at offset 0 with image 2 and "dog" at offset 6, both 3 long; "cat" stays the longest because it
// came first.
void ListBoxX::FillFromText(const char *text, char separator, char typeSeparator) {
    SetListRedraw(false);
    if (list && !items.empty())
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    items.clear();
    longestLength = 0;
    longestItem = -1;
    const std::string_view given = text ? std::string_view(text) : std::string_view();
    textCopy.assign(given.begin(), given.end());
    // The extra NUL gives the last word an end mark of its own, as no separator follows it.
    textCopy.push_back('\0');
    // Items keep their words in the copy, each ended by a NUL in place of
    // the separator or type separator after it.
    for (const Internal::WordListItem &word : Internal::SplitWordList(textCopy.data(), separator, typeSeparator)) {
        // Words are kept as offsets and not as pointers, so they do not depend on where textCopy
        // holds its memory.
        const Item item{.start = static_cast<std::size_t>(word.word.data() - textCopy.data()),
                        .length = word.word.size(),
                        .image = word.image};
        // The first of equally long items is the longest.
        if (item.length > longestLength) {
            longestLength = item.length;
            longestItem = static_cast<int>(items.size());
        }
        items.push_back(item);
    }
    // The end marks are written only after the loop over the split is done, so the splitting meets
    // the text with its separators in place.
    for (const Item &item : items)
        textCopy[item.start + item.length] = '\0';
    CheckInvariants();
    // The row height goes first, so that the scroll bar update that comes with the count works
    // from this list's height.
    if (list) {
        ::SendMessageW(list, LB_SETITEMHEIGHT, 0, ItemHeight());
        // The list keeps no data of its own: one count, not an added item at
        // a time (each of which updates the scroll bar).
        ::SendMessageW(list, LB_SETCOUNT, items.size(), 0);
    }
    SetListRedraw(true);
}

// Debug builds check that each word ends with a NUL inside textCopy and that longestItem and
// longestLength agree. A list with no words, or with only empty ones, has -1 and 0 there.
void ListBoxX::CheckInvariants() const {
#ifndef NDEBUG
    for (const Item &item : items)
        assert(item.start + item.length < textCopy.size() && textCopy[item.start + item.length] == '\0');
    assert(longestItem < ItemCount());
    assert(longestItem < 0 ? longestLength == 0 : items[static_cast<std::size_t>(longestItem)].length == longestLength);
#endif
}

// Returns a copy, so it stays valid after the list is filled again; an index outside the list
// gives an empty string.
std::string ListBoxX::ItemText(int item) const {
    if (item < 0 || item >= ItemCount())
        return {};
    const Item &chosen = items[static_cast<std::size_t>(item)];
    return std::string(textCopy.data() + chosen.start, chosen.length);
}

void ListBoxX::RemoveAllItems() {
    // An empty list is not emptied again: each emptying redraws it.
    if (list && !items.empty())
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    longestLength = 0;
    longestItem = -1;
    textCopy.clear();
    items.clear();
}

// LB_GETCURSEL answers LB_ERR, which is -1, when no row is selected, so a missing list and a
// missing selection look alike to the caller.
int ListBoxX::SelectedIndex() const {
    return list ? static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
}

int ListBoxX::TopIndex() const noexcept {
    return list ? static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0)) : 0;
}

void ListBoxX::Report(int kind) {
    if (sink)
        sink->OnListEvent(Internal::ListEvent{kind});
}

void ListBoxX::SelectItem(int item) {
    // A selection that scrolls the rows is made with the list's drawing off,
    // so that it shows once; turning drawing back on repaints the whole list
    // with its frame, which costs more than the two rows a selection in view
    // repaints by itself.
    const int top = TopIndex();
    // A negative item clears the selection and does not scroll. For others the row is above the
    // view, or CentredTop wants another top row.
    const bool scrolls = item >= 0 && (item < top || CentredTop(item) != top);
    if (scrolls) {
        SetListRedraw(false);
        // Scrolled before the selection is set, so that the row is already in view and
        // LB_SETCURSEL has no scrolling of its own to do.
        CentreItem(item);
    }
    if (list)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // Sent while drawing is still off in the scrolling case, so the sink runs before the repaint.
    Report(Internal::ListEvent::selectionChanged);
    if (scrolls)
        SetListRedraw(true);
}

int ListBoxX::CentredTop(int index) const {
    const int top = TopIndex();
    if (!list)
        return top;
    RECT client{};
    ::GetClientRect(list, &client);
    const int visibleRows = client.bottom / std::max(ItemHeight(), 1);
    // When every row fits there is nothing to scroll, and the present top row is kept.
    if (visibleRows >= ItemCount())
        return top;
    // The selection is kept in the middle once it passes it; rows above the
    // middle stay where they are.
    const int half = (visibleRows - 1) / 2;
    // With 9 visible rows half is 4. From top row 0, row 3 leaves the top at 0, while row 6 makes
    // it 2 and so sits in the middle, four rows down.
    return index > top + half ? index - half : top;
}

// Near the end the list box stops at its last full page, so the last rows sit below the middle.
void ListBoxX::CentreItem(int index) {
    const int top = CentredTop(index);
    if (list && top != TopIndex())
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void ListBoxX::SetMeanCharWidth(int width, double ascent) {
    averageCharWidth = width;
    textAscent = ascent;
}

// Scaled images are made the first time a row shows them and then kept. The pointer is good until
// the images or the scale change; an unknown number gives null.
const Internal::RgbaImage *ListBoxX::ShownImage(int number) const {
    const Internal::RgbaImage *image = images.Get(number);
    if (!image || imageScale == 1.0f)
        return image;
    auto found = scaledImages.find(number);
    if (found == scaledImages.end())
        found = scaledImages.emplace(number, ScaledImage(*image, imageScale)).first;
    return &found->second;
}

// Rounded the same way as in ScaledImage, so the widest scaled image fits the column exactly.
int ListBoxX::WidestImage() const {
    return static_cast<int>(std::lround(images.MaxWidth() * imageScale));
}

int ListBoxX::TallestImage() const {
    return static_cast<int>(std::lround(images.MaxHeight() * imageScale));
}

// The single source of the row height: the list box, the row bitmap, the frame's size and the
// scrolling all use it, so a change to what it depends on must drop the row bitmap and reach the
// list box.
int ListBoxX::ItemHeight() const {
    return std::max(lineHeight, TallestImage());
}

// Two pixels are added to the widest image, so 16 gives a column of 18. Without images the column
// vanishes and the text moves left.
int ListBoxX::ImageColumn() const {
    const int widest = WidestImage();
    return widest > 0 ? widest + 2 : 0;
}

int ListBoxX::MinimumWidth() const noexcept {
    // Room for twelve characters, each a third wider than the average, in whole pixels: an average
    // of 7 gives (7 + 2) * 12 = 108.
    return (averageCharWidth + averageCharWidth / 3) * 12;
}

// Adds the frame's borders to a client rectangle. Given an empty rectangle it returns the borders
// alone, with the left and top ones as negative numbers; ScrollsIn and TextInsetFromEdge rely on
// that.
RECT ListBoxX::FramedRect(RECT client) const {
    AdjustWindowRectForDpi(client, frameStyle, frameExtendedStyle, dpi);
    return client;
}

bool ListBoxX::ScrollsIn(SIZE frameSize) const {
    const RECT edges = FramedRect(RECT{});
    // Counted in 64 bits, since a long list times its row height can pass the range of int. With
    // 20 rows of 16 pixels the sum is 320, which scrolls in a frame 200 high with 16 pixels of
    // borders (184 left).
    const long long rows = static_cast<long long>(ItemCount()) * ItemHeight();
    return rows > frameSize.cy - (edges.bottom - edges.top);
}

int ListBoxX::TextInsetFromEdge() const {
    // Subtracting the negative left edge adds the border: with a border of 8 and an image column
    // of 18 the result is 1 + 8 + 18 = 27.
    return 1 - FramedRect(RECT{}).left + ImageColumn();
}

Internal::RectangleD ListBoxX::ComputeFrameRect() {
    // While a place is waiting for the first show, the window still stands where it was before, so
    // the waiting place is the one to measure from.
    RECT rc = placeWhenShown ? *placeWhenShown : RectOf(Win32::BorrowedWindow(frame).GetPosition());
    // An empty list is measured at the full row limit; a shorter one takes only the rows it has. A
    // negative limit counts as none.
    const int rows = std::max(ItemCount() > 0 ? std::min(ItemCount(), rowLimit) : rowLimit, 0);
    rc.bottom = rc.top + ItemHeight() * rows;
    int textWidth = 0;
    // Measured by the kind of surface the rows will be drawn with, so that
    // the longest row fits.
    const int surfaceTechnology = SurfaceTechnology();
    if (const std::unique_ptr<Internal::DrawSurface> surface = Internal::DrawSurface::Create(surfaceTechnology)) {
        surface->InitForMeasuring(frame);
        surface->SetCodePageMode(codePage);
        const Internal::PlatformFont *measured = FontFor(surfaceTechnology);
        if (longestItem >= 0) {
            // Only the item with the most bytes is measured, not each one. The estimate from the
            // average width below also counts, so the result does not rest on this item alone.
            const Item &longest = items[static_cast<std::size_t>(longestItem)];
            const std::string_view text(textCopy.data() + longest.start, longest.length);
            textWidth = static_cast<int>(std::ceil(surface->MeasureTextWidth(measured, text)));
        }
        // Kept for MaxTrackSize, which limits how wide the user can drag the frame.
        widestCharacter = static_cast<int>(std::ceil(surface->MeasureTextWidth(measured, "W")));
    }
    // The largest of three widths wins. With an average of 7, a longest word of 10 bytes and a
    // measured 85 pixels, these are 77, 108 and 85, so the width is 108. If no surface could be
    // made, the two estimates decide.
    const int width = std::max({averageCharWidth * static_cast<int>(longestLength + 1), MinimumWidth(), textWidth});
    rc.right = rc.left + 4 + width + ImageColumn();
    // The scroll bar takes its width from the client area, so room is added only when some rows do
    // not fit.
    if (ItemCount() > rows)
        rc.right += GetSystemMetricForDpi(SM_CXVSCROLL, dpi);
    const RECT framed = FramedRect(rc);
    return RectangleD{static_cast<double>(framed.left), static_cast<double>(framed.top),
                      static_cast<double>(framed.right), static_cast<double>(framed.bottom)};
}

void ListBoxX::AddPixmapImage(int image, const char *pixmap) {
    if (!pixmap)
        return;
    const Internal::PixmapImage parsed(pixmap);
    images.AddImage(image, std::make_unique<Internal::RgbaImage>(Internal::RgbaImage::FromPixmap(parsed)));
    // The number may replace an earlier image whose scaled copy would still be shown. The row
    // bitmap goes as well, because a taller image makes taller rows.
    scaledImages.erase(image);
    DropItemSurface();
}

void ListBoxX::AddRgbaImage(int image, int width, int height, const unsigned char *pixels) {
    if (width <= 0 || height <= 0)
        return;
    images.AddImage(image, std::make_unique<Internal::RgbaImage>(width, height, 1.0f, pixels));
    scaledImages.erase(image);
    DropItemSurface();
}

void ListBoxX::RemoveAllImages() {
    images.Clear();
    scaledImages.clear();
    DropItemSurface();
}

// Taken down from user to used: the surface lets go of its device, then the target bound to the
// bitmap's DC goes, and the bitmap last. Calling it with nothing made is harmless.
void ListBoxX::DropItemSurface() noexcept {
    if (itemSurface)
        itemSurface->ReleaseDevice();
    itemSurface.reset();
    itemSurfaceDirect2D = false;
    itemTarget.Reset();
    itemBitmap.Release();
    itemBitmapWidth = 0;
}

// Tells which kind of surface the rows will really get, GDI when no Direct2D target can be made.
// Measuring and drawing both ask here, so that widths match what is drawn. A failed target is
// tried again at the next call.
int ListBoxX::SurfaceTechnology() {
    if (technology == technologyGdi)
        return technologyGdi;
    if (!itemTarget)
        itemTarget = MakePopupDcTarget(itemTargetProperties);
    return itemTarget ? technology : technologyGdi;
}

// Picks a font the surface can draw. The kept font serves GDI, and Direct2D too when it has a text
// format; otherwise a second font is made from its parameters once and kept until UseFont brings
// another.
const Internal::PlatformFont *ListBoxX::FontFor(int surfaceTechnology) {
    if (surfaceTechnology == technologyGdi || !font || Internal::TextFormatOf(font.get()))
        return font.get();
    if (!directWriteFont) {
        Internal::FontParameters parameters = font->Parameters();
        parameters.technology = surfaceTechnology;
        directWriteFont = Internal::CreateFontForTechnology(parameters);
    }
    return directWriteFont.get();
}

bool ListBoxX::EnsureItemSurface(int width) {
    // A wider bitmap serves narrower rows as well, so it is remade only to grow. The height is not
    // compared, because the code that changes it drops the surface.
    if (itemSurface && itemBitmapWidth >= width)
        return true;
    DropItemSurface();
    HDC screen = ::GetDC(nullptr);
    // The negative height makes the bitmap top-down.
    const bool made = itemBitmap.Create(screen, width, -ItemHeight());
    if (screen)
        ::ReleaseDC(nullptr, screen);
    if (!made)
        return false;
    // A Direct2D list draws through a DC target bound to the row bitmap;
    // where none can be made or bound the rows are drawn with GDI.
    const RECT area{0, 0, width, ItemHeight()};
    int surfaceTechnology = SurfaceTechnology();
    if (surfaceTechnology != technologyGdi && FAILED(itemTarget->BindDC(itemBitmap.Dc(), &area))) {
        // The target is given up, so the surface made next must draw straight on the bitmap's DC.
        itemTarget.Reset();
        surfaceTechnology = technologyGdi;
    }
    itemSurface = Internal::DrawSurface::Create(surfaceTechnology);
    if (!itemSurface) {
        DropItemSurface();
        return false;
    }
    // Remembered because DrawItem must pick the font and the begin and end calls for the surface
    // that was made, which can differ from the technology asked for.
    itemSurfaceDirect2D = surfaceTechnology != technologyGdi;
    if (itemSurfaceDirect2D)
        itemSurface->InitWithDevice(itemTarget.Get(), frame, false);
    else
        itemSurface->InitWithDevice(itemBitmap.Dc(), frame, false);
    itemSurface->SetCodePageMode(codePage);
    itemBitmapWidth = width;
    return true;
}

void ListBoxX::DrawItem(const DRAWITEMSTRUCT &drawn) {
    // Focus changes alone draw nothing, so rows show no focus rectangle.
    if (drawn.itemAction != ODA_DRAWENTIRE && drawn.itemAction != ODA_SELECT)
        return;
    const int width = drawn.rcItem.right - drawn.rcItem.left;
    const int height = ItemHeight();
    // Made at least as wide as the frame, so that a row that gains width when the scroll bar goes
    // does not need a new bitmap.
    if (width <= 0 ||
        !EnsureItemSurface(std::max(width, static_cast<int>(Win32::BorrowedWindow(frame).GetPosition().Width()))))
        return;
    Internal::DrawSurface &surface = *itemSurface;
    const Internal::PlatformFont *drawnFont = FontFor(itemSurfaceDirect2D ? technology : technologyGdi);
    if (itemSurfaceDirect2D)
        itemTarget->BeginDraw();
    const auto w = static_cast<double>(width);
    const auto h = static_cast<double>(height);
    const auto imageColumn = static_cast<double>(ImageColumn());
    const bool selected = (drawn.itemState & ODS_SELECTED) != 0;
    if (selected) {
        // The image column keeps the normal background, so the highlight starts beside the image
        // and not under it.
        surface.FillRectangle(RectangleD{0, 0, imageColumn, h}, back);
        surface.FillRectangle(RectangleD{imageColumn, 0, w, h}, selectedBack);
    } else {
        surface.FillRectangle(RectangleD{0, 0, w, h}, back);
    }
    const int index = static_cast<int>(drawn.itemID);
    // The list box can ask for a row that does not exist, such as item -1 of an empty list; only
    // the background is painted then.
    const Item *item = index >= 0 && index < ItemCount() ? &items[static_cast<std::size_t>(index)] : nullptr;
    const std::string_view text = item ? std::string_view(textCopy.data() + item->start, item->length) : "";
    // The ascent set by SetMeanCharWidth comes first, and the font's own is used when that is not
    // above zero.
    const double baseline = textAscent > 0 ? textAscent : surface.FontMetrics(drawnFont).ascent;
    surface.DrawTextClipped(RectangleD{imageColumn + 2, 0, w - 2, h}, drawnFont, baseline, text,
                            selected ? selectedFore : fore, selected ? selectedBack : back);
    if (const Internal::RgbaImage *image = item ? ShownImage(item->image) : nullptr)
        surface.DrawRgbaImage(RectangleD{1, 0, static_cast<double>(WidestImage() + 1), h}, image->Width(),
                              image->Height(), image->PixelBytes());
    if (itemSurfaceDirect2D) {
        // A failed drawing leaves the row as it was; the next one starts
        // from a new target.
        if (FAILED(itemTarget->EndDraw(nullptr, nullptr))) {
            DropItemSurface();
            return;
        }
    } else {
        // Pending drawing must reach the bitmap before the copy below reads it; EndDraw does this
        // for Direct2D.
        surface.FlushDrawing();
    }
    ::BitBlt(drawn.hDC, drawn.rcItem.left, drawn.rcItem.top, width, height, itemBitmap.Dc(), 0, 0, SRCCOPY);
}

// The smallest frame that still shows one row of the minimum width, borders included.
SIZE ListBoxX::MinTrackSize() const {
    const RECT framed = FramedRect(RECT{0, 0, MinimumWidth(), ItemHeight()});
    return SIZE{framed.right - framed.left, framed.bottom - framed.top};
}

SIZE ListBoxX::MaxTrackSize() const {
    const int imageSpace = WidestImage() > 0 ? WidestImage() + 6 : 4;
    // Allows for a longest word made up of the widest character, as measured by the last
    // ComputeFrameRect. With 12 pixels a character, 10 bytes, a scroll bar of 17 and no images
    // this is 120 + 17 + 4 = 141.
    const int widest =
        widestCharacter * static_cast<int>(longestLength) + GetSystemMetricForDpi(SM_CXVSCROLL, dpi) + imageSpace;
    // The height ends at the last row, so an empty list has a maximum below its minimum;
    // ResizeToCursor lets the minimum win.
    const RECT framed = FramedRect(RECT{0, 0, std::max(MinimumWidth(), widest), ItemHeight() * ItemCount()});
    return SIZE{framed.right - framed.left, framed.bottom - framed.top};
}

LRESULT ListBoxX::HitTestFrame(WPARAM wParam, LPARAM lParam) {
    RECT rc{};
    ::GetWindowRect(frame, &rc);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The location is in screen coordinates like the frame's rectangle. A list that starts below
    // it may grow down, one that ends above it may grow up, and one that spans it is held back in
    // neither direction.
    const bool belowCaret = rc.top > location.y;
    const bool aboveCaret = location.y >= rc.bottom;
    // The system's answer is the starting point. Adding HTBOTTOM - HTTOP, which is 3, to a top
    // code gives the matching bottom one: HTTOP 12 becomes 15, and HTTOPRIGHT 14 becomes 17.
    LRESULT hit = ::DefWindowProcW(frame, WM_NCHITTEST, wParam, lParam);
    // A list too low to have a bottom edge of its own is sized at the top
    // edge's lower half.
    if ((hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) &&
        rc.bottom - rc.top < GetSystemMetricForDpi(SM_CYMINTRACK, dpi) && point.y > (rc.top + rc.bottom) / 2)
        hit += HTBOTTOM - HTTOP;
    // The left edge stays where it was placed, so its three codes are refused.
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
        return HTERROR;
    // A thin border has no sizing edges of its own, so they are worked out here: the border lines
    // and a column at the right as wide as a scroll bar. With a bottom at 300 and a scroll bar of
    // 17, points in that column from 283 down are the bottom right corner of a list below the
    // caret.
    if (frameStyle == WS_BORDER && (hit < HTLEFT || hit > HTBOTTOMRIGHT)) {
        const int cxb = GetSystemMetricForDpi(SM_CXBORDER, dpi);
        const int cyb = GetSystemMetricForDpi(SM_CYBORDER, dpi);
        const int cxv = GetSystemMetricForDpi(SM_CXVSCROLL, dpi);
        const bool rightColumn = point.x >= rc.right - cxb - cxv;
        if (point.x <= rc.left + cxb)
            hit = HTERROR;
        else if (point.y <= rc.top + cyb)
            hit = rightColumn ? HTTOPRIGHT : HTTOP;
        else if (point.y >= rc.bottom - cyb)
            hit = rightColumn ? HTBOTTOMRIGHT : HTBOTTOM;
        else if (!rightColumn)
            hit = HTERROR;
        else if (belowCaret && point.y >= rc.bottom - cxv)
            hit = HTBOTTOMRIGHT;
        else if (aboveCaret && point.y < rc.top + cxv)
            hit = HTTOPRIGHT;
        else
            hit = HTRIGHT;
    }
    // The list only grows away from the caret line and to the right.
    if (aboveCaret && (hit == HTBOTTOM || hit == HTBOTTOMRIGHT))
        return HTERROR;
    if (belowCaret && (hit == HTTOP || hit == HTTOPRIGHT))
        return HTERROR;
    return hit;
}

void ListBoxX::StartResize(int hit) {
    ::GetWindowRect(frame, &sizeAtDragStart);
    // Only the eight edge and corner codes start a drag; HTERROR from HitTestFrame and the rest
    // end here.
    if (hit < HTLEFT || hit > HTBOTTOMRIGHT)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const RECT &s = sizeAtDragStart;
    // The offset runs from the pointer to the dragged corner, so the edge does not jump to the
    // pointer. With the right edge at 400 and the pointer at 397 it is 3, and moving the pointer
    // to 450 puts the edge at 453.
    switch (hit) {
    case HTTOPRIGHT:
        dragOffset = POINT{s.right - cursor.x, s.top - cursor.y};
        break;
    case HTBOTTOMLEFT:
        dragOffset = POINT{s.left - cursor.x, s.bottom - cursor.y};
        break;
    case HTRIGHT:
    case HTBOTTOM:
    case HTBOTTOMRIGHT:
        dragOffset = POINT{s.right - cursor.x, s.bottom - cursor.y};
        break;
    default:
        dragOffset = POINT{s.left - cursor.x, s.top - cursor.y};
        break;
    }
    ::SetCapture(frame);
    // A value other than 0 is what turns the mouse moves that follow into resizing. The capture
    // keeps them coming when the pointer leaves the frame.
    resizeEdge = hit;
}

void ListBoxX::ResizeToCursor() {
    POINT p{};
    ::GetCursorPos(&p);
    p.x += dragOffset.x;
    p.y += dragOffset.y;
    RECT rc{};
    ::GetWindowRect(frame, &rc);
    // Only the edges named by the code follow the pointer; the others keep their present place.
    const int edge = resizeEdge;
    if (edge == HTLEFT || edge == HTTOPLEFT || edge == HTBOTTOMLEFT)
        rc.left = p.x;
    if (edge == HTRIGHT || edge == HTTOPRIGHT || edge == HTBOTTOMRIGHT)
        rc.right = p.x;
    if (edge == HTTOP || edge == HTTOPLEFT || edge == HTTOPRIGHT)
        rc.top = p.y;
    if (edge == HTBOTTOM || edge == HTBOTTOMLEFT || edge == HTBOTTOMRIGHT)
        rc.bottom = p.y;
    const SIZE least = MinTrackSize();
    const SIZE most = MaxTrackSize();
    const RECT &s = sizeAtDragStart;
    // std::clamp needs its bounds in order; a maximum below the minimum keeps the minimum.
    const auto clampTo = [](LONG value, LONG low, LONG high) { return std::max(low, std::min(value, high)); };
    // Each edge is limited from the opposite edge as it was when the drag began. With a left edge
    // of 100, a least width of 120 and a most of 300, the right edge stays between 220 and 400.
    rc.left = clampTo(rc.left, s.right - most.cx, s.right - least.cx);
    rc.top = clampTo(rc.top, s.bottom - most.cy, s.bottom - least.cy);
    rc.right = clampTo(rc.right, s.left + least.cx, s.left + most.cx);
    rc.bottom = clampTo(rc.bottom, s.top + least.cy, s.top + most.cy);
    Win32::BorrowedWindow(frame).SetPosition(RectangleD{static_cast<double>(rc.left), static_cast<double>(rc.top),
                                                        static_cast<double>(rc.right), static_cast<double>(rc.bottom)});
}

void ListBoxX::Wheel(int delta) {
    // A positive delta means rolling away from the user, which goes up the list, hence the
    // subtraction. Small deltas add up: two of -60 make 120, one whole notch down.
    wheelRemainder -= delta;
    if (std::abs(wheelRemainder) < WHEEL_DELTA || !list)
        return;
    // One row less than a page, but no more than three: a limit of 5 rows gives 3 and a limit of 3
    // gives 2.
    const int rowsPerNotch = std::min(rowLimit < 2 ? 1 : rowLimit - 1, wheelRowsLimit);
    const int top = std::max(TopIndex() + rowsPerNotch * (wheelRemainder / WHEEL_DELTA), 0);
    // What is left of a notch is carried over to the next message, with its sign.
    wheelRemainder %= WHEEL_DELTA;
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

LRESULT ListBoxX::HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
        // LBS_NODATA works only with fixed-height owner drawing and without sorting or stored
        // strings. If the list box cannot be made, list stays null and the frame is still created.
        list = ::CreateWindowExW(
            0, L"ListBox", L"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NODATA | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED, 0, 0, 150, 80,
            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance, nullptr);
        if (list) {
            ::SetWindowSubclass(list, PopupListChildProcedure, childSubclassId, reinterpret_cast<DWORD_PTR>(this));
            if (listFont)
                ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(listFont.Get()), 0);
        }
        return 0;
    }
    // Comes from the destructor, from OpenPopup, and also when the system destroys the owner
    // window and its popups with it. Clearing the handles makes the next OpenPopup build a new
    // frame, and clearing the slot keeps later messages away from this object.
    case WM_DESTROY:
        list = nullptr;
        ::SetWindowLongPtrW(window, 0, 0);
        // The frame member does not name this window while CreateWindowExW is still running, and
        // is left alone then.
        if (frame == window) {
            frame = nullptr;
            open = false;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_SIZE:
        if (list) {
            // The whole change is made with drawing off: the list fills the new client area and
            // the selected row is brought back to the middle, then all of it is painted once.
            DropItemSurface();
            SetListRedraw(false);
            ::SetWindowPos(list, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                           SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
            if (const int selected = SelectedIndex(); selected >= 0)
                CentreItem(selected);
            SetListRedraw(true);
        }
        return 0;
    case WM_PAINT: {
        // Begin and end mark the area as painted; without them the system would send WM_PAINT
        // again and again.
        PAINTSTRUCT ps{};
        ::BeginPaint(window, &ps);
        ::EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the erasing as done, which avoids a flash of background before the list paints.
        return 1;
    case WM_CANCELMODE:
    // Both a released button and a cancelled mode end the drag, so the capture is not left behind.
    case WM_LBUTTONUP:
        if (resizeEdge != 0) {
            resizeEdge = 0;
            ::ReleaseCapture();
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // A click on the list does not activate it, so the editor keeps the keyboard.
        return MA_NOACTIVATE;
    case WM_GETMINMAXINFO: {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        const SIZE least = MinTrackSize();
        const SIZE most = MaxTrackSize();
        info->ptMinTrackSize = POINT{least.cx, least.cy};
        info->ptMaxTrackSize = POINT{most.cx, most.cy};
        return 0;
    }
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return 0;
    // Arrives while the list box is being created, and so depends on the line height that
    // OpenPopup has already stored.
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = static_cast<UINT>(ItemHeight());
        return 0;
    case WM_NCHITTEST:
        return HitTestFrame(wParam, lParam);
    // Not passed on, so the system's own sizing loop does not start; StartResize and WM_MOUSEMOVE
    // do the work instead.
    case WM_NCLBUTTONDOWN:
        StartResize(static_cast<int>(wParam));
        return 0;
    // The list box notifies its parent, the frame; the message goes on unchanged to the window
    // that owns the popup.
    case WM_COMMAND:
        ::SendMessageW(::GetWindow(window, GW_OWNER), WM_COMMAND, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (resizeEdge != 0) {
            ResizeToCursor();
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT ListBoxX::HandleChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Handled here in full, because the list box's own handling would take the focus. LB_SETCURSEL
    // sends no notification, so the change is reported by hand.
    case WM_LBUTTONDOWN: {
        const LRESULT hit = ::SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        // A point outside the client area still gets the nearest row, marked in the high word, and
        // the comparison with the row count covers an empty list.
        if (hit >= 0 && hit < outsideItems && hit < ItemCount()) {
            ::SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(hit), 0);
            Report(Internal::ListEvent::selectionChanged);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        // Only a double click on a row chooses: one on the empty space under
        // the rows of an enlarged list inserts nothing.
        const LRESULT hit = ::SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam);
        if (hit < 0 || hit >= outsideItems || hit >= ItemCount())
            return 0;
        // The word under the pointer is the one chosen, even when the first
        // click of the pair did not reach the list.
        if (hit != ::SendMessageW(window, LB_GETCURSEL, 0, 0)) {
            ::SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(hit), 0);
            Report(Internal::ListEvent::selectionChanged);
        }
        Report(Internal::ListEvent::doubleClicked);
        return 0;
    }
    // The list box did not see the left button go down, so it is not told of the release either.
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
        return 0;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(window, PopupListChildProcedure, childSubclassId);
        return ::DefSubclassProc(window, message, wParam, lParam);
    default:
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
}

} // namespace Tessera::Win32
