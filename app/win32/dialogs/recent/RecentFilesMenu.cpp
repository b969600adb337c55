/*
 * Builds the drop-down of recent files and the small bitmaps beside its entries.
 * ShowRecentFilesMenu takes each path's system icon index and asks one process-wide MenuIconCache
 * for the bitmap, which is drawn only when that icon is not cached yet. The bitmaps outlive the
 * menu, so files with the same icon share one and later menus reuse it. The used set starts empty
 * for each menu and keeps the cache from replacing a bitmap which that menu already shows.
 */
#include "app/win32/dialogs/recent/RecentFilesMenu.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/RecentFiles.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>
#include <bitset>
#include <string>

namespace Korvelin::App {

namespace {

// Bitmaps of file icons by system icon index, kept between menus.
class MenuIconCache {
public:
    // Deletes nothing by itself: the bitmaps go at the next lookup, so a menu still open keeps
    // valid ones.
    void MarkStale() { stale = true; }

    // The bitmap of the icon; used marks the entries the menu being built holds.
    HBITMAP Bitmap(int icon, std::bitset<RecentFilesMenuEntries> &used) {
        if (stale) {
            Drop();
            stale = false;
        }
        for (int i = 0; i < count; ++i) {
            if (icons[static_cast<std::size_t>(i)] == icon) {
                used.set(static_cast<std::size_t>(i));
                return bitmaps[static_cast<std::size_t>(i)].Get();
            }
        }
        int slot = count;
        if (count == RecentFilesMenuEntries) {
            // Full: the first entry the menu being built does not show gives way.
            slot = -1;
            // A menu has at most 32 entries and each sets at most one bit, so a slot is free for
            // every entry. With 32 icons cached and bits 0 and 1 set, slot 2 is redrawn.
            for (int i = 0; i < count && slot < 0; ++i) {
                if (!used.test(static_cast<std::size_t>(i)))
                    slot = i;
            }
            if (slot < 0)
                return nullptr;
        } else {
            ++count;
        }
        icons[static_cast<std::size_t>(slot)] = icon;
        bitmaps[static_cast<std::size_t>(slot)] = Draw(icon);
        used.set(static_cast<std::size_t>(slot));
        return bitmaps[static_cast<std::size_t>(slot)].Get();
    }

private:
    static Tessera::Win32::BitmapHandle Draw(int icon) {
        SHFILEINFOW info{};
        // The handle is the system's shared image list and must not be destroyed; the drive path
        // only serves to ask for it.
        const auto images = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        int width = GetSystemMetrics(SM_CXSMICON);
        int height = GetSystemMetrics(SM_CYSMICON);
        if (images != nullptr)
            ImageList_GetIconSize(images, &width, &height);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height; // top-down
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        const Tessera::Win32::WindowDc screen(nullptr);
        const Tessera::Win32::MemoryDcHandle dc(CreateCompatibleDC(screen.Get()));
        Tessera::Win32::BitmapHandle bitmap(CreateDIBSection(screen.Get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (bitmap && images != nullptr) {
            // The inner scope takes the bitmap out of the DC before it is returned, as a bitmap
            // still selected there cannot be freely used elsewhere.
            const Tessera::Win32::ScopedSelection selected(dc.Get(), bitmap.Get());
            ImageList_Draw(images, icon, dc.Get(), 0, 0, ILD_TRANSPARENT);
        }
        return bitmap;
    }

    void Drop() {
        for (int i = 0; i < count; ++i)
            bitmaps[static_cast<std::size_t>(i)].Reset();
        count = 0;
    }

    int count = 0;
    bool stale = false;
    std::array<int, RecentFilesMenuEntries> icons{};
    std::array<Tessera::Win32::BitmapHandle, RecentFilesMenuEntries> bitmaps;
};

MenuIconCache &IconCache() {
    static MenuIconCache cache;
    return cache;
}

int SmallIconOf(const std::wstring &path) {
    SHFILEINFOW info{};
    // SHGFI_USEFILEATTRIBUTES makes the shell go by the name without looking for the file, so a
    // file that is gone still gets an icon.
    SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return info.iIcon;
}

// A path as a menu text: an ampersand is not an access key.
std::wstring MenuText(std::wstring path) {
    // The search steps past both ampersands, or it would find the inserted pair again without end:
    // in R&D the hit is at 1, the text becomes R&&D and the search goes on at 3.
    for (std::size_t at = path.find(L'&'); at != std::wstring::npos; at = path.find(L'&', at + 2))
        path.insert(at, 1, L'&');
    return path;
}

} // namespace

bool ShowRecentFilesMenu(HWND owner, const RECT &button) {
    LoadRecentFilesWhenRemembered();
    const RecentList &list = RecentFiles();
    if (list.Empty())
        return false;
    const Tessera::Win32::MenuHandle menu(CreatePopupMenu());
    std::bitset<RecentFilesMenuEntries> used;
    const int shown = std::min(list.Count(), RecentFilesMenuEntries);
    for (int i = 0; i < shown; ++i) {
        const std::wstring path = ToWide(list.At(i));
        std::wstring text = MenuText(path);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP;
        item.wID = static_cast<UINT>(CMD_RECENT_FILE_FIRST + i);
        item.dwTypeData = text.data();
        // The menu only borrows the bitmap; destroying the menu leaves it to the cache.
        item.hbmpItem = IconCache().Bitmap(SmallIconOf(path), used);
        InsertMenuItemW(menu.Get(), static_cast<UINT>(i), TRUE, &item);
    }
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    params.rcExclude = button;
    // Without TPM_RETURNCMD the choice reaches the owner as WM_COMMAND, so the true returned below
    // does not mean that a file was picked. TPM_VERTICAL with rcExclude keeps the menu off the
    // button when it does not fit below.
    TrackPopupMenuEx(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL, button.left, button.bottom, owner,
                     &params);
    return true;
}

void MarkRecentMenuIconsStale() {
    IconCache().MarkStale();
}

} // namespace Korvelin::App
