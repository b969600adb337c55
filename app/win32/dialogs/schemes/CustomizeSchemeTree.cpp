/*
 * Builds a tree of schemes and their styles, and later turns an item back into the scheme or style
 * it stands for. The fill runs from top to bottom: the fixed schemes, the favourites, then the
 * movable schemes sorted by name and grouped by first letter. Filling and decoding are linked by
 * the item data: zero for a folder, a small number for a style, a record's address for a scheme.
 * Those addresses point at the engine's records, which must stay in place while the tree is in
 * use.
 */
#include "app/win32/dialogs/schemes/CustomizeSchemeTree.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/ListViewSetup.h"
#include "app/win32/dialogs/TreeViewItems.h"
#include "document/text/AsciiCharacters.h"

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvelin::App {

namespace {

using Schemes::SchemeRecord;

constexpr UINT FavoriteSchemesFolderText = 62005;
constexpr std::wstring_view FavoriteSchemesFallback = L"Favorite Schemes";
constexpr std::size_t DisplayNameCapacity = 64;
constexpr std::size_t FirstExtensionCapacity = 258;
// Item data: a style item holds its entry index plus one, far below any
// scheme record's address.
constexpr LPARAM MaxStyleItemData = 0x10000;

// The language library's text of the id, else the built-in name.
std::wstring DisplayName(int stringId, std::u16string_view name) {
    std::wstring text = LoadText(static_cast<UINT>(stringId));
    if (text.empty())
        text.assign(name.begin(), name.end());
    return text.substr(0, DisplayNameCapacity);
}

// Asks by name and attributes alone, so no such file has to exist. The result is an index into the
// system image list and means nothing in another list; a failed query gives index 0.
int ShellIconIndex(const std::wstring &name, DWORD attributes) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(name.c_str(), attributes, &info, sizeof(info),
                        SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        return 0;
    return info.iIcon;
}

// The small icon of the scheme's first extension ("txt" when it has none).
int SchemeIcon(const Schemes::SchemeEngine &engine, const SchemeRecord &scheme) {
    const std::u16string &extensions = engine.table.State(scheme).extensions;
    std::u16string_view list = extensions.empty() ? scheme.defaultExtensions : std::u16string_view(extensions);
    // For "cpp;cxx;h" the separator is at 3 and "cpp" remains, later asked for as "*.cpp". Without
    // a separator find gives npos, which min turns into the whole length.
    std::u16string_view first =
        list.substr(0, std::min(list.find(u';'), list.size())).substr(0, FirstExtensionCapacity);
    if (first.empty())
        first = u"txt";
    return ShellIconIndex(L"*." + std::wstring(first.begin(), first.end()), FILE_ATTRIBUTE_NORMAL);
}

HTREEITEM InsertScheme(HWND tree, const Schemes::SchemeEngine &engine, const SchemeRecord &scheme, HTREEITEM parent,
                       HTREEITEM after) {
    const int image = SchemeIcon(engine, scheme);
    HTREEITEM item = InsertTreeItem(tree, parent, after, DisplayName(scheme.stringId, scheme.name), image,
                                    reinterpret_cast<LPARAM>(&scheme));
    HTREEITEM previous = TVI_FIRST;
    for (std::size_t i = 0; i < scheme.styles.size(); i++) {
        const Schemes::StyleEntry &style = scheme.styles[i];
        // Style 0 carries 1 and style 4 carries 5, because 0 is taken by folders; SchemeTreeItemOf
        // subtracts the one again.
        previous = InsertTreeItem(tree, item, previous, DisplayName(style.stringId, style.name), image,
                                  static_cast<LPARAM>(i + 1));
    }
    return item;
}

std::wstring FavoritesFolderText() {
    const std::wstring text = LoadText(FavoriteSchemesFolderText);
    return text.empty() ? std::wstring(FavoriteSchemesFallback) : text;
}

// "ini" and "INI" both give I. Only ASCII letters are folded; another first character is its own
// group, and an empty name goes under a space.
char16_t GroupLetter(const SchemeRecord &scheme) {
    const char16_t first = scheme.name.empty() ? u' ' : scheme.name.front();
    return Tessera::Internal::IsAsciiLower(first) ? static_cast<char16_t>(first - u'a' + u'A') : first;
}

} // namespace

void FillCustomizeSchemeTree(HWND tree, const Schemes::SchemeEngine &engine) {
    PrepareTreeView(tree);
    SHFILEINFOW root{};
    // The system's small icons; shared by the process, never destroyed.
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &root, sizeof(root), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images)
        SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    const int folderImage = ShellIconIndex(L"Icon", FILE_ATTRIBUTE_DIRECTORY);

    const Schemes::SchemeTable &table = engine.table;
    const SchemeRecord *current = engine.current ? engine.current : &engine.DefaultScheme();
    HTREEITEM currentItem = nullptr;
    // A favourite is inserted twice, in its folder and under its letter. The first item wins, so
    // the favourites' copy gets selected.
    const auto note = [&](const SchemeRecord &scheme, HTREEITEM item) {
        if (&scheme == current && !currentItem)
            currentItem = item;
    };
    HTREEITEM after = TVI_FIRST;
    for (int i = 0; i < Schemes::FirstMovableScheme; i++) {
        after = InsertScheme(tree, engine, table.At(i), TVI_ROOT, after);
        note(table.At(i), after);
    }
    HTREEITEM favorites = InsertTreeItem(tree, TVI_ROOT, after, FavoritesFolderText(), folderImage, 0);
    after = favorites;
    HTREEITEM lastFavorite = TVI_FIRST;
    // Stops at the first scheme with rank 0, so this relies on the table keeping the ranked
    // schemes directly after the fixed ones.
    for (int i = Schemes::FirstMovableScheme; i < table.Count() && table.State(table.At(i)).favoriteRank != 0; i++) {
        lastFavorite = InsertScheme(tree, engine, table.At(i), favorites, lastFavorite);
        note(table.At(i), lastFavorite);
    }
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(favorites));

    std::vector<const SchemeRecord *> sorted;
    for (int i = Schemes::FirstMovableScheme; i < table.Count(); i++)
        sorted.push_back(&table.At(i));
    std::stable_sort(sorted.begin(), sorted.end(), [](const SchemeRecord *a, const SchemeRecord *b) {
        return Schemes::CompareSchemesByName(*a, *b) < 0;
    });
    HTREEITEM folder = nullptr;
    HTREEITEM lastChild = TVI_FIRST;
    char16_t letter = 0;
    for (const SchemeRecord *scheme : sorted) {
        // Works only on sorted input: a folder starts whenever the letter differs from the
        // previous scheme's, so a letter that came back later would get a second folder.
        if (!folder || GroupLetter(*scheme) != letter) {
            // A folder is expanded once its children exist, since an item without children cannot
            // expand; the last folder is handled after the loop.
            if (folder)
                SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
            letter = GroupLetter(*scheme);
            folder =
                InsertTreeItem(tree, TVI_ROOT, after, std::wstring(1, static_cast<wchar_t>(letter)), folderImage, 0);
            after = folder;
            lastChild = TVI_FIRST;
        }
        lastChild = InsertScheme(tree, engine, *scheme, folder, lastChild);
        note(*scheme, lastChild);
    }
    if (folder)
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
    if (currentItem) {
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(currentItem));
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(currentItem));
    }
}

SchemeTreeItem SchemeTreeItemOf(HWND tree, HTREEITEM item) {
    const LPARAM data = TreeItemData(tree, item);
    if (data == 0)
        return {};
    if (data > MaxStyleItemData)
        return {.scheme = reinterpret_cast<const SchemeRecord *>(data), .style = std::nullopt};
    // A style item holds just its index; the scheme comes from the parent, so a style must sit
    // directly under its scheme.
    const auto parent =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    return {.scheme = reinterpret_cast<const SchemeRecord *>(TreeItemData(tree, parent)),
            .style = static_cast<std::size_t>(data - 1)};
}

} // namespace Korvelin::App
