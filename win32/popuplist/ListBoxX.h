// The completion list's popup window ("ListBoxX"): an owner-drawn list of
// words with optional images, selected with the mouse or by the editor's
// keys, that reports selection changes and double clicks to the editor and
// sizes itself to its items.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/completion/PopupListWindow.h"
#include "editor/services/PlatformWindow.h"
#include "win32/handles/GdiHandles.h"

namespace Tessera::Win32 {

inline constexpr const wchar_t *ListBoxXClassName = L"ListBoxX";

// Registers the popup's window class for the module; false on failure.
bool RegisterListBoxXClass(HINSTANCE instance) noexcept;
bool UnregisterListBoxXClass(HINSTANCE instance) noexcept;

class ListBoxX final : public Internal::PopupListWindow {
public:
    static constexpr int defaultRowLimit = 5;
    static constexpr int textInset = 3;
    // Space between an item's image and its word.
    static constexpr int imageGap = 2;

    ListBoxX();
    ~ListBoxX() override;
    ListBoxX(const ListBoxX &) = delete;
    ListBoxX &operator=(const ListBoxX &) = delete;

    Internal::PlatformWindow *Window() override;
    void ApplyColourOptions(const Internal::ListAppearance &appearance_) override { appearance = appearance_; }
    void OpenPopup(Internal::PlatformWindow *owner, int controlId, Internal::PointD location, int itemHeight_,
                   int codePage_, int technology) override;
    void SetPositionRelative(const Internal::RectangleD &area, Internal::PlatformWindow *relativeTo) override;
    void FillFromText(const char *list, char separator, char typeSeparator) override;
    int ItemCount() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int item) const override;
    void RemoveAllItems() override;
    int SelectedIndex() const override { return window ? selected : -1; }
    void SelectItem(int item) override;
    void SetEventSink(Internal::ListEventSink *sink_) override { sink = sink_; }
    void SetMeanCharWidth(int width, double) override { meanCharWidth = width; }
    void SetRowLimit(int rows) override { rowLimit = rows; }
    int RowLimit() const override { return rowLimit; }
    int TextInsetFromEdge() const override { return textInset; }
    Internal::RectangleD ComputeFrameRect() override;
    void AddPixmapImage(int image, const char *pixmap) override;
    void AddRgbaImage(int image, int width, int height, const unsigned char *pixels) override;
    void RemoveAllImages() override { images.clear(); }

    HWND Handle() const noexcept { return window.Get(); }
    // The first row shown.
    int TopIndex() const noexcept { return topIndex; }
    // The item under a client point; -1 for none.
    int ItemAtPoint(POINT point) const noexcept;

    // Window messages of the popup.
    LRESULT HandleMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    // The window was destroyed from outside (with its owner).
    void ForgetWindow(HWND gone) noexcept;

private:
    // The popup as the editor sees it.
    class Face final : public Internal::PlatformWindow {
    public:
        explicit Face(ListBoxX &list_) : list(list_) {}
        Internal::RectangleD GetClientPosition() const override;
        void InvalidateAll() override;
        void InvalidateRectangle(const Internal::RectangleD &area) override;
        void SetCursorKind(int) override {}
        void Show(bool show) override;
        void Destroy() override { list.window.Reset(); }

    private:
        ListBoxX &list;
    };

    struct Item {
        std::string word;
        int image = -1;
    };
    // An image as 32-bit pixels 0xAABBGGRR, row by row.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };

    void Paint(HDC dc);
    void DrawItem(HDC dc, int item, const RECT &row);
    void DrawImage(HDC dc, const Image &image, int left, const RECT &row, COLORREF back) const;
    int VisibleRows() const noexcept;
    void ScrollTo(int top);
    void EnsureVisible(int item);
    void UpdateScrollBar();
    void Report(int kind);
    int ImagesWidth() const noexcept;
    COLORREF ColourOf(const Internal::OptionalColour &colour, int systemColour) const noexcept;

    WindowHandle window;
    Face face{*this};
    FontHandle font;
    Internal::ListAppearance appearance;
    std::vector<Item> items;
    std::map<int, Image> images;
    int selected = -1;
    int topIndex = 0;
    int rowLimit = defaultRowLimit;
    int itemHeight = 16;
    int meanCharWidth = 8;
    int codePage = 0;
    int wheelDelta = 0;
    Internal::ListEventSink *sink = nullptr;
};

} // namespace Tessera::Win32
