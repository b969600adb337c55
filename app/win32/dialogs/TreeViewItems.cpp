/*
 * Wraps two tree view messages, one that inserts an item and one that reads back the number stored
 * with it.
 */
#include "app/win32/dialogs/TreeViewItems.h"

namespace Korvelin::App {

HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, HTREEITEM after, const std::wstring &text, int image, LPARAM data,
                         UINT state) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The structure wants a writable pointer, but an insertion only reads the text.
    insert.item.pszText = const_cast<wchar_t *>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.lParam = data;
    if (state != 0) {
        insert.item.mask |= TVIF_STATE;
        insert.item.state = state;
        // The mask equals the state, so bits the caller did not name are left as they are.
        insert.item.stateMask = state;
    }
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

LPARAM TreeItemData(HWND tree, HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    // A failed query also gives 0, so callers cannot tell it from an item whose data is 0.
    if (!item || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return 0;
    return data.lParam;
}

} // namespace Korvelin::App
