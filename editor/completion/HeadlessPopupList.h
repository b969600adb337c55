// A popup list without a window system: it keeps the items, the selection,
// the row limit and the images, and reports events like the real popup.
// The test host and the message fuzz target use it.
#pragma once

#include <set>
#include <vector>

#include "editor/completion/PopupListWindow.h"
#include "editor/services/PlatformWindow.h"

namespace Tessera::Internal {

class HeadlessPopupList : public PopupListWindow {
public:
    static constexpr int defaultRowLimit = 5;
    static constexpr int textInset = 3;

    PlatformWindow *Window() override;
    void ApplyColourOptions(const ListAppearance &appearance_) override { appearance = appearance_; }
    void UseFont(std::shared_ptr<PlatformFont> font_) override { font = std::move(font_); }
    void OpenPopup(PlatformWindow *owner, int controlId, PointD location, int itemHeight_, int codePage,
                   int technology) override;
    void SetPositionRelative(const RectangleD &area, PlatformWindow *) override { placedAt = area; }
    void FillFromText(const char *list, char separator, char typeSeparator) override;
    int ItemCount() const override { return static_cast<int>(items.size()); }
    std::string ItemText(int item) const override;
    void RemoveAllItems() override;
    int SelectedIndex() const override { return standIn.exists ? selected : -1; }
    void SelectItem(int item) override;
    void SetEventSink(ListEventSink *sink_) override { sink = sink_; }
    void SetMeanCharWidth(int width, double) override { meanCharWidth = width; }
    void SetRowLimit(int rows) override { rowLimit = rows; }
    int RowLimit() const override { return rowLimit; }
    int TextInsetFromEdge() const override { return textInset; }
    RectangleD ComputeFrameRect() override;
    void AddPixmapImage(int image, const char *) override { images.insert(image); }
    void AddRgbaImage(int image, int, int, const unsigned char *) override { images.insert(image); }
    void RemoveAllImages() override { images.clear(); }

    // The image number of an item's type suffix, -1 without one.
    int ItemImage(int item) const {
        return item >= 0 && item < ItemCount() ? items[static_cast<std::size_t>(item)].image : -1;
    }
    // State for the tests.
    bool Shown() const noexcept { return standIn.exists && standIn.shown; }
    RectangleD placedAt;
    ListAppearance appearance;
    std::set<int> images;
    int itemHeight = 0;
    std::shared_ptr<PlatformFont> font;

private:
    // The stand-in window: whether it exists and is shown.
    class StandInWindow final : public PlatformWindow {
    public:
        RectangleD GetClientPosition() const override { return {}; }
        void InvalidateAll() override {}
        void InvalidateRectangle(const RectangleD &) override {}
        void SetCursorKind(int) override {}
        void Show(bool show) override { shown = exists && show; }
        void Destroy() override { exists = shown = false; }
        bool exists = false;
        bool shown = false;
    };

    struct Item {
        std::string word;
        int image = -1;
    };

    StandInWindow standIn;
    std::vector<Item> items;
    int selected = -1;
    int rowLimit = defaultRowLimit;
    int meanCharWidth = 8;
    ListEventSink *sink = nullptr;
};

} // namespace Tessera::Internal
