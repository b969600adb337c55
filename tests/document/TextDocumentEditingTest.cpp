/*
 * Drives a TextDocument through insertions, removals, undo, redo, tentative reverts and line
 * rewriting, and checks the text, the returned positions and the exact order of the notices
 * observers get. Every test but the last builds an EditedDocument, whose recording observer keeps
 * a line of text for each notice. Take() hands that log over and leaves it empty, so a bare call
 * to it separates the notices of the preparation from those compared afterwards. Callbacks set on
 * the observer run from inside a notice, where they replace the insertion, try further changes or
 * throw. The last test measures the live heap around a batch of replacements instead.
 */
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/ModelState.h"
#include "document/TextDocumentTestObserver.h"
#include "tests/support/LiveHeapBytes.h"

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::RecordingObserver;
using Tessera::Internal::Testing::TextOf;
using Lines = std::vector<std::string>;

// The order of the members matters: the document keeps a pointer to the observer, and members are
// destroyed in reverse order, so the document goes first and never outlives what it points to.
struct EditedDocument {
    RecordingObserver observer;
    TextDocument document;
    explicit EditedDocument(const std::string &text = "", int codePage = 65001, Position longestText = MaxTextLength)
        : document(0, longestText) {
        document.SetCodePage(codePage);
        if (!text.empty())
            document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
        // Forgets the insertion of the starting text, so that a test's own first change is the
        // oldest one to undo; checks that CanUndo() is false after one undo depend on it. The
        // observer is attached only after this, so its log starts empty.
        document.ClearUndoHistory();
        document.AttachObserver(&observer, nullptr);
    }
};

// ---------------------------------------------------------------------------
// Insertion and removal

TEST(TextDocumentEditing, InsertCheckReplacement) {
    struct Case {
        const char *replacement;
        Position result;
        Lines log;
        const char *text;
    };
    // The check notice still shows the original abc, while the two after it show XY with its
    // length of 2, which is also what InsertBytes returns. An empty replacement cancels the
    // insertion: the check notice is the only one sent and the result is 0.
    const Case cases[] = {
        {"XY",
         2,
         {"changed 0x100000 pos=1 len=3 lines=0 text=abc", "changed 0x410 pos=1 len=2 lines=0 text=XY",
          "changed 0x2011 pos=1 len=2 lines=0 text=XY"},
         "-XY-"},
        {"", 0, {"changed 0x100000 pos=1 len=3 lines=0 text=abc"}, "--"},
    };
    for (const Case &c : cases) {
        EditedDocument d("--");
        d.document.SetCollectUndo(true);
        d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
            if (n.flags & CHG_INSERT_CHECK)
                document->ReplaceInsertion(c.replacement, static_cast<Position>(std::strlen(c.replacement)));
        };
        // Clearing the history leaves the document at its save point, so the first change would
        // also log "savepoint false". Moving the save point to -1 keeps that line out of the logs
        // compared here.
        d.document.SetSavePointAction(-1);
        EXPECT_EQ(d.document.InsertBytes(1, "abc", 3), c.result);
        EXPECT_EQ(d.observer.Take(), c.log) << c.replacement;
        EXPECT_EQ(TextOf(d.document), c.text);
        // The replacement applies only to the insertion it was given for.
        d.observer.onChanged = nullptr;
        EXPECT_EQ(d.document.InsertBytes(0, "z", 1), 1);
        EXPECT_EQ(TextOf(d.document)[0], 'z');
    }
}

// An insertion the text cannot take is refused (a length error, as the
// storage gives) before any notice, so that no observer hears of an insertion
// that never happens; one that fits to the last byte goes in. A replacement
// text given in the insert check is measured in its turn.
TEST(TextDocumentEditing, AnInsertionPastTheLongestTextIsRefusedBeforeAnyNotice) {
    struct Case {
        const char *name;
        const char *inserted;
        const char *replacement; // given in the insert check, when not null
        bool fits;
        Lines log;
    };
    // The text holds 10 bytes and may hold 12, which leaves room for two. Inserting abc would make
    // 13 and fails before the check notice, while ab makes exactly 12. A single a passes the first
    // measurement, so its check notice is sent, but the xyz given in reply makes 13 and is refused
    // before the notices that would follow.
    const Case cases[] = {
        {.name = "one byte too many", .inserted = "abc", .replacement = nullptr, .fits = false, .log = {}},
        {.name = "to the last byte",
         .inserted = "ab",
         .replacement = nullptr,
         .fits = true,
         .log = {"changed 0x100000 pos=5 len=2 lines=0 text=ab", "changed 0x410 pos=5 len=2 lines=0 text=ab",
                 "changed 0x2011 pos=5 len=2 lines=0 text=ab"}},
        {.name = "replaced by too many",
         .inserted = "a",
         .replacement = "xyz",
         .fits = false,
         .log = {"changed 0x100000 pos=5 len=1 lines=0 text=a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditedDocument d("0123456789", 65001, 12);
        d.document.SetSavePointAction(-1);
        d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
            if ((n.flags & CHG_INSERT_CHECK) && c.replacement)
                document->ReplaceInsertion(c.replacement, static_cast<Position>(std::strlen(c.replacement)));
        };
        const auto length = static_cast<Position>(std::strlen(c.inserted));
        if (c.fits) {
            EXPECT_EQ(d.document.InsertBytes(5, c.inserted, length), length);
            EXPECT_EQ(d.document.Length(), 12);
        } else {
            EXPECT_THROW(d.document.InsertBytes(5, c.inserted, length), std::length_error);
            EXPECT_EQ(TextOf(d.document), "0123456789");
            // A refused insertion must leave no action behind, or a later undo would try to take
            // out text that never went in.
            EXPECT_FALSE(d.document.CanUndo());
        }
        EXPECT_EQ(d.observer.Take(), c.log);
    }
}

// A removal is told twice: first while the text is still there, then with the removed text and the
// change in the line count, here -1 because the range holds one line end. Leaving the save point
// is reported between the two.
TEST(TextDocumentEditing, RemovalNotices) {
    EditedDocument d("ab\ncd");
    d.document.MarkSavePoint();
    // Discards whatever marking the save point logged, so that the next log starts with the
    // removal.
    d.observer.Take();
    EXPECT_TRUE(d.document.RemoveRange(1, 3));
    EXPECT_EQ(d.observer.Take(), Lines({"changed 0x810 pos=1 len=3 lines=0", "savepoint false",
                                        "changed 0x2012 pos=1 len=3 lines=-1 text=b\nc"}));
    EXPECT_EQ(TextOf(d.document), "ad");
    // Bad ranges are refused silently.
    EXPECT_FALSE(d.document.RemoveRange(0, 0));
    EXPECT_FALSE(d.document.RemoveRange(-1, 1));
    // The text is down to two bytes by now, so a range from 1 with length 2 would end at 3, past
    // the end.
    EXPECT_FALSE(d.document.RemoveRange(1, 2));
    EXPECT_TRUE(d.observer.Take().empty());
}

// Each kind of change has its own value for a refusal: 0 bytes inserted, false for a removal, -1
// for undo and redo. Each of the four attempts adds one line to the log.
TEST(TextDocumentEditing, ReadOnlyRefusesAndTellsOncePerAttempt) {
    EditedDocument d("abc");
    d.document.SetReadOnly(true);
    EXPECT_EQ(d.document.InsertBytes(0, "x", 1), 0);
    EXPECT_FALSE(d.document.RemoveRange(0, 1));
    EXPECT_EQ(d.document.UndoOneStep(), -1);
    EXPECT_EQ(d.document.RedoOneStep(), -1);
    EXPECT_EQ(d.observer.Take(), Lines({"readonly", "readonly", "readonly", "readonly"}));

    // An attempt made while observers are being told is refused silently.
    Position nested = -1;
    // This callback attempts an insertion from inside the notice about an insertion. If the inner
    // attempt were told as well, it would call the callback again, and so on without end. As
    // nested starts at -1, finding 0 in it also proves that the callback ran.
    d.observer.onReadOnlyAttempt = [&](TextDocument *document) { nested = document->InsertBytes(0, "y", 1); };
    EXPECT_EQ(d.document.InsertBytes(0, "x", 1), 0);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(d.observer.Take(), Lines({"readonly"}));

    // An observer may lift the read-only state; the insertion then goes ahead.
    d.observer.onReadOnlyAttempt = [](TextDocument *document) { document->SetReadOnly(false); };
    // The read-only state has to be looked at again after the observers return; a decision made
    // only before the notice would refuse this insertion.
    EXPECT_EQ(d.document.InsertBytes(0, "x", 1), 1);
    EXPECT_EQ(TextOf(d.document), "xabc");
}

TEST(TextDocumentEditing, ChangesFromInsideANoticeAreRefused) {
    // The starting values differ from what a refusal returns, so the checks also fail if the
    // callback never ran.
    struct Result {
        Position inserted = -2;
        bool removed = true;
        Position undone = -2;
        Position redone = -2;
    };
    for (const int trigger : {CHG_INSERT_CHECK, CHG_BEFORE_INSERT, CHG_TEXT_INSERTED}) {
        EditedDocument d("abc");
        // Gives the history an action, so that the -1 from the nested undo means a refusal and not
        // merely that there was nothing to undo.
        d.document.InsertBytes(3, "d", 1);
        Result result;
        d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
            if (n.flags & trigger) {
                result.inserted = document->InsertBytes(0, "x", 1);
                result.removed = document->RemoveRange(0, 1);
                result.undone = document->UndoOneStep();
                result.redone = document->RedoOneStep();
                document->RevertTentativeActions();
            }
        };
        // The outer insertion still completes and returns its one byte: the refusals inside the
        // notices must not disturb the change in progress.
        EXPECT_EQ(d.document.InsertBytes(0, "y", 1), 1);
        EXPECT_EQ(result.inserted, 0) << trigger;
        EXPECT_FALSE(result.removed) << trigger;
        EXPECT_EQ(result.undone, -1) << trigger;
        EXPECT_EQ(result.redone, -1) << trigger;
        EXPECT_EQ(TextOf(d.document), "yabcd");
    }
}

// A modification guard left set by an exception would refuse every later
// change without a word; every kind of change must release it.
TEST(TextDocumentEditing, GuardReleasedWhenAnObserverThrows) {
    struct Case {
        const char *name;
        int trigger;
        std::function<void(TextDocument &)> change;
    };
    // Each row pairs a flag with a change that sends a notice carrying it, so the exception leaves
    // from a different point each time: before the text changes, after it, during undo, redo or a
    // revert, and in an insertion of 2000 line ends. The revert is triggered by CHG_BY_UNDO
    // because taking back tentative actions sends undo notices.
    const Case cases[] = {
        {"insert check", CHG_INSERT_CHECK, [](TextDocument &d) { d.InsertBytes(0, "x", 1); }},
        {"inserted", CHG_TEXT_INSERTED, [](TextDocument &d) { d.InsertBytes(0, "x", 1); }},
        {"before delete", CHG_BEFORE_DELETE, [](TextDocument &d) { d.RemoveRange(0, 1); }},
        {"deleted", CHG_TEXT_DELETED, [](TextDocument &d) { d.RemoveRange(0, 1); }},
        {"undo", CHG_BY_UNDO, [](TextDocument &d) { d.UndoOneStep(); }},
        {"redo", CHG_BY_REDO,
         [](TextDocument &d) {
             // Redo needs an undone step first. The notices of this undo do not carry CHG_BY_REDO,
             // so the exception comes from the redo that follows.
             d.UndoOneStep();
             d.RedoOneStep();
         }},
        {"revert", CHG_BY_UNDO,
         [](TextDocument &d) {
             d.OpenTentative();
             d.InsertBytes(0, "t", 1);
             d.RevertTentativeActions();
         }},
        {"large insert", CHG_TEXT_INSERTED,
         [](TextDocument &d) { d.InsertBytes(0, std::string(2000, '\n').data(), 2000); }},
    };
    for (const Case &c : cases) {
        EditedDocument d("abc");
        // Supplies the action that the undo and redo rows work on.
        d.document.InsertBytes(3, "d", 1);
        bool armed = true;
        d.observer.onChanged = [&](TextDocument *, const ChangeNotice &n) {
            if (armed && (n.flags & c.trigger)) {
                // Disarmed before throwing, so that the observer fails once only and the changes
                // made afterwards show the state of the guard, not a second exception.
                armed = false;
                throw std::runtime_error("observer failed");
            }
        };
        EXPECT_THROW(c.change(d.document), std::runtime_error) << c.name;
        EXPECT_FALSE(armed) << c.name;
        // Measured after the exception, because the point at which the observer threw decides
        // whether the text already holds the change. A guard still set would make the insertion
        // below return 0 and the removal return false.
        const Position length = d.document.Length();
        EXPECT_EQ(d.document.InsertBytes(0, "z", 1), 1) << c.name;
        EXPECT_TRUE(d.document.RemoveRange(0, 1)) << c.name;
        EXPECT_EQ(d.document.Length(), length) << c.name;
        EXPECT_NE(d.document.UndoOneStep(), -1) << c.name;
    }
}

TEST(TextDocumentEditing, LargeInsertionKeepsPerLineDataInStep) {
    EditedDocument d("a\nb\nc");
    d.document.SetFoldLevelOfLine(1, 0x2401);
    std::string block;
    for (int i = 0; i < 300; i++)
        block += "line\n";
    d.document.InsertBytes(0, block.data(), static_cast<Position>(block.size()));
    EXPECT_EQ(d.document.FoldLevelOfLine(301), 0x2401);
    EXPECT_EQ(d.document.FoldLevelOfLine(1), 0x400);
    d.document.RemoveRange(0, static_cast<Position>(block.size()));
    EXPECT_EQ(d.document.FoldLevelOfLine(1), 0x2401);
}

// With the whole text styled, a removal pulls StyledTo() back to where it happened. If that place
// is then the end of the text, it goes back further, to the start of the character before, and the
// code page decides where that is: from 3 to 1 over a two-byte character in 65001 or 932, but only
// to 2 in code page 0, where a character is one byte. Removing everything gives 0.
TEST(TextDocumentEditing, StyledToFallsToStartOfCharacterBeforeRemovalAtEnd) {
    struct Case {
        int codePage;
        std::string text;
        Position removeAt, removeLength, styledTo;
    };
    const Case cases[] = {
        {65001,
         "a\xC3\xA9"
         "b",
         3, 1, 1}, // removing the b at the end: back to the start of the e-acute
        {65001,
         "a\xC3\xA9"
         "bc",
         3, 1, 3}, // not at the end: the removal position
        {932,
         "a\x88\x9F"
         "b",
         3, 1, 1},
        {0,
         "a\xC3\xA9"
         "b",
         3, 1, 2},
        {65001, "ab", 0, 2, 0},
    };
    for (const Case &c : cases) {
        EditedDocument d(c.text, c.codePage);
        d.document.BeginStylingAt(0);
        d.document.FillStyle(d.document.Length(), 1);
        EXPECT_TRUE(d.document.RemoveRange(c.removeAt, c.removeLength));
        EXPECT_EQ(d.document.StyledTo(), c.styledTo) << c.codePage << " " << c.text;
    }
}

// A CR LF pair goes as one character in every code page tried, from either side. Characters of
// several bytes go whole in 65001 and 932 but lose a single byte in code page 0, and a stray trail
// byte in UTF-8 is removed by itself. Removing at the end of the text or before its start does
// nothing.
TEST(TextDocumentEditing, RemoveCharacterBeforeAndAtByEncoding) {
    struct Case {
        int codePage;
        std::string text;
        Position position;
        bool before;
        std::string expected;
    };
    const Case cases[] = {
        {65001, "a\r\nb", 3, true, "ab"},
        {932, "a\r\nb", 3, true, "ab"},
        {0, "a\r\nb", 3, true, "ab"},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         4, true, "ab"},
        {0,
         "a\xE2\x82\xAC"
         "b",
         4, true,
         "a\xE2\x82"
         "b"},
        {932,
         "a\x88\x9F"
         "b",
         3, true, "ab"},
        {65001,
         "a\xE2\x82\xAC"
         "b",
         1, false, "ab"},
        {65001,
         "a\x82"
         "b",
         1, false, "ab"},
        {932,
         "a\x88\x9F"
         "b",
         1, false, "ab"},
        {0,
         "a\x88\x9F"
         "b",
         1, false,
         "a\x9F"
         "b"},
        {65001, "a\r\nb", 1, false, "ab"},
        {65001, "ab", 2, false, "ab"},
        {65001, "ab", 0, true, "ab"},
    };
    for (const Case &c : cases) {
        EditedDocument d(c.text, c.codePage);
        if (c.before)
            d.document.RemoveCharacterBefore(c.position);
        else
            d.document.RemoveCharacterAt(c.position);
        EXPECT_EQ(TextOf(d.document), c.expected) << c.codePage << " at " << c.position;
    }
}

// The common start is cut before the common end. Replacing abcdef by abXef keeps ab and ef,
// leaving X for the range 2 to 4. For aaaa replaced by aa, both letters match at the start, so the
// range left is 2 to 4 and not 0 to 2. A replacement equal to its range leaves an empty range and
// no text.
TEST(TextDocumentEditing, TrimUnchangedEnds) {
    struct Case {
        std::string text, replacement;
        Position start, end;
        std::string trimmed;
        Position trimmedStart, trimmedEnd;
    };
    const Case cases[] = {
        {"abcdef", "abXef", 0, 6, "X", 2, 4}, {"abcdef", "bcd", 1, 4, "", 4, 4}, {"abcdef", "", 1, 4, "", 1, 4},
        {"aaaa", "aa", 0, 4, "", 2, 4},       {"abc", "abc!", 0, 3, "!", 3, 3},
    };
    for (const Case &c : cases) {
        EditedDocument d(c.text);
        // The call rewrites the view and both positions in place, so it gets local copies; the
        // view still points at the bytes of the case's own string.
        TextView replacement{static_cast<Position>(c.replacement.size()), c.replacement.data()};
        Position start = c.start, end = c.end;
        d.document.TrimUnchangedEnds(replacement, start, end);
        EXPECT_EQ(std::string(replacement.text, static_cast<std::size_t>(replacement.length)), c.trimmed)
            << c.replacement;
        EXPECT_EQ(start, c.trimmedStart) << c.replacement;
        EXPECT_EQ(end, c.trimmedEnd) << c.replacement;
    }
}

// ---------------------------------------------------------------------------
// Undo, redo and revert

TEST(TextDocumentEditing, UndoCaretOfTypingAndOfBackspaces) {
    // Insertions at 4, 5 and 6, each directly after the last, join into one undo step. A single
    // undo takes out all three and returns 4, where the typing began.
    EditedDocument typed("0123456789");
    for (Position p = 4; p < 7; p++)
        typed.document.InsertBytes(p, "x", 1);
    EXPECT_EQ(typed.document.UndoOneStep(), 4);

    // Removing 9, 8 and 7 one at a time is what repeated backspacing does, and it forms one step
    // as well. Undo puts the characters back in the opposite order, 7, 8, 9, and returns the place
    // after the last one restored, 10. Redo removes them in the original order and returns 7. Only
    // the last change of a step has the extra 0x100 in its flags, and the save point notice comes
    // after the whole step.
    EditedDocument erased("0123456789ab");
    for (const Position p : {9, 8, 7})
        erased.document.RemoveRange(p, 1);
    erased.observer.Take();
    EXPECT_EQ(erased.document.UndoOneStep(), 10);
    EXPECT_EQ(erased.observer.Take(), Lines({
                                          "changed 0x420 pos=7 len=1 lines=0 text=7",
                                          "changed 0xA1 pos=7 len=1 lines=0 text=7 caret=8",
                                          "changed 0x420 pos=8 len=1 lines=0 text=8",
                                          "changed 0xA1 pos=8 len=1 lines=0 text=8 caret=9",
                                          "changed 0x420 pos=9 len=1 lines=0 text=9",
                                          "changed 0x1A1 pos=9 len=1 lines=0 text=9 caret=10",
                                          "savepoint true",
                                      }));
    EXPECT_EQ(TextOf(erased.document), "0123456789ab");
    EXPECT_EQ(erased.document.RedoOneStep(), 7);
    EXPECT_EQ(erased.observer.Take(), Lines({
                                          "changed 0x840 pos=9 len=1 lines=0 text=9",
                                          "changed 0xC2 pos=9 len=1 lines=0 text=9 caret=9",
                                          "changed 0x840 pos=8 len=1 lines=0 text=8",
                                          "changed 0xC2 pos=8 len=1 lines=0 text=8 caret=8",
                                          "changed 0x840 pos=7 len=1 lines=0 text=7",
                                          "changed 0x1C2 pos=7 len=1 lines=0 text=7 caret=7",
                                          "savepoint false",
                                      }));
}

TEST(TextDocumentEditing, UndoStepFlagsMarkMultiLineSteps) {
    struct Case {
        const char *first;
        const char *second;
        int lastFlags;
    };
    // The 0x1000 that separates 0x11A2 from 0x1A2 appears only on the last notice, and it speaks
    // for the whole step. Undo takes the second insertion out first, so in the row with "b\n" the
    // line end is met before the last action and has to be remembered until then.
    const Case cases[] = {{"a\n", "b", 0x11A2}, {"a", "b\n", 0x11A2}, {"a", "b", 0x1A2}};
    for (const Case &c : cases) {
        EditedDocument d("");
        d.document.BeginUndoGroup(true);
        d.document.InsertBytes(0, c.first, static_cast<Position>(std::strlen(c.first)));
        d.document.InsertBytes(d.document.Length(), c.second, static_cast<Position>(std::strlen(c.second)));
        d.document.EndUndoGroup();
        std::vector<int> flags;
        d.observer.onChanged = [&](TextDocument *, const ChangeNotice &n) { flags.push_back(n.flags); };
        EXPECT_EQ(d.document.UndoOneStep(), 0);
        EXPECT_EQ(flags, (std::vector<int>{0x820, 0xA2, 0x820, c.lastFlags})) << c.first << c.second;
        EXPECT_EQ(d.document.Length(), 0);
    }
}

TEST(TextDocumentEditing, ContainerActionsUndoAndRedo) {
    EditedDocument d("abc");
    d.document.AddContainerUndoAction(42, false);
    d.observer.Take();
    // The step is undone although the result is -1: a container action has no text and so gives no
    // caret position. The notices prove that it ran, the token 42 being told first and the return
    // to the save point last.
    EXPECT_EQ(d.document.UndoOneStep(), -1);
    EXPECT_EQ(d.observer.Take(), Lines({"changed 0x40020 pos=0 len=0 lines=0 token=42",
                                        "changed 0x120 pos=42 len=0 lines=0", "savepoint true"}));
    EXPECT_EQ(d.document.RedoOneStep(), -1);
    EXPECT_EQ(d.observer.Take(), Lines({"changed 0x40040 pos=0 len=0 lines=0 token=42",
                                        "changed 0x140 pos=42 len=0 lines=0", "savepoint false"}));
}

TEST(TextDocumentEditing, UndoBackToSavePointTellsObservers) {
    EditedDocument d("abc");
    d.document.MarkSavePoint();
    d.document.InsertBytes(1, "\n", 1);
    d.observer.Take();
    // Undoing the insertion puts the caret where it was made, 1, and redoing it puts the caret
    // after the inserted byte, 2. The line counts in the two notices are opposite, -1 and 1.
    EXPECT_EQ(d.document.UndoOneStep(), 1);
    EXPECT_EQ(d.observer.Take(), Lines({"changed 0x820 pos=1 len=1 lines=0 text=\n",
                                        "changed 0x1122 pos=1 len=1 lines=-1 text=\n caret=1", "savepoint true"}));
    EXPECT_EQ(d.document.RedoOneStep(), 2);
    EXPECT_EQ(d.observer.Take(), Lines({"changed 0x440 pos=1 len=1 lines=0 text=\n",
                                        "changed 0x1141 pos=1 len=1 lines=1 text=\n caret=2", "savepoint false"}));
    d.document.SetCollectUndo(false);
    // The redone insertion is still recorded, but with undo collection off nothing is undone and
    // the result is -1.
    EXPECT_EQ(d.document.UndoOneStep(), -1);
}

// A revert takes back only what was done since OpenTentative(), newest first, and leaves nothing
// to redo. The c inserted before it stays in the text and remains an undo step of its own, even
// though the d directly followed it.
TEST(TextDocumentEditing, RevertTentativeSendsUndoNoticesWithoutCaret) {
    EditedDocument d("ab");
    d.document.InsertBytes(2, "c", 1);
    d.document.OpenTentative();
    d.document.InsertBytes(3, "d", 1);
    d.document.InsertBytes(4, "e", 1);
    d.observer.Take();
    d.document.RevertTentativeActions();
    EXPECT_EQ(d.observer.Take(), Lines({
                                     "changed 0x820 pos=4 len=1 lines=0 text=e",
                                     "changed 0xA2 pos=4 len=1 lines=0 text=e",
                                     "changed 0x820 pos=3 len=1 lines=0 text=d",
                                     "changed 0x1A2 pos=3 len=1 lines=0 text=d",
                                 }));
    EXPECT_EQ(TextOf(d.document), "abc");
    EXPECT_FALSE(d.document.HasTentative());
    EXPECT_FALSE(d.document.CanRedo());
    // With no tentative run open, a revert does nothing and sends no notice.
    d.document.RevertTentativeActions();
    EXPECT_TRUE(d.observer.Take().empty());
    EXPECT_EQ(d.document.UndoOneStep(), 2);
    EXPECT_EQ(TextOf(d.document), "ab");
}

// Keeps the action number from each TruncateFrom() call, so that the test can check both how often
// the state was cut and from where.
class RecordingModelState : public ModelState {
public:
    std::vector<int> truncations;
    void TruncateFrom(int action) override { truncations.push_back(action); }
};

// Actions count from 0. The insertion of d is 0 and the removal is 1, so after one undo the
// insertion of x replaces action 1 and the state is cut from 1. Two more undos lead back to the
// start, where the next removal cuts from 0. Changes made with no redo pending cut nothing.
TEST(TextDocumentEditing, ChangesThatDropRedoTruncateTheModelState) {
    EditedDocument d("abc");
    auto state = std::make_shared<RecordingModelState>();
    d.document.StoreModelState(state);
    d.document.InsertBytes(3, "d", 1);
    d.document.RemoveRange(0, 1);
    EXPECT_TRUE(state->truncations.empty());
    d.document.UndoOneStep();
    d.document.InsertBytes(0, "x", 1); // drops the redo of the removal
    d.document.UndoOneStep();
    d.document.UndoOneStep();
    d.document.RemoveRange(0, 1); // drops the redo of both steps
    EXPECT_EQ(state->truncations, (std::vector<int>{1, 0}));
    EXPECT_EQ(d.document.SharedModelState().get(), state.get());
    // Without undo collection nothing is recorded, so nothing is dropped.
    d.document.UndoOneStep();
    // The undo just before leaves a step that could be redone, so with collection still on the
    // next insertion would have cut the state a third time.
    d.document.SetCollectUndo(false);
    d.document.InsertBytes(0, "y", 1);
    EXPECT_EQ(state->truncations.size(), 2u);
}

// ---------------------------------------------------------------------------
// Line ends and indentation

TEST(TextDocumentEditing, NormaliseLineEndsIsOneUndoStep) {
    const std::string original = "a\r\nb\rc\nd";
    struct Case {
        int mode;
        std::string expected;
    };
    // The original holds one line end of each kind. Modes 0, 1 and 2 turn them all into CR LF, CR
    // or LF; mode 7 is none of these and leaves the text alone, though the undo group is still
    // opened and closed around it.
    const Case cases[] = {
        {0, "a\r\nb\r\nc\r\nd"},
        {1, "a\rb\rc\rd"},
        {2, "a\nb\nc\nd"},
        {7, original},
    };
    for (const Case &c : cases) {
        EditedDocument d(original);
        d.document.NormaliseLineEnds(c.mode);
        EXPECT_EQ(TextOf(d.document), c.expected) << c.mode;
        EXPECT_EQ(d.document.LineCount(), 4) << c.mode;
        EXPECT_EQ(d.observer.log.back(), "group closed") << c.mode;
        // Mode 7 changed nothing, so there is no step to undo.
        if (c.mode <= 2) {
            d.document.UndoOneStep();
            EXPECT_EQ(TextOf(d.document), original) << c.mode;
            EXPECT_FALSE(d.document.CanUndo()) << c.mode;
        }
    }
    EditedDocument spec("a\r\nb\rc\n");
    spec.document.NormaliseLineEnds(2);
    EXPECT_EQ(TextOf(spec.document), "a\nb\nc\n");
}

TEST(TextDocumentEditing, NormaliseLineEndsClosesItsGroupWhenAnObserverThrows) {
    EditedDocument d("a\rb\rc");
    d.observer.onChanged = [](TextDocument *, const ChangeNotice &n) {
        if (n.flags & CHG_TEXT_INSERTED)
            throw std::runtime_error("observer failed");
    };
    EXPECT_THROW(d.document.NormaliseLineEnds(0), std::runtime_error);
    // A group left open would draw later, unrelated changes into the same undo step.
    EXPECT_EQ(d.document.UndoGroupDepth(), 0);
}

TEST(TextDocumentEditing, ReplaceLineIndentation) {
    struct Case {
        bool useTabs;
        Column column;
        std::string line;
        std::string expected;
        Position result;
    };
    // With tabs 4 wide, column 10 becomes two tabs and two spaces, four bytes, and the result is
    // the place after them. A negative column counts as 0. Four spaces already reach column 4, so
    // they stay as they are even with tabs in use.
    const Case cases[] = {
        {true, 10, "x", "\t\t  x", 4}, {false, 6, "\tx", "      x", 6},
        {true, -3, "  \t x", "x", 0},  {true, 4, "    x", "    x", 4}, // unchanged: the end of the indentation
        {true, 0, "", "", 0},
    };
    for (const Case &c : cases) {
        EditedDocument d("first\n" + c.line + "\nlast");
        d.document.SetTabWidth(4);
        d.document.SetUseTabs(c.useTabs);
        // The 6 is the length of "first\n", since results are positions in the document and not in
        // the line.
        EXPECT_EQ(d.document.ReplaceLineIndentation(1, c.column), 6 + c.result) << c.line;
        EXPECT_EQ(TextOf(d.document), "first\n" + c.expected + "\nlast") << c.line;
        if (c.line != c.expected) {
            // One undo brings the line back, so taking out the old indentation and putting in the
            // new must form a single step.
            d.document.UndoOneStep();
            EXPECT_EQ(TextOf(d.document), "first\n" + c.line + "\nlast");
        }
    }
}

// New indentation the text cannot take is refused before the old goes: the
// line keeps its indentation and nothing is left to undo.
TEST(TextDocumentEditing, IndentationPastTheLongestTextLeavesTheLineAsItWas) {
    // The text is 5 bytes long and may hold 7. Changing the indentation from 2 to 5 columns would
    // make 8 bytes, and changing it to 4 makes exactly 7, with the new indentation ending at 2 + 4
    // = 6.
    EditedDocument d("a\n  b", 65001, 7);
    d.document.SetUseTabs(false);
    EXPECT_THROW(d.document.ReplaceLineIndentation(1, 5), std::length_error);
    EXPECT_EQ(TextOf(d.document), "a\n  b");
    EXPECT_FALSE(d.document.CanUndo());
    EXPECT_EQ(d.observer.Take(), Lines{});
    // Wider by what fits: taken.
    EXPECT_EQ(d.document.ReplaceLineIndentation(1, 4), 6);
    EXPECT_EQ(TextOf(d.document), "a\n    b");
}

TEST(TextDocumentEditing, DeleteBackwardByBackspaceOptions) {
    struct Case {
        int options;
        Position caret;
        bool allowAtLineStart;
        std::string expected;
        Position result;
    };
    const std::string line = "        x";
    // With an indent of 4, options 1 and 2 both take the caret's column back to the multiple of 4
    // below it: from 8 four spaces go, from 6 two. They differ in the result at caret 6, which is
    // 6, the end of the remaining indentation, for option 1 and 4, where the removal began, for
    // option 2. Option 0 removes one character and returns -1, as does a caret at the line start
    // that may not delete there.
    const Case cases[] = {
        {1, 8, true, "    x", 4},   {2, 8, true, "    x", 4}, {0, 8, true, "       x", -1}, {1, 6, true, "      x", 6},
        {2, 6, true, "      x", 4}, {0, 0, false, line, -1},  {0, 9, true, "        ", -1},
    };
    for (const Case &c : cases) {
        EditedDocument d(line);
        d.document.SetIndent(4);
        d.document.SetUseTabs(false);
        d.document.SetBackspaceOptions(c.options);
        EXPECT_EQ(d.document.DeleteBackward(c.caret, c.allowAtLineStart), c.result) << c.options << "@" << c.caret;
        EXPECT_EQ(TextOf(d.document), c.expected) << c.options << "@" << c.caret;
    }
}

TEST(TextDocumentEditing, ShiftLineIndentation) {
    EditedDocument d("a\n\n  b\n\tc");
    d.document.SetTabWidth(4);
    d.document.SetUseTabs(false);
    d.document.ShiftLineIndentation(true, 3, 0);
    EXPECT_EQ(TextOf(d.document), "    a\n\n      b\n        c");
    d.document.ShiftLineIndentation(false, 3, 1);
    d.document.ShiftLineIndentation(false, 3, 1);
    EXPECT_EQ(TextOf(d.document), "    a\n\nb\nc");
}

} // namespace

namespace {

// A Replace All's replacements in a long line, with undo and change history
// on, in one batch: each leaves held what it needs (its two undo actions with
// their texts, its change marks, its new bytes) and no block of its own, in
// stores grown in large steps.
TEST(TextDocumentEditing, AReplacementInABatchTakesNoBlockOfItsOwn) {
    const std::string record = R"({"k":[1,2,3],"s":"x\"y","n":12345},)";
    // Just past a power of two, a store that doubles its room is nearly half empty, so wasted
    // space shows most at this count.
    constexpr int count = (1 << 14) + 1;
    std::string text;
    for (int i = 0; i < count; i++)
        text += record;
    TextDocument document;
    document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    document.ClearUndoHistory();
    // Switched on after the text is in, so that the marks come from the replacements alone.
    document.Storage().SetChangeMarking(true);
    // Measured with no assertion in between: a failure's message takes heap too.
    const std::optional<std::size_t> before = Testing::LiveHeapBytes();
    document.BeginUndoGroup(false);
    // Starts after the opening brace, on the three bytes of "k". Each step then moves on by one
    // record plus the 2 bytes by which the replacement is longer.
    Position at = 1;
    for (int i = 0; i < count; i++) {
        document.RemoveRange(at, 3);
        document.InsertBytes(at, R"("key")", 5);
        at += static_cast<Position>(record.size()) + 2;
    }
    document.EndUndoGroup();
    // Taken before the expected text is built, which would otherwise count as memory held by the
    // document.
    const std::optional<std::size_t> after = Testing::LiveHeapBytes();
    std::string expected;
    for (int i = 0; i < count; i++)
        expected += R"({"key":[1,2,3],"s":"x\"y","n":12345},)";
    EXPECT_EQ(TextOf(document), expected);
    // The replaced text has been compared by now, so that check holds in every build; skipping
    // returns here and leaves out the limit and the undo below.
    if (!before)
        GTEST_SKIP() << "the heap is not counted in this build";
    // Two actions of 7 bytes and their 8 bytes of text, 28 bytes of marks,
    // 2 bytes more text, with the room of the stores' growth steps; a block
    // for each deletion's mark took some 40 bytes more, a vector doubled in
    // fresh memory up to twice its values.
    EXPECT_LE((*after - *before) / count, 100u) << (*after - *before) / double(count);
    // The replacements were made in one group, so a single undo has to restore every record.
    document.UndoOneStep();
    EXPECT_EQ(TextOf(document), text);
}

} // namespace
