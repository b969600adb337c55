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
    // A text of exactly BlankUntitledLimit blanks already gets the prompt, so only shorter blank
    // texts are passed over silently.
    const std::string longBlanks(BlankUntitledLimit, ' ');
    // Fields left out of a row keep their defaults. Text alone does not call for a save: with
    // flags 2, "x" leads to the prompt only when modified is set as well. Without a name, flags 1
    // leads to the dialog where a named file would be written directly.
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
    // The rows carry no label, so a failure is identified by its flags and text length.
    for (const Case &c : cases)
        EXPECT_EQ(FirstSaveStep(c.flags, c.state), c.step) << c.flags << " " << c.state.text.size();
}

// A save in place asks first only when there is another program's change to lose.
TEST(SaveDecisions, OverwritingAnotherProgramsChangeNeedsConsent) {
    constexpr FileIdentityBytes Mine{1, 0, 0, 0, 0, 0, 0, 0, 7};
    constexpr FileIdentityBytes PutInItsPlace{1, 0, 0, 0, 0, 0, 0, 0, 8};
    constexpr WatchedFileFacts Accepted{.readable = true, .lastWrite = 100, .size = 10, .identity = Mine};
    // Empty facts and a null pointer mean different things. Empty facts record that the file was
    // known to be missing, so a file found there now belongs to someone else and needs consent.
    // Null means there is nothing to compare with, and the save goes ahead without asking.
    constexpr WatchedFileFacts WasMissing{};
    struct Case {
        const char *what;
        WatchedFileFacts onDisk;
        const WatchedFileFacts *accepted;
        bool consent;
    } const cases[] = {
        {"as read or written", Accepted, &Accepted, false},
        {"written since", {.readable = true, .lastWrite = 200, .size = 10, .identity = Mine}, &Accepted, true},
        {"same time, another size",
         {.readable = true, .lastWrite = 100, .size = 11, .identity = Mine},
         &Accepted,
         true},
        {"another file in its place",
         {.readable = true, .lastWrite = 100, .size = 10, .identity = PutInItsPlace},
         &Accepted,
         true},
        {"identity unknown now", {.readable = true, .lastWrite = 100, .size = 10}, &Accepted, false},
        {"deleted since: nothing to lose", {}, &Accepted, false},
        {"made since it was found missing", Accepted, &WasMissing, true},
        {"nothing known of the file", Accepted, nullptr, false},
    };
    // Consent depends on the file being readable now as well as on a difference: the deleted row
    // differs from the accepted facts, yet nothing is asked.
    for (const Case &c : cases)
        EXPECT_EQ(OverwriteNeedsConsent(c.onDisk, c.accepted), c.consent) << c.what;
}

TEST(SaveDecisions, FixUpsAndLineEndLimits) {
    EXPECT_TRUE(WriterAppliesFixUps(0, false));
    // The second argument turns the fix-ups off by itself, even with no flags set.
    EXPECT_FALSE(WriterAppliesFixUps(0, true));
    EXPECT_FALSE(WriterAppliesFixUps(WriterFlag::NoFixUps, false));
    // TouchOnly is what stops the fix-ups here, since the next line shows that KeepTime does not.
    EXPECT_FALSE(WriterAppliesFixUps(WriterFlag::TouchOnly | WriterFlag::KeepTime, false));
    EXPECT_TRUE(WriterAppliesFixUps(WriterFlag::KeepSavePoint | WriterFlag::KeepTime, false));

    // The first argument must be at least 2; with 1 the call is refused however small the other
    // values are.
    EXPECT_FALSE(CanNormalizeLineEndings(1, 0, 10, true));
    EXPECT_TRUE(CanNormalizeLineEndings(2, 0, 10, true));
    // The limit is inclusive. The first two arguments add up to exactly NormalizeLimit here and
    // pass; the next line is one over and fails.
    EXPECT_TRUE(CanNormalizeLineEndings(1000, NormalizeLimit - 1000, 10, false));
    EXPECT_FALSE(CanNormalizeLineEndings(1000, NormalizeLimit - 999, 10, false));
    // With the last argument true, the first is added to the third as well: 1000 plus
    // NormalizeLimit - 1000 just fits, and one more is refused.
    EXPECT_TRUE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 1000, true));
    EXPECT_FALSE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 999, true));
    EXPECT_TRUE(CanNormalizeLineEndings(1000, 0, NormalizeLimit - 999, false)); // LF and CR add no bytes
}

} // namespace
} // namespace Korvelin::App
