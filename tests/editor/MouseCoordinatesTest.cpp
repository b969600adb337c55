// The messages between client points and document positions, through the
// real view (text from x 1, characters 8 wide, lines 15 high).
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

constexpr int lineHeight = 15;

class MouseCoordinatesTest : public ::testing::Test {
protected:
    void SetUp() override { editor.CallText(ECM_INSERT_TEXT, 0, "short\n\tlonger line\n\xC3\xA9t\xC3\xA9\n\nlast"); }
    MessageResult At(unsigned int message, double x, double y) {
        return editor.Call(message, static_cast<std::uintptr_t>(x), static_cast<std::intptr_t>(y));
    }
    // Every position's point leads back to it, scrolled or not.
    void ExpectRoundTrips(const std::string &label) {
        const auto length = static_cast<Position>(editor.Call(ECM_GET_LENGTH));
        for (Position position = 0; position <= length; position++) {
            if (editor.document->SnapOutsideCharacter(position, -1, true) != position)
                continue;
            const Line line = editor.document->LineOfPosition(position);
            const MessageResult x = editor.Call(ECM_POINT_X_FROM_POSITION, 0, position);
            const MessageResult y = editor.Call(ECM_POINT_Y_FROM_POSITION, 0, position);
            EXPECT_EQ(y, (line - editor.topLine.Value()) * lineHeight) << label << " " << position;
            if (x < 1 || y < 0 || y >= 195)
                continue;
            EXPECT_EQ(At(ECM_POSITION_FROM_POINT, x, y + 7), position) << label << " " << position;
            // Only text is close: a line end has nothing under it.
            const bool overText = position < editor.document->EndOfLine(line);
            EXPECT_EQ(At(ECM_POSITION_FROM_POINT_CLOSE, x, y + 7), overText ? position : -1)
                << label << " " << position;
            if (overText)
                EXPECT_EQ(At(ECM_CHAR_POSITION_FROM_POINT_CLOSE, x + 1, y + 7), position) << label << " " << position;
        }
    }
    ViewedEditor editor;
};

TEST_F(MouseCoordinatesTest, PointsOfPositionsLeadBackToThem) {
    ExpectRoundTrips("unscrolled");
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 2);
    editor.topLine = DisplayLine(2);
    editor.xOffset = 16;
    ExpectRoundTrips("scrolled");
    EXPECT_EQ(editor.Call(ECM_POINT_X_FROM_POSITION, 0, -1), 0);
    EXPECT_EQ(editor.Call(ECM_POINT_Y_FROM_POSITION, 0, -1), 0);
}

TEST_F(MouseCoordinatesTest, ClosePointsOnlyAnswerOverText) {
    struct Case {
        double x;
        double y;
        MessageResult nearest;
        MessageResult close;
        MessageResult character;
        MessageResult characterClose;
    };
    const Case cases[] = {
        // The right half of 'h' (x 9 to 17) is nearest to the position after it.
        {14, 7, 2, 2, 1, 1},
        // Far right of the short first line: its end, or nothing close.
        {300, 7, 5, -1, 5, -1},
        // Just past the line end: nearest to it, but nothing is under it.
        {43, 7, 5, -1, 5, -1},
        // Below the last line: the end of the text, or nothing.
        {10, 150, 30, -1, 30, -1},
        // Left of the text start (in the left text margin) and above the window.
        {0, 7, 0, -1, 0, -1},
        {10, -5, 1, -1, 1, -1},
        // Inside the tab of line 1 (columns 0-7): nearest is an edge.
        {20, 22, 6, 6, 6, 6},
        {40, 22, 7, 7, 6, 6},
        // The right half of the two-byte "é" starting line 2.
        {6, 37, 21, 21, 19, 19},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(At(ECM_POSITION_FROM_POINT, c.x, c.y), c.nearest) << c.x << "," << c.y;
        EXPECT_EQ(At(ECM_POSITION_FROM_POINT_CLOSE, c.x, c.y), c.close) << c.x << "," << c.y;
        EXPECT_EQ(At(ECM_CHAR_POSITION_FROM_POINT, c.x, c.y), c.character) << c.x << "," << c.y;
        EXPECT_EQ(At(ECM_CHAR_POSITION_FROM_POINT_CLOSE, c.x, c.y), c.characterClose) << c.x << "," << c.y;
    }
}

TEST_F(MouseCoordinatesTest, SelectionFromPointFindsTheRangeUnderIt) {
    editor.Call(ECM_SET_SELECTION, 1, 3);
    editor.Call(ECM_ADD_SELECTION, 8, 8);
    EXPECT_EQ(At(ECM_SELECTION_FROM_POINT, 14, 7), 0);
    EXPECT_EQ(At(ECM_SELECTION_FROM_POINT, 30, 7), -1);
    // An empty range is found at its insertion position.
    const MessageResult x = editor.Call(ECM_POINT_X_FROM_POSITION, 0, 8);
    EXPECT_EQ(At(ECM_SELECTION_FROM_POINT, x, 22), 1);
    EXPECT_EQ(At(ECM_SELECTION_FROM_POINT, 390, 195), -1);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

// The real view answers the editor's questions from what the messages set,
// and never reads a margin that a smaller margin count removed.
TEST(ViewAnswersTheEditor, MarginsStylesIndicatorsAndElementsFollowTheMessages) {
    ViewedEditor editor;
    EditorViewServices &view = editor.Services();
    editor.Call(ECM_SET_MARGIN_MASK, 2, 0xFE000000u);
    editor.Call(ECM_SET_MARGIN_SENSITIVE, 2, 1);
    editor.Call(ECM_SET_MARGIN_CURSOR, 2, 2);
    EXPECT_TRUE(view.MarginIsFold(2));
    EXPECT_TRUE(view.MarginIsClickSensitive(2));
    EXPECT_EQ(view.MarginCursor(2), 2);
    EXPECT_FALSE(view.MarginIsFold(1));

    editor.Call(ECM_SET_MARGIN_COUNT, 2);
    for (const int margin : {2, 4, 99, -1}) {
        EXPECT_FALSE(view.MarginIsFold(margin)) << margin;
        EXPECT_FALSE(view.MarginIsClickSensitive(margin)) << margin;
        EXPECT_EQ(view.MarginCursor(margin), 7) << margin;
    }

    EXPECT_FALSE(view.StyleIsHotspot(5));
    editor.Call(ECM_STYLE_SET_HOTSPOT, 5, 1);
    EXPECT_TRUE(view.StyleIsHotspot(5));
    EXPECT_FALSE(view.StyleIsHotspot(-1));
    EXPECT_FALSE(view.StyleIsHotspot(100000));

    EXPECT_FALSE(view.HasHoverIndicators());
    editor.Call(ECM_INDICATOR_SET_HOVER_STYLE, 9, 7);
    EXPECT_TRUE(view.HasHoverIndicators());
    EXPECT_TRUE(view.IndicatorHasHoverStyle(9));
    EXPECT_FALSE(view.IndicatorHasHoverStyle(8));
    EXPECT_FALSE(view.IndicatorHasHoverStyle(44));

    // The completion list's colours are element colours the container set.
    EXPECT_FALSE(view.ElementColour(1).has_value());
    editor.Call(ECM_SET_ELEMENT_COLOUR, 1, 0xFF102030);
    EXPECT_EQ(view.ElementColour(1), std::optional<std::uint32_t>(0xFF102030u));
}

} // namespace
} // namespace Tessera::Internal::Testing
