// What clicks and double clicks on the status bar's parts do.
#include "app/core/ui/StatusBarClicks.h"
#include "app/core/shell/StatusBarText.h"
#include "commands/scheme/SchemeIds.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;

namespace {

// Each row asks for one part and one kind of click. The lexer matters only for a double click on
// the scheme part, where Csv opens its options and another lexer the scheme choice. Line endings
// answer both kinds of click, the zoom part only the single one, and a click outside the parts,
// -1, does nothing.
TEST(StatusBarClicks, EachPartsClickAndDoubleClick) {
    // Must differ from LexerId::Csv, or the rows for the scheme part would contradict each other.
    constexpr int otherLexer = 2;
    struct Case {
        int part;
        bool doubleClick;
        int lexer;
        StatusClickAction action;
    } const cases[] = {
        {0, true, otherLexer, StatusClickAction::GotoDialog},
        {0, false, otherLexer, StatusClickAction::None},
        {3, true, otherLexer, StatusClickAction::None},
        {StatusFoundPart, true, otherLexer, StatusClickAction::FindDialog},
        {StatusSpacerPart, true, otherLexer, StatusClickAction::None},
        {StatusSchemePart, true, Korvelin::Commands::LexerId::Csv, StatusClickAction::CsvOptions},
        {StatusSchemePart, true, otherLexer, StatusClickAction::SelectScheme},
        {StatusSchemePart, false, Korvelin::Commands::LexerId::Csv, StatusClickAction::None},
        {StatusEncodingPart, true, otherLexer, StatusClickAction::MoreEncodings},
        {StatusLineEndingPart, true, otherLexer, StatusClickAction::NextLineEnding},
        {StatusLineEndingPart, false, otherLexer, StatusClickAction::ConvertLineEndings},
        {StatusOvertypePart, true, otherLexer, StatusClickAction::ToggleOvertype},
        {StatusOvertypePart, false, otherLexer, StatusClickAction::None},
        {StatusZoomPart, false, otherLexer, StatusClickAction::ZoomLevel},
        {StatusZoomPart, true, otherLexer, StatusClickAction::None},
        {StatusSizePart, true, otherLexer, StatusClickAction::None},
        {-1, true, otherLexer, StatusClickAction::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatusBarClickAction(c.part, c.doubleClick, c.lexer), c.action) << c.part << " " << c.doubleClick;
}

// The steps run from CrLf to Lf to Cr and back to CrLf, so three double clicks return to the start
// and no mode is skipped.
TEST(StatusBarClicks, LineEndingCycleVisitsEveryModeOnce) {
    EXPECT_EQ(NextLineEndingInCycle(EolMode::CrLf), EolMode::Lf);
    EXPECT_EQ(NextLineEndingInCycle(EolMode::Lf), EolMode::Cr);
    EXPECT_EQ(NextLineEndingInCycle(EolMode::Cr), EolMode::CrLf);
}

} // namespace
