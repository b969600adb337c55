#include "app/win32/ui/bars/StatusBar.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/EncodingNames.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"
#include "commands/marking/MarkState.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>

#include <algorithm>

namespace Korvelin::App {

namespace {

// The status bar as one update sees it: its drawing is held off for the whole
// update, whatever the update asks, and only the parts whose texts or edges
// changed are marked for one paint after it (the whole bar when a paint was
// already due). Some status bars paint themselves at once for each text
// set, which made a typed key paint the bar once per changed part; and a paint
// of the whole bar costs several times one of a few parts.
class StatusBarWindow : public StatusBarSurface {
public:
    StatusBarWindow(HWND bar, StatusPartTexts &shown)
        : bar(bar), shown(shown), held(IsWindowVisible(bar) != FALSE), dc(bar), font(dc.Get(), BarFont(bar)) {
        // Texts kept for another bar tell nothing about this one.
        if (shown.bar != bar) {
            shown = StatusPartTexts{.bar = bar, .texts = {}};
            wholeBar = true;
        }
        // A hidden bar paints nothing; turning its drawing back on would show it.
        if (!held)
            return;
        // Holding the drawing may drop what was waiting to be painted.
        if (GetUpdateRect(bar, nullptr, FALSE) != FALSE)
            wholeBar = true;
        SendMessageW(bar, WM_SETREDRAW, FALSE, 0);
    }
    ~StatusBarWindow() override {
        if (!held)
            return;
        SendMessageW(bar, WM_SETREDRAW, TRUE, 0);
        if (wholeBar) {
            InvalidateRect(bar, nullptr, TRUE);
            return;
        }
        // The parts are marked in one go: each mark is a request to the system.
        Tessera::Win32::RegionHandle marked(CreateRectRgn(0, 0, 0, 0));
        if (marked && movedRight > movedLeft) {
            // Moved parts leave their old separators in the gaps between the
            // parts: the whole stretch they span is drawn again, gaps and all.
            int borders[3]{}; // horizontal, vertical, between parts
            SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
            RECT client{};
            GetClientRect(bar, &client);
            const RECT stretch{movedLeft - borders[2], client.top, movedRight + borders[2], client.bottom};
            const Tessera::Win32::RegionHandle one(CreateRectRgnIndirect(&stretch));
            if (one)
                CombineRgn(marked.Get(), marked.Get(), one.Get(), RGN_OR);
        }
        for (int part = 0; part < StatusPartCount && marked; ++part) {
            RECT area{};
            if ((changedParts & (1u << part)) &&
                SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&area))) {
                const Tessera::Win32::RegionHandle one(CreateRectRgnIndirect(&area));
                if (one)
                    CombineRgn(marked.Get(), marked.Get(), one.Get(), RGN_OR);
            }
        }
        if (!marked)
            InvalidateRect(bar, nullptr, TRUE);
        else if (changedParts != 0 || movedRight > movedLeft)
            InvalidateRgn(bar, marked.Get(), TRUE);
    }
    StatusBarWindow(const StatusBarWindow &) = delete;
    StatusBarWindow &operator=(const StatusBarWindow &) = delete;

    std::pair<int, int> MeasureText(std::u16string_view text) override {
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), reinterpret_cast<const wchar_t *>(text.data()), static_cast<int>(text.size()),
                              &size);
        return {size.cx, size.cy};
    }
    std::u16string FormatByteSize(std::int64_t bytes) override {
        return ToU16(ByteSizeText(static_cast<std::uint64_t>(bytes < 0 ? 0 : bytes)));
    }
    // Held off for the whole update already.
    void SetRedraw(bool) override {}
    void SetParts(const std::array<int, StatusPartCount> &rightEdges) override {
        std::array<int, StatusPartCount> edges{};
        const auto count =
            static_cast<int>(SendMessageW(bar, SB_GETPARTS, StatusPartCount, reinterpret_cast<LPARAM>(edges.data())));
        if (count != StatusPartCount) {
            wholeBar = true;
        } else {
            // The stretch of the parts whose left or right edge moves is drawn
            // again; the spacer takes up a change of the parts before it, so
            // those after it stay.
            for (int part = 0; part < StatusPartCount; ++part) {
                const auto at = static_cast<std::size_t>(part);
                if (edges[at] == rightEdges[at] && (part == 0 || edges[at - 1] == rightEdges[at - 1]))
                    continue;
                const int left = part == 0 ? 0 : std::min(edges[at - 1], rightEdges[at - 1]);
                const int right = std::max(edges[at], rightEdges[at]);
                movedLeft = movedRight > movedLeft ? std::min(movedLeft, left) : left;
                movedRight = std::max(movedRight, right);
            }
        }
        SendMessageW(bar, SB_SETPARTS, StatusPartCount, reinterpret_cast<LPARAM>(rightEdges.data()));
    }
    void SetText(int part, std::u16string_view text) override {
        std::u16string &kept = shown.texts[static_cast<std::size_t>(part)];
        if (kept != text) {
            kept.assign(text.begin(), text.end());
            changedParts |= 1u << part;
        }
        const std::wstring wide = ToWide(text);
        SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(wide.c_str()));
    }

private:
    // The bar's own font, else the stock interface font.
    static HGDIOBJ BarFont(HWND bar) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
        return font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT);
    }

    HWND bar;
    StatusPartTexts &shown;
    bool held;
    bool wholeBar = false;
    std::uint32_t changedParts = 0;
    // The stretch of the bar its moved parts span, before and after the move.
    int movedLeft = 0;
    int movedRight = 0;
    Tessera::Win32::WindowDc dc;
    Tessera::Win32::ScopedSelection font;
};

} // namespace

void UpdateStatusBar() {
    Chrome &chrome = TheChrome();
    if (chrome.statusBar == nullptr)
        return;
    MainWindow &main = TheMainWindow();
    const DocumentState &document = CurrentDocument();
    RECT client{};
    GetClientRect(main.Handle(), &client);
    const std::u16string encodingName = ToU16(EncodingShortNameText(document.encoding));
    const std::u16string separator = ThousandsSeparator();
    std::u16string schemeName;
    if (TheChrome().schemeOfName == document.scheme && document.scheme != nullptr) {
        schemeName = TheChrome().schemeName;
    } else if (document.scheme != nullptr) {
        const std::u16string_view name = document.scheme->name;
        schemeName.assign(name.begin(), name.end());
    }
    StatusInputs inputs{
        .schemeName = schemeName,
        .encodingName = encodingName,
        .eolMode = static_cast<int>(document.eolMode),
        .found = {.count = Commands::GlobalMarkState().count, .incomplete = Commands::GlobalMarkState().unfinished},
        .clientWidth = client.right - client.left,
        .gripWidth = Tessera::Win32::GetSystemMetricForDpi(SM_CXHTHUMB, main.Dpi()),
        .separator = separator};
    StatusBarWindow window(chrome.statusBar, chrome.statusTexts);
    chrome.statusModel.Update(ViewCaller(), window, chrome.status, inputs);
}

void UpdateWindowTitle() {
    const AppProcess &process = Process();
    const DocumentState &document = CurrentDocument();
    TitleState state;
    state.path = ToU16(document.path);
    state.format = static_cast<PathNameFormat>(process.settings.Number(Setting::PathNameFormat));
    state.modified = document.NeedsSave();
    state.readOnlyAttribute = document.readOnlyAttribute;
    state.readOnlyMode = document.readOnlyMode;
    state.excerpt = document.titleExcerpt;
    state.pasteBoard = process.pasteBoard;
    state.elevated = process.elevated;
    const std::u16string title = TheChrome().title.Build(state);
    HWND window = TheMainWindow().Handle();
    SetWindowTextW(window, ToWide(title).c_str());
    MainWindow &main = TheMainWindow();
    if (main.Tabs().Strip() != nullptr && main.Tabs().Count() > 0)
        main.Tabs().UpdateLabels();
}

} // namespace Korvelin::App
