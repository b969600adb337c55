// The open documents of the main window, one tab each, with the strip that
// shows them: records, switching, closing and labels. The edit view shows the
// active tab's document; every other tab keeps its document alive by a counted
// reference.
#pragma once

#include "app/core/shell/TabStripMetrics.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/tabs/TabStripPainter.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <array>
#include <functional>

namespace Korvelin::App {

class EditView;

// One open document.
struct TabRecord {
    void *document = nullptr; // the component document; the tab holds one reference
    DocumentState state;
};

inline constexpr int TabStripControlId = 0xFB06;

class DocumentTabs {
public:
    // What the tabs need of the rest of the program.
    struct Services {
        std::function<bool(std::uint32_t flags)> saveFile; // SaveFile
        std::function<bool()> newDocumentInActiveTab;      // the last tab closed: a new empty document in its place
        // Another tab's document became the active one (a switch, a close, a new tab): what belongs to
        // the document outside its record follows it (its scheme in the view, the watching of its file).
        std::function<void()> activated;
        std::function<void()> stateLoaded; // status bar, margins, title, toolbar after a switch
        std::function<void()> layout;      // the main window's layout after the strip's visibility changed
    };

    void Initialise(HWND mainWindow, EditView &editView, Services services);

    // Creates the strip and turns the edit view's document into the first tab.
    void CreateStrip(HINSTANCE instance, int dpi);
    HWND Strip() const { return strip; }
    int Height() const { return height; }
    // Shown by its own style, whether or not the main window is visible yet.
    bool StripVisible() const { return strip != nullptr && (GetWindowLongW(strip, GWL_STYLE) & WS_VISIBLE) != 0; }

    int Count() const { return count; }
    int Active() const { return active; }
    const TabRecord &Record(int index) const { return records.at(static_cast<std::size_t>(index)); }

    void ShowStrip();
    void UpdateItemSize();
    void UpdateLabels();
    void SaveState();
    void LoadState();
    bool SwitchTo(int index);
    bool CloseActive();
    void CloseIfUnused(int index);
    // Makes a new tab with a new component document; false when no tab can be made.
    bool AddTab(const DocumentState &initial);
    void SetDpi(int dpi_) { dpi = dpi_; }

    // Closes every tab except keep (or all, keep -1), stopping at a cancelled prompt.
    void CloseOthers(int keep);
    void CloseAll();

    void CheckInvariants() const;

    // WM_DRAWITEM of the strip, forwarded by the main window.
    void DrawItem(const DRAWITEMSTRUCT &item);

private:
    HWND mainWindow = nullptr;
    EditView *view = nullptr;
    Services services;
    HWND strip = nullptr;
    Tessera::Win32::FontHandle font;
    int height = 0;
    int defaultWidth = 0;
    int dpi = USER_DEFAULT_SCREEN_DPI;
    std::array<TabRecord, MaxTabs> records{};
    int count = 0;
    int active = 0;

    int hoverIndex = -1;
    int closeHotIndex = -1;
    bool trackingLeave = false;

    TabColours Colours() const;
    RECT ItemRect(int index) const;
    void InvalidateHoverTab(int index);
    void TrackCloseButton(int index, POINT point);
    void PaintExtras();
    static LRESULT CALLBACK StripProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT OnStripMessage(HWND, UINT, WPARAM, LPARAM);
};

} // namespace Korvelin::App
