// Brace highlighting on the real view: matched braces drawn in the matching
// style, an unmatched one in the bad-brace style, the document's own styles
// back afterwards; a redraw only when something changed; a highlight set
// while a paint is under way either joins it or restarts it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// The colours of the two brace styles and of ordinary text, as painted.
constexpr std::uintptr_t matchedColour = 0x0000FF;
constexpr std::uintptr_t unmatchedColour = 0x00FF00;

// How each character of the first line "f(a[b])" was last drawn: m in the
// matching-brace colour, u in the bad-brace colour, p plain, - not at all.
std::string FirstLine(const std::string &painted) {
    std::string colours(7, '-');
    const std::regex call(R"re(Text\w* \(([-0-9.]+),0,[^)]*\) base=12 "([^"]*)" (#[0-9A-F]{8}))re");
    for (auto it = std::sregex_iterator(painted.begin(), painted.end(), call); it != std::sregex_iterator(); ++it) {
        const std::string colour = (*it)[3];
        const char kind = colour == "#FF0000FF" ? 'm' : colour == "#FF00FF00" ? 'u' : colour == "#FF000000" ? 'p' : '?';
        const std::size_t first = static_cast<std::size_t>((std::stod((*it)[1]) - 1) / 8);
        for (std::size_t i = 0; i < static_cast<std::size_t>((*it)[2].length()); i++) {
            if (first + i < colours.size())
                colours[first + i] = kind;
        }
    }
    return colours;
}

class BraceEditor : public ViewedEditor {
public:
    BraceEditor() {
        SetText("f(a[b])\nline two\nline three\nline four");
        Call(ECM_STYLE_SET_FORE, 34, matchedColour);
        Call(ECM_STYLE_SET_FORE, 35, unmatchedColour);
        Paint();
    }
};

// One editor through a series of highlights: how the first line is painted
// after each, and whether the message asked for a redraw.
TEST(BraceHighlightTest, BracesArePaintedInTheirStyleAndRedrawnOnChange) {
    struct Step {
        const char *name;
        unsigned int message;
        std::intptr_t first;
        std::intptr_t second = 0;
        bool redrawn;
        const char *expected; // f ( a [ b ] )
    };
    const Step steps[] = {
        {.name = "matched pair",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = 1,
         .second = 6,
         .redrawn = true,
         .expected = "pmppppm"},
        {.name = "the same pair",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = 1,
         .second = 6,
         .redrawn = false,
         .expected = "pmppppm"},
        {.name = "pair given end first",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = 5,
         .second = 3,
         .redrawn = true,
         .expected = "pppmpmp"},
        {.name = "one end dropped",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = 5,
         .second = -1,
         .redrawn = true,
         .expected = "pppppmp"},
        {.name = "same position, other style",
         .message = ECM_BRACE_BAD_LIGHT,
         .first = 5,
         .second = 0,
         .redrawn = true,
         .expected = "pppppup"},
        {.name = "bad light again; its second argument means nothing",
         .message = ECM_BRACE_BAD_LIGHT,
         .first = 5,
         .second = 4,
         .redrawn = false,
         .expected = "pppppup"},
        {.name = "unmatched brace elsewhere",
         .message = ECM_BRACE_BAD_LIGHT,
         .first = 3,
         .second = 6,
         .redrawn = true,
         .expected = "pppuppp"},
        {.name = "a line end",
         .message = ECM_BRACE_BAD_LIGHT,
         .first = 7,
         .second = 0,
         .redrawn = true,
         .expected = "ppppppp"},
        {.name = "positions outside the text",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = 500,
         .second = -7,
         .redrawn = true,
         .expected = "ppppppp"},
        {.name = "cleared",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = -1,
         .second = -1,
         .redrawn = true,
         .expected = "ppppppp"},
        {.name = "cleared again",
         .message = ECM_BRACE_HIGHLIGHT,
         .first = -1,
         .second = -1,
         .redrawn = false,
         .expected = "ppppppp"},
    };
    BraceEditor editor;
    for (const Step &step : steps) {
        editor.Paint();
        editor.window.invalidations.clear();
        editor.Call(step.message, static_cast<std::uintptr_t>(step.first), step.second);
        EXPECT_EQ(!editor.window.invalidations.empty(), step.redrawn) << step.name;
        const std::string painted = editor.Paint();
        EXPECT_EQ(FirstLine(painted), step.expected) << step.name << "\n" << painted;
        // The highlight borrows the styles only while a line is drawn.
        EXPECT_EQ(editor.Call(ECM_GET_STYLE_AT, 1), 0) << step.name;
        EXPECT_EQ(editor.Paint(), painted) << step.name << ": the same again";
    }
}

// The container highlights braces when it hears of a selection change; that
// notice arrives at the start of a paint.
class HighlightingOnUpdate : public BraceEditor {
public:
    void SendNotification(ComponentNotification &notification) override {
        BraceEditor::SendNotification(notification);
        if (notification.code == ECN_UPDATE_UI)
            Call(ECM_BRACE_HIGHLIGHT, static_cast<std::uintptr_t>(braces[0]), braces[1]);
    }
    Position braces[2] = {InvalidPosition, InvalidPosition};
};

TEST(BraceHighlightTest, HighlightDuringAPaintJoinsItOrRestartsIt) {
    HighlightingOnUpdate editor;
    const RectangleD firstRow{0, 0, 400, 15};
    // Both braces on the row being painted: this paint draws them.
    editor.braces[0] = 1;
    editor.braces[1] = 6;
    editor.pendingUpdateFlags = UPDATE_SELECTION;
    std::string painted = editor.Paint(firstRow);
    EXPECT_FALSE(editor.lastPaintAbandoned);
    EXPECT_EQ(FirstLine(painted), "pmppppm") << painted;
    // A brace on the fourth line, outside the row: the paint gives way to
    // one that covers the change.
    editor.braces[1] = 35;
    editor.pendingUpdateFlags = UPDATE_SELECTION;
    painted = editor.Paint(firstRow);
    EXPECT_TRUE(editor.lastPaintAbandoned);
    EXPECT_EQ(editor.bracePositions[1], 35);
    // Nothing changes at the next paint: it goes through.
    editor.pendingUpdateFlags = UPDATE_SELECTION;
    painted = editor.Paint(firstRow);
    EXPECT_FALSE(editor.lastPaintAbandoned);
    EXPECT_EQ(FirstLine(painted), "pmppppp") << painted;
}

TEST(BraceHighlightTest, IndicatorDrawsTheBracesInsteadOfTheStyle) {
    BraceEditor editor;
    const std::string withoutHighlight = editor.Paint();
    editor.Call(ECM_BRACE_HIGHLIGHT_INDICATOR, 1, 9);
    editor.Call(ECM_BRACE_HIGHLIGHT, 1, 6);
    const std::string painted = editor.Paint();
    EXPECT_EQ(FirstLine(painted), "ppppppp") << painted;
    EXPECT_NE(painted, withoutHighlight) << "the indicator is drawn";
    // The bad-light indicator is not in use: an unmatched brace takes its style.
    editor.Call(ECM_BRACE_BAD_LIGHT, 3);
    EXPECT_EQ(FirstLine(editor.Paint()), "pppuppp");
}

} // namespace
} // namespace Tessera::Internal::Testing
