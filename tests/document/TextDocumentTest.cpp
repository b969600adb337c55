/*
 * Exercises a text document from the outside: tests edit it, then check return values, stored text
 * and the notices sent along the way. A recording observer turns each notice into a line of text,
 * and Take hands over those lines and empties the log, so tests usually discard the notices of
 * their setup before the step under test. Because the logs are compared as exact sequences, a
 * change in the order, number or flags of notices shows up here. The loader, lexer and handle
 * interfaces are views of the same document, so what is written through one is checked through
 * another.
 */
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/Failure.h"
#include "document/LexerHostBase.h"
#include "document/TextDocumentTestObserver.h"
#include "document/storage/DecorationSet.h"
#include "document/text/CaseConverter.h"
#include "document/text/DbcsCharacterTable.h"

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::RecordingObserver;
using Tessera::Internal::Testing::TextOf;
using Lines = std::vector<std::string>;

// Keeps an observer attached for the lifetime of a document. Members are destroyed in reverse
// order, so the observer goes before the document; detaching in the destructor body, while both
// still exist, keeps the document from calling a dead observer. A test may detach earlier, since a
// second detach merely returns false.
struct ObservedDocument {
    TextDocument document;
    RecordingObserver observer;
    explicit ObservedDocument(int options = 0) : document(options) { document.AttachObserver(&observer, nullptr); }
    ~ObservedDocument() { document.DetachObserver(&observer, nullptr); }
};

TEST(TextDocument, NewDocumentDefaults) {
    // The two option bits are tried apart, together and not at all. Bit 0x1 removes the style
    // bytes, so 0x101 & 1 is 1 and HasStyles must be false; 0x100 must come back from
    // CreationOptions without changing the other defaults checked here.
    for (const int options : {0x0, 0x1, 0x100, 0x101}) {
        TextDocument document(options);
        EXPECT_EQ(document.DocumentCodePage(), 65001);
        EXPECT_EQ(document.EncodingFamily(), TextEncoding::utf8);
        EXPECT_EQ(document.TabWidth(), 8);
        EXPECT_EQ(document.IndentSize(), 8);
        EXPECT_TRUE(document.UseTabs());
        EXPECT_TRUE(document.TabIndents());
        EXPECT_EQ(document.EndOfLineMode(), 0);
        EXPECT_EQ(document.ReferenceCount(), 0);
        EXPECT_EQ(document.CreationOptions(), options);
        EXPECT_EQ(document.Storage().HasStyles(), (options & 1) == 0);
        EXPECT_TRUE(document.Storage().utf8);
        const EncodingThresholds t = document.Thresholds();
        EXPECT_EQ(t.singleByteSearch, 0x7F);
        EXPECT_EQ(t.skipSearch, 0x7F);
        EXPECT_EQ(t.braceCheckLimit, 0xFF);
        EXPECT_EQ(document.AsLexerDocument()->InterfaceVersion(), 2);
        EXPECT_EQ(document.LoadedDocumentHandle()->InterfaceVersion(), 0);
    }
}

TEST(TextDocument, CodePageSetsThresholdsTablesAndRestyles) {
    struct Case {
        int codePage;
        unsigned char single, skip, brace;
        bool dbcs;
        TextEncoding family;
    };
    constexpr TextEncoding dbcs = TextEncoding::doubleByte;
    // The single-byte threshold is 0x80 for the four double-byte pages, while the skip and brace
    // values depend on the page: 0x3F for 932 and 936, 0x40 for 949, 0x30 for 1361. Page 0 has no
    // double-byte table and uses 0xFF throughout.
    const Case cases[] = {
        {932, 0x80, 0x3F, 0x3F, true, dbcs},
        {949, 0x80, 0x40, 0x40, true, dbcs},
        {1361, 0x80, 0x30, 0x30, true, dbcs},
        {936, 0x80, 0x3F, 0x3F, true, dbcs},
        {0, 0xFF, 0xFF, 0xFF, false, TextEncoding::singleByte},
    };
    for (const Case &c : cases) {
        TextDocument document;
        document.InsertBytes(0, "abc", 3);
        // Styling the three bytes moves StyledTo to 3, which makes a later reset to 0 visible.
        document.BeginStylingAt(0);
        document.FillStyle(3, 1);
        ASSERT_EQ(document.StyledTo(), 3);
        EXPECT_FALSE(document.HasCaseConverter());
        document.InstallCaseConverter(std::make_unique<TableCaseConverter>());
        // A new document already uses 65001, so this call changes nothing: it returns false and
        // must leave both the styling progress and the installed case converter alone. The real
        // change below has to drop both, because they were made for the previous encoding.
        EXPECT_FALSE(document.SetCodePage(65001));
        EXPECT_EQ(document.StyledTo(), 3);
        EXPECT_TRUE(document.HasCaseConverter());
        EXPECT_TRUE(document.SetCodePage(c.codePage)) << c.codePage;
        EXPECT_EQ(document.StyledTo(), 0);
        EXPECT_FALSE(document.HasCaseConverter());
        EXPECT_EQ(document.EncodingFamily(), c.family);
        const EncodingThresholds t = document.Thresholds();
        EXPECT_EQ(t.singleByteSearch, c.single) << c.codePage;
        EXPECT_EQ(t.skipSearch, c.skip) << c.codePage;
        EXPECT_EQ(t.braceCheckLimit, c.brace) << c.codePage;
        EXPECT_EQ(document.DbcsTable() != nullptr, c.dbcs);
        EXPECT_FALSE(document.Storage().utf8);
        // 0x88 is a lead byte in each of the four double-byte pages of the table, so one probe
        // serves for them all; under page 0 it is an ordinary character.
        EXPECT_EQ(document.IsLeadByte(0x88), c.dbcs);
        EXPECT_TRUE(document.SetCodePage(65001));
        EXPECT_EQ(document.DbcsTable(), nullptr);
        EXPECT_TRUE(document.Storage().utf8);
    }
}

TEST(TextDocument, CharacterIndexesRebuiltWhenUtf8Returns) {
    // Edits made in another code page are not counted in UTF-8; the retained
    // indexes are rebuilt once the document is UTF-8 again, to what a
    // document made in UTF-8 with the same text holds.
    for (const int codePage : {932, 0}) {
        SCOPED_TRACE(codePage);
        TextDocument document;
        document.InsertBytes(0, "a\xC3\xA9\nb\xF0\x9F\x98\x80\nc", 12);
        document.RetainCharacterCountIndexes(CharacterIndexCodePoints | CharacterIndexUtf16);
        document.SetCodePage(codePage);
        // Takes out the two bytes of the accented letter while the document is not UTF-8. What
        // remains is "a", a line end, "b" and a four-byte character in bytes 3 to 6, so position 7
        // in the next insert lies just before the second line end.
        document.RemoveRange(1, 2);
        document.InsertBytes(7, "\xE6\x97\xA5\xE6\x97\xA5", 6);
        document.SetCodePage(65001);
        TextDocument expected;
        expected.InsertBytes(0, "a\nb\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x97\xA5\nc", 16);
        expected.RetainCharacterCountIndexes(CharacterIndexCodePoints | CharacterIndexUtf16);
        ASSERT_EQ(Testing::TextOf(document), Testing::TextOf(expected));
        // The bound is inclusive so that the entry one past the last line is compared too.
        for (Line line = 0; line <= expected.LineCount(); line++) {
            for (const int kind : {CharacterIndexCodePoints, CharacterIndexUtf16})
                EXPECT_EQ(document.LineStartInIndex(line, kind), expected.LineStartInIndex(line, kind)) << line;
        }
    }
}

TEST(TextDocument, ObserversAttachOncePerPair) {
    RecordingObserver a, b;
    TextDocument document;
    int one = 1;
    EXPECT_TRUE(document.AttachObserver(&a, nullptr));
    EXPECT_FALSE(document.AttachObserver(&a, nullptr));
    // A registration is identified by observer and user pointer together, so the same observer
    // with another pointer counts as a second one and hears every notice twice. That is why its
    // log has two entries after a single error report.
    EXPECT_TRUE(document.AttachObserver(&a, &one));
    EXPECT_TRUE(document.AttachObserver(&b, nullptr));
    document.ReportErrorStatus(5);
    ASSERT_EQ(a.log.size(), 2u);
    EXPECT_EQ(a.log[0], "error 5");
    EXPECT_EQ(b.Take(), Lines({"error 5"}));
    EXPECT_FALSE(document.DetachObserver(&b, &one));
    EXPECT_TRUE(document.DetachObserver(&a, nullptr));
    EXPECT_FALSE(document.DetachObserver(&a, nullptr));
    a.Take();
    document.ReportErrorStatus(1);
    // Detaching the pair with the null pointer leaves the pair with &one in place, so this
    // observer still hears the report once, while b was never detached.
    EXPECT_EQ(a.log.size(), 1u);
    EXPECT_EQ(b.log.size(), 1u);
}

TEST(TextDocument, ObserversAreToldInOrderOfAttachment) {
    std::vector<std::string> order;
    RecordingObserver first, second;
    TextDocument document;
    first.onChanged = [&](TextDocument *, const ChangeNotice &n) { order.push_back("1:" + Testing::Hex(n.flags)); };
    second.onChanged = [&](TextDocument *, const ChangeNotice &n) { order.push_back("2:" + Testing::Hex(n.flags)); };
    document.AttachObserver(&first, nullptr);
    document.AttachObserver(&second, nullptr);
    document.InsertBytes(0, "x", 1);
    // Each notice reaches both observers before the next one is sent: the insert check, then the
    // notice ahead of the change, then the one after it. Telling the first observer the whole
    // series before the second would fail here.
    EXPECT_EQ(order, Lines({"1:0x100000", "2:0x100000", "1:0x410", "2:0x410", "1:0x2011", "2:0x2011"}));
}

TEST(TextDocument, ObserverDetachingItselfDoesNotHideTheNextOne) {
    RecordingObserver first, second;
    TextDocument document;
    // The observer list shrinks while it is being walked. A walk that simply steps to the next
    // index would then pass over the second observer, whose log must hold the complete series; the
    // first one stops after the single notice during which it left.
    first.onChanged = [&](TextDocument *doc, const ChangeNotice &) { doc->DetachObserver(&first, nullptr); };
    document.AttachObserver(&first, nullptr);
    document.AttachObserver(&second, nullptr);
    document.InsertBytes(0, "x", 1);
    EXPECT_EQ(first.log.size(), 1u);
    EXPECT_EQ(second.Take(),
              Lines({"changed 0x100000 pos=0 len=1 lines=0 text=x", "changed 0x410 pos=0 len=1 lines=0 text=x",
                     "savepoint false", "changed 0x2011 pos=0 len=1 lines=0 text=x"}));
}

TEST(TextDocument, ReferenceCountSharedByAllInterfacesAndDeletionToldFirst) {
    RecordingObserver observer;
    // Lives on the heap because dropping the last reference deletes it; there must be no delete
    // here as well.
    auto *document = new TextDocument();
    document->AttachObserver(&observer, nullptr);
    // AddReference returns the count before the call and DropReference the count after it. The
    // sequence is 0 to 1 (returns 0), 1 to 2 (returns 1), 2 to 1 (returns 1) and 1 to 0 (returns
    // 0), whichever interface makes the call.
    EXPECT_EQ(document->AddReference(), 0);
    DocumentHandle *handle = document->LoadedDocumentHandle();
    EXPECT_EQ(handle->AddReference(), 1);
    DocumentLoader *loader = document->AsLoader();
    EXPECT_EQ(loader->AppendLoadedData("hello", 5), 0);
    EXPECT_EQ(loader->DropReference(), 1);
    EXPECT_TRUE(observer.log.size() > 0);
    observer.Take();
    // The observer still reads the text while it hears of the deletion.
    EXPECT_EQ(handle->DropReference(), 0);
    EXPECT_EQ(observer.Take(), Lines({"deleted length=5"}));
}

TEST(TextDocument, FreshDocumentFirstReferenceRoundTrip) {
    auto *document = new TextDocument();
    EXPECT_EQ(document->AddReference(), 0);
    EXPECT_EQ(document->DropReference(), 0);
}

TEST(TextDocument, SavePointNoticesAndHolding) {
    ObservedDocument d;
    d.document.InsertBytes(0, "a", 1);
    d.observer.Take();
    d.document.MarkSavePoint();
    EXPECT_EQ(d.observer.Take(), Lines({"savepoint true"}));

    // Leaving and coming back while held: no notice at release.
    d.document.HoldSavePointNotifications();
    d.document.InsertBytes(1, "b", 1);
    d.document.UndoOneStep();
    d.document.ReleaseSavePointNotifications();
    // Change notices still arrive while save-point notices are held, so the log is searched for
    // save-point lines instead of being expected empty.
    for (const std::string &line : d.observer.Take())
        EXPECT_EQ(line.find("savepoint"), std::string::npos) << line;

    // A net change while held: one notice with the final state.
    d.document.HoldSavePointNotifications();
    d.document.InsertBytes(1, "b", 1);
    d.document.InsertBytes(2, "c", 1);
    d.document.ReleaseSavePointNotifications();
    const Lines log = d.observer.Take();
    ASSERT_FALSE(log.empty());
    // The held notice is sent at release and so comes after the change notices of both inserts.
    // Counting the lines as well makes sure that neither insert sent one of its own.
    EXPECT_EQ(log.back(), "savepoint false");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string &s) { return s.find("savepoint") == 0; }), 1);
}

TEST(TextDocument, UndoGroupClosedOnlyAtOutermostLevel) {
    ObservedDocument d;
    d.document.BeginUndoGroup(true);
    d.document.BeginUndoGroup(true);
    EXPECT_EQ(d.document.UndoGroupDepth(), 2);
    d.document.EndUndoGroup();
    // Closing the inner group takes the depth from 2 to 1 and must stay silent. The outer close
    // brings it to 0 and sends the notice, even though nothing was edited inside the group.
    EXPECT_TRUE(d.observer.Take().empty());
    d.document.EndUndoGroup();
    EXPECT_EQ(d.observer.Take(), Lines({"group closed"}));
}

TEST(TextDocument, InsertCheckBeforeInsertThenInsertedWithDecorationsGrownFirst) {
    ObservedDocument d;
    Position decorationLength = -1;
    // Reads the decoration length at the moment the inserted notice arrives. Checking it after
    // InsertBytes returned would not show whether the decorations grew before or after the
    // observers were told. The initial -1 would remain if the notice never came.
    d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
        if (n.flags & CHG_TEXT_INSERTED)
            decorationLength = document->Decorations().TextLength();
    };
    EXPECT_EQ(d.document.InsertBytes(0, "ab\ncd", 5), 5);
    // The first two notices report lines=0 although the text contains a line end, because the line
    // has not been added yet; the last one reports lines=1. The save-point notice comes between
    // them, since this insert is the first edit to leave the save point.
    EXPECT_EQ(d.observer.Take(), Lines({
                                     "changed 0x100000 pos=0 len=5 lines=0 text=ab\ncd",
                                     "changed 0x410 pos=0 len=5 lines=0 text=ab\ncd",
                                     "savepoint false",
                                     "changed 0x2011 pos=0 len=5 lines=1 text=ab\ncd",
                                 }));
    EXPECT_EQ(decorationLength, 5);
    // The next typed byte coalesces into the same step: no group start and
    // no save-point notice.
    d.document.InsertBytes(5, "e", 1);
    EXPECT_EQ(d.observer.Take().back(), "changed 0x11 pos=5 len=1 lines=0 text=e");
}

TEST(TextDocument, PositionOutsideTextFailsBeforeAnyNotice) {
    ObservedDocument d;
    d.document.InsertBytes(0, "abc", 3);
    d.observer.Take();
    // With three bytes of text the valid insert positions are 0 to 3, so 4 is the first one past
    // the end. The observer's log must stay empty afterwards: the range is checked even before the
    // insert check is announced.
    for (const Position position : {Position{4}, Position{-1}, Position{1000}}) {
        try {
            d.document.InsertBytes(position, "x", 1);
            ADD_FAILURE() << "no failure at " << position;
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.Status(), 3);
            EXPECT_STREQ(failure.what(), "failure with status");
        }
    }
    EXPECT_TRUE(d.observer.Take().empty());
    // A position equal to the text length is valid and appends. The text is then four bytes long,
    // so inserting nothing at 4 is accepted too and returns 0.
    EXPECT_EQ(d.document.InsertBytes(3, "x", 1), 1);
    EXPECT_EQ(d.document.InsertBytes(4, "", 0), 0);
}

TEST(TextDocument, LoadingIntoTheStorageEqualsAppending) {
    // Without observers the bytes stay where they were read; with one, it
    // hears the same notices as for appended data.
    const std::string text = "one\r\ntwo\nthree \xC3\xA9";
    for (const bool observed : {false, true}) {
        ObservedDocument d;
        ObservedDocument plain;
        // The observer's log has to stay empty in this round, which the last check of the loop
        // confirms.
        if (!observed)
            d.document.DetachObserver(&d.observer, nullptr);
        d.document.ReserveForLoading(static_cast<Position>(text.size()));
        // Pieces of four bytes cut the text at awkward places: the first ends in the carriage
        // return and the second begins with its line feed, and the two bytes of the accented
        // letter fall into the fourth and fifth pieces. Line starts must still match those of the
        // appended document.
        for (size_t at = 0; at < text.size(); at += 4) {
            const std::string part = text.substr(at, 4);
            // The order matters: ask for room, fill it, then commit the same number of bytes. The
            // document takes the bytes into its text at the commit, so the copy has to be finished
            // by then.
            char *room = d.document.LoadingRoom(static_cast<Position>(part.size()));
            ASSERT_NE(room, nullptr);
            part.copy(room, part.size());
            EXPECT_EQ(d.document.CommitLoadedData(static_cast<Position>(part.size())), 0);
            plain.document.AppendLoadedData(part.data(), static_cast<Position>(part.size()));
        }
        EXPECT_EQ(Testing::TextOf(d.document), text);
        EXPECT_EQ(d.document.LineCount(), plain.document.LineCount());
        for (Line line = 0; line <= plain.document.LineCount(); line++)
            EXPECT_EQ(d.document.StartOfLine(line), plain.document.StartOfLine(line));
        const std::vector<std::string> heard = plain.observer.Take();
        EXPECT_EQ(d.observer.Take(), observed ? heard : std::vector<std::string>{});
    }
}

TEST(TextDocument, LoaderReportsFailuresAsStatus) {
    struct Case {
        const char *name;
        int status;
        std::function<void()> thrower;
    };
    // Running out of memory has its own status, 2; other exceptions become 1. A Failure is no
    // exception to this: its own status 7 is not passed on to the caller.
    const Case cases[] = {
        {"memory", 2, [] { throw std::bad_alloc(); }},
        {"runtime", 1, [] { throw std::runtime_error("x"); }},
        {"failure", 1, [] { throw Failure(7); }},
    };
    for (const Case &c : cases) {
        ObservedDocument d;
        // The exception is thrown from the first notice, before the bytes are stored. The
        // successful second append must therefore leave "abc" and not "abcabc".
        d.observer.onChanged = [&](TextDocument *, const ChangeNotice &) { c.thrower(); };
        EXPECT_EQ(d.document.AppendLoadedData("abc", 3), c.status) << c.name;
        // The modification guard was released on the way out.
        d.observer.onChanged = nullptr;
        EXPECT_EQ(d.document.AppendLoadedData("abc", 3), 0) << c.name;
        EXPECT_EQ(TextOf(d.document), "abc") << c.name;
    }
}

TEST(TextDocument, LexerWritesThroughItsInterfaceWithNotices) {
    ObservedDocument d;
    d.document.InsertBytes(0, "one\ntwo\nthree", 13);
    d.observer.Take();
    LexerDocument *lexer = d.document.AsLexerDocument();
    lexer->BeginStylingAt(0);
    // The bytes already have style 0, so this fill advances the styling position to 4 without a
    // notice. A fill of length zero is refused with false.
    EXPECT_TRUE(lexer->FillStyle(4, 0));
    EXPECT_EQ(lexer->FillStyle(0, 1), false);
    const unsigned char styles[] = {1, 1, 2, 2};
    EXPECT_TRUE(lexer->WriteStyles(4, styles));
    EXPECT_EQ(d.document.StyledTo(), 8);
    EXPECT_EQ(lexer->StyleAtPosition(6), 2);
    // Writing the same styles again moves on without a notice.
    lexer->BeginStylingAt(4);
    EXPECT_TRUE(lexer->WriteStyles(4, styles));
    EXPECT_EQ(d.document.StyledTo(), 8);
    // The setters return the previous value, here the default level 0x400. Setting the same level
    // again returns 0x2401 and sends nothing, just as the repeated indicator fill below stays
    // silent, so the log holds a single entry for each pair.
    EXPECT_EQ(lexer->SetFoldLevelOfLine(1, 0x2401), 0x400);
    EXPECT_EQ(lexer->SetFoldLevelOfLine(1, 0x2401), 0x2401);
    EXPECT_EQ(lexer->FoldLevelOfLine(1), 0x2401);
    EXPECT_EQ(lexer->SetLineStateOfLine(2, 9), 0);
    EXPECT_EQ(lexer->LineStateOfLine(2), 9);
    lexer->SelectIndicator(3);
    lexer->FillIndicatorRange(2, 1, 3);
    lexer->FillIndicatorRange(2, 1, 3);
    // The arguments are a start and an end, while the notice carries a length: 4 and 9 become
    // pos=4 len=5.
    lexer->NotifyLexerStateChanged(4, 9);
    EXPECT_EQ(d.observer.Take(), Lines({
                                     "changed 0x14 pos=4 len=4 lines=0",
                                     "changed 0x208 pos=4 len=0 lines=0 line=1 fold=0x2401<-0x400",
                                     "changed 0x8000 pos=8 len=0 lines=0 line=2",
                                     "changed 0x4010 pos=2 len=3 lines=0",
                                     "changed 0x80000 pos=4 len=5 lines=0",
                                 }));
    EXPECT_EQ(lexer->TextLength(), 13);
    EXPECT_EQ(lexer->LineOfPosition(5), 1);
    EXPECT_EQ(lexer->StartOfLine(2), 8);
    EXPECT_EQ(lexer->EndOfLine(0), 3);
    EXPECT_STREQ(lexer->ContiguousText(), "one\ntwo\nthree");
    SplitTextView text, style;
    lexer->GetTextAndStyleViews(&text, &style);
    EXPECT_EQ(text.length, 13);
    EXPECT_EQ(text.ByteAtOrDefault(4, 0), 't');
    EXPECT_EQ(style.ByteAtOrDefault(6, 0), 2);
}

// The stores replace a held line's value in place: after lines came and
// went, the values stay with their lines, the last line takes a value with
// its line start in the notice, and the line past the last is refused
// without one.
TEST(TextDocument, LineValuesFollowLinesAndStopAtTheLastLine) {
    ObservedDocument d;
    d.document.InsertBytes(0, "a\nb\nc\n", 6);
    LexerDocument *lexer = d.document.AsLexerDocument();
    // The text ends in a line end, so there are four lines, the last one empty. They get states 10
    // to 13 and levels 0x400 to 0x403, distinct values that show where each one moves.
    for (Line line = 0; line < 4; line++) {
        lexer->SetLineStateOfLine(line, static_cast<int>(line) + 10);
        lexer->SetFoldLevelOfLine(line, 0x400 + static_cast<int>(line));
    }
    d.document.InsertBytes(2, "x\ny\n", 4); // two lines at the start of "b"
    d.document.RemoveRange(0, 2);           // "a" and its line end
    ASSERT_EQ(TextOf(d.document), "x\ny\nb\nc\n");
    d.observer.Take();
    // The new lines took the state of the line they split; the line that
    // lost its line end kept its own.
    const int statesNow[] = {10, 11, 11, 12, 13};
    for (Line line = 0; line < 5; line++)
        EXPECT_EQ(lexer->LineStateOfLine(line), statesNow[line]) << line;
    EXPECT_EQ(lexer->FoldLevelOfLine(2), 0x401);

    EXPECT_EQ(lexer->SetLineStateOfLine(4, 7), 13);
    EXPECT_EQ(lexer->SetFoldLevelOfLine(4, 0x2401), 0x403);
    EXPECT_EQ(lexer->SetLineStateOfLine(5, 7), 7);
    EXPECT_EQ(lexer->SetFoldLevelOfLine(5, 0x2401), 0x2401);
    EXPECT_EQ(lexer->LineStateOfLine(5), 0);
    EXPECT_EQ(d.observer.Take(), Lines({
                                     "changed 0x8000 pos=8 len=0 lines=0 line=4",
                                     "changed 0x208 pos=8 len=0 lines=0 line=4 fold=0x2401<-0x403",
                                 }));
}

TEST(TextDocument, StyleWriteFromInsideAStyleNoticeIsRefused) {
    ObservedDocument d;
    d.document.InsertBytes(0, "abcdef", 6);
    // Starts as true so that false can come only from the refused call. If the nested fill were
    // accepted, it would send style notices of its own and move StyledTo beyond the 3 expected at
    // the end.
    bool nested = true;
    d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
        if (n.flags & CHG_STYLE)
            nested = document->FillStyle(1, 9);
    };
    d.document.BeginStylingAt(0);
    EXPECT_TRUE(d.document.FillStyle(3, 4));
    EXPECT_FALSE(nested);
    EXPECT_EQ(d.document.StyledTo(), 3);
}

TEST(TextDocument, StylesRefusedWithoutStyleBytes) {
    TextDocument document(TextDocument::optionNoStyles);
    // The text is stored as usual; just the styles are missing, so writes are refused and reads
    // give 0.
    document.InsertBytes(0, "abc", 3);
    EXPECT_FALSE(document.FillStyle(2, 1));
    EXPECT_EQ(document.StyleAtPosition(1), 0);
}

// A lexer host that reports support for line end type 1, which the document asks for before it
// honours such line ends.
class UnicodeLineEndHost : public LexerHostBase {
public:
    using LexerHostBase::LexerHostBase;
    int SupportedLineEndTypes() override { return 1; }
};

TEST(TextDocument, LineEndTypesNeedLexerSupportAndUtf8) {
    TextDocument document;
    // The bytes C2 85 are the UTF-8 form of U+0085, the next-line character. The literal is split
    // because "b" is a hex digit and would otherwise be read as part of the \x85 escape.
    document.InsertBytes(0,
                         "a\xC2\x85"
                         "b",
                         4);
    EXPECT_FALSE(document.AllowLineEndTypes(0));
    EXPECT_FALSE(document.AllowLineEndTypes(1)); // no lexer supports them
    EXPECT_EQ(document.LineCount(), 1);
    document.AllowLineEndTypes(0);
    document.AdoptLexerHost(std::make_unique<UnicodeLineEndHost>(&document));
    EXPECT_EQ(document.SupportedLineEndTypes(), 1);
    EXPECT_TRUE(document.AllowLineEndTypes(1));
    EXPECT_EQ(document.LineCount(), 2);
    // Outside UTF-8 the two bytes are no longer a line end, so the lines merge into one. Going
    // back to UTF-8 splits them again without another AllowLineEndTypes call, which shows that the
    // permission survives the change of code page.
    EXPECT_TRUE(document.SetCodePage(0));
    EXPECT_EQ(document.LineCount(), 1);
    EXPECT_TRUE(document.SetCodePage(65001));
    EXPECT_EQ(document.LineCount(), 2);
}

TEST(TextDocument, TabWidthAndIndentSettings) {
    TextDocument document;
    document.SetTabWidth(4);
    // Until an indent is set, the indent size follows the tab width. A tab width of 0 is ignored.
    // Setting the indent to 2 fixes it, so a tab width of 8 leaves it at 2, and setting it to 0
    // makes it follow the tab width again, giving 8.
    EXPECT_EQ(document.IndentSize(), 4);
    document.SetTabWidth(0);
    EXPECT_EQ(document.TabWidth(), 4);
    document.SetIndent(2);
    document.SetTabWidth(8);
    EXPECT_EQ(document.IndentSize(), 2);
    document.SetIndent(0);
    EXPECT_EQ(document.IndentSize(), 8);
}

} // namespace
