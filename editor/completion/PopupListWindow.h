// The popup window that shows the items of the completion list, keeps the
// selected item and reports selection changes and double clicks. The
// Windows host supplies the real window; HeadlessPopupList keeps the same
// state without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/services/Geometry.h"

namespace Tessera::Internal {

class PlatformFont;
class PlatformWindow;

// An event of the popup: 0 the selected item changed, 1 an item was
// double-clicked.
struct ListEvent {
    static constexpr int selectionChanged = 0;
    static constexpr int doubleClicked = 1;
    int kind = selectionChanged;
};

// Receives the popup's events (the editor).
class ListEventSink {
public:
    virtual void OnListEvent(const ListEvent &event) = 0;

protected:
    ~ListEventSink() = default;
};

// A colour 0xAABBGGRR that may be left to the system.
struct OptionalColour {
    std::uint32_t colour = 0;
    bool set = false;
};

// How the popup looks: the editor's element colours 0-3, the list options
// word and the image scale.
struct ListAppearance {
    OptionalColour text;
    OptionalColour background;
    OptionalColour selectedText;
    OptionalColour selectedBackground;
    int options = 0;
    float imageScale = 1.0f;
};

class PopupListWindow {
public:
    virtual ~PopupListWindow() = default;

    // The popup's window; null while it has none.
    virtual PlatformWindow *Window() = 0;
    virtual void ApplyColourOptions(const ListAppearance &appearance) = 0;
    // The font the rows are drawn with (the list style's); null keeps the one held.
    virtual void UseFont(std::shared_ptr<PlatformFont> font) = 0;
    // Creates the window, hidden, owned by the owner at the location.
    virtual void OpenPopup(PlatformWindow *owner, int controlId, PointD location, int itemHeight, int codePage,
                           int technology) = 0;
    // Places the window at the area, given relative to the other window.
    virtual void SetPositionRelative(const RectangleD &area, PlatformWindow *relativeTo) = 0;
    // Replaces the items by those of the NUL-terminated list.
    virtual void FillFromText(const char *list, char separator, char typeSeparator) = 0;
    virtual int ItemCount() const = 0;
    // The item's word; empty for a number out of range.
    virtual std::string ItemText(int item) const = 0;
    virtual void RemoveAllItems() = 0;
    // -1 when nothing is selected or there is no window.
    virtual int SelectedIndex() const = 0;
    // Selects the item (-1: none) and reports a selection change, also when
    // the selection stays as it was.
    virtual void SelectItem(int item) = 0;
    virtual void SetEventSink(ListEventSink *sink) = 0;
    virtual void SetMeanCharWidth(int width, double ascent) = 0;
    virtual void SetRowLimit(int rows) = 0;
    virtual int RowLimit() const = 0;
    virtual int TextInsetFromEdge() const = 0;
    // The frame that shows the current items, up to the row limit.
    virtual RectangleD ComputeFrameRect() = 0;
    virtual void AddPixmapImage(int image, const char *pixmap) = 0;
    virtual void AddRgbaImage(int image, int width, int height, const unsigned char *pixels) = 0;
    virtual void RemoveAllImages() = 0;
};

} // namespace Tessera::Internal
