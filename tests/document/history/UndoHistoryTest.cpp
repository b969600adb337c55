/*
 * Tests an undo history that keeps edits as actions with a type word, a position and a text, and
 * the integer array that widens as its values need. Play turns compact Step lists into recording
 * calls, and table tests compare the step boundaries and texts with fixed answers. Much turns on
 * one number, the current action: undo and redo move it, recording cuts off what lies after it,
 * and the save, tentative and detach points are compared with it. An action's record has to be
 * read before the matching Finish call moves that number. The randomized part drives the same
 * interface beside a plain Model of the text and compares the two after every operation.
 */
#include "document/history/UndoHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tessera::Internal;

// ---------------------------------------------------------------------------
// WidthAdaptiveIntArray

TEST(WidthAdaptiveIntArray, WidensToFitAndKeepsEarlierValues) {
    struct Case {
        std::int32_t value;
        int width;
    };
    // The rows sit on both sides of each width limit: 255 still fits one byte and 256 needs two,
    // 65535 fits two and 65536 needs four. Narrow elements hold unsigned values, so -1 goes
    // straight to the four-byte width, the one that can give a negative number back.
    const Case cases[] = {
        {0, 1}, {255, 1}, {256, 2}, {300, 2}, {65535, 2}, {65536, 4}, {-1, 4}, {0x7FFFFFFF, 4},
    };
    for (const Case &c : cases) {
        WidthAdaptiveIntArray array;
        array.PushBack(7);
        // 200 is above the signed one-byte maximum of 127, so it would read back as -56 if narrow
        // elements were sign-extended, either before or after widening.
        array.PushBack(200);
        array.PushBack(c.value);
        EXPECT_EQ(array.Width(), c.width) << c.value;
        EXPECT_EQ(array.ValueAt(0), 7) << c.value;
        EXPECT_EQ(array.ValueAt(1), 200) << c.value;
        EXPECT_EQ(array.ValueAt(2), c.value);
    }
}

TEST(WidthAdaptiveIntArray, NeverNarrowsAndResizesWithZeros) {
    WidthAdaptiveIntArray array;
    array.PushBack(1);
    // Overwriting an element can widen the array just as pushing does: 300 does not fit the one
    // byte that 1 needed.
    array.SetValueAt(0, 300);
    EXPECT_EQ(array.Width(), 2);
    array.Clear();
    EXPECT_EQ(array.Size(), 0);
    // Clearing drops the elements but keeps the width, so the zeros that Resize adds next are
    // stored two bytes wide.
    EXPECT_EQ(array.Width(), 2);
    array.Resize(3);
    EXPECT_EQ(array.Size(), 3);
    EXPECT_EQ(array.ValueAt(2), 0);
    array.SetValueAt(1, 65536);
    EXPECT_EQ(array.Width(), 4);
    array.Resize(1);
    EXPECT_EQ(array.Size(), 1);
    EXPECT_EQ(array.Width(), 4);
    // Outside the elements: reads give 0 and writes are ignored.
    EXPECT_EQ(array.ValueAt(-1), 0);
    // Index 1 held 65536 before the array shrank to one element. The read has to go by the current
    // size and must not show the old value.
    EXPECT_EQ(array.ValueAt(1), 0);
    array.SetValueAt(5, 9);
    EXPECT_EQ(array.Size(), 1);
}

// ---------------------------------------------------------------------------
// Recording and coalescing

enum class Op {
    // Begin, end, save and tentative record no action, so they add no character to the string that
    // Play returns.
    insert,
    remove,
    container,
    begin,
    end,
    save,
    tentative
};

// One scripted call on the history. The fields are shared between operations to keep the tables
// short, so a step is best built with the helpers below, which put each value in the field where
// Play looks for it.
struct Step {
    Op op;
    Position position = 0; // position or token; for begin: mayCoalesce as 0/1
    Position length = 0;   // remove length; for container: mayCoalesce as 0/1
    const char *text = ""; // inserted text
};

Step Ins(Position position, const char *text) {
    return {Op::insert, position, 0, text};
}
Step Del(Position position, Position length) {
    return {Op::remove, position, length, ""};
}
Step Token(Position token, bool mayCoalesce) {
    return {Op::container, token, mayCoalesce ? 1 : 0, ""};
}
Step Begin(bool mayCoalesce) {
    return {Op::begin, mayCoalesce ? 1 : 0, 0, ""};
}
Step End() {
    return {Op::end};
}
Step Save() {
    return {Op::save};
}
Step Tentative() {
    return {Op::tentative};
}

// Source of the bytes for scripted removals. Removed texts therefore read back as "x", "xx" and so
// on, whatever was inserted before, and a scripted removal may not be longer than these 64 bytes.
const std::string kFiller(64, 'x');

// Runs the steps; returns the startsStep flag of every recorded action as a
// string of '1' (new step) and '0' (joined).
std::string Play(UndoHistory &history, const std::vector<Step> &steps) {
    // The history is the caller's, so several Play calls in a row continue the same history. The
    // returned string covers the actions of this call, not earlier ones.
    std::string starts;
    for (const Step &s : steps) {
        // Reset for each step, so that a flag left from the previous action cannot pass for the
        // answer of this one.
        bool startsStep = false;
        switch (s.op) {
        case Op::insert:
            history.RecordAction(UndoActionType::insert, s.position, s.text,
                                 static_cast<Position>(std::string(s.text).size()), startsStep, true);
            starts += startsStep ? '1' : '0';
            break;
        case Op::remove:
            history.RecordAction(UndoActionType::remove, s.position, kFiller.data(), s.length, startsStep, true);
            starts += startsStep ? '1' : '0';
            break;
        case Op::container:
            // A container has no text. Its token travels as the position, and the length field
            // carries the may-coalesce flag instead of a length.
            history.RecordAction(UndoActionType::container, s.position, nullptr, 0, startsStep, s.length != 0);
            starts += startsStep ? '1' : '0';
            break;
        case Op::begin:
            history.BeginUndoGroup(s.position != 0);
            break;
        case Op::end:
            history.EndUndoGroup();
            break;
        case Op::save:
            history.MarkSavePoint();
            break;
        case Op::tentative:
            history.OpenTentative();
            break;
        }
    }
    return starts;
}

// The sizes of the undo steps from the current action back to the start.
std::vector<int> UndoStepSizes(UndoHistory history) {
    std::vector<int> sizes;
    while (history.HasUndoStep()) {
        const int n = history.StartUndoSteps();
        sizes.push_back(n);
        // StartUndoSteps gives the size of the step but does not move. The n Finish calls do that,
        // and the next round then measures the step before.
        for (int i = 0; i < n; i++)
            history.FinishUndoStep();
    }
    return sizes;
}

TEST(UndoHistoryCoalescing, StepsFollowTheKindAndPlaceOfEdits) {
    struct Case {
        const char *name;
        std::vector<Step> steps;
        // One character per recorded action, oldest first, while undoSteps runs the other way.
        // Thus "101" goes with {1, 2}: the newest action stands alone and the two older ones form
        // one step.
        const char *starts;
        std::vector<int> undoSteps; // newest first
    };
    // Removals join when they touch: after a removal at 9, one byte at 8 joins, and so do two
    // bytes at 7, since 7 + 2 = 9. Three bytes at 6 also end at 9 but are too long to join.
    // Containers that may coalesce are passed over when looking for the edit to compare with, so
    // typing goes on across them. Closing an empty group still separates: typing at 0 and 1 gives
    // "100"-style joining without it and "11" with it.
    const Case cases[] = {
        {"typing continues", {Ins(0, "a"), Ins(1, "b"), Ins(2, "c")}, "100", {3}},
        {"typing elsewhere", {Ins(0, "a"), Ins(5, "b")}, "11", {1, 1}},
        {"typing after a longer insert", {Ins(0, "abc"), Ins(3, "d")}, "10", {2}},
        {"insert then remove", {Ins(0, "a"), Del(0, 1)}, "11", {1, 1}},
        {"remove then insert", {Del(3, 1), Ins(3, "a")}, "11", {1, 1}},
        {"backspace run", {Del(9, 1), Del(8, 1), Del(7, 1)}, "100", {3}},
        {"forward delete run", {Del(4, 1), Del(4, 1), Del(4, 1)}, "100", {3}},
        {"two-byte backspace joins", {Del(9, 1), Del(7, 2)}, "10", {2}},
        {"three bytes never join", {Del(9, 1), Del(6, 3)}, "11", {1, 1}},
        {"remove not adjacent", {Del(9, 1), Del(3, 1)}, "11", {1, 1}},
        {"at the save point", {Ins(0, "a"), Save(), Ins(1, "b")}, "11", {1, 1}},
        {"at the tentative point", {Ins(0, "a"), Tentative(), Ins(1, "b")}, "11", {1, 1}},
        {"coalescing container is transparent", {Ins(0, "a"), Token(77, true), Ins(1, "b")}, "100", {3}},
        {"several containers are skipped", {Ins(0, "a"), Token(1, true), Token(2, true), Ins(1, "b")}, "1000", {4}},
        {"container that may not coalesce", {Ins(0, "a"), Token(7, false), Ins(1, "b")}, "111", {1, 1, 1}},
        {"container first then typing", {Token(5, true), Ins(0, "a")}, "10", {2}},
        {"container compared by its own flag", {Ins(0, "a"), Token(5, true), Del(4, 1)}, "101", {1, 2}},
        {"group joins anything", {Begin(false), Ins(0, "a"), Ins(10, "b"), Del(3, 5), End()}, "100", {3}},
        {"after a group a new step starts", {Begin(false), Ins(0, "a"), End(), Ins(1, "b")}, "11", {1, 1}},
        {"group that may coalesce", {Ins(0, "a"), Begin(true), Ins(1, "b"), End()}, "10", {2}},
        {"group that may not coalesce", {Ins(0, "a"), Begin(false), Ins(1, "b"), End()}, "11", {1, 1}},
        {"nested groups are one step",
         {Begin(false), Begin(false), Ins(0, "a"), End(), Ins(9, "b"), End(), Ins(10, "c")},
         "101",
         {1, 2}},
        {"negative depth behaves as a group", {End(), Ins(0, "a"), Ins(5, "b")}, "10", {2}},
        {"empty group changes nothing", {Ins(0, "a"), Begin(true), End(), Ins(1, "b")}, "11", {1, 1}},
    };
    for (const Case &c : cases) {
        // A fresh history per row, because the save point, group depth and join flags left by one
        // script would change the next one's steps.
        UndoHistory history;
        EXPECT_EQ(Play(history, c.steps), c.starts) << c.name;
        EXPECT_EQ(UndoStepSizes(history), c.undoSteps) << c.name;
    }
}

// Below zero the depth joins edits as a group does, but it does not force the may-coalesce flag
// on. A container recorded with false keeps the plain type word 2, and the insert after it has to
// start a new step.
TEST(UndoHistoryCoalescing, NegativeDepthKeepsTheCallersFlag) {
    UndoHistory history;
    history.EndUndoGroup();
    EXPECT_EQ(history.UndoGroupDepth(), -1);
    bool startsStep = false;
    history.RecordAction(UndoActionType::container, 1, nullptr, 0, startsStep, false);
    EXPECT_EQ(history.ActionTypeAt(0), 2);
    history.RecordAction(UndoActionType::insert, 0, "a", 1, startsStep, true);
    EXPECT_TRUE(startsStep);
    EXPECT_EQ(history.ActionTypeAt(1), 0x100);
    history.ResetGroupDepth();
    EXPECT_EQ(history.UndoGroupDepth(), 0);
}

// The type word holds the kind in its low bits (insert 0, remove 1, container 2) and 0x100 as the
// flag that the following action may join. Recording an action settles the flag of the one before
// it, which is why action 1 goes from 0x100 to 0x000 once the removal starts a step of its own.
TEST(UndoHistoryCoalescing, TypeWordsAndPreviousActionCoalesces) {
    UndoHistory history;
    EXPECT_FALSE(history.PreviousActionCoalesces());
    Play(history, {Ins(0, "a"), Ins(1, "b")});
    EXPECT_EQ(history.ActionTypeAt(0), 0x100);
    EXPECT_EQ(history.ActionTypeAt(1), 0x100);
    EXPECT_TRUE(history.PreviousActionCoalesces());
    Play(history, {Del(7, 1)});
    EXPECT_EQ(history.ActionTypeAt(1), 0x000);
    EXPECT_EQ(history.ActionTypeAt(2), 0x101);
    // The last action has its own flag set (0x101), yet the answer is false. The question is
    // whether the last action joined the one before it, and action 1 has its flag cleared.
    EXPECT_FALSE(history.PreviousActionCoalesces());
    EXPECT_EQ(history.ActionTypeAt(3), 0);
    EXPECT_EQ(history.ActionTypeAt(-1), 0);
}

TEST(UndoHistoryCoalescing, RecordReturnsTheStoredCopy) {
    UndoHistory history;
    bool startsStep = false;
    std::string text = "hello";
    const char *stored = history.RecordAction(UndoActionType::insert, 0, text.data(), 5, startsStep, true);
    ASSERT_NE(stored, nullptr);
    // The history hands back its own copy of the bytes, so the caller's buffer need not outlive
    // the call. An action without text gives null.
    EXPECT_NE(stored, text.data());
    EXPECT_EQ(std::string(stored, 5), "hello");
    EXPECT_EQ(history.RecordAction(UndoActionType::container, 3, nullptr, 0, startsStep, true), nullptr);
}

// ---------------------------------------------------------------------------
// Undo and redo

TEST(UndoHistoryUndoRedo, RecordsCarryTheTextsFromThePool) {
    UndoHistory history;
    // This makes three steps: the two adjacent inserts, the removal, and the insert at 9. Undo
    // should therefore report 1, 1 and 2 actions, and redo the same sizes from the other end.
    Play(history, {Ins(0, "ab"), Ins(2, "c"), Del(0, 1), Ins(9, "xyz")});
    ASSERT_EQ(history.StartUndoSteps(), 1);
    UndoActionRecord record = history.UndoStepRecord();
    EXPECT_EQ(record.type, UndoActionType::insert);
    EXPECT_EQ(record.position, 9);
    ASSERT_EQ(record.length, 3);
    EXPECT_EQ(std::string(record.text, 3), "xyz");
    history.FinishUndoStep();
    // The removal is a step of its own, but its record can be read without calling StartUndoSteps
    // again, since the record follows the current action.
    record = history.UndoStepRecord();
    EXPECT_EQ(record.type, UndoActionType::remove);
    EXPECT_EQ(std::string(record.text, 1), "x");
    history.FinishUndoStep();
    ASSERT_EQ(history.StartUndoSteps(), 2);
    record = history.UndoStepRecord();
    EXPECT_EQ(std::string(record.text, 1), "c");
    history.FinishUndoStep();
    // The record of "ab" is not read here. Moving back does not depend on reading it.
    history.FinishUndoStep();
    EXPECT_FALSE(history.HasUndoStep());
    EXPECT_EQ(history.StartUndoSteps(), 0);

    ASSERT_EQ(history.StartRedoSteps(), 2);
    record = history.RedoStepRecord();
    EXPECT_EQ(std::string(record.text, 2), "ab");
    EXPECT_EQ(record.mayCoalesce, 1);
    history.FinishRedoStep();
    record = history.RedoStepRecord();
    EXPECT_EQ(std::string(record.text, 1), "c");
    history.FinishRedoStep();
    // Passes over the removal without reading it, which leaves the insert of "xyz" as the next
    // action to redo.
    history.FinishRedoStep();
    ASSERT_EQ(history.StartRedoSteps(), 1);
    record = history.RedoStepRecord();
    EXPECT_EQ(std::string(record.text, 3), "xyz");
    history.FinishRedoStep();
    EXPECT_FALSE(history.HasRedoStep());
    EXPECT_EQ(history.StartRedoSteps(), 0);
}

// The flag 0x100 says that a following action may join, but here none follows. Counting a redo
// step has to stop at the end of the history rather than trust the flag.
TEST(UndoHistoryUndoRedo, LastActionIsARedoStepOfItsOwnWhateverItsFlag) {
    UndoHistory history;
    Play(history, {Ins(0, "a")});
    EXPECT_EQ(history.ActionTypeAt(0), 0x100);
    history.FinishUndoStep();
    EXPECT_EQ(history.StartRedoSteps(), 1);
}

// With nothing to undo or redo, the records are placeholders of the container type with a null
// text, and the Finish calls leave the current action at 0.
TEST(UndoHistoryUndoRedo, StepRecordsOutsideTheHistoryChangeNothing) {
    UndoHistory history;
    EXPECT_EQ(history.UndoStepRecord().type, UndoActionType::container);
    EXPECT_EQ(history.RedoStepRecord().text, nullptr);
    history.FinishUndoStep();
    history.FinishRedoStep();
    EXPECT_EQ(history.CurrentAction(), 0);
}

TEST(UndoHistoryUndoRedo, RecordingAfterUndoDropsTheRedoBranch) {
    UndoHistory history;
    Play(history, {Ins(0, "abc"), Ins(10, "def"), Ins(20, "ghi")});
    history.FinishUndoStep();
    history.FinishUndoStep();
    // The current action is 1 after two undos, so this insert becomes action 1 and the old actions
    // 1 and 2 go away together with "def" and "ghi". If their bytes still counted, the text of the
    // new action 1 would be looked up in the wrong place.
    Play(history, {Ins(5, "XY")});
    EXPECT_EQ(history.ActionCount(), history.CurrentAction());
    EXPECT_EQ(history.ActionCount(), 2);
    EXPECT_FALSE(history.HasRedoStep());
    const auto [length, text] = history.ActionTextAt(1);
    ASSERT_EQ(length, 2);
    EXPECT_EQ(std::string(text, 2), "XY");
    // A text-less action recorded after an undo drops the dropped texts too.
    history.FinishUndoStep();
    Play(history, {Token(4, false)});
    Play(history, {Ins(0, "Q")});
    EXPECT_EQ(std::string(history.ActionTextAt(2).second, 1), "Q");
    // ActionTextAt finds a text by index, while the undo and redo records find it from the current
    // action. Reading "Q" both ways shows that the two agree after the cut.
    history.FinishUndoStep();
    EXPECT_EQ(std::string(history.RedoStepRecord().text, 1), "Q");
}

TEST(UndoHistoryUndoRedo, WidePositionsReadBackUnchanged) {
    UndoHistory history;
    // The positions need one, two and then four bytes, so the stored positions widen twice while
    // earlier ones are in place. Indexes outside the actions, here 4 and -1, read as 0.
    Play(history, {Ins(3, "a"), Ins(300, "b"), Ins(65536, "c"), Del(70000, 1)});
    EXPECT_EQ(history.ActionPositionAt(0), 3);
    EXPECT_EQ(history.ActionPositionAt(1), 300);
    EXPECT_EQ(history.ActionPositionAt(2), 65536);
    EXPECT_EQ(history.ActionPositionAt(3), 70000);
    EXPECT_EQ(history.ActionLengthAt(3), 1);
    EXPECT_EQ(history.ActionPositionAt(4), 0);
    EXPECT_EQ(history.ActionLengthAt(-1), 0);
}

// Texts far larger than the room small texts share: recording one never moves
// the texts before it, and cutting the redo branch at a large text and
// recording again keeps every text whole, in copies of the history too.
TEST(UndoHistoryUndoRedo, LargeTextsLeaveEarlierTextsInPlace) {
    UndoHistory history;
    bool startsStep = false;
    const std::string large(300000, 'L');
    const std::string larger(500000, 'M');
    const char *first = history.RecordAction(UndoActionType::insert, 0, "ab", 2, startsStep, false);
    // Recorded directly and not through Play, whose filler has just 64 bytes. Passing false for
    // coalescing keeps the actions apart as steps, though this test goes action by action anyway.
    history.RecordAction(UndoActionType::remove, 0, large.data(), static_cast<Position>(large.size()), startsStep,
                         false);
    EXPECT_EQ(std::string(first, 2), "ab");
    history.RecordAction(UndoActionType::insert, 0, "cd", 2, startsStep, false);
    // Two undos bring the current action to 1. The next recording then drops the large removal and
    // "cd" but has to leave "ab" at the address that first points to.
    history.FinishUndoStep();
    history.FinishUndoStep();
    history.RecordAction(UndoActionType::insert, 2, larger.data(), static_cast<Position>(larger.size()), startsStep,
                         false);
    history.RecordAction(UndoActionType::insert, 0, "ef", 2, startsStep, false);
    EXPECT_EQ(std::string(first, 2), "ab");

    const std::vector<std::string> texts = {"ab", larger, "ef"};
    const UndoHistory copy = history;
    // The cast gives both pointers the type const UndoHistory *. A braced list in a range-based
    // for needs one common element type.
    for (const UndoHistory *h : {static_cast<const UndoHistory *>(&history), &copy}) {
        ASSERT_EQ(h->ActionCount(), 3);
        for (int i = 0; i < 3; i++) {
            const auto [length, text] = h->ActionTextAt(i);
            ASSERT_EQ(length, static_cast<Position>(texts[static_cast<std::size_t>(i)].size()));
            EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), texts[static_cast<std::size_t>(i)]);
        }
    }
    // Reads the texts newest to oldest through undo and then oldest to newest through redo, so the
    // large text is crossed in both directions.
    for (int i = 2; i >= 0; i--) {
        const UndoActionRecord record = history.UndoStepRecord();
        EXPECT_EQ(std::string(record.text, static_cast<std::size_t>(record.length)),
                  texts[static_cast<std::size_t>(i)]);
        history.FinishUndoStep();
    }
    for (int i = 0; i < 3; i++) {
        const UndoActionRecord record = history.RedoStepRecord();
        EXPECT_EQ(std::string(record.text, static_cast<std::size_t>(record.length)),
                  texts[static_cast<std::size_t>(i)]);
        history.FinishRedoStep();
    }
}

// A text left to read back counts its length among the others, answers a
// null text until it is kept, survives a copy of the history, and nothing
// recorded later is ever placed where its bytes would be.
TEST(UndoHistoryUndoRedo, TextsToReadBackCountTheirLengthUntilKept) {
    // Shows a text still to be read back as its length in angle brackets, such as "<5>", so one
    // string comparison covers both the length and the null text.
    const auto textOf = [](const UndoHistory &history, int index) {
        const auto [length, text] = history.ActionTextAt(index);
        return text ? std::string(text, static_cast<std::size_t>(length)) : "<" + std::to_string(length) + ">";
    };
    UndoHistory history;
    bool startsStep = false;
    history.RecordAction(UndoActionType::remove, 0, "ab", 2, startsStep, true);
    // Only the length 5 is given, no bytes. The "cd" recorded next still has to be found, which
    // works because the five bytes are counted among the texts before it.
    history.RecordReadBackAction(UndoActionType::insert, 0, 5, startsStep, true);
    history.RecordAction(UndoActionType::insert, 5, "cd", 2, startsStep, true);
    EXPECT_EQ(textOf(history, 0), "ab");
    EXPECT_EQ(textOf(history, 1), "<5>");
    EXPECT_EQ(textOf(history, 2), "cd");
    EXPECT_EQ(history.ReadBackActions(), std::vector<int>{1});
    EXPECT_FALSE(history.ActionReadsBack(0));
    EXPECT_TRUE(history.ActionReadsBack(1));
    ASSERT_EQ(history.DoneActionsAfter(0).size(), 2u);
    // Of the two actions after action 0, action 1 is the one with a null text. Finding it at index
    // 1 shows that the list runs from the newest action to the oldest.
    EXPECT_EQ(history.DoneActionsAfter(0)[1].text, nullptr);

    // Copied while action 1 still lacks its text, so that the copy can take the replacing path
    // below while the original takes the keeping path.
    UndoHistory copy = history;
    EXPECT_EQ(copy.ReadBackActions(), std::vector<int>{1});
    EXPECT_EQ(textOf(copy, 0), "ab");
    EXPECT_EQ(textOf(copy, 2), "cd");

    history.KeepActionText(1, "hello");
    EXPECT_EQ(textOf(history, 1), "hello");
    EXPECT_TRUE(history.ReadBackActions().empty());
    history.FinishUndoStep();
    const UndoActionRecord undone = history.UndoStepRecord();
    EXPECT_EQ(std::string(undone.text, 5), "hello");

    // Replacing a text to read back, and recording after one cut short.
    copy.TrimActions(2);
    // The replacement may differ in length from the text that was to be read back: 3 bytes take
    // the place of the announced 5, and the action no longer counts as one to read back.
    copy.ReplaceLastActionText(3, "xyz");
    EXPECT_EQ(textOf(copy, 1), "xyz");
    copy.TrimActions(1);
    copy.RecordReadBackAction(UndoActionType::insert, 0, 4, startsStep, true);
    // Replacing with length 0 and a null text also ends the wait for a text. The action remains as
    // action 1 without bytes, and "pq" becomes action 2.
    copy.ReplaceLastActionText(0, nullptr);
    copy.RecordAction(UndoActionType::insert, 0, "pq", 2, startsStep, true);
    EXPECT_EQ(textOf(copy, 2), "pq");
    EXPECT_TRUE(copy.ReadBackActions().empty());
}

TEST(UndoHistoryUndoRedo, NetLengthChangeCountsInsertsUp) {
    UndoHistory history;
    Play(history, {Ins(0, "abcd"), Del(0, 3), Token(9, true), Ins(0, "z")});
    // Sums over the first n actions: 0, then +4 for "abcd", -3 for the removal, 0 for the
    // container and +1 for "z". Counts outside 0..4 are clamped, so -3 gives 0 and 99 gives the
    // full sum of 2.
    const Position expected[] = {0, 4, 1, 1, 2};
    for (int n = 0; n <= 4; n++)
        EXPECT_EQ(history.NetLengthChange(n), expected[n]) << n;
    EXPECT_EQ(history.NetLengthChange(-3), 0);
    EXPECT_EQ(history.NetLengthChange(99), 2);
}

// ---------------------------------------------------------------------------
// Save, detach and tentative points

TEST(UndoHistoryPoints, SavePointAcrossUndoAndRedo) {
    UndoHistory history;
    // An empty history counts as saved, with both the save point and the current action at 0.
    EXPECT_TRUE(history.AtSavePoint());
    Play(history, {Ins(0, "a"), Ins(5, "b"), Save()});
    EXPECT_TRUE(history.AtSavePoint());
    EXPECT_EQ(history.SavePointAction(), 2);
    EXPECT_FALSE(history.PrecedesSavePoint());
    EXPECT_TRUE(history.PrecedesOrAtSavePoint());
    EXPECT_FALSE(history.PrecedesReachableSavePoint());
    EXPECT_TRUE(history.FollowsOrAtReachableSavePoint());
    // Going back to action 1 puts the current action before the save point at 2. Redo can still
    // get there, so the save point is reachable and no detach point is set.
    history.FinishUndoStep();
    EXPECT_FALSE(history.AtSavePoint());
    EXPECT_TRUE(history.PrecedesSavePoint());
    EXPECT_TRUE(history.PrecedesReachableSavePoint());
    EXPECT_FALSE(history.FollowsOrAtReachableSavePoint());
    history.FinishRedoStep();
    EXPECT_TRUE(history.AtSavePoint());
    EXPECT_EQ(history.DetachAction(), -1);
}

TEST(UndoHistoryPoints, RecordingBeforeTheSavePointDetaches) {
    UndoHistory history;
    Play(history, {Ins(0, "a"), Ins(5, "b"), Ins(9, "c"), Save()});
    history.FinishUndoStep();
    history.FinishUndoStep();
    // Recorded at current action 1, below the save point 3, so the saved state is gone: the save
    // point becomes -1 and the detach point becomes 1, the place where the new branch left the old
    // one.
    Play(history, {Ins(0, "z")});
    EXPECT_EQ(history.SavePointAction(), -1);
    EXPECT_EQ(history.DetachAction(), 1);
    EXPECT_FALSE(history.AtSavePoint());
    // With the save point at -1, the history counts as preceding it, but both questions about a
    // reachable save point answer false.
    EXPECT_TRUE(history.PrecedesSavePoint());
    EXPECT_TRUE(history.PrecedesOrAtSavePoint());
    EXPECT_FALSE(history.PrecedesReachableSavePoint());
    EXPECT_FALSE(history.FollowsOrAtReachableSavePoint());
    EXPECT_TRUE(history.FollowsDetachAction());
    EXPECT_TRUE(history.FollowsOrAtDetachAction());
    // Current action 2 follows the detach point 1. After this undo the two are equal, so only the
    // "or at" form stays true.
    history.FinishUndoStep();
    EXPECT_FALSE(history.FollowsDetachAction());
    EXPECT_TRUE(history.FollowsOrAtDetachAction());
    // Recording further back moves the detach point back.
    history.FinishUndoStep();
    Play(history, {Ins(0, "y")});
    EXPECT_EQ(history.DetachAction(), 0);
    // Recording after it leaves it.
    Play(history, {Ins(7, "w")});
    EXPECT_EQ(history.DetachAction(), 0);
    // Saving makes the present state the saved one: the save point moves to the current action 2
    // and the detach point is dropped.
    history.MarkSavePoint();
    EXPECT_EQ(history.DetachAction(), -1);
    EXPECT_FALSE(history.FollowsOrAtDetachAction());
    EXPECT_EQ(history.SavePointAction(), 2);
}

TEST(UndoHistoryPoints, DetachActionSetters) {
    UndoHistory history;
    // A detach point of 0 is a real place, equal here to the current action. It is -1 that means
    // there is none.
    history.SetDetachAction(0);
    EXPECT_EQ(history.DetachAction(), 0);
    EXPECT_FALSE(history.FollowsDetachAction());
    EXPECT_TRUE(history.FollowsOrAtDetachAction());
    history.SetDetachAction(-1);
    EXPECT_EQ(history.DetachAction(), -1);
    EXPECT_FALSE(history.FollowsOrAtDetachAction());
    history.SetSavePointAction(-1);
    EXPECT_TRUE(history.PrecedesSavePoint());
    EXPECT_FALSE(history.AtSavePoint());
}

TEST(UndoHistoryPoints, TentativeRollbackAndCommit) {
    UndoHistory history;
    Play(history, {Ins(0, "ab")});
    EXPECT_FALSE(history.HasTentative());
    // Without a tentative point the count is -1, which sets it apart from an open one with nothing
    // typed yet, where it is 0.
    EXPECT_EQ(history.TentativeActionCount(), -1);
    history.OpenTentative();
    EXPECT_TRUE(history.HasTentative());
    EXPECT_EQ(history.TentativeAction(), 1);
    Play(history, {Ins(2, "c"), Ins(3, "d"), Del(3, 1)});
    EXPECT_EQ(history.TentativeActionCount(), 3);
    // The composition is reverted action by action, then committed: nothing of
    // it remains to be redone.
    for (int i = history.TentativeActionCount(); i > 0; i--)
        history.FinishUndoStep();
    // The commit drops the actions after the current one. With the composition reverted, that is
    // actions 1 to 3, and their texts go too, so "e" is read back correctly as the new action 1.
    history.CommitTentative();
    EXPECT_FALSE(history.HasTentative());
    EXPECT_EQ(history.ActionCount(), 1);
    EXPECT_EQ(history.CurrentAction(), 1);
    EXPECT_FALSE(history.HasRedoStep());
    Play(history, {Ins(2, "e")});
    EXPECT_EQ(std::string(history.ActionTextAt(1).second, 1), "e");
}

TEST(UndoHistoryPoints, CommitKeepsTheTentativeActions) {
    UndoHistory history;
    history.OpenTentative();
    Play(history, {Ins(0, "a"), Ins(1, "b")});
    // Here nothing was undone, so there is nothing after the current action to drop. The commit
    // just closes the tentative point, and both inserts stay joined as one step.
    history.CommitTentative();
    EXPECT_EQ(history.ActionCount(), 2);
    EXPECT_EQ(history.TentativeAction(), -1);
    EXPECT_EQ(UndoStepSizes(history), std::vector<int>{2});
}

TEST(UndoHistoryPoints, ClearKeepsDetachPointAndDepth) {
    UndoHistory history;
    history.BeginUndoGroup(false);
    Play(history, {Ins(0, "abc"), Save(), Tentative(), Ins(3, "d")});
    // Set by hand to a value that differs from the cleared state, so the check below can tell a
    // kept detach point from a reset one.
    history.SetDetachAction(1);
    // Resets the actions, the current action, the save point (to 0) and the tentative point (to
    // -1). The group stays open, so a caller that began it still has to end it.
    history.ClearHistory();
    EXPECT_EQ(history.ActionCount(), 0);
    EXPECT_EQ(history.CurrentAction(), 0);
    EXPECT_EQ(history.SavePointAction(), 0);
    EXPECT_EQ(history.TentativeAction(), -1);
    EXPECT_EQ(history.DetachAction(), 1);
    EXPECT_EQ(history.UndoGroupDepth(), 1);
    EXPECT_FALSE(history.HasUndoStep());
    EXPECT_FALSE(history.HasRedoStep());
}

// ---------------------------------------------------------------------------
// Reading out, restoring and validating

TEST(UndoHistoryRestore, ActionTextAtAgreesWithThePlainSumInAnyOrder) {
    UndoHistory history;
    Play(history, {Ins(0, "ab"), Token(5, true), Del(0, 1), Ins(0, "xyz"), Del(3, 2)});
    const std::vector<std::string> texts = {"ab", "", "x", "xyz", "xx"};
    // The order goes forward, jumps back and repeats, since the result must not depend on which
    // text was read before. For action 3 the texts before it take 2 + 0 + 1 = 3 bytes, with the
    // container adding none.
    for (int i : {0, 1, 2, 3, 4, 2, 4, 0, 3, 1, 4})
        EXPECT_EQ(std::string(history.ActionTextAt(i).second, static_cast<std::size_t>(history.ActionTextAt(i).first)),
                  texts[static_cast<std::size_t>(i)])
            << i;
    EXPECT_EQ(history.ActionTextAt(5).second, nullptr);
}

TEST(UndoHistoryRestore, RebuildingAHistoryGivesTheSameSteps) {
    UndoHistory original;
    Play(original, {Ins(0, "abc"), Ins(3, "d"), Del(1, 2), Token(2, true), Ins(2, "QQ"), Save()});
    original.FinishUndoStep();
    original.FinishUndoStep();
    // Length of the text at the current action, 3 after the two undos, and not at the end of the
    // history: 3 + 1 - 2 = 2.
    const Position textLength = 2; // after "abcd" minus two bytes

    UndoHistory copy;
    copy.ClearHistory();
    for (int i = 0; i < original.ActionCount(); i++) {
        // Appending passes the stored type word on, flag included, so step boundaries are copied
        // and not worked out anew. A new action has length 0 until its text is set, which is why
        // texts of length 0 are skipped below.
        copy.AppendActionOfType(original.ActionTypeAt(i), original.ActionPositionAt(i));
        const auto [length, text] = original.ActionTextAt(i);
        if (length)
            copy.ReplaceLastActionText(length, text);
    }
    // Appending does not move the current action. It stays at 0 until SetCurrent has checked the
    // whole history against the text length.
    EXPECT_EQ(copy.CurrentAction(), 0);
    EXPECT_TRUE(copy.SetCurrent(original.CurrentAction(), textLength));
    copy.SetSavePointAction(original.SavePointAction());
    copy.SetTentativeAction(original.TentativeAction());
    copy.SetDetachAction(original.DetachAction());

    ASSERT_EQ(copy.ActionCount(), original.ActionCount());
    EXPECT_EQ(copy.CurrentAction(), 3);
    for (int i = 0; i < original.ActionCount(); i++) {
        EXPECT_EQ(copy.ActionTypeAt(i), original.ActionTypeAt(i)) << i;
        EXPECT_EQ(copy.ActionPositionAt(i), original.ActionPositionAt(i)) << i;
        EXPECT_EQ(copy.ActionLengthAt(i), original.ActionLengthAt(i)) << i;
    }
    EXPECT_EQ(std::string(copy.UndoStepRecord().text, 2), "xx");
    EXPECT_EQ(copy.StartRedoSteps(), 1);
    EXPECT_EQ(original.StartRedoSteps(), 1);
    EXPECT_EQ(copy.RedoStepRecord().type, UndoActionType::container);
    // Reads "QQ" one action further on, then steps back, so that both histories stand at action 3
    // when their undo steps are compared.
    copy.FinishRedoStep();
    EXPECT_EQ(std::string(copy.RedoStepRecord().text, 2), "QQ");
    copy.FinishUndoStep();
    EXPECT_EQ(UndoStepSizes(copy), UndoStepSizes(original));
}

TEST(UndoHistoryRestore, ReplacingTheLastTextTwiceKeepsOnlyTheSecond) {
    UndoHistory history;
    history.AppendActionOfType(0, 0);
    history.ReplaceLastActionText(3, "abc");
    history.AppendActionOfType(0x100, 3);
    history.ReplaceLastActionText(5, "12345");
    history.ReplaceLastActionText(2, "xy");
    // The length 5 is the 3 bytes of "abc" plus the 2 of "xy". If the replaced "12345" were still
    // counted, the inserts would come to at least 8 bytes and the call would be rejected.
    EXPECT_TRUE(history.SetCurrent(2, 5));
    EXPECT_EQ(std::string(history.UndoStepRecord().text, 2), "xy");
    history.FinishUndoStep();
    EXPECT_EQ(std::string(history.UndoStepRecord().text, 3), "abc");
}

TEST(UndoHistoryRestore, SetCurrentValidatesAgainstTheTextLength) {
    // Inserts of 3 at 0, then of 2 at 3, then a removal of 4 at 1: the text goes
    // from L0 to L0 + 3 to L0 + 5 to L0 + 1.
    const auto build = [](UndoHistory &history) {
        history.ClearHistory();
        history.AppendActionOfType(0, 0);
        history.ReplaceLastActionText(3, "abc");
        history.AppendActionOfType(0, 3);
        history.ReplaceLastActionText(2, "de");
        history.AppendActionOfType(1, 1);
        history.ReplaceLastActionText(4, "bcde");
    };
    struct Case {
        int current;
        Position textLength;
        bool fits;
    };
    // The length before the first action is the given length minus the net change up to current.
    // For {3, 4} that is 4 - (3 + 2 - 4) = 3, which works, while {3, 0}, {2, 4} and {1, 2} each
    // give -1. The last two rows fail because current lies outside 0..3.
    const Case cases[] = {
        {0, 0, true},  {1, 3, true},  {2, 5, true},  {3, 1, true},   {3, 4, true},
        {3, 0, false}, {2, 4, false}, {1, 2, false}, {-1, 0, false}, {4, 9, false},
    };
    for (const Case &c : cases) {
        UndoHistory history;
        build(history);
        if (c.fits) {
            EXPECT_TRUE(history.SetCurrent(c.current, c.textLength)) << c.current << " " << c.textLength;
            EXPECT_EQ(history.CurrentAction(), c.current);
            EXPECT_EQ(history.ActionCount(), 3);
            if (c.current > 0) {
                const UndoActionRecord record = history.UndoStepRecord();
                const auto [length, text] = history.ActionTextAt(c.current - 1);
                // Compares the pointers and not just the bytes: after SetCurrent the undo record
                // and the lookup by index have to refer to the same stored text.
                EXPECT_EQ(record.text, text);
                EXPECT_EQ(record.length, length);
            }
        } else {
            // Written as try and catch instead of EXPECT_THROW so that the message can be checked
            // as well as the type.
            try {
                history.SetCurrent(c.current, c.textLength);
                ADD_FAILURE() << "no error for " << c.current << " " << c.textLength;
            } catch (const std::runtime_error &error) {
                EXPECT_STREQ(error.what(), "UndoHistory::SetCurrent: invalid undo history.");
            }
            // A rejected history is emptied before the exception reaches the caller, so no partly
            // restored actions are left to undo.
            EXPECT_EQ(history.ActionCount(), 0);
            EXPECT_EQ(history.CurrentAction(), 0);
        }
    }
}

TEST(UndoHistoryRestore, ReplayRejectsActionsOutsideTheText) {
    struct Action {
        int typeWord;
        Position position;
        const char *text;
    };
    struct Case {
        const char *name;
        std::vector<Action> actions;
        Position textLength; // with the current action at the end
        bool fits;
    };
    // Since textLength applies after the last action, the limits follow from the starting length.
    // Inserting "ab" to reach 6 means starting from 4, so position 4 is the end and 5 is past it.
    // Removing two bytes to reach 2 also means starting from 4, so a removal at 2 ends exactly
    // there and one at 3 would need five bytes. Container tokens are held to the text length too,
    // and a container may not have a text.
    const Case cases[] = {
        {"insert at the end", {{0, 4, "ab"}}, 6, true},
        {"insert past the end", {{0, 5, "ab"}}, 6, false},
        {"removal inside", {{1, 2, "ab"}}, 2, true},
        {"removal past the end", {{1, 3, "ab"}}, 2, false},
        {"negative position", {{0, -1, "a"}}, 5, false},
        {"container token within the text", {{2, 3, ""}}, 5, true},
        {"container token beyond the text", {{2, 6, ""}}, 5, false},
        {"container with text", {{2, 0, "abc"}}, 5, false},
        {"text shorter than the net change", {{0, 0, "abc"}}, 2, false},
    };
    for (const Case &c : cases) {
        UndoHistory history;
        for (const Action &a : c.actions) {
            history.AppendActionOfType(a.typeWord, a.position);
            const Position length = static_cast<Position>(std::string(a.text).size());
            if (length)
                history.ReplaceLastActionText(length, a.text);
        }
        const int count = history.ActionCount();
        if (c.fits) {
            EXPECT_TRUE(history.SetCurrent(count, c.textLength)) << c.name;
        } else {
            EXPECT_THROW(history.SetCurrent(count, c.textLength), std::runtime_error) << c.name;
            EXPECT_EQ(history.ActionCount(), 0) << c.name;
        }
    }
}

TEST(UndoHistoryRestore, TrimAndBlankActions) {
    UndoHistory history;
    Play(history, {Ins(0, "ab"), Ins(9, "cd"), Ins(20, "ef")});
    history.FinishUndoStep();
    // The current action is 2 here and cannot lie beyond the last action, so it is pulled back to
    // 1 along with the count. Trimming to more actions than exist changes nothing.
    history.TrimActions(1);
    EXPECT_EQ(history.ActionCount(), 1);
    EXPECT_EQ(history.CurrentAction(), 1);
    EXPECT_EQ(std::string(history.UndoStepRecord().text, 2), "ab");
    history.TrimActions(5);
    EXPECT_EQ(history.ActionCount(), 1);
    // The blank action is an insert of length 0, added after the current action, so it would be
    // next to redo and not next to undo.
    history.AddBlankAction();
    EXPECT_EQ(history.ActionCount(), 2);
    EXPECT_EQ(history.ActionTypeAt(1), 0);
    EXPECT_EQ(history.ActionLengthAt(1), 0);
    EXPECT_EQ(history.CurrentAction(), 1);
}

// ---------------------------------------------------------------------------
// Randomized: the history against a model of the text after every action.

struct UndoRng {
    std::uint64_t state;
    explicit UndoRng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Uses the upper 31 bits of the state, because the low bits of a generator modulo a power
        // of two repeat after short periods.
        return static_cast<std::uint32_t>(state >> 33);
    }
    // Gives 0 to n - 1, and 0 for an n of zero or less, without drawing a number in that case.
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
    bool Chance(int percent) { return Below(100) < percent; }
};

// A plain reference for the history. Undone actions stay in it until something is recorded or
// committed, so snapshots has one more entry than flags, and snapshots[current] is the text
// expected now.
struct Model {
    std::string text;                   // the document text
    std::vector<std::string> snapshots; // text after k actions, 0..count
    std::vector<bool> flags;            // may-coalesce of every action
    int current = 0;
    int depth = 0;
    int savePoint = 0;
    int tentative = -1;
    int detach = -1;

    Model() { snapshots.push_back(""); }

    int Count() const { return static_cast<int>(flags.size()); }
    int UndoSize() const {
        if (current <= 1)
            return current;
        // Goes back as long as the action before may be joined. With flags 1, 1, 0, 1 and current
        // 3, it starts at action 2, passes to 1 and 0, and the step has 3 actions.
        int i = current - 1;
        while (i > 0 && flags[static_cast<std::size_t>(i - 1)])
            i--;
        return current - i;
    }
    int RedoSize() const {
        if (current >= Count())
            return 0;
        int j = current;
        // Stops before the last action's own flag, which speaks of an action that does not exist.
        // With flags 1, 1, 0, 1 and current 0, j runs to 2 and the step has 3 actions.
        while (j < Count() - 1 && flags[static_cast<std::size_t>(j)])
            j++;
        return j - current + 1;
    }
};

class RandomHistory {
public:
    explicit RandomHistory(std::uint64_t seed) : rng(seed) {}

    void Run(int operations) {
        // A failed ASSERT leaves only the helper it stands in, so the loop itself has to look for
        // failures. Otherwise it would go on with a model and a history that no longer match.
        for (int op = 0; op < operations && !::testing::Test::HasFailure(); op++) {
            // Weights in percent: 36 insert, counting the last branch, 15 remove, 5 container, 15
            // undo, 10 redo, 4 group, 4 save, 6 tentative, 4 round trip and 1 clear. Clearing is
            // rare so that histories have time to grow.
            const int choice = rng.Below(100);
            if (choice < 30)
                Insert();
            else if (choice < 45)
                Remove();
            else if (choice < 50)
                Container();
            else if (choice < 65)
                UndoStep();
            else if (choice < 75)
                RedoStep();
            else if (choice < 79)
                Group();
            else if (choice < 83)
                Save();
            else if (choice < 89)
                TentativeSequence();
            else if (choice < 93)
                RoundTrip();
            else if (choice < 94)
                Clear();
            else
                Insert();
            Check();
        }
    }

private:
    // Callers change m.text first, because the snapshot pushed at the end has to show the text
    // after the action. The points are updated from the old current action, before anything moves
    // it.
    void Record(UndoActionType type, Position position, const std::string &bytes, bool mayCoalesce) {
        const int c = m.current;
        // Read before the save point is changed below. Outside a group, an action recorded right
        // at the save point or the tentative point may not join the one before it.
        const bool forced = c == m.savePoint || c == m.tentative;
        // Recording before the save point throws the saved state away, so it becomes unreachable
        // and the branch point is noted. An existing detach point moves only backwards.
        if (c < m.savePoint) {
            m.savePoint = -1;
            if (m.detach < 0)
                m.detach = c;
        } else if (m.detach >= 0 && c < m.detach) {
            m.detach = c;
        }
        bool startsStep = false;
        const char *stored = history.RecordAction(type, position, bytes.data(), static_cast<Position>(bytes.size()),
                                                  startsStep, mayCoalesce);
        if (bytes.empty()) {
            EXPECT_EQ(stored, nullptr);
        } else {
            EXPECT_EQ(std::string(stored, bytes.size()), bytes);
        }
        // The cases where a new step is certain: no earlier action, a previous action closed to
        // joining while a group is open, or a forced break outside groups.
        if (c == 0 || (m.depth != 0 && !m.flags[static_cast<std::size_t>(c - 1)]) || (m.depth == 0 && forced)) {
            EXPECT_TRUE(startsStep) << "action " << c;
        }
        // Inside a group an open flag on the previous action is enough to join, whatever the kind
        // or place of the edit, and even at a save or tentative point.
        if (m.depth > 0 && c > 0 && m.flags[static_cast<std::size_t>(c - 1)]) {
            EXPECT_FALSE(startsStep) << "action " << c;
        }
        // Cuts the undone branch: c flags remain, and c + 1 snapshots, since the text after c
        // actions is still needed when the new action is undone.
        m.flags.resize(static_cast<std::size_t>(c));
        m.snapshots.resize(static_cast<std::size_t>(c) + 1);
        // Outside groups the model does not predict joining by kind and place; the coalescing
        // table covers that. It takes over the reported answer and then holds the flags and step
        // sizes of the history to it.
        if (c > 0)
            m.flags[static_cast<std::size_t>(c - 1)] = !startsStep;
        // Inside a group an action always lets the next one join; elsewhere the
        // caller decides (text actions always pass true).
        m.flags.push_back(m.depth > 0 || mayCoalesce);
        m.snapshots.push_back(m.text);
        m.current = c + 1;
    }

    void Insert() {
        Position position = rng.Below(static_cast<int>(m.text.size()) + 1);
        if (m.current > 0 && rng.Chance(50)) {
            // Often continue typing right after the previous action.
            const Position previous = history.ActionPositionAt(m.current - 1) + history.ActionLengthAt(m.current - 1);
            // The end of the previous action can lie past the text. Removing 2 bytes at 1 from
            // "abc" leaves 1 byte, while position plus length gives 3.
            if (previous <= static_cast<Position>(m.text.size()))
                position = previous;
        }
        std::string bytes;
        const int length = rng.Chance(80) ? 1 : 1 + rng.Below(5);
        for (int i = 0; i < length; i++)
            bytes += static_cast<char>('a' + rng.Below(26));
        m.text.insert(static_cast<std::size_t>(position), bytes);
        Record(UndoActionType::insert, position, bytes, true);
    }

    void Remove() {
        if (m.text.empty())
            return;
        Position position = rng.Below(static_cast<int>(m.text.size()));
        if (m.current > 0 && rng.Chance(50)) {
            // Backspace or forward-delete runs.
            const Position previous = history.ActionPositionAt(m.current - 1);
            Position candidate = rng.Chance(50) ? previous - 1 : previous;
            if (candidate >= 0 && candidate < static_cast<Position>(m.text.size()))
                position = candidate;
        }
        Position length = rng.Chance(70) ? 1 : 1 + rng.Below(3);
        // Cuts the length at the end of the text: with 5 bytes and position 4, a length of 3
        // becomes 1. It stays at least 1, because position is inside the text.
        length = std::min<Position>(length, static_cast<Position>(m.text.size()) - position);
        // Copied before the erase, since the history has to be given the removed bytes to be able
        // to put them back.
        const std::string bytes = m.text.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        m.text.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        Record(UndoActionType::remove, position, bytes, true);
    }

    void Container() {
        const bool mayCoalesce = rng.Chance(70);
        // The token stays within the text length because SetCurrent rejects larger ones, and
        // RoundTrip has to be able to restore this history.
        Record(UndoActionType::container, rng.Below(static_cast<int>(m.text.size()) + 1), "", mayCoalesce);
    }

    // Applies the record of one action being undone (undo) or redone (!undo).
    void Apply(const UndoActionRecord &record, bool undo) {
        const std::size_t position = static_cast<std::size_t>(record.position);
        const std::size_t length = static_cast<std::size_t>(record.length);
        // Undoing swaps the two kinds of edit: undoing a removal inserts and undoing an insert
        // erases, while redoing keeps the kind.
        const bool inserting = (record.type == UndoActionType::insert) != undo;
        if (record.type == UndoActionType::container) {
            EXPECT_EQ(record.length, 0);
            return;
        }
        ASSERT_TRUE(length == 0 || record.text != nullptr);
        if (inserting) {
            ASSERT_LE(position, m.text.size());
            m.text.insert(position, record.text, length);
        } else {
            ASSERT_LE(position + length, m.text.size());
            // Checks that the text still holds the bytes of the record before erasing them, which
            // catches a wrong text or position at the action itself and not later.
            EXPECT_EQ(m.text.substr(position, length), std::string(record.text, length));
            m.text.erase(position, length);
        }
    }

    void UndoOne() {
        // The record belongs to the action before the current one, so it is applied before
        // FinishUndoStep moves on to the next.
        Apply(history.UndoStepRecord(), true);
        history.FinishUndoStep();
        m.current--;
        EXPECT_EQ(m.text, m.snapshots[static_cast<std::size_t>(m.current)]);
    }

    void UndoStep() {
        if (!history.HasUndoStep())
            return;
        const int n = history.StartUndoSteps();
        ASSERT_EQ(n, m.UndoSize());
        for (int i = 0; i < n; i++)
            UndoOne();
    }

    void RedoStep() {
        // Needs no check for an empty redo branch: at the end both sides give 0 and the loop does
        // not run.
        const int n = history.StartRedoSteps();
        ASSERT_EQ(n, m.RedoSize());
        for (int i = 0; i < n; i++) {
            Apply(history.RedoStepRecord(), false);
            history.FinishRedoStep();
            m.current++;
            EXPECT_EQ(m.text, m.snapshots[static_cast<std::size_t>(m.current)]);
        }
    }

    void Group() {
        if (m.depth > 0 && rng.Chance(60)) {
            history.EndUndoGroup();
            m.depth--;
            // Closing the outermost group also closes the last action to joining, so edits after
            // the group start a new step. Inner ends leave the flag alone.
            if (m.depth == 0 && m.current > 0)
                m.flags[static_cast<std::size_t>(m.current - 1)] = false;
        } else {
            const bool mayCoalesce = rng.Chance(50);
            // Only the outermost begin decides whether the group may join the action before it. It
            // sets that action's flag either way, so true can reopen one that was closed.
            if (m.depth == 0 && m.current > 0)
                m.flags[static_cast<std::size_t>(m.current - 1)] = mayCoalesce;
            EXPECT_EQ(history.BeginUndoGroup(mayCoalesce), ++m.depth);
        }
    }

    void Save() {
        history.MarkSavePoint();
        m.savePoint = m.current;
        m.detach = -1;
    }

    // A composition: typed tentatively, then either reverted or kept.
    void TentativeSequence() {
        history.OpenTentative();
        m.tentative = m.current;
        const int typed = rng.Below(4);
        for (int i = 0; i < typed; i++)
            Insert();
        // Each Insert records exactly one action, so the count has to match. Typed may be 0, which
        // tests a composition without any input.
        ASSERT_EQ(history.TentativeActionCount(), typed);
        if (rng.Chance(50)) {
            for (int i = history.TentativeActionCount(); i > 0; i--)
                UndoOne();
        }
        history.CommitTentative();
        m.tentative = -1;
        // The commit cuts at the current action even if nothing was typed, so an older redo branch
        // disappears here as well.
        m.flags.resize(static_cast<std::size_t>(m.current));
        m.snapshots.resize(static_cast<std::size_t>(m.current) + 1);
    }

    // Reads the history out and rebuilds it as a container restoring a saved
    // history would.
    void RoundTrip() {
        // The group depth is not carried over by the calls below. A copy made inside a group would
        // have depth 0 and disagree with the model.
        if (m.depth != 0)
            return;
        UndoHistory copy;
        copy.ClearHistory();
        for (int i = 0; i < history.ActionCount(); i++) {
            copy.AppendActionOfType(history.ActionTypeAt(i), history.ActionPositionAt(i));
            const auto [length, text] = history.ActionTextAt(i);
            if (length)
                copy.ReplaceLastActionText(length, text);
        }
        ASSERT_NO_THROW(copy.SetCurrent(history.CurrentAction(), static_cast<Position>(m.text.size())));
        copy.SetSavePointAction(history.SavePointAction());
        copy.SetTentativeAction(history.TentativeAction());
        copy.SetDetachAction(history.DetachAction());
        // The run goes on with the rebuilt history, so anything lost in the copying shows up in
        // later undos, redos and joins.
        history = copy;
    }

    void Clear() {
        history.ClearHistory();
        m.flags.clear();
        // The text itself stays, so the snapshot for zero actions is now the present text and may
        // not be empty. Depth and detach are left alone because ClearHistory keeps them.
        m.snapshots.assign(1, m.text);
        m.current = 0;
        m.savePoint = 0;
        m.tentative = -1;
    }

    void Check() {
        // The counts are asserted first, because the comparisons below index the model by them.
        ASSERT_EQ(history.ActionCount(), m.Count());
        ASSERT_EQ(history.CurrentAction(), m.current);
        EXPECT_EQ(history.UndoGroupDepth(), m.depth);
        EXPECT_EQ(history.SavePointAction(), m.savePoint);
        EXPECT_EQ(history.DetachAction(), m.detach);
        EXPECT_EQ(history.AtSavePoint(), m.current == m.savePoint);
        // Asked after every operation without undoing or redoing anything, so these calls must
        // leave the current action unchanged.
        EXPECT_EQ(history.StartUndoSteps(), m.UndoSize());
        EXPECT_EQ(history.StartRedoSteps(), m.RedoSize());
        for (int i = 0; i < m.Count(); i++)
            ASSERT_EQ((history.ActionTypeAt(i) & 0x100) != 0, m.flags[static_cast<std::size_t>(i)]) << "action " << i;
        EXPECT_TRUE(history.ReplayFits(static_cast<Position>(m.text.size())));
        // Measured from the text at the last clear, not from an empty one, which is why the length
        // of snapshots[0] is subtracted.
        EXPECT_EQ(history.NetLengthChange(m.current),
                  static_cast<Position>(m.text.size()) - static_cast<Position>(m.snapshots[0].size()));
    }

    UndoRng rng;
    UndoHistory history;
    Model m;
};

TEST(UndoHistoryRandom, AgreesWithATextModel) {
    for (std::uint64_t seed = 1; seed <= 150; seed++) {
        // Adds the seed to the failure messages, which is enough to repeat the run.
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomHistory(seed).Run(400);
        // Stops at the first failing seed, since HasFailure stays true for the rest of the test
        // and would end later runs before their first operation.
        if (HasFailure())
            break;
    }
}

} // namespace
