// Toggling bookmarks and selecting the bookmarked lines, on the real editor core.
#include "commands/bookmarks/Bookmarks.h"
#include "tests/commands/CoreEditorCaller.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

class CountingLook : public BookmarkLook {
public:
    void ApplyBookmarkMarker() override { applied++; }
    int applied = 0;
};

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

bool Bookmarked(CoreEditorCaller &view, std::intptr_t line) {
    return (view.Call(ECM_MARKER_GET, static_cast<std::uintptr_t>(line)) & BookmarkMarkerMask) != 0;
}

TEST(Bookmarks, ToggleTwiceLeavesTheLineWithoutABookmark) {
    CoreEditorCaller view;
    view.SetText(Lines(5));
    CountingLook look;
    view.PutCaret(view.LineStart(2) + 3);
    ToggleBookmark(view, look, -1);
    EXPECT_TRUE(Bookmarked(view, 2));
    EXPECT_EQ(look.applied, 1); // the first add refreshes the marker's look
    ToggleBookmark(view, look, -1);
    EXPECT_FALSE(Bookmarked(view, 2));
    EXPECT_EQ(look.applied, 1);
    // A position other than the caret: a click in the bookmark margin.
    ToggleBookmark(view, look, view.LineStart(4));
    EXPECT_TRUE(Bookmarked(view, 4));
    EXPECT_FALSE(Bookmarked(view, 2));
}

// Bookmarks on lines 2, 10 and 12 with the caret on line 11: three line
// selections, the one of line 10 the main one (equal distance: the earlier).
TEST(Bookmarks, SelectingBookmarkedLinesMakesTheNearestTheMainSelection) {
    struct Case {
        std::intptr_t caretLine;
        std::intptr_t main;
    } const cases[] = {{11, 1}, {0, 0}, {12, 2}, {14, 2}, {6, 0}, {7, 1}};
    for (const Case &c : cases) {
        CoreEditorCaller view;
        view.SetText(Lines(15));
        for (const int line : {2, 10, 12})
            view.Call(ECM_MARKER_ADD, static_cast<std::uintptr_t>(line), BookmarkMarker);
        view.PutCaret(view.LineStart(c.caretLine) + 1);
        bool selectionByMarking = false;
        SelectBookmarkedLines(view, selectionByMarking);
        EXPECT_TRUE(selectionByMarking);
        ASSERT_EQ(view.Call(ECM_GET_SELECTIONS), 3);
        const std::intptr_t lines[] = {2, 10, 12};
        for (std::uintptr_t i = 0; i < 3; i++) {
            EXPECT_EQ(view.Call(ECM_GET_SELECTION_N_CARET, i), view.LineStart(lines[i])) << i;
            EXPECT_EQ(view.Call(ECM_GET_SELECTION_N_ANCHOR, i), view.LineStart(lines[i] + 1)) << i;
        }
        EXPECT_EQ(view.Call(ECM_GET_MAIN_SELECTION), c.main) << "caret on " << c.caretLine;
    }
}

TEST(Bookmarks, SelectingWithoutBookmarksChangesNothing) {
    CoreEditorCaller view;
    view.SetText(Lines(4));
    view.Call(ECM_SET_SEL, 2, 9);
    bool selectionByMarking = false;
    SelectBookmarkedLines(view, selectionByMarking);
    EXPECT_FALSE(selectionByMarking);
    EXPECT_EQ(view.Call(ECM_GET_SELECTIONS), 1);
    EXPECT_EQ(view.Anchor(), 2);
    EXPECT_EQ(view.Caret(), 9);
    // A bookmark on the last line, which has no line after it: up to the end.
    view.SetText("a\nb");
    view.Call(ECM_MARKER_ADD, 1, BookmarkMarker);
    SelectBookmarkedLines(view, selectionByMarking);
    EXPECT_EQ(view.Caret(), 2);
    EXPECT_EQ(view.Anchor(), 3);
}

} // namespace
} // namespace Korvelin::CommandsTest
