// The completion list's popup window ("ListBoxX"): a popup frame that holds an
// owner-drawn "ListBox" child without item data. The frame draws each row
// itself through a drawing surface with the list style's font, shows an
// optional image per row at the list's image scale, can be resized away from
// the caret line, and reports selection changes and double clicks to the
// editor. Closing the list hides the frame and empties it; the next list
// opened for the same owner shows it again, so that a list per typed key
// does not make a window each time. It goes with its owner or with this
// object.
#pragma once

#include <windows.h>

#include <d2d1.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/handles/ComReference.h"
#include "base/handles/GdiHandles.h"
#include "editor/completion/PopupListWindow.h"
#include "editor/services/PlatformWindow.h"
#include "view/images/RgbaImage.h"
#include "view/surface/DrawSurface.h"
#include "win32/platform/DibSection.h"

namespace Tessera::Win32 {

inline constexpr const wchar_t *ListBoxXClassName = L"ListBoxX";

// Registers the popup's window class for the module; false on failure.
bool RegisterListBoxXClass(HINSTANCE instance) noexcept;
bool UnregisterListBoxXClass(HINSTANCE instance) noexcept;

class ListBoxX final : public Internal::PopupListWindow {
public:
    static constexpr int defaultRowLimit = 9;
    static constexpr int defaultLineHeight = 10;
    // Bit of the list options that chooses a thin fixed border over a sizing frame.
    static constexpr int optionFixedFrame = 1;
    // Images are drawn at most this many times their size, so that a wild
    // scale cannot ask for rows of millions of pixels.
    static constexpr float largestImageScale = 16.0f;

    ListBoxX();
    ~ListBoxX() override;
    ListBoxX(const ListBoxX &) = delete;
    ListBoxX &operator=(const ListBoxX &) = delete;

    Internal::PlatformWindow *Window() override;
    void ApplyColourOptions(const Internal::ListAppearance &appearance) override;
    void UseFont(std::shared_ptr<Internal::PlatformFont> font_) override;
    void OpenPopup(Internal::PlatformWindow *owner, int controlId_, Internal::PointD location_, int lineHeight_,
                   int codePage_, int technology_) override;
    void SetPositionRelative(const Internal::RectangleD &area, Internal::PlatformWindow *relativeTo) override;
    void FillFromText(const char *list, char separator, char typeSeparator) override;
    int ItemCount() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int item) const override;
    void RemoveAllItems() override;
    int SelectedIndex() const override;
    void SelectItem(int item) override;
    void SetEventSink(Internal::ListEventSink *sink_) override { sink = sink_; }
    void SetMeanCharWidth(int width, double ascent) override;
    void SetRowLimit(int rows) override { rowLimit = rows; }
    int RowLimit() const override { return rowLimit; }
    int TextInsetFromEdge() const override;
    Internal::RectangleD ComputeFrameRect() override;
    void AddPixmapImage(int image, const char *pixmap) override;
    void AddRgbaImage(int image, int width, int height, const unsigned char *pixels) override;
    void RemoveAllImages() override;

    // The frame, also while it is kept hidden between lists.
    HWND Handle() const noexcept { return frame; }
    // Whether a list is open in the frame (between OpenPopup and closing it).
    bool IsOpen() const noexcept { return frame && open; }
    // The child "ListBox" that shows the rows.
    HWND ListHandle() const noexcept { return list; }
    // The first row shown.
    int TopIndex() const noexcept;
    // The image number of an item, -1 without one or out of range.
    int ItemImage(int item) const noexcept {
        return item >= 0 && item < ItemCount() ? items[static_cast<std::size_t>(item)].image : -1;
    }
    // Row height: the line height or the tallest image, whichever is more.
    int ItemHeight() const;
    // Width of the column the images are drawn in; 0 without images.
    int ImageColumn() const;
    // The least width of the rows: twelve widened average characters.
    int MinimumWidth() const noexcept;
    const Internal::PlatformFont *Font() const noexcept { return font.get(); }
    DWORD FrameStyle() const noexcept { return frameStyle; }
    bool Resizing() const noexcept { return resizeEdge != 0; }

    // Window messages of the frame and of its child list.
    LRESULT HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleChildMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The popup as the editor sees it.
    class Face final : public Internal::PlatformWindow {
    public:
        explicit Face(ListBoxX &list_) : owner(list_) {}
        Internal::RectangleD GetClientPosition() const override;
        void InvalidateAll() override;
        void InvalidateRectangle(const Internal::RectangleD &area) override;
        void SetCursorKind(int) override {}
        void Show(bool show) override;
        void Destroy() override;

    private:
        ListBoxX &owner;
    };

    // An item: its text in the text copy and its image number (-1 for none).
    struct Item {
        std::size_t start = 0;
        std::size_t length = 0;
        int image = -1;
    };

    // Items lie inside the text copy and the longest is one of them (debug builds).
    void CheckInvariants() const;
    // Hides the frame and empties it, keeping it for the next list.
    void Close();
    // Whether the kept frame can show a list for the owner in the current frame style.
    bool FrameFits(HWND owner) const;
    void SetListRedraw(bool on);
    // The first row to show so that the item stays in the middle once it
    // passes it; the current first row when the item can stay where it is.
    int CentredTop(int index) const;
    void CentreItem(int index);
    void Report(int kind);
    void DrawItem(const DRAWITEMSTRUCT &drawn);
    bool EnsureItemSurface(int width);
    void DropItemSurface() noexcept;
    // The technology rows are measured and drawn with: the list's own when
    // it is GDI or a DC target can be made for it, else GDI.
    int SurfaceTechnology();
    // The font as the surface of a technology draws it.
    const Internal::PlatformFont *FontFor(int surfaceTechnology);
    // An image at the list's image scale, made once per scale.
    const Internal::RgbaImage *ShownImage(int number) const;
    int WidestImage() const;
    int TallestImage() const;
    RECT FramedRect(RECT client) const;
    // Whether the rows need a scroll bar in a frame of the size.
    bool ScrollsIn(SIZE frameSize) const;
    SIZE MinTrackSize() const;
    SIZE MaxTrackSize() const;
    LRESULT HitTestFrame(WPARAM wParam, LPARAM lParam);
    void StartResize(int hit);
    void ResizeToCursor();
    void Wheel(int delta);

    HWND frame = nullptr;
    HWND list = nullptr;
    // The window the frame was made for: the system owns a popup by that
    // window's top-level ancestor, so the frame's owner does not tell.
    HWND frameOwner = nullptr;
    bool open = false;
    Face face{*this};
    int lineHeight = defaultLineHeight;
    int technology = 0;
    FontHandle listFont;
    std::shared_ptr<Internal::PlatformFont> font;
    Internal::RgbaImageSet images;
    mutable std::map<int, Internal::RgbaImage> scaledImages;
    float imageScale = 1.0f;
    std::vector<char> textCopy;
    std::vector<Item> items;
    int codePage = 0;
    int rowLimit = defaultRowLimit;
    std::size_t longestLength = 0;
    int longestItem = -1;
    int averageCharWidth = 8;
    Internal::RgbaColour fore;
    Internal::RgbaColour back;
    Internal::RgbaColour selectedFore;
    Internal::RgbaColour selectedBack;
    int controlId = 0;
    int dpi = 96;
    Internal::ListEventSink *sink = nullptr;
    int widestCharacter = 1;
    DWORD frameStyle = WS_THICKFRAME;
    int resizeEdge = 0;
    double textAscent = 0.0;
    RECT sizeAtDragStart{};
    POINT dragOffset{};
    // The caret point in screen coordinates: the list grows away from it.
    POINT location{};
    // Where the hidden frame goes when it is shown (screen coordinates).
    std::optional<RECT> placeWhenShown;
    // The size the frame was last asked for when shown from a kept place:
    // the same size again needs no new layout (the system may have bounded it).
    SIZE askedSize{};
    bool shownSinceOpened = false;
    int wheelRemainder = 0;
    DibSection itemBitmap;
    int itemBitmapWidth = 0;
    std::unique_ptr<Internal::DrawSurface> itemSurface;
    // Direct2D only: the target the item surface draws through, bound to the
    // item bitmap once that exists.
    ComReference<ID2D1DCRenderTarget> itemTarget;
    bool itemSurfaceDirect2D = false;
    // The font made again with a DirectWrite format when the one given has none.
    std::shared_ptr<Internal::PlatformFont> directWriteFont;
};

} // namespace Tessera::Win32
