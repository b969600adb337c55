/*
 * Opens dialogs in the system's message font and prepares them: colours, place and, on request,
 * resizing and edit keys. DialogBoxWithMessageFont gets its template from LoadDialogTemplate,
 * which patches a heap copy through SetTemplateFont before the dialog manager sees it.
 * PrepareDialog then colours and places the window. InitResizableDialog takes the size it finds as
 * the minimum, so it has to run while the dialog still has its template size. From then on a
 * subclass procedure owns a ResizableDialogState, lays out the controls as the size changes and
 * frees the state on WM_DESTROY.
 */
#include "app/win32/dialogs/DialogSetup.h"

#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/base/dark/DarkChildThemes.h"
#include "app/win32/base/dark/DarkDialogPainting.h"
#include "app/win32/base/dark/DarkWindowMode.h"
#include "app/win32/dialogs/TextsCutAtExtent.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"
#include "document/text/CaseInsensitive.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace Korvelin::App {

namespace {

// Room kept after the copied template for a face name of up to 31 characters and realignment.
constexpr DWORD TemplateSlack = 68;
// Pixels of spare room the owner must exceed for centring; otherwise the fixed offsets below are
// used.
constexpr int SmallOffset = 20;
constexpr int FallbackOffsetX = 70;
constexpr int FallbackOffsetY = 60;
constexpr int SmallestPointSize = 9;
// A LOGFONT face name holds 32 characters with its terminator.
constexpr std::size_t FaceNameCapacity = 31;

// The fixed headers of the two template layouts and where their style sits.
constexpr DWORD PlainHeaderSize = 18;
constexpr DWORD ExtendedHeaderSize = 26;
constexpr DWORD ExtendedStyleOffset = 12;
constexpr WORD ExtendedSignature = 0xFFFF;
// After the title: the point size; the extended layout adds weight, italic and charset.
constexpr DWORD PlainFontFieldsSize = 2;
constexpr DWORD ExtendedFontFieldsSize = 6;

// Copied bytewise, since the offset in the raw block need not be aligned.
WORD ReadWord(const BYTE *block, DWORD offset) {
    WORD value = 0;
    std::memcpy(&value, block + offset, sizeof(value));
    return value;
}

DWORD AlignToDword(DWORD offset) {
    return (offset + 3) & ~DWORD{3};
}

// The offset after a string or an ordinal field (0 = none, 0xFFFF = ordinal); 0 when it runs past the end.
DWORD SkipTextOrOrdinal(const BYTE *block, DWORD size, DWORD offset) {
    if (offset + 2 > size)
        return 0;
    const WORD first = ReadWord(block, offset);
    if (first == 0)
        return offset + 2;
    if (first == 0xFFFF)
        return offset + 4 <= size ? offset + 4 : 0;
    for (; offset + 2 <= size; offset += 2) {
        if (ReadWord(block, offset) == 0)
            return offset + 2;
    }
    return 0;
}

// The DPI the system's metrics are given for on this thread: the screen's
// pixels per inch as the thread sees them (96 where the thread is unaware of
// DPI, as its metrics are then scaled to 96).
int MetricsDpi() {
    const Tessera::Win32::WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : Tessera::Win32::DefaultDpi;
}

} // namespace

// Leaves the font untouched when it returns false. A message font 16 pixels high at 96 DPI gives
// 16 * 72 / 96 = 12 points; 11 pixels would give 8 and is raised to 9.
bool GetMessageFont(MessageFont &font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return false;
    const LOGFONTW &message = metrics.lfMessageFont;
    // The height is in pixels at the DPI the metrics were read at; a template
    // wants points, which the dialog manager turns back into pixels at the
    // dialog's DPI.
    font.pointSize =
        static_cast<WORD>(std::max(SmallestPointSize, MulDiv(std::abs(message.lfHeight), 72, MetricsDpi())));
    font.face.assign(message.lfFaceName, wcsnlen(message.lfFaceName, FaceNameCapacity));
    return true;
}

// Replaces point size and face in place and shifts the items behind them. Example: an extended
// template with empty menu, class and title has its point size at 32 and its face at 38. "MS Shell
// Dlg" ends at 64, "Segoe UI" at 56, so the items move down by 8 bytes. The false returns all come
// before the first write, so a failure leaves the template as it was.
bool SetTemplateFont(BYTE *block, DWORD size, DWORD capacity, const MessageFont &font) {
    if (size < PlainHeaderSize || font.face.size() > FaceNameCapacity)
        return false;
    // An extended template starts with the words 1 and 0xFFFF where a plain one has its style.
    const bool extended =
        size >= ExtendedHeaderSize && ReadWord(block, 0) == 1 && ReadWord(block, 2) == ExtendedSignature;
    DWORD style = 0;
    std::memcpy(&style, block + (extended ? ExtendedStyleOffset : 0), sizeof(style));
    // Without DS_SETFONT there are no font fields, and reading on would take item data for them.
    // Leaving such a template alone counts as success.
    if (!(style & DS_SETFONT))
        return true;
    DWORD offset = extended ? ExtendedHeaderSize : PlainHeaderSize;
    for (int field = 0; field < 3 && offset != 0; ++field) // menu, class, title
        offset = SkipTextOrOrdinal(block, size, offset);
    if (offset == 0)
        return false;
    const DWORD pointSizeOffset = offset;
    const DWORD faceOffset = offset + (extended ? ExtendedFontFieldsSize : PlainFontFieldsSize);
    const DWORD faceEnd = SkipTextOrOrdinal(block, size, faceOffset);
    if (faceEnd == 0)
        return false;
    // Items start on a DWORD boundary. A template without items may end before that boundary, and
    // the cap keeps the unsigned tail from wrapping.
    const DWORD oldItems = std::min(AlignToDword(faceEnd), size);
    const DWORD newFaceEnd = faceOffset + static_cast<DWORD>((font.face.size() + 1) * sizeof(wchar_t));
    const DWORD newItems = AlignToDword(newFaceEnd);
    const DWORD tail = size - oldItems;
    if (newItems + tail > capacity)
        return false;
    // The items move before the face is written, as a longer face would overwrite the first of
    // them. Old and new place can overlap, hence memmove.
    std::memmove(block + newItems, block + oldItems, tail);
    if (newItems < oldItems)
        std::memset(block + newItems + tail, 0, oldItems - newItems);
    std::memcpy(block + pointSizeOffset, &font.pointSize, sizeof(font.pointSize));
    std::memcpy(block + faceOffset, font.face.c_str(), (font.face.size() + 1) * sizeof(wchar_t));
    std::memset(block + newFaceEnd, 0, newItems - newFaceEnd);
    return true;
}

// Matches the HeapAlloc in LoadDialogTemplate.
void DialogTemplateFree::operator()(void *block) const noexcept {
    HeapFree(GetProcessHeap(), 0, block);
}

// Works on a copy because resource memory is read-only. If the message font cannot be read or does
// not fit, the copy keeps the template's own font and is still returned; null means that there is
// no template at all.
DialogTemplate LoadDialogTemplate(UINT id, HINSTANCE module) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, resource);
    if (!data || size == 0)
        return nullptr;
    void *copy = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size + TemplateSlack);
    if (!copy)
        return nullptr;
    std::memcpy(copy, data, size);
    MessageFont font;
    if (GetMessageFont(font))
        SetTemplateFont(static_cast<BYTE *>(copy), size, size + TemplateSlack, font);
    return DialogTemplate(copy);
}

// The call is modal, so the copy lives until the dialog has closed. A missing template gives -1,
// the value the system uses for a dialog it could not create.
INT_PTR DialogBoxWithMessageFont(HINSTANCE module, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter) {
    DialogTemplate dialogTemplate = LoadDialogTemplate(id, module);
    if (!dialogTemplate)
        return -1;
    return DialogBoxIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(dialogTemplate.get()), owner, procedure,
                                   parameter);
}

namespace {

// Moves `window` to (x, y), kept inside the work area of the monitor nearest to `anchor`.
void PlaceInsideWorkArea(HWND window, const RECT &anchor, int x, int y, int width, int height) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromRect(&anchor, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT &work = monitor.rcWork;
        // A position left of the work area moves to its edge; otherwise the right side is pulled
        // in. With a work area from 0 to 1920 and a width of 400, x = 1700 becomes 1520.
        x = x < work.left ? work.left : std::min<int>(x, work.right - width);
        y = y < work.top ? work.top : std::min<int>(y, work.bottom - height);
    }
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void CenterWindowOnOwner(HWND window, HWND owner) {
    RECT ownerRect{};
    RECT windowRect{};
    if (!owner || !GetWindowRect(owner, &ownerRect) || !GetWindowRect(window, &windowRect))
        return;
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    // An owner 800 wide and a dialog 300 wide leave 500, so the dialog starts 250 from the owner's
    // left. An owner of 310 leaves 10, too little, and the offset is 70.
    const int spareX = (ownerRect.right - ownerRect.left) - width;
    const int spareY = (ownerRect.bottom - ownerRect.top) - height;
    const int x = ownerRect.left + (spareX > SmallOffset ? spareX / 2 : FallbackOffsetX);
    const int y = ownerRect.top + (spareY > SmallOffset ? spareY / 2 : FallbackOffsetY);
    PlaceInsideWorkArea(window, ownerRect, x, y, width, height);
}

void PlaceWindowAtParentOffset(HWND window, int dx, int dy) {
    HWND parent = GetParent(window);
    RECT parentRect{};
    RECT windowRect{};
    if (!parent || !GetWindowRect(parent, &parentRect) || !GetWindowRect(window, &windowRect))
        return;
    PlaceInsideWorkArea(window, parentRect, parentRect.left + dx, parentRect.top + dy,
                        windowRect.right - windowRect.left, windowRect.bottom - windowRect.top);
}

// Run once the controls exist, as it pads their texts and themes them. Colouring comes before
// placing; the unplaced kinds return from the switch, and only CentredSnapping goes on to move the
// mouse pointer.
void PrepareDialog(HWND dialog, DialogKind kind) {
    PadTextsCutAtExtent(dialog);
    const DWORD darkFlags = Process().darkModeFlags;
    if ((darkFlags & DarkModeFlag::Active) != 0) {
        const ChildThemeParams params = DialogThemeParams(darkFlags);
        SetWindowDarkMode(dialog, true);
        InstallDarkDialogPainting(dialog, kind);
        EnumChildWindows(dialog, ThemeChildWindowProc, reinterpret_cast<LPARAM>(&params));
    } else if ((darkFlags & DarkModeFlag::Supported) != 0 &&
               (kind == DialogKind::CentredSnapping || kind > DialogKind::Unplaced)) {
        // Painted light now; a later switch to dark finds the dialog ready.
        InstallDarkDialogPainting(dialog, kind);
    }
    // For a dialog with an owner, GetParent returns that owner.
    HWND parent = GetParent(dialog);
    switch (kind) {
    case DialogKind::Centred:
    case DialogKind::CentredSnapping:
        CenterWindowOnOwner(dialog, parent);
        break;
    case DialogKind::OwnerBottomRight: {
        RECT parentWindow{};
        RECT parentClient{};
        RECT self{};
        if (!parent || !GetWindowRect(parent, &parentWindow) || !GetClientRect(parent, &parentClient) ||
            !GetWindowRect(dialog, &self))
            break;
        // One side's frame is taken as half of what the window has beyond its client area: 816
        // against 800 gives 8.
        const int insetX = ((parentWindow.right - parentWindow.left) - parentClient.right) / 2;
        const int insetY = ((parentWindow.bottom - parentWindow.top) - parentClient.bottom) / 2;
        SetWindowPos(dialog, nullptr, parentWindow.right - insetX - (self.right - self.left),
                     parentWindow.bottom - insetY - (self.bottom - self.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    default: // unplaced, and the system's own dialogs
        return;
    }
    // Follows the user's setting that moves the pointer to the default button. The dialog's first
    // child is taken for that button, so its template has to list it first; a first child of
    // another class leaves the pointer alone.
    if (kind == DialogKind::CentredSnapping) {
        BOOL snap = FALSE;
        HWND first = GetWindow(dialog, GW_CHILD);
        // Room for "Button" and one more character: a longer class name is cut to seven characters
        // and cannot compare equal.
        wchar_t className[8] = {};
        if (SystemParametersInfoW(SPI_GETSNAPTODEFBUTTON, 0, &snap, 0) && snap && first &&
            GetClassNameW(first, className, 8) && Tessera::Internal::EqualsIgnoringCase(ToU16(className), u"Button")) {
            RECT button{};
            GetWindowRect(first, &button);
            SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        }
    }
}

namespace {

constexpr UINT_PTR ResizableSubclassId = 0x4B52;
constexpr wchar_t MeasureText[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The number of letters in MeasureText, 26 twice; both must change together.
constexpr int MeasureLength = 52;

// What a resizable dialog keeps between its size changes; owned by its subclass.
struct ResizableDialogState {
    // Set during a DPI change, when the new size is recorded but the rules are not applied.
    bool skipNextSize = false;
    int dpi = Tessera::Win32::DefaultDpi;
    // FixedDialogSize in a key means that this direction can be neither resized nor remembered.
    WindowKey widthKey = FixedDialogSize;
    WindowKey heightKey = FixedDialogSize;
    // The client size of the last WM_SIZE, from which the next one takes its differences.
    int clientWidth = 0;
    int clientHeight = 0;
    // The smallest outer size in pixels, frame included, at the current DPI.
    int minWindowWidth = 0;
    int minWindowHeight = 0;
    int templateWidthUnits = 0;  // horizontal dialog units x4
    int templateHeightUnits = 0; // vertical dialog units x8
    // Each rule packs a control's id with its flags. The first must name the size grip, which
    // InitResizableDialog puts in the corner.
    std::vector<DWORD> rules;
    DialogSplit split;
    // The split's minimum heights are kept in pixels for the layout and in dialog units to be
    // recomputed at a new DPI.
    int minUpperHeight = 0;
    int minLowerHeight = 0;
    int minUpperUnits = 0;
    int minLowerUnits = 0;

    bool HasSplit() const { return split.upperId != 0 && split.lowerId != 0; }
};

// The pixel sizes of 4 horizontal and 8 vertical dialog units.
POINT BaseUnits(HWND dialog) {
    // A rectangle of 4 by 8 dialog units maps to exactly the base units. They are used as
    // divisors, so they are kept at 1 or more.
    RECT units{4, 8, 0, 0};
    MapDialogRect(dialog, &units);
    return {std::max<LONG>(units.left, 1), std::max<LONG>(units.top, 1)};
}

RECT ChildRect(HWND dialog, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

int ChildHeight(HWND dialog, int id) {
    HWND child = GetDlgItem(dialog, id);
    if (!child)
        return 0;
    const RECT rect = ChildRect(dialog, child);
    return rect.bottom - rect.top;
}

// How much of a height change the upper control of the split takes.
int UpperShare(HWND dialog, const ResizableDialogState &state, int dy) {
    if (dy == 0 || !state.HasSplit())
        return 0;
    // The percentage applies to the new total, and the side with the smaller part keeps its
    // minimum. Example: upper 100, lower 200, dy 30 and 33 percent make a total of 330 and an
    // upper height of 109, so the share is 9 and the lower control gets the other 21. From 50
    // percent up, the lower height is limited first and the upper takes what is left.
    const int upper = ChildHeight(dialog, state.split.upperId);
    const int lower = ChildHeight(dialog, state.split.lowerId);
    const int total = upper + dy + lower;
    const int newUpper = MulDiv(total, state.split.percent, 100);
    if (state.split.percent < 50)
        return std::max(newUpper, state.minUpperHeight) - upper;
    return dy + lower - std::max(total - newUpper, state.minLowerHeight);
}

// Applies the differences to the controls' present places, so each size change must be passed
// exactly once. The share is computed before anything moves because it reads the current heights.
// Rules whose control does not exist are skipped.
void LayOutControls(HWND dialog, const ResizableDialogState &state, int dx, int dy) {
    const int upperShare = UpperShare(dialog, state, dy);
    HDWP batch = BeginDeferWindowPos(static_cast<int>(state.rules.size()));
    for (const DWORD rule : state.rules) {
        HWND child = GetDlgItem(dialog, static_cast<int>(rule & ResizeRule::IdMask));
        if (!child || !batch)
            continue;
        RECT rect = ChildRect(dialog, child);
        int x = rect.left;
        int y = rect.top;
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (rule & ResizeRule::MoveRight)
            x += dx;
        switch (rule & ResizeRule::VerticalMoveMask) {
        case ResizeRule::MoveDown:
            y += dy;
            break;
        case ResizeRule::MoveDownByUpperShare:
            y += upperShare;
            break;
        default:
            break;
        }
        if (!(rule & (ResizeRule::MoveRight | ResizeRule::VerticalMoveMask)))
            flags |= SWP_NOMOVE;
        if (rule & ResizeRule::Widen)
            width += dx;
        switch (rule & ResizeRule::HeightMask) {
        case ResizeRule::Heighten:
            height += dy;
            break;
        case ResizeRule::HeightenByUpperShare:
            height += upperShare;
            break;
        case ResizeRule::HeightenByRest:
            // The remainder, not a second rounded percentage, so that both parts add up to dy.
            height += dy - upperShare;
            break;
        default:
            break;
        }
        if (!(rule & (ResizeRule::Widen | ResizeRule::HeightMask)))
            flags |= SWP_NOSIZE;
        // Each call may return a different handle, so the result replaces the old one. After a
        // failure it is null: the remaining rules are skipped and the batch is not ended.
        batch = DeferWindowPos(batch, child, nullptr, x, y, width, height, flags);
        if (rule & ResizeRule::Invalidate)
            InvalidateRect(child, nullptr, TRUE);
    }
    if (batch)
        EndDeferWindowPos(batch);
    // Done after the batch, because the column width depends on the list's new width.
    for (const DWORD rule : state.rules) {
        if (rule & ResizeRule::AutoSizeListColumn)
            SendDlgItemMessageW(dialog, static_cast<int>(rule & ResizeRule::IdMask), LVM_SETCOLUMNWIDTH, 0,
                                LVSCW_AUTOSIZE_USEHEADER);
    }
}

// A new DPI: the minimum sizes follow the dialog's font at that DPI.
void RescaleForDpi(HWND dialog, ResizableDialogState &state, int dpi) {
    LOGFONTW logFont{};
    HFONT current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (!current || !GetObjectW(current, sizeof(logFont), &logFont))
        return;
    // Scales from the state's DPI, so that must still be the old one here: -12 at 96 becomes -18
    // at 144.
    logFont.lfHeight = MulDiv(logFont.lfHeight, dpi, state.dpi);
    SIZE extent{};
    {
        // Declared in this order so that the font is deselected before the DC is released and the
        // font deleted.
        const Tessera::Win32::FontHandle scaled(CreateFontIndirectW(&logFont));
        const Tessera::Win32::WindowDc dc(dialog);
        if (scaled && dc) {
            const Tessera::Win32::ScopedSelection selected(dc.Get(), scaled.Get());
            GetTextExtentPoint32W(dc.Get(), MeasureText, MeasureLength, &extent);
        }
    }
    state.dpi = dpi;
    if (extent.cx <= 0 || extent.cy <= 0)
        return;
    // The rounded mean letter width, the horizontal base unit of a dialog font: an extent of 364
    // gives 390 / 52 = 7.
    const int averageWidth = (extent.cx + MeasureLength / 2) / MeasureLength;
    const int height = extent.cy;
    state.minUpperHeight = MulDiv(state.minUpperUnits, height, 8);
    state.minLowerHeight = MulDiv(state.minLowerUnits, height, 8);
    // Client pixels from dialog units: 300 units at a base of 7 are 525. The frame for the new DPI
    // is added next.
    RECT minimum{0, 0, MulDiv(state.templateWidthUnits, averageWidth, 4), MulDiv(state.templateHeightUnits, height, 8)};
    Tessera::Win32::AdjustWindowRectForDpi(minimum, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
    state.minWindowWidth = minimum.right - minimum.left;
    state.minWindowHeight = minimum.bottom - minimum.top;
}

// The remembered size in dialog units, or 0 when the dialog is at its template size.
int RememberedUnits(int pixels, int scale, int base, int templateUnits) {
    // Kept in dialog units so that the size holds at another DPI. A width of 700 pixels at a base
    // of 7 is 400 units: stored as 400 over a template of 300, as 0 over one of 400.
    const int units = MulDiv(pixels, scale, base);
    return units > templateUnits ? units : 0;
}

LRESULT CALLBACK ResizableDialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
    auto *state = reinterpret_cast<ResizableDialogState *>(data);
    switch (message) {
    case WM_SIZE: {
        const int width = LOWORD(lParam);
        const int height = HIWORD(lParam);
        const int dx = width - state->clientWidth;
        const int dy = height - state->clientHeight;
        state->clientWidth = width;
        state->clientHeight = height;
        // The new size is already stored above, so the next ordinary change starts from it and
        // does not count the DPI's growth as added room.
        if (state->skipNextSize) {
            state->skipNextSize = false;
            return 1;
        }
        LayOutControls(dialog, *state, dx, dy);
        return 1;
    }
    case WM_GETMINMAXINFO: {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        // The minimum is also the maximum in a fixed direction, which locks it.
        info->ptMinTrackSize = {state->minWindowWidth, state->minWindowHeight};
        if (state->widthKey == FixedDialogSize)
            info->ptMaxTrackSize.x = state->minWindowWidth;
        if (state->heightKey == FixedDialogSize)
            info->ptMaxTrackSize.y = state->minWindowHeight;
        return 0;
    }
    case WM_DPICHANGED: {
        state->skipNextSize = true;
        // Before the resize, as SetWindowPos is held to the minimum that WM_GETMINMAXINFO reports;
        // going to a lower DPI, the old one would keep the dialog too large.
        RescaleForDpi(dialog, *state, HIWORD(wParam));
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        if (suggested)
            SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // Cleared here as well, because no WM_SIZE comes when the size stays the same.
        state->skipNextSize = false;
        break;
    }
    case WM_DESTROY: {
        // The sizes are read while the window and its font still exist; fixed directions are not
        // stored.
        const POINT base = BaseUnits(dialog);
        WindowValues &sizes = Process().window;
        if (state->widthKey != FixedDialogSize)
            sizes.SetNumber(state->widthKey, RememberedUnits(state->clientWidth, 4, base.x, state->templateWidthUnits));
        if (state->heightKey != FixedDialogSize)
            sizes.SetNumber(state->heightKey,
                            RememberedUnits(state->clientHeight, 8, base.y, state->templateHeightUnits));
        // Removed before the state is deleted, so that no later message reaches it. The call after
        // the switch does not use the state.
        RemoveWindowSubclass(dialog, ResizableDialogSubclassProc, ResizableSubclassId);
        delete state;
        break;
    }
    default:
        break;
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

} // namespace

// Call it once, with the dialog still at its template size and its controls in their template
// places: these become the minimum and the starting point for the rules. The subclass owns the
// state from SetWindowSubclass on.
void InitResizableDialog(HWND dialog, WindowKey widthKey, WindowKey heightKey, std::span<const DWORD> rules,
                         DialogSplit split) {
    auto *state = new ResizableDialogState;
    state->dpi = Tessera::Win32::GetWindowDpi(dialog);
    state->widthKey = widthKey;
    state->heightKey = heightKey;
    state->rules.assign(rules.begin(), rules.end());
    state->split = split;
    const POINT base = BaseUnits(dialog);
    RECT client{};
    RECT window{};
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    state->clientWidth = client.right;
    state->clientHeight = client.bottom;
    state->templateWidthUnits = MulDiv(client.right, 4, base.x);
    state->templateHeightUnits = MulDiv(client.bottom, 8, base.y);
    state->minWindowWidth = window.right - window.left;
    state->minWindowHeight = window.bottom - window.top;

    int width = state->minWindowWidth;
    int height = state->minWindowHeight;
    // Only the client part grows. With a base of 7, a template of 300 units and 400 remembered,
    // 700 - 525 = 175 pixels are added to the window's width. A stored 0 keeps the template size.
    if (widthKey != FixedDialogSize) {
        const int remembered = Process().window.Number(widthKey);
        if (remembered > state->templateWidthUnits)
            width += MulDiv(remembered, base.x, 4) - client.right;
    }
    if (heightKey != FixedDialogSize) {
        const int remembered = Process().window.Number(heightKey);
        if (remembered > state->templateHeightUnits)
            height += MulDiv(remembered, base.y, 8) - client.bottom;
    }
    if (state->HasSplit()) {
        state->minUpperHeight = ChildHeight(dialog, split.upperId);
        state->minLowerHeight = ChildHeight(dialog, split.lowerId);
        state->minUpperUnits = MulDiv(state->minUpperHeight, 8, base.y);
        state->minLowerUnits = MulDiv(state->minLowerHeight, 8, base.y);
    }
    // Installed before the resize and after the state is complete, since SetWindowPos sends
    // WM_SIZE at once and the layout to the remembered size happens in it.
    SetWindowSubclass(dialog, ResizableDialogSubclassProc, ResizableSubclassId, reinterpret_cast<DWORD_PTR>(state));
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The grip is put in the corner of the final client area; later size changes move it by its
    // own rule.
    if (!rules.empty()) {
        GetClientRect(dialog, &client);
        const int grip = Tessera::Win32::GetSystemMetricForDpi(SM_CXHTHUMB, state->dpi);
        SetWindowPos(GetDlgItem(dialog, static_cast<int>(rules[0] & ResizeRule::IdMask)), nullptr, client.right - grip,
                     client.bottom - grip, grip, grip, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

namespace {

// Edit-control messages and styles of Windows 10, which older headers lack.
constexpr UINT EditSetExtendedStyle = 0x1500 + 10; // EM_SETEXTENDEDSTYLE
constexpr UINT EditSetEndOfLine = 0x1500 + 12;     // EM_SETENDOFLINE
// CR and LF line endings allowed, line endings converted on paste.
constexpr LPARAM EditEndOfLineStyles = 0x7;
constexpr DWORD Windows10 = 0x0A00;
constexpr WPARAM DeleteCharacter = 0x7F;

// The high bit marks a pressed key and makes the SHORT negative.
bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

// Ctrl+Shift+Left selects the previous word, Backspace deletes it.
void DeletePreviousWord() {
    // Keys and Up are read in pairs. Ctrl is released before Backspace is pressed; otherwise the
    // edit would see Ctrl+Backspace again and start over.
    constexpr WORD Keys[] = {VK_CONTROL, VK_SHIFT, VK_LEFT, VK_LEFT, VK_SHIFT, VK_CONTROL, VK_BACK, VK_BACK};
    constexpr bool Up[] = {false, false, false, true, true, true, false, true};
    INPUT inputs[std::size(Keys)]{};
    for (std::size_t i = 0; i < std::size(Keys); ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = Keys[i];
        inputs[i].ki.dwFlags = Up[i] ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
}

// Gives an edit its dialog keys. Messages it returns 1 for do not reach the edit; the others go on
// to DefSubclassProc.
LRESULT CALLBACK DialogEditSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data) {
    HWND dialog = reinterpret_cast<HWND>(data);
    const bool wantsReturn = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_WANTRETURN) != 0;
    switch (message) {
    // A multiline edit sends no EN_CHANGE for text set this way, so the dialog is told here. The
    // command carries no window handle in lParam.
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        if (result)
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_CHANGE), 0);
        return result;
    }
    // An edit that wants Return claims all keys, so that Escape, Return and Tab arrive below
    // instead of being used up by the dialog manager.
    case WM_GETDLGCODE:
        if (wantsReturn)
            return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
        break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            SendMessageW(dialog, WM_CLOSE, 0, 0);
            return 1;
        case VK_RETURN:
            // Shift+Return goes on to the edit as a line break; Return alone presses OK.
            if (KeyDown(VK_SHIFT))
                break;
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            return 1;
        case VK_TAB:
            // Shift+Tab goes on to the edit and types a tab. Tab moves to the next control and
            // Ctrl+Shift+Tab to the previous one.
            if (KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL))
                break;
            // Posted, so that the focus moves after this key has been dealt with.
            PostMessageW(dialog, WM_NEXTDLGCTL, KeyDown(VK_SHIFT) ? 1 : 0, FALSE);
            return 1;
        case VK_BACK:
            if (!KeyDown(VK_CONTROL))
                break;
            DeletePreviousWord();
            return 1;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wParam == 1) { // Ctrl+A
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return 1;
        }
        // The characters of the keys handled in WM_KEYDOWN are dropped; with Shift they are text.
        if ((wParam == L'\r' || wParam == L'\t') && !KeyDown(VK_SHIFT))
            return 1;
        if (wParam == DeleteCharacter) // what Ctrl+Backspace types: the word is deleted instead
            return 1;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, DialogEditSubclassProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void SubclassDialogEdit(HWND dialog, int controlId) {
    HWND edit = GetDlgItem(dialog, controlId);
    if (!edit)
        return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    if ((style & ES_WANTRETURN) && Process().windowsVersion >= Windows10) {
        SendMessageW(edit, EditSetExtendedStyle, EditEndOfLineStyles, EditEndOfLineStyles);
        // The message's value 0 means detecting the line ending from the text and the fixed
        // endings start at 1, so a mode of 0 is sent as 1, CR LF.
        SendMessageW(edit, EditSetEndOfLine, static_cast<WPARAM>(CurrentDocument().eolMode) + 1, 0);
    }
    // The style serves as the subclass id. The procedure removes itself with the id it is handed,
    // so the two agree even if the style changes later.
    SetWindowSubclass(edit, DialogEditSubclassProc, style, reinterpret_cast<DWORD_PTR>(dialog));
}

} // namespace Korvelin::App
