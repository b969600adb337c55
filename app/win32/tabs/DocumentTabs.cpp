/*
 * Lets one edit view serve several documents, with an owner-drawn tab strip to choose among them.
 * Each record holds a document pointer and a saved DocumentState, while CurrentDocument holds the
 * live state of the active tab. SaveState copies the live state into the active record and
 * LoadState copies it back, so a change of tab saves, swaps the view's document, moves the active
 * index and loads, in that order. CreateStrip makes the first record from the view's document. The
 * strip's subclass procedure turns mouse input into these operations and completes the painting.
 */
#include "app/win32/tabs/DocumentTabs.h"

#include "app/core/files/SaveDecisions.h"
#include "app/core/shell/WindowTitle.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"
#include "editor/messages/TypedMessages.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cassert>
#include <utility>

namespace Korvelin::App {

using namespace Tessera;

namespace {

constexpr UINT_PTR StripSubclassId = 1;

// The values start at 1 because TrackPopupMenuEx returns 0 when the menu is dismissed.
enum TabMenuChoice : UINT {
    MenuCloseTab = 1,
    MenuCloseOthers = 2,
    MenuCloseAll = 3,
};

struct TabMenuItem {
    TabMenuChoice choice;
    UINT stringId;
    const wchar_t *english;
};

constexpr TabMenuItem TabMenuItems[] = {
    {.choice = MenuCloseTab, .stringId = IDS_TAB_CLOSE, .english = L"&Close Tab"},
    {.choice = MenuCloseOthers, .stringId = IDS_TAB_CLOSE_OTHERS, .english = L"Close &Other Tabs"},
    {.choice = MenuCloseAll, .stringId = IDS_TAB_CLOSE_ALL, .english = L"Close &All Tabs"},
};

// Falls back to the built-in English when the text resource yields nothing, so a menu item or
// label is never blank for that reason.
std::wstring TextOrEnglish(UINT id, const wchar_t *english) {
    std::wstring text = LoadText(id);
    return text.empty() ? std::wstring(english) : text;
}

// Derives the tab font from the system's message font; an empty handle sends CreateStrip to its
// fallbacks.
Win32::FontHandle CreateTabFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return {};
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = TabFontHeight(font.lfHeight);
    return Win32::FontHandle(CreateFontIndirectW(&font));
}

} // namespace

// The one live state, shared by the whole process. Code that changes the active document changes
// this, and the tab's record lags behind until the next SaveState.
DocumentState &CurrentDocument() {
    static DocumentState state;
    return state;
}

// Must run before CreateStrip, which needs both the window and the view. The view is kept by
// pointer and has to outlive this object.
void DocumentTabs::Initialise(HWND mainWindow_, EditView &editView, Services services_) {
    mainWindow = mainWindow_;
    view = &editView;
    services = std::move(services_);
}

void DocumentTabs::CreateStrip(HINSTANCE instance, int dpi_) {
    dpi = dpi_;
    Win32::FontHandle made = CreateTabFont();
    HFONT use = made.Get();
    // The fallbacks are fonts this object does not own, so they stay in the raw handle and are
    // never put into the font member.
    if (use == nullptr)
        use = reinterpret_cast<HFONT>(SendMessageW(mainWindow, WM_GETFONT, 0, 0));
    if (use == nullptr)
        use = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    // The strip's height and the widest tab follow from the font: text height plus 12, and the
    // width of 24 zeros plus 16, both extras scaled for the dpi. If either measurement fails, both
    // are replaced by fixed sizes.
    height = 0;
    defaultWidth = 0;
    if (const Win32::WindowDc dc(mainWindow); dc) {
        const Win32::ScopedSelection selected(dc.Get(), use);
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc.Get(), &metrics))
            height = metrics.tmHeight + ScaleForDpi(12, dpi);
        SIZE size{};
        if (GetTextExtentPoint32W(dc.Get(), L"000000000000000000000000", 24, &size))
            defaultWidth = size.cx + ScaleForDpi(16, dpi);
    }
    if (height <= 0 || defaultWidth <= 0) {
        height = ScaleForDpi(22, dpi);
        defaultWidth = ScaleForDpi(160, dpi);
    }

    strip = CreateWindowExW(
        0, WC_TABCONTROLW, nullptr,
        WS_CHILD | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_TOOLTIPS | TCS_OWNERDRAWFIXED | TCS_FIXEDWIDTH, 0, 0, 0, 0,
        mainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TabStripControlId)), instance, nullptr);
    // Without a strip no first record is made: count is not raised, and AddTab refuses while it is
    // zero.
    if (strip == nullptr)
        return;
    SetWindowSubclass(strip, StripProc, StripSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // WM_SETFONT does not pass ownership to the control, so the member keeps the font alive until
    // the strip is destroyed. Moving the handle leaves the raw value in use valid.
    if (made)
        font = std::move(made);
    SendMessageW(strip, WM_SETFONT, reinterpret_cast<WPARAM>(use), TRUE);
    UpdateItemSize();

    records[0] = TabRecord{};
    count = 1;
    active = 0;
    records[0].document = Ecm::GetDocPointer(*view);
    // The record holds a reference of its own, so the document survives when the view turns to
    // another one. CloseActive gives it back.
    Ecm::AddRefDocument(*view, records[0].document);
    SaveState();
    ShowStrip();
}

// Shows the strip from two tabs on and hides it for a single one. Labels are refreshed while it is
// hidden too, so they are right when it appears.
void DocumentTabs::ShowStrip() {
    if (strip == nullptr)
        return;
    if (count > 0)
        UpdateLabels();
    const bool wanted = count >= 2;
    // The layout runs only when the visibility really changes, not on every label update.
    if (wanted != StripVisible()) {
        ShowWindow(strip, wanted ? SW_SHOWNA : SW_HIDE);
        if (services.layout)
            services.layout();
    }
}

void DocumentTabs::UpdateItemSize() {
    if (strip == nullptr)
        return;
    int width = defaultWidth;
    if (count > 0) {
        RECT client{};
        GetClientRect(strip, &client);
        width = TabItemWidth(client.right - client.left, count, dpi, defaultWidth);
    }
    // Items are a scaled 4 pixels lower than the strip, which leaves room for the edges
    // PaintExtras draws around them.
    const int itemHeight = height - ScaleForDpi(4, dpi);
    SendMessageW(strip, TCM_SETITEMSIZE, 0, MAKELPARAM(width, itemHeight));
}

// Brings the control's items in line with the records: surplus items go from the end, missing ones
// are appended, then each gets its label. Hover and close marks are dropped first, as their
// indexes may now mean other tabs.
void DocumentTabs::UpdateLabels() {
    hoverIndex = -1;
    closeHotIndex = -1;
    // The label of the active tab is made from its record, so the live state has to be copied
    // there first. Callers that change the active tab must therefore have called LoadState before,
    // or the old tab's state would land in the new record.
    SaveState();
    if (strip == nullptr)
        return;
    const std::wstring untitled = TextOrEnglish(IDS_UNTITLED, L"Untitled");
    int items = static_cast<int>(SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0));
    while (items > count)
        SendMessageW(strip, TCM_DELETEITEM, static_cast<WPARAM>(--items), 0);
    while (items < count) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t *>(untitled.c_str());
        // If an insertion fails, the loops below work with the items that exist, not with count.
        if (SendMessageW(strip, TCM_INSERTITEMW, static_cast<WPARAM>(items), reinterpret_cast<LPARAM>(&item)) < 0)
            break;
        ++items;
    }
    // TCM_SETCURSEL sends no selection-change notification, so this does not set off another
    // switch.
    SendMessageW(strip, TCM_SETCURSEL, static_cast<WPARAM>(active), 0);
    UpdateItemSize();
    for (int i = 0; i < items; ++i) {
        const DocumentState &state = records[static_cast<std::size_t>(i)].state;
        const std::u16string label = TabLabel(ToU16(state.path), state.modified, ToU16(untitled));
        std::wstring text = ToWide(label);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(strip, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void DocumentTabs::SaveState() {
    if (count <= 0)
        return;
    DocumentState &record = records[static_cast<std::size_t>(active)].state;
    const DocumentState &current = CurrentDocument();
    record = current;
    // An encoding change is kept as a modification of the record.
    record.modified = current.NeedsSave();
}

// Makes the active record the live state and brings the window and the view into line with it. The
// view must already show the record's document, because the line-end mode and read-only state are
// applied to whatever it holds.
void DocumentTabs::LoadState() {
    if (count <= 0)
        return;
    DocumentState &current = CurrentDocument();
    const DocumentState &record = records[static_cast<std::size_t>(active)].state;
    // Remembered before the live state is overwritten: a record with no scheme yet takes over the
    // one in use.
    const Schemes::SchemeRecord *scheme = current.scheme;
    current = record;
    if (record.scheme == nullptr)
        current.scheme = scheme;
    SetDlgItemTextW(mainWindow, PathHolderControlId, current.path.c_str());
    Ecm::SetEolMode(*view, static_cast<int>(current.eolMode));
    Ecm::SetReadOnly(*view, current.readOnlyMode);
    // activated runs before stateLoaded, and both run after the view's modes are set, so they see
    // the new tab's state complete.
    if (services.activated)
        services.activated();
    if (services.stateLoaded)
        services.stateLoaded();
}

// Expects the index of an existing tab, below count; at() checks just the container's own bounds.
bool DocumentTabs::SwitchTo(int index) {
    // Has to come first: once active changes, the old tab's live state would be written into the
    // wrong record.
    SaveState();
    Ecm::SetDocPointer(*view, records.at(static_cast<std::size_t>(index)).document);
    active = index;
    LoadState();
    if (strip != nullptr)
        SendMessageW(strip, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

bool DocumentTabs::AddTab(const DocumentState &initial) {
    // Checked before a document is created, so a refusal at the limit leaves nothing to release.
    if (count <= 0 || count >= MaxTabs)
        return false;
    void *document = Ecm::CreateDocument(*view, 0, 0);
    if (document == nullptr)
        return false;
    SaveState();
    Ecm::SetDocPointer(*view, document);
    TabRecord &record = records[static_cast<std::size_t>(count)];
    record = TabRecord{};
    record.document = document;
    record.state = initial;
    // The new tab goes to the end: with two tabs its record is number 2, active becomes 2 and
    // count 3.
    active = count;
    ++count;
    // Before ShowStrip, whose label update saves the live state into the record that is now
    // active.
    LoadState();
    ShowStrip();
    return true;
}

// Closes the active tab after offering to save; false means the save step refused and nothing was
// closed. The last tab is never removed but gets a new document. saveFile and
// newDocumentInActiveTab are called unchecked, so Initialise must supply both.
bool DocumentTabs::CloseActive() {
    if (count >= 2) {
        if (!services.saveFile(SaveFlag::Prompt))
            return false;
        const int closing = active;
        const bool followed = closing + 1 < count;
        // The right neighbour is shown next, or the left one when the last tab closes. Of three
        // tabs, closing 1 shows record 2, which moves down to 1, so active stays 1; closing 2
        // shows record 1 and active becomes 1.
        const int shown = followed ? closing + 1 : closing - 1;
        // Taken now because the shift below overwrites the closing record. There is no SaveState
        // on this path, as that record is being thrown away.
        void *released = records[static_cast<std::size_t>(closing)].document;
        Ecm::SetDocPointer(*view, records[static_cast<std::size_t>(shown)].document);
        for (int i = closing; i + 1 < count; ++i)
            records[static_cast<std::size_t>(i)] = std::move(records[static_cast<std::size_t>(i + 1)]);
        // Clears the slot left over at the end, which after the shift still repeats the last tab's
        // record.
        records[static_cast<std::size_t>(count - 1)] = TabRecord{};
        --count;
        active = followed ? closing : closing - 1;
        // Released only after the view has turned to the other document and the records no longer
        // name this one.
        Ecm::ReleaseDocument(*view, released);
        LoadState();
        ShowStrip();
        CheckInvariants();
        return true;
    }
    // With a single tab the record stays, and the state of the new document is saved into it
    // afterwards.
    const bool opened = services.newDocumentInActiveTab();
    if (count > 0) {
        SaveState();
        if (strip != nullptr)
            UpdateLabels();
    }
    if (services.stateLoaded)
        services.stateLoaded();
    return opened;
}

void DocumentTabs::CloseIfUnused(int index) {
    // Closes the tab only while it is active, beside another tab and untouched: no path, no text,
    // no modification and the encoding it started with.
    const DocumentState &current = CurrentDocument();
    if (index >= 0 && index == active && count >= 2 && current.path.empty() && view->Length() == 0 &&
        !current.modified && current.encoding == current.originalEncoding)
        CloseActive();
}

// Closes every tab but keep and stops at the first one whose saving is refused. With four tabs and
// keep 2, tab 0 is closed twice while keep falls to 1 and 0, then tab 1 goes.
void DocumentTabs::CloseOthers(int keep) {
    while (count > 1) {
        const int victim = keep == 0 ? 1 : 0;
        // CloseActive works on the active tab alone, so the victim has to be shown first; the user
        // also sees the document a save question is about.
        if (victim != active)
            SwitchTo(victim);
        if (!CloseActive())
            return;
        // Closing a tab to the left moves the kept one down by one.
        if (victim < keep)
            --keep;
    }
}

// Works from the right end, so no remaining tab changes its index. The last tab then goes through
// CloseActive's single-tab path and gets a new document.
void DocumentTabs::CloseAll() {
    while (count > 1) {
        if (count - 1 != active)
            SwitchTo(count - 1);
        if (!CloseActive())
            return;
    }
    CloseActive();
}

void DocumentTabs::CheckInvariants() const {
#ifndef NDEBUG
    assert(count >= 0 && count <= MaxTabs);
    assert(count == 0 || (active >= 0 && active < count));
    for (int i = 0; i < count; ++i)
        assert(records[static_cast<std::size_t>(i)].document != nullptr);
#endif
}

// The last argument is the object pointer given to SetWindowSubclass, so this object must keep its
// address for as long as the strip exists.
LRESULT CALLBACK DocumentTabs::StripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    return reinterpret_cast<DocumentTabs *>(self)->OnStripMessage(window, message, wParam, lParam);
}

// Asked for at each painting rather than stored, so new style 0 colours or a change of dark mode
// show at the next repaint.
TabColours DocumentTabs::Colours() const {
    const COLORREF back = Ecm::StyleGetBack(*view, 0);
    const COLORREF fore = Ecm::StyleGetFore(*view, 0);
    return GetTabColors(Process().DarkModeActive(), back, fore);
}

// A negative index or a failed query gives an empty rectangle, so callers can pass a missed hit
// test straight in.
RECT DocumentTabs::ItemRect(int index) const {
    RECT r{};
    if (index < 0 || !SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        return RECT{};
    return r;
}

void DocumentTabs::InvalidateHoverTab(int index) {
    // PaintExtras draws each tab's edge a scaled 2 pixels above the item, so the repainted area
    // has to reach that far.
    const int grow = ScaleForDpi(2, dpi);
    // Both the tab being left and the one being entered need repainting; hoverIndex changes only
    // after the loop, which still needs the old value.
    for (const int i : {hoverIndex, index}) {
        if (i < 0)
            continue;
        RECT r = ItemRect(i);
        InflateRect(&r, 0, grow);
        InvalidateRect(strip, &r, FALSE);
    }
    hoverIndex = index;
}

void DocumentTabs::TrackCloseButton(int index, POINT point) {
    const RECT item = ItemRect(index);
    const RECT button = CloseButtonRect(item, dpi);
    // The test for an empty item keeps a missing tab from lighting up a button computed from an
    // empty rectangle.
    const bool inside = index >= 0 && !IsRectEmpty(&item) && PtInRect(&button, point);
    const int wanted = inside ? index : -1;
    if (wanted == closeHotIndex)
        return;
    for (const int i : {closeHotIndex, wanted}) {
        if (i >= 0) {
            const RECT r = ItemRect(i);
            InvalidateRect(strip, &r, FALSE);
        }
    }
    closeHotIndex = wanted;
}

void DocumentTabs::DrawItem(const DRAWITEMSTRUCT &item) {
    const int index = static_cast<int>(item.itemID);
    const bool selected = (item.itemState & ODS_SELECTED) != 0 || index == active;
    // A selected tab is never drawn as hot, whatever the mouse does.
    const bool hot = !selected && (index == hoverIndex || (item.itemState & ODS_HOTLIGHT) != 0);
    const TabColours colours = Colours();
    HDC dc = item.hDC;
    DrawTabBackground(dc, item.rcItem, selected, hot, colours, dpi);

    wchar_t label[268]{};
    TCITEMW record{};
    record.mask = TCIF_TEXT;
    record.pszText = label;
    record.cchTextMax = static_cast<int>(std::size(label));
    SendMessageW(strip, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&record));
    const RECT close = CloseButtonRect(item.rcItem, dpi);
    // The text starts a scaled 2 + 8 pixels from the left edge and stops 4 before the close
    // button; longer labels end in an ellipsis.
    RECT text{item.rcItem.left + ScaleForDpi(2, dpi) + ScaleForDpi(8, dpi), item.rcItem.top,
              close.left - ScaleForDpi(4, dpi), item.rcItem.bottom};
    {
        const Win32::ScopedSelection font(dc, reinterpret_cast<HFONT>(SendMessageW(strip, WM_GETFONT, 0, 0)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colours[selected ? TabColour::SelectedText : TabColour::InactiveText]);
        // DT_NOPREFIX shows an ampersand in a file name as it is instead of underlining the next
        // letter.
        DrawTextW(dc, label, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    DrawCloseMark(dc, item.rcItem, selected, index == closeHotIndex, colours, dpi);
}

// Covers the control's own borders and the area right of the last tab.
void DocumentTabs::PaintExtras() {
    const Win32::WindowDc stripDc(strip);
    if (!stripDc)
        return;
    HDC dc = stripDc.Get();
    const TabColours colours = Colours();
    RECT client{};
    GetClientRect(strip, &client);
    const int items = static_cast<int>(SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0));
    if (items > 0) {
        const RECT last = ItemRect(items - 1);
        if (last.right < client.right)
            FillFramedRect(dc, RECT{last.right, client.top, client.right, client.bottom},
                           colours[TabColour::StripBackground], colours[TabColour::StripBackground]);
    }
    const int band = ScaleForDpi(2, dpi);
    if (client.bottom - client.top > band)
        FillFramedRect(dc, RECT{client.left, client.bottom - band, client.right, client.bottom},
                       colours[TabColour::BottomLine], colours[TabColour::BottomLine]);
    // Redraws only the rim of each tab, clipped so that the label and close mark drawn before
    // stay. With a band of 2, an item from (0, 2) to (160, 20) gives an outer box from (0, 0) to
    // (160, 20) and a hole from (2, 4) to (158, 18).
    for (int i = 0; i < items; ++i) {
        const RECT item = ItemRect(i);
        RECT outer = item;
        outer.top = std::max<LONG>(0, outer.top - band);
        RECT inner = item;
        InflateRect(&inner, -band, -band);
        const Win32::RegionHandle ring(CreateRectRgnIndirect(&outer));
        const Win32::RegionHandle hole(CreateRectRgnIndirect(&inner));
        CombineRgn(ring.Get(), ring.Get(), hole.Get(), RGN_DIFF);
        SelectClipRgn(dc, ring.Get());
        DrawTabBackground(dc, item, i == active, i == hoverIndex, colours, dpi);
        // Lifts the clip so that it does not limit the next tab; the DC keeps a copy of a region,
        // so both handles can go at the end of each round.
        SelectClipRgn(dc, nullptr);
    }
}

LRESULT DocumentTabs::OnStripMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto hitTest = [&](POINT point) {
        TCHITTESTINFO hit{};
        hit.pt = point;
        return static_cast<int>(SendMessageW(window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    };
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        const COLORREF back = Colours()[TabColour::StripBackground];
        FillFramedRect(reinterpret_cast<HDC>(wParam), client, back, back);
        // A nonzero result tells Windows that the background is done.
        return 1;
    }
    case WM_PAINT: {
        // The control paints first, since the extras have to cover the borders it draws.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        PaintExtras();
        return result;
    }
    case WM_MOUSEMOVE: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int index = hitTest(point);
        if (index != hoverIndex)
            InvalidateHoverTab(index);
        TrackCloseButton(index, point);
        // A leave request is used up by one WM_MOUSELEAVE, so it is made again with the first move
        // after that; the flag avoids asking on every move.
        if (!trackingLeave) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            trackingLeave = TrackMouseEvent(&track) != FALSE;
        }
        break;
    }
    case WM_MOUSELEAVE:
        trackingLeave = false;
        if (hoverIndex >= 0)
            InvalidateHoverTab(-1);
        TrackCloseButton(-1, POINT{});
        break;
    case WM_LBUTTONUP: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int index = hitTest(point);
        const RECT button = CloseButtonRect(ItemRect(index), dpi);
        // A release outside the close button goes on to the control's own handling. The check
        // against count keeps an item without a record from being used.
        if (index >= 0 && index < count && PtInRect(&button, point)) {
            if (index != active)
                SwitchTo(index);
            CloseActive();
            return 0;
        }
        break;
    }
    default:
        break;
    }
    if (message == WM_RBUTTONUP || message == WM_MBUTTONUP) {
        TCHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int index = static_cast<int>(SendMessageW(window, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (index < 0 || index >= count)
            return DefSubclassProc(window, message, wParam, lParam);
        // The clicked tab becomes active first, because both the middle click and the menu
        // commands act on the active tab.
        if (index != active)
            SwitchTo(index);
        if (message == WM_MBUTTONUP) {
            CloseActive();
            return 0;
        }
        const Win32::MenuHandle menu(CreatePopupMenu());
        if (!menu)
            return 0;
        for (const TabMenuItem &item : TabMenuItems) {
            const std::wstring text = TextOrEnglish(item.stringId, item.english);
            AppendMenuW(menu.Get(), MF_STRING, item.choice, text.c_str());
        }
        POINT screen = hit.pt;
        ClientToScreen(window, &screen);
        const UINT choice = static_cast<UINT>(
            TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, mainWindow, nullptr));
        switch (choice) {
        case MenuCloseTab:
            CloseActive();
            break;
        case MenuCloseOthers:
            CloseOthers(index);
            break;
        case MenuCloseAll:
            CloseAll();
            break;
        default:
            break;
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The subclass has to be removed before the window is gone, and the font can be freed now
        // that the strip no longer draws. The message still goes on to the control for its own
        // clean-up.
        RemoveWindowSubclass(window, StripProc, StripSubclassId);
        font.Reset();
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace Korvelin::App
