/*
 * Builds the scheme tree and answers what its items stand for. The link between tree and engine is
 * the item data: 0 for a folder, the address of a built-in record for a scheme, and the entry
 * index plus one for a style. FillSchemeTree inserts top schemes, favourites and letter folders
 * through InsertSchemeTreeItem, then uses FindSchemeTreeItem to select the engine's current
 * scheme. The lookups read the item data back, so code that inserts items must keep to the same
 * three kinds of value.
 */
#include "app/win32/dialogs/schemes/SchemeTree.h"

#include "app/resources/SelectSchemeDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/ListViewSetup.h"
#include "app/win32/dialogs/TreeViewItems.h"
#include "schemes/tree/SchemeTreeContent.h"

#include <shellapi.h>

#include <string>

namespace Korvelin::App {

namespace {

using Schemes::SchemeRecord;

// Item texts from the language library fill a buffer of 64 characters with its end mark.
constexpr std::size_t ItemTextCapacity = 63;

// The language library's text wins over the built-in name and is cut to ItemTextCapacity units;
// the fallback name goes in at full length.
std::wstring DisplayText(Schemes::SchemeEngine &engine, int stringId, std::u16string_view name) {
    if (std::optional<std::u16string> text = engine.host.LanguageString(stringId))
        return ToWide(std::u16string_view(*text).substr(0, ItemTextCapacity));
    return ToWide(name);
}

// With SHGFI_USEFILEATTRIBUTES the shell goes by the name and the attributes passed, so the path
// need not exist. On failure the index is 0, which still names an image in the system list.
int ShellIconIndex(const wchar_t *path, DWORD attributes) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(path, attributes, &info, sizeof(info),
                        SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON | SHGFI_SYSICONINDEX))
        return 0;
    return info.iIcon;
}

// The item data 0 is what marks the item as a folder for TreeItemScheme and SchemeTreeItemOf.
HTREEITEM InsertFolder(HWND tree, HTREEITEM after, const std::wstring &text, int image) {
    return InsertTreeItem(tree, TVI_ROOT, after, text, image, 0, TVIS_EXPANDED);
}

// The item of the scheme among the children of parent, or null.
HTREEITEM FindChild(HWND tree, HTREEITEM parent, const SchemeRecord *scheme) {
    // The search covers direct children and stops at the first match.
    for (HTREEITEM item = TreeItemRelative(tree, parent, TVGN_CHILD); item;
         item = TreeItemRelative(tree, item, TVGN_NEXT)) {
        if (TreeItemScheme(tree, item) == scheme)
            return item;
    }
    return nullptr;
}

} // namespace

HTREEITEM TreeItemRelative(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The state image index sits in bits 12 to 15 of the item state: 0x2000 shifted right by 12 gives
// 2, which is SchemeCheck::Checked.
UINT TreeItemCheck(HWND tree, HTREEITEM item) {
    const auto state =
        static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    return state >> 12;
}

void SetTreeItemCheck(HWND tree, HTREEITEM item, UINT check) {
    TVITEMW data{};
    data.mask = TVIF_STATE;
    data.hItem = item;
    data.state = INDEXTOSTATEIMAGEMASK(check);
    // Limiting the mask to the state image bits leaves selection and expansion as they are.
    data.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

// The data is compared as a number with the address of each built-in record and is not
// dereferenced, so a style's small number does no harm here.
const SchemeRecord *TreeItemScheme(HWND tree, HTREEITEM item) {
    const LPARAM data = TreeItemData(tree, item);
    if (data == 0)
        return nullptr;
    // Style items hold small numbers: only a built-in record is a scheme.
    for (const SchemeRecord *scheme : Schemes::BuiltinSchemes()) {
        if (reinterpret_cast<LPARAM>(scheme) == data)
            return scheme;
    }
    return nullptr;
}

SchemeTreeItem SchemeTreeItemOf(HWND tree, HTREEITEM item) {
    if (const SchemeRecord *scheme = TreeItemScheme(tree, item))
        return {.scheme = scheme, .style = std::nullopt};
    // No scheme matched, so the data is either 0 for a folder or a style number. Data 3 under a
    // scheme gives that parent scheme and style index 2.
    const LPARAM data = TreeItemData(tree, item);
    if (data == 0)
        return {};
    return {.scheme = TreeItemScheme(tree, TreeItemRelative(tree, item, TVGN_PARENT)),
            .style = static_cast<std::size_t>(data - 1)};
}

HTREEITEM FindSchemeTreeItem(HWND tree, HTREEITEM favorites, const SchemeRecord *scheme) {
    // A null scheme has to stop here: TreeItemScheme also gives null for folders, so the search
    // below would return a folder as its match.
    if (!scheme)
        return nullptr;
    HTREEITEM found = FindChild(tree, favorites, scheme);
    // Root items are tested themselves as well as their children, because top schemes sit at the
    // root without a folder.
    for (HTREEITEM item = TreeItemRelative(tree, nullptr, TVGN_ROOT); item && !found;
         item = TreeItemRelative(tree, item, TVGN_NEXT)) {
        found = TreeItemScheme(tree, item) == scheme ? item : FindChild(tree, item, scheme);
    }
    return found;
}

const SchemeRecord *GetSelectedTreeScheme(HWND tree) {
    return TreeItemScheme(tree, TreeItemRelative(tree, nullptr, TVGN_CARET));
}

HTREEITEM InsertSchemeTreeItem(HWND tree, Schemes::SchemeEngine &engine, const SchemeRecord &scheme, HTREEITEM parent,
                               HTREEITEM insertAfter, bool withStyles) {
    // The shell gets a pattern such as "*.ext", as the icon depends on the extension alone. The
    // styles below reuse the same image.
    const std::wstring pattern = L"*." + ToWide(Schemes::SchemeIconExtension(engine.table, scheme));
    const int image = ShellIconIndex(pattern.c_str(), FILE_ATTRIBUTE_NORMAL);
    HTREEITEM item = InsertTreeItem(tree, parent, insertAfter, DisplayText(engine, scheme.stringId, scheme.name), image,
                                    reinterpret_cast<LPARAM>(&scheme));
    if (!withStyles || !item)
        return item;
    HTREEITEM previous = TVI_FIRST;
    for (int i = 0; i < scheme.StyleCount(); i++) {
        const Schemes::StyleEntry &style = scheme.styles[static_cast<std::size_t>(i)];
        // The index is stored plus one because 0 is taken by folders. Passing the previous item as
        // the insertion point keeps the children in entry order.
        previous = InsertTreeItem(tree, item, previous, DisplayText(engine, style.stringId, style.name), image, i + 1);
    }
    return item;
}

HTREEITEM FillSchemeTree(HWND tree, Schemes::SchemeEngine &engine, bool withGlobalAndStyles, bool withCheckBoxes) {
    const Schemes::SchemeTreeContent content = Schemes::SchemeTreeContentOf(engine.table, withGlobalAndStyles);

    PrepareTreeView(tree);
    SHFILEINFOW root{};
    // The system's list of small icons; it belongs to the system and is never destroyed.
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &root, sizeof(root), SHGFI_SMALLICON | SHGFI_SYSICONINDEX));
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    const int folderImage = ShellIconIndex(L"Icon", FILE_ATTRIBUTE_DIRECTORY);

    // Folders and top schemes show no check box.
    const auto noCheck = [&](HTREEITEM item) {
        if (withCheckBoxes)
            SetTreeItemCheck(tree, item, SchemeCheck::None);
    };
    const auto check = [&](HTREEITEM item, bool on) {
        if (withCheckBoxes)
            SetTreeItemCheck(tree, item, on ? SchemeCheck::Checked : SchemeCheck::Unchecked);
    };

    // The variable after carries the last root item from one step to the next, so top schemes, the
    // favourites folder and the letter folders follow each other in that order.
    HTREEITEM after = TVI_FIRST;
    for (const SchemeRecord *scheme : content.top) {
        after = InsertSchemeTreeItem(tree, engine, *scheme, TVI_ROOT, after, withGlobalAndStyles);
        noCheck(after);
    }
    HTREEITEM favorites = InsertFolder(tree, after, LoadText(IDS_FAVORITE_SCHEMES), folderImage);
    noCheck(favorites);
    after = favorites;
    HTREEITEM child = TVI_FIRST;
    for (const SchemeRecord *scheme : content.favorites) {
        child = InsertSchemeTreeItem(tree, engine, *scheme, favorites, child, withGlobalAndStyles);
        check(child, true);
    }
    for (const Schemes::SchemeLetterFolder &group : content.folders) {
        after = InsertFolder(tree, after, std::wstring(1, static_cast<wchar_t>(group.letter)), folderImage);
        noCheck(after);
        // Each folder starts its own chain of children; a handle left from the folder before
        // belongs to another parent.
        child = TVI_FIRST;
        for (const SchemeRecord *scheme : group.schemes) {
            child = InsertSchemeTreeItem(tree, engine, *scheme, after, child, withGlobalAndStyles);
            // A scheme can stand in the favourites folder and in its letter folder at once, so its
            // check here comes from the rank.
            check(child, engine.table.State(*scheme).favoriteRank != 0);
        }
    }

    if (HTREEITEM current = FindSchemeTreeItem(tree, favorites, engine.current)) {
        // A top scheme has no parent item, so there is no folder to bring into view.
        if (HTREEITEM folder = TreeItemRelative(tree, current, TVGN_PARENT))
            SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(folder));
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
    }
    return favorites;
}

} // namespace Korvelin::App
