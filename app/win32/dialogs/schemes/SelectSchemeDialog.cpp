/*
 * Runs one dialog in two modes: picking the current scheme, or editing the list of favourites. A
 * SchemeDialogState on the caller's stack is stored in the dialog by InitDialog and handed to the
 * helpers by the dialog procedure. In favourites mode the tree itself is the working copy: clicks
 * and drops insert, move or delete items in the favourites folder, and Accept reads the order back
 * from there. Check box clicks go through a posted message, after which all boxes are set again
 * from the folder's content. Drags run from BeginDrag through DragOver to FinishDrag or EndDrag,
 * with the mouse captured by the dialog.
 */
#include "app/win32/dialogs/schemes/SelectSchemeDialog.h"

#include "app/resources/SelectSchemeDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/schemes/SchemeTree.h"
#include "schemes/tree/FavoriteOrder.h"
#include "schemes/tree/SchemeChoice.h"

#include <commctrl.h>

#include <vector>

namespace Korvelin::App {

namespace {

using Schemes::SchemeRecord;

// Each entry joins a control id and its resize flags in one DWORD.
constexpr DWORD SchemeDialogResizeRules[] = {
    IDC_SCHEME_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_SCHEME_TREE | ResizeRule::Widen | ResizeRule::Heighten,
    IDC_SCHEME_SET_DEFAULT | ResizeRule::MoveDown,
    IDC_SCHEME_AUTO_SELECT | ResizeRule::MoveDown,
};

// A check box was clicked: handled once the tree has finished its own
// toggling, from what the tree holds rather than from the toggled state.
constexpr UINT WM_SCHEME_CHECK_CLICKED = WM_APP + 1;

// What the dialog keeps while it is open (in DWLP_USER).
struct SchemeDialogState {
    Schemes::SchemeEngine &engine;
    SchemeDialogMode mode;
    // Held here until Accept passes it to TakeDefaultScheme, so Cancel drops the choice.
    int chosenDefault = 0; // string id
    HTREEITEM favorites = nullptr;
    // Null during a drag that began on an item which may not be moved; dragging is still true
    // then.
    HTREEITEM dragged = nullptr;
    bool dragging = false;
};

// Null until WM_INITDIALOG has stored the state, so messages that come earlier must be tested for
// it.
SchemeDialogState *StateOf(HWND dialog) {
    return reinterpret_cast<SchemeDialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

HWND TreeOf(HWND dialog) {
    return GetDlgItem(dialog, IDC_SCHEME_TREE);
}

HTREEITEM Parent(HWND tree, HTREEITEM item) {
    return TreeItemRelative(tree, item, TVGN_PARENT);
}

// A scheme that is not a favourite gives null, which callers use as the membership test.
HTREEITEM FavoriteItem(HWND tree, const SchemeDialogState &state, const SchemeRecord *scheme) {
    for (HTREEITEM item = TreeItemRelative(tree, state.favorites, TVGN_CHILD); item;
         item = TreeItemRelative(tree, item, TVGN_NEXT)) {
        if (TreeItemScheme(tree, item) == scheme)
            return item;
    }
    return nullptr;
}

// The scheme's item in its letter folder.
HTREEITEM LetterItem(HWND tree, const SchemeDialogState &state, const SchemeRecord *scheme) {
    for (HTREEITEM folder = TreeItemRelative(tree, nullptr, TVGN_ROOT); folder;
         folder = TreeItemRelative(tree, folder, TVGN_NEXT)) {
        // The favourites folder is passed over because it would yield the scheme's other item. Top
        // schemes are not found either, as they are root items themselves.
        if (folder == state.favorites)
            continue;
        for (HTREEITEM item = TreeItemRelative(tree, folder, TVGN_CHILD); item;
             item = TreeItemRelative(tree, item, TVGN_NEXT)) {
            if (TreeItemScheme(tree, item) == scheme)
                return item;
        }
    }
    return nullptr;
}

// A drop counts on the folder or on one of its direct children; empty space gives a null item and
// is refused.
bool IsFavoritesTarget(HWND tree, const SchemeDialogState &state, HTREEITEM item) {
    return item && (item == state.favorites || Parent(tree, item) == state.favorites);
}

bool IsExpanded(HWND tree, HTREEITEM item) {
    return (SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void SelectItem(HWND tree, HTREEITEM item) {
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void DeleteItem(HWND tree, HTREEITEM item) {
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

// The scheme goes in without style children. The check is set by hand because the insertion does
// not set one.
HTREEITEM InsertFavorite(HWND tree, SchemeDialogState &state, const SchemeRecord &scheme, HTREEITEM after) {
    HTREEITEM item = InsertSchemeTreeItem(tree, state.engine, scheme, state.favorites, after, false);
    SetTreeItemCheck(tree, item, SchemeCheck::Checked);
    return item;
}

// When a folder is selected, the box keeps its last tick and is merely disabled.
void UpdateDefaultCheck(HWND dialog, const SchemeDialogState &state) {
    const SchemeRecord *scheme = GetSelectedTreeScheme(TreeOf(dialog));
    if (scheme)
        CheckDlgButton(dialog, IDC_SCHEME_SET_DEFAULT,
                       scheme->stringId == state.chosenDefault ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, IDC_SCHEME_SET_DEFAULT), scheme != nullptr);
}

// The order matters: filling the tree selects an item, and the control then sends TVN_SELCHANGED
// back into this dialog. By then the state must be stored and chosenDefault set, since
// UpdateDefaultCheck reads both.
void InitDialog(HWND dialog, SchemeDialogState *state) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    InitResizableDialog(dialog, WindowKey::StyleSelectDlgSizeX, WindowKey::StyleSelectDlgSizeY,
                        SchemeDialogResizeRules);
    HWND tree = TreeOf(dialog);
    Schemes::SchemeEngine &engine = state->engine;
    state->chosenDefault = engine.DefaultScheme().stringId;
    const bool favorites = state->mode == SchemeDialogMode::FavoriteSchemes;
    if (favorites) {
        SetWindowTextW(dialog, LoadText(IDS_FAVORITE_SCHEMES).c_str());
        // Check boxes come with a style set after the tree was made.
        SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_CHECKBOXES);
    } else {
        // With this style the tree sends no TVN_BEGINDRAG, so no drag can start in the mode for
        // choosing a scheme.
        SetWindowLongPtrW(tree, GWL_STYLE, GetWindowLongPtrW(tree, GWL_STYLE) | TVS_DISABLEDRAGDROP);
    }
    state->favorites = FillSchemeTree(tree, engine, false, favorites);
    if (favorites) {
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(state->favorites));
        SendMessageW(tree, TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_HIGHLIGHT)));
    }
    UpdateDefaultCheck(dialog, *state);
    // Set from the current scheme itself, because UpdateDefaultCheck leaves the tick alone when no
    // scheme is selected.
    CheckDlgButton(dialog, IDC_SCHEME_SET_DEFAULT,
                   engine.current == &engine.DefaultScheme() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SCHEME_AUTO_SELECT, engine.autoSelect ? BST_CHECKED : BST_UNCHECKED);
    PrepareDialog(dialog, DialogKind::Centred);
}

// A check box of a scheme item was clicked (or toggled with the space bar).
// Whether it was checked is read from the favourites folder, which holds
// exactly the checked schemes.
void CheckClicked(HWND tree, SchemeDialogState &state, HTREEITEM item) {
    const SchemeRecord *scheme = TreeItemScheme(tree, item);
    // Folders have no scheme and top schemes have no parent, so neither can become a favourite
    // here.
    HTREEITEM folder = Parent(tree, item);
    if (!scheme || !folder)
        return;
    Schemes::SchemeTable &table = state.engine.table;
    HTREEITEM favorite = FavoriteItem(tree, state, scheme);
    // A click in either place on a scheme that is already a favourite removes it.
    if (folder == state.favorites || favorite) {
        // Unchecked: no longer a favourite.
        table.State(*scheme).favoriteRank = 0;
        if (HTREEITEM letter = LetterItem(tree, state, scheme))
            SetTreeItemCheck(tree, letter, SchemeCheck::Unchecked);
        // Deleted last: when the click was inside the favourites folder, this is the clicked item
        // and its handle is dead from here on.
        DeleteItem(tree, favorite);
        return;
    }
    SetTreeItemCheck(tree, item, SchemeCheck::Checked);
    // A newly checked scheme joins at the end. Its rank is not set here; it follows from the
    // item's position when Accept stores the order.
    InsertFavorite(tree, state, *scheme, TVI_LAST);
    // Keep the clicked item where it was: the view would jump with the folder's new row.
    HTREEITEM keep = TreeItemRelative(tree, item, TVGN_NEXT);
    if (!keep)
        keep = TreeItemRelative(tree, folder, TVGN_NEXT);
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(keep ? keep : item));
}

// The capture brings later mouse moves and the button release to the dialog rather than the tree.
// It is taken even for an item that cannot be dragged, so that the "no" cursor stays until the
// button is released.
void BeginDrag(HWND dialog, SchemeDialogState &state, HTREEITEM item) {
    HWND tree = TreeOf(dialog);
    SelectItem(tree, item);
    SetCapture(dialog);
    state.dragging = true;
    // Top schemes have no parent and folders have no scheme, so both are refused.
    const bool draggable = TreeItemScheme(tree, item) && Parent(tree, item);
    state.dragged = draggable ? item : nullptr;
    SetCursor(draggable ? LoadCursorW(Process().moduleInstance, MAKEINTRESOURCEW(IDR_SCHEME_DRAG_CURSOR))
                        : LoadCursorW(nullptr, IDC_NO));
}

HTREEITEM ItemUnderPoint(HWND dialog, LPARAM dialogPoint) {
    HWND tree = TreeOf(dialog);
    TVHITTESTINFO hit{};
    // With the mouse captured, coordinates can be negative, hence the signed casts: a low word of
    // 0xFFFB is -5, not 65531.
    hit.pt = {static_cast<short>(LOWORD(dialogPoint)), static_cast<short>(HIWORD(dialogPoint))};
    MapWindowPoints(dialog, tree, &hit.pt, 1);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void ClearDropMarks(HWND tree) {
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    SendMessageW(tree, TVM_SETINSERTMARK, TRUE, 0);
}

void DragOver(HWND dialog, SchemeDialogState &state, LPARAM point) {
    HWND tree = TreeOf(dialog);
    HTREEITEM target = ItemUnderPoint(dialog, point);
    // Bringing the row under the pointer fully into view also scrolls the tree when the pointer
    // reaches a partly hidden row.
    if (target)
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(target));
    if (state.dragged && IsFavoritesTarget(tree, state, target)) {
        SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(target));
        // TRUE puts the mark below the target, which is where Drop inserts. Below the open folder
        // itself means before its first child.
        SendMessageW(tree, TVM_SETINSERTMARK, TRUE, reinterpret_cast<LPARAM>(target));
    } else {
        ClearDropMarks(tree);
    }
}

// Ends a drag without change: capture released, arrow cursor.
void EndDrag(HWND dialog, SchemeDialogState &state) {
    if (!state.dragging)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; the handler then sees
    // no drag and does not come back in here.
    state.dragging = false;
    state.dragged = nullptr;
    ClearDropMarks(TreeOf(dialog));
    // The capture may already have gone to another window, and that window must keep it.
    if (GetCapture() == dialog)
        ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void Drop(HWND tree, SchemeDialogState &state, HTREEITEM dragged, HTREEITEM target) {
    // Dropping an item on itself must stop here, since the move below deletes the dragged item and
    // would then insert after a dead handle.
    if (!dragged || !IsFavoritesTarget(tree, state, target) || target == dragged)
        return;
    // Read before the deletion; the record outlives the tree item.
    const SchemeRecord *scheme = TreeItemScheme(tree, dragged);
    const bool onFolder = target == state.favorites;
    // A drop on the closed folder skips the selection afterwards, because selecting a child would
    // open the folder.
    const bool collapsed = onFolder && !IsExpanded(tree, state.favorites);
    if (Parent(tree, dragged) == state.favorites) {
        const HTREEITEM first = TreeItemRelative(tree, state.favorites, TVGN_CHILD);
        // The item already stands where it would land: first in the folder, or directly below the
        // target.
        if ((onFolder && dragged == first) || TreeItemRelative(tree, dragged, TVGN_PREVIOUS) == target)
            return;
        DeleteItem(tree, dragged);
        // With favourites A, B, C, dropping C on A deletes C and inserts it after A, giving A, C,
        // B. Dropped on the folder instead, it gives C, A, B.
        HTREEITEM moved = InsertFavorite(tree, state, *scheme, onFolder ? TVI_FIRST : target);
        if (!collapsed)
            SelectItem(tree, moved);
        return;
    }
    SetTreeItemCheck(tree, dragged, SchemeCheck::Checked);
    // A scheme dragged from its letter folder that is already a favourite keeps its place; no
    // second item is made.
    if (HTREEITEM favorite = FavoriteItem(tree, state, scheme)) {
        SetTreeItemCheck(tree, favorite, SchemeCheck::Checked);
        return;
    }
    // A closed folder takes the new favourite at the end, an open one at the start, and a
    // favourite as target takes it directly below.
    HTREEITEM added = InsertFavorite(tree, state, *scheme, collapsed ? TVI_LAST : onFolder ? TVI_FIRST : target);
    if (!collapsed)
        SelectItem(tree, added);
}

// The dragged item is copied first because EndDrag clears it. The drag is over before Drop changes
// the tree.
void FinishDrag(HWND dialog, SchemeDialogState &state, LPARAM point) {
    HTREEITEM dragged = state.dragged;
    HTREEITEM target = ItemUnderPoint(dialog, point);
    EndDrag(dialog, state);
    Drop(TreeOf(dialog), state, dragged, target);
}

// The order of the items from top to bottom is the order handed to the engine.
void StoreFavorites(HWND tree, SchemeDialogState &state) {
    std::vector<const SchemeRecord *> order;
    for (HTREEITEM item = TreeItemRelative(tree, state.favorites, TVGN_CHILD); item;
         item = TreeItemRelative(tree, item, TVGN_NEXT)) {
        if (const SchemeRecord *scheme = TreeItemScheme(tree, item))
            order.push_back(scheme);
    }
    Schemes::StoreFavoriteOrder(state.engine, order);
}

// The engine's current scheme, default scheme and automatic selection are written here and not
// earlier, so Cancel leaves these three alone.
void Accept(HWND dialog, SchemeDialogState &state) {
    HWND tree = TreeOf(dialog);
    Schemes::SchemeEngine &engine = state.engine;
    if (state.mode == SchemeDialogMode::FavoriteSchemes) {
        // In this mode the selection serves editing alone, so the current scheme stays. In the
        // other mode a selected folder leaves it unchanged too.
        StoreFavorites(tree, state);
    } else if (const SchemeRecord *scheme = GetSelectedTreeScheme(tree)) {
        engine.current = scheme;
        engine.subSchemeCommand = 0;
    }
    Schemes::TakeDefaultScheme(engine, state.chosenDefault);
    engine.autoSelect = IsDlgButtonChecked(dialog, IDC_SCHEME_AUTO_SELECT) == BST_CHECKED;
    EndDialog(dialog, IDOK);
}

// NM_CLICK carries no position, so the point comes from the message being handled, in screen
// coordinates that can be negative with several monitors. The item is filled in even when the
// result is false.
bool OnStateIcon(HWND tree, HTREEITEM &item) {
    TVHITTESTINFO hit{};
    const DWORD position = GetMessagePos();
    hit.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(tree, &hit.pt);
    item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return item && (hit.flags & TVHT_ONITEMSTATEICON);
}

BOOL OnNotify(HWND dialog, SchemeDialogState &state, const NMHDR &header) {
    if (header.idFrom != IDC_SCHEME_TREE)
        return FALSE;
    HWND tree = TreeOf(dialog);
    const bool favorites = state.mode == SchemeDialogMode::FavoriteSchemes;
    switch (header.code) {
    case TVN_SELCHANGEDW: {
        const auto &change = reinterpret_cast<const NMTREEVIEWW &>(header);
        // A selected item without a scheme is a folder, which opens on selection.
        if (change.itemNew.hItem && !TreeItemScheme(tree, change.itemNew.hItem))
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(change.itemNew.hItem));
        UpdateDefaultCheck(dialog, state);
        return TRUE;
    }
    case NM_CLICK: {
        HTREEITEM item = nullptr;
        // Posted, not sent: the tree toggles its box after this notification returns.
        if (favorites && OnStateIcon(tree, item))
            PostMessageW(dialog, WM_SCHEME_CHECK_CLICKED, 0, reinterpret_cast<LPARAM>(item));
        return TRUE;
    }
    case TVN_KEYDOWN:
        if (favorites && reinterpret_cast<const NMTVKEYDOWN &>(header).wVKey == VK_SPACE) {
            // The space bar acts on the selected item, whatever lies under the mouse.
            PostMessageW(dialog, WM_SCHEME_CHECK_CLICKED, 0,
                         reinterpret_cast<LPARAM>(TreeItemRelative(tree, nullptr, TVGN_CARET)));
        }
        return TRUE;
    case NM_DBLCLK:
        // A double click stands for OK when choosing a scheme; with favourites it must not close
        // the dialog.
        if (!favorites && GetSelectedTreeScheme(tree))
            Accept(dialog, state);
        return TRUE;
    case TVN_BEGINDRAGW:
        if (favorites)
            BeginDrag(dialog, state, reinterpret_cast<const NMTREEVIEWW &>(header).itemNew.hItem);
        return TRUE;
    default:
        return FALSE;
    }
}

// The check boxes show what the folders hold: the favourites checked, and a
// letter folder's scheme checked exactly when it is among them.
void ShowFavoriteChecks(HWND tree, const SchemeDialogState &state) {
    for (HTREEITEM folder = TreeItemRelative(tree, nullptr, TVGN_ROOT); folder;
         folder = TreeItemRelative(tree, folder, TVGN_NEXT)) {
        // A folder goes back to having no check box, whatever the control's own toggling did to
        // it.
        if (!TreeItemScheme(tree, folder))
            SetTreeItemCheck(tree, folder, SchemeCheck::None);
        for (HTREEITEM item = TreeItemRelative(tree, folder, TVGN_CHILD); item;
             item = TreeItemRelative(tree, item, TVGN_NEXT)) {
            // Membership is looked up in the tree and not in favoriteRank, which CheckClicked and
            // Drop do not set for a scheme just added.
            const bool checked = folder == state.favorites || FavoriteItem(tree, state, TreeItemScheme(tree, item));
            SetTreeItemCheck(tree, item, checked ? SchemeCheck::Checked : SchemeCheck::Unchecked);
        }
    }
}

// A posted click can arrive after its item was deleted, for example when an earlier click removed
// that favourite. Two levels are enough, as this dialog fills the tree without styles.
bool IsTreeItem(HWND tree, HTREEITEM item) {
    // Items are found by walking the tree: a deleted handle is never touched.
    for (HTREEITEM folder = TreeItemRelative(tree, nullptr, TVGN_ROOT); folder;
         folder = TreeItemRelative(tree, folder, TVGN_NEXT)) {
        if (folder == item)
            return true;
        for (HTREEITEM child = TreeItemRelative(tree, folder, TVGN_CHILD); child;
             child = TreeItemRelative(tree, child, TVGN_NEXT)) {
            if (child == item)
                return true;
        }
    }
    return false;
}

} // namespace

INT_PTR CALLBACK SelectSchemeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SchemeDialogState *state = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, reinterpret_cast<SchemeDialogState *>(lParam));
        return TRUE;
    case WM_NOTIFY:
        if (!state)
            return FALSE;
        // A dialog procedure returns TRUE for "handled" and passes the real result here. The
        // result 0 lets the tree go on with its own handling, the toggling of a box included.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        return OnNotify(dialog, *state, *reinterpret_cast<const NMHDR *>(lParam));
    case WM_SCHEME_CHECK_CLICKED:
        if (state) {
            HWND tree = TreeOf(dialog);
            const auto item = reinterpret_cast<HTREEITEM>(lParam);
            if (IsTreeItem(tree, item))
                CheckClicked(tree, *state, item);
            // Runs even when the item is gone, so that the boxes agree with the favourites folder
            // after each click.
            ShowFavoriteChecks(tree, *state);
        }
        return TRUE;
    case WM_MOUSEMOVE:
        if (!state || !state->dragging)
            return FALSE;
        DragOver(dialog, *state, lParam);
        return TRUE;
    case WM_LBUTTONUP:
        if (!state || !state->dragging)
            return FALSE;
        FinishDrag(dialog, *state, lParam);
        return TRUE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag ends without a drop.
        if (!state || !state->dragging || reinterpret_cast<HWND>(lParam) == dialog)
            return FALSE;
        EndDrag(dialog, *state);
        return TRUE;
    case WM_COMMAND:
        if (!state)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_SCHEME_SET_DEFAULT: {
            const SchemeRecord *scheme = GetSelectedTreeScheme(TreeOf(dialog));
            // Clearing the tick falls back to SchemeStringIdBase. With scheme B selected, ticking
            // stores B's string id, and a later untick stores the base value and not the previous
            // choice.
            state->chosenDefault = Schemes::SchemeStringIdBase;
            if (IsDlgButtonChecked(dialog, IDC_SCHEME_SET_DEFAULT) == BST_CHECKED && scheme)
                state->chosenDefault = scheme->stringId;
            return TRUE;
        }
        case IDOK:
            // Enter during a drag does nothing; Escape, below, ends the drag and leaves the dialog
            // open.
            if (!state->dragging)
                Accept(dialog, *state);
            return TRUE;
        case IDCANCEL:
            if (state->dragging)
                EndDrag(dialog, *state);
            else
                EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

bool RunSelectSchemeDialog(HWND owner, Schemes::SchemeEngine &engine, SchemeDialogMode mode) {
    // The state can live on the stack because the call below returns after the dialog has closed.
    SchemeDialogState state{.engine = engine, .mode = mode};
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_SELECT_SCHEME, owner, SelectSchemeDialogProc,
                                    reinterpret_cast<LPARAM>(&state)) == IDOK;
}

} // namespace Korvelin::App
