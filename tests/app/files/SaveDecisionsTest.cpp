// The decisions a save takes before it writes.
#include "app/core/files/SaveDecisions.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

TEST(SaveDecisions, FirstStep) {
    struct Case {
        std::uint32_t flags;
        SaveState state;
        SaveStep step;
    };
    const std::string blanks = " \t\r\n";
    const std::string longBlanks(BlankUntitledLimit, ' ');
    const Case cases[] = {
        {1, {.named = true}, SaveStep::Write},         // Save writes even unchanged
        {2, {.named = true}, SaveStep::NothingToSave}, // the prompt only when needed
        {2, {.named = true, .modified = true}, SaveStep::Prompt},
        {2, {.named = true, .encodingChanged = true}, SaveStep::Prompt}, // a new encoding needs a save
        {5, {.named = true}, SaveStep::Dialog},
        {13, {.named = true}, SaveStep::Dialog},
        {18, {.named = true, .modified = true}, SaveStep::Prompt},
        {2, {.modified = true, .text = blanks}, SaveStep::NothingToSave}, // blank untitled: nothing asked
        {2, {.modified = true, .text = longBlanks}, SaveStep::Prompt},
        {2, {.modified = true, .text = "x"}, SaveStep::Prompt},
        {2, {.text = "x"}, SaveStep::NothingToSave},
        {1, {.text = ""}, SaveStep::Dialog},
        {5, {.modified = true, .text = "x"}, SaveStep::Dialog},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirstSaveStep(c.flags, c.state), c.step) << c.flags << " " << c.state.text.size();
}

TEST(SaveDecisions, FixUpsAndLineEndLimits) {
    EXPECT_TRUE(WriterAppliesFixUps(0, false));
    EXPECT_FALSE(WriterAppliesFixUps(0, true));
    EXPECT_FALSE(WriterAppliesFixUps(WriterFlag::NoFixUps, false));
    EXPECT_FALSE(WriterAppliesFixUps(WriterFlag::TouchOnly | WriterFlag::KeepTime, false));
    EXPECT_TRUE(WriterAppliesFixUps(WriterFlag::KeepSavePoint | WriterFlag::KeepTime, false));

    EXPECT_FALSE(CanNormalizeLineEndings(1, 0, 10, true));
    EXPECT_TRUE(CanNormalizeLineEndings(2, 0, 10, true));
    EXPECT_TRUE(CanNormalizeLineEndings(1000, NormalizeLimit - 1000, 10, false));
    EXPECT_FALSE(CanNormalizeLineEndings(1000, NormalizeLimit - 999, 10, false));
    EXPECT_TRUE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 1000, true));
    EXPECT_FALSE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 999, true));
    EXPECT_TRUE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 999, false)); // LF and CR add no bytes
}

} // namespace
} // namespace Korvelin::App
