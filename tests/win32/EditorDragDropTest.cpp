// Drops on an editor window through its drop target, with the data object
// of another editor window as the dragged data.
#include "TesseraWindowFixture.h"

namespace Tessera::Win32::Testing {
namespace {

// Sets up a second editor window as the drag source beside the fixture's own editor, which is the
// target. The tests call the target's IDropTarget methods directly with a data object, so no mouse
// input and no modal drag loop are involved.
class DragDropTest : public TesseraWindowTest {
protected:
    void SetUp() override {
        // The base set-up must run first, because the new window is made as a child of the
        // fixture's parent.
        TesseraWindowTest::SetUp();
        source = ::CreateWindowExW(0, WindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 200, clientWidth, clientHeight,
                                   parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(source, nullptr);
        sourceEditor = reinterpret_cast<EditorWindow *>(
            static_cast<Internal::EditorCore *>(reinterpret_cast<void *>(::SendMessageW(source, 2185, 0, 0))));
    }

    EditorWindow &Target() { return static_cast<EditorWindow &>(Core()); }

    // The source window's selection becomes the dragged text.
    void StartDragIn(const std::string &text, Internal::Position start, Internal::Position end) {
        ::SendMessageW(source, ECM_INSERT_TEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessageW(source, ECM_SET_SEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
        // The drag text is filled by hand, as no real drag starts here. It is emptied first so
        // that nothing from an earlier drag is left in it.
        sourceEditor->dragText = Internal::ClipboardText{};
        sourceEditor->CopySelectionText(sourceEditor->dragText, false);
    }

    // Screen point of a position of the target.
    POINTL ScreenAt(Internal::Position position) const {
        POINT pt = ClientPointAt(position);
        ::ClientToScreen(editor, &pt);
        // IDropTarget takes its points in screen coordinates, so the client point has to be
        // converted first.
        return POINTL{pt.x, pt.y};
    }

    HWND source = nullptr;
    EditorWindow *sourceEditor = nullptr;
};

TEST_F(DragDropTest, DroppedTextLandsAtThePointWithTheEffectOfTheKeys) {
    SetText("xyz");
    StartDragIn("abc def", 0, 3);
    IDropTarget &target = Target().DropTarget();
    // The effect goes both ways: on entry it holds what the source allows, on return what the
    // target chose. It is therefore set again before each call.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target.DragEnter(&sourceEditor->DataObject(), MK_LBUTTON, ScreenAt(2), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target.DragOver(MK_LBUTTON | MK_CONTROL, ScreenAt(2), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(Core().dropCaret.position, 2);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The button is already released at the drop, so the key state holds Ctrl alone, and Ctrl
    // turns the move into a copy.
    EXPECT_EQ(target.Drop(&sourceEditor->DataObject(), MK_CONTROL, ScreenAt(2), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(Text(), "xyabcz");
    // The drop caret that DragOver placed at position 2 must be gone after the drop.
    EXPECT_FALSE(Core().dropCaret.IsValid());
}

TEST_F(DragDropTest, ReadOnlyDocumentShowsNoDropEffect) {
    SetText("xyz");
    Core().document->SetReadOnly(true);
    StartDragIn("abc", 0, 3);
    DWORD effect = DROPEFFECT_MOVE;
    Target().DropTarget().DragEnter(&sourceEditor->DataObject(), MK_LBUTTON, ScreenAt(1), &effect);
    effect = DROPEFFECT_MOVE;
    // The call itself still succeeds; the refusal shows only in the effect.
    EXPECT_EQ(Target().DropTarget().DragOver(MK_LBUTTON, ScreenAt(1), &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST_F(DragDropTest, MoveWithinOneWindowMovesTheTextOnce) {
    SetText("abc def");
    Call(ECM_SET_SEL, 0, 3);
    Core().dragText = Internal::ClipboardText{};
    Core().CopySelectionText(Core().dragText, false);
    // The state of a drag that began in this same window, set by hand: the target has to recognise
    // its own selection and do the whole move itself.
    Core().dragState = Internal::EditorCore::dragOwnSelection;
    Core().deleteSourceAfterDrag = true;
    DWORD effect = DROPEFFECT_MOVE;
    Target().DropTarget().DragEnter(&Target().DataObject(), MK_LBUTTON, ScreenAt(7), &effect);
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(Target().DropTarget().Drop(&Target().DataObject(), 0, ScreenAt(7), &effect), S_OK);
    // Taking "abc" out moves the drop point from 7 to 4, so the text lands after " def".
    EXPECT_EQ(Text(), " defabc");
    EXPECT_FALSE(Core().deleteSourceAfterDrag) << "the drag source must not delete the moved text again";
}

TEST_F(DragDropTest, DraggedTextOffersUnicodeThenAnsi) {
    StartDragIn("abc", 0, 3);
    IEnumFORMATETC *formats = nullptr;
    ASSERT_EQ(sourceEditor->DataObject().EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC got[5] = {};
    ULONG fetched = 0;
    // Asked for 5 formats, the enumerator hands out the 2 it has and still answers S_OK; S_FALSE
    // comes once none are left.
    EXPECT_EQ(formats->Next(5, got, &fetched), S_OK);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(got[0].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(got[1].cfFormat, CF_TEXT);
    EXPECT_EQ(formats->Next(5, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    formats->Release();
    IEnumFORMATETC *none = nullptr;
    // The data object lists formats for reading only; for DATADIR_SET it fails and leaves the
    // pointer null.
    EXPECT_EQ(sourceEditor->DataObject().EnumFormatEtc(DATADIR_SET, &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
    FORMATETC column = HGlobalFormat(static_cast<CLIPFORMAT>(sourceEditor->Formats().columnSelect));
    EXPECT_EQ(sourceEditor->DataObject().QueryGetData(&column), S_FALSE) << "stream text is not rectangular";
}

} // namespace
} // namespace Tessera::Win32::Testing
