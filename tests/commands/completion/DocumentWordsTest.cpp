// The document scan of a large text, whose search visits only the candidate
// stretches found on pool threads, against the search over the whole text one
// match at a time, on the real editor core with the C/C++ lexer's styles.
#include "commands/completion/DocumentWords.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/SchemeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

// Passes every message on and records how far the searches asked for reach.
class SearchRecorder : public ComponentCaller {
public:
    explicit SearchRecorder(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == ECM_FIND_TEXT) {
            const auto *request = reinterpret_cast<const FindTextRecord *>(lParam);
            widestSearch = std::max(widestSearch, request->end - request->start);
            searches++;
        }
        return inner.Call(message, wParam, lParam);
    }
    ComponentCaller &inner;
    std::intptr_t widestSearch = 0;
    int searches = 0;
};

constexpr std::intptr_t NeverParallel = std::numeric_limits<std::intptr_t>::max();

// The list text the scan gives: chunkBytes 0 searches the whole text and
// reads every match in full (the reference), otherwise the search visits
// candidate stretches found in chunks of chunkBytes and passes over matches
// whose words the set holds.
std::string ScanList(SchemeFixture &fixture, ComponentCaller &view, std::string_view prefix, bool ignoreCase,
                     char trigger, const StyleSet &excluded, std::intptr_t chunkBytes,
                     DocumentScanWork *work = nullptr) {
    CompletionWordSet set(prefix, ignoreCase);
    DocumentWordScan scan{view, fixture.facts, fixture.clock, 500};
    scan.parallelFromBytes = chunkBytes > 0 ? 0 : NeverParallel;
    scan.chunkBytes = chunkBytes;
    scan.passOverTakenWords = chunkBytes > 0;
    scan.work = work;
    CollectDocumentWords(set, scan, excluded, trigger);
    return set.ListText();
}

TEST(DocumentWords, CandidateStretchesGiveTheListOfTheWholeSearch) {
    // Words the prefixes find in both cases, member joiners, call suffixes
    // and macro calls, escapes and format specifiers, comments and strings
    // (styles a scan may exclude), and UTF-8 characters, of which the Kelvin
    // sign, the long s and the dotted capital I fold to ASCII letters.
    constexpr std::string_view pieces[] = {
        "ab",       "Ab",       "AB",  "abc", "a_b", "ka", "Ka", "sx", "ix",  "x",    "xx",   "x1", "_x",
        " ",        "  ",       "\n",  ".",   "->",  "::", "-",  ":",  "(",   " (",   "!(",   "%",  "\\",
        "#",        "\"",       "/*",  "*/",  "//",  "'",  "1",  "\t", "é",   "日本", "if",   "$",  "\xE2\x84\xAA",
        "\xC5\xBF", "\xC4\xB0", "ABC", "s",   "k",   "K",  "I",  "i",  "abé", "x.y",  "a::b", ";",  "ab(",
        "xx (",     "su!(",
    };
    // A match at a character that folds to the prefix takes no word, yet the
    // members after it are passed over: words found nowhere else.
    constexpr std::string_view foldedLeads[] = {" \u212Ae.kestrel", " \u017Fu->sunder"};
    constexpr std::string_view prefixes[] = {"a", "ab", "Ab", "k",   "s",  "i",  "x",  "xx",
                                             "_", ".",  "é",  "abc", "ke", "su", "ka", "sx"};
    constexpr char triggers[] = {0, 0, '.', '\\', '%', '#'};
    SchemeFixture fixture(Schemes::BuiltinCppSource);
    std::mt19937 random(20261216);
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 300; round++) {
        std::string text;
        const std::size_t pieceCount = 1 + pick(600);
        for (std::size_t i = 0; i < pieceCount; i++)
            text += pick(40) == 0 ? foldedLeads[pick(std::size(foldedLeads))] : pieces[pick(std::size(pieces))];
        fixture.Load(text);
        fixture.PutCaret(static_cast<std::intptr_t>(pick(text.size() + 1)));
        const std::string_view prefix = prefixes[pick(std::size(prefixes))];
        const bool ignoreCase = pick(2) == 0;
        const char trigger = triggers[pick(std::size(triggers))];
        StyleSet excluded;
        for (std::size_t i = pick(4); i > 0; i--)
            excluded.set(pick(24));
        // Chunks from a byte up, so that candidates fall on chunk edges.
        const auto chunkBytes = static_cast<std::intptr_t>(1 + pick(pick(2) == 0 ? 8 : 400));
        fixture.clock.expired = round % 25 == 24;
        const std::string whole = ScanList(fixture, fixture.view, prefix, ignoreCase, trigger, excluded, 0);
        EXPECT_EQ(ScanList(fixture, fixture.view, prefix, ignoreCase, trigger, excluded, chunkBytes), whole)
            << "round " << round << " prefix " << prefix << " ignore case " << ignoreCase << " trigger "
            << static_cast<int>(trigger) << " chunk " << chunkBytes << " text\n"
            << text;
        if (fixture.clock.expired) {
            EXPECT_EQ(whole, "");
        }
    }
}

TEST(DocumentWords, AWordAlreadyTakenStillAddsWhatFollowsIt) {
    // Each word is first taken plain, then found again where something after
    // it adds another word: a call, a call after blanks (kept in the call
    // of a keyword), a member or a macro call.
    struct Case {
        const char *text;
        std::string_view prefix;
        const char *expected;
    } const cases[] = {
        {"xa; xa (1); xa  \t(2);", "x", "xa\nxa()"},
        {"xa; xa(1); xa ;", "x", "xa\nxa()"},
        {"if; if(b); if (a);", "i", "if\nif ()\nif()"},
        {"xa; xa.xb; xa ->xc;", "x", "xa\nxa.xb\nxb\nxc"},
        {"xa; xa !(1);", "x", "xa"},
    };
    SchemeFixture fixture(Schemes::BuiltinCppSource);
    for (const Case &c : cases) {
        fixture.Load(c.text);
        fixture.PutCaret(0);
        EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, false, 0, {}, 0), c.expected) << c.text;
        EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, false, 0, {}, 4), c.expected) << c.text;
    }
}

TEST(DocumentWords, TheWordBeingTypedIsNotOfferedWhateverFollowsTheCaret) {
    // "|" marks the caret, and the prefix (with the trigger before it) is
    // what was typed just before it. The search extends the match at the
    // typed word's start over the word characters after the caret, and on
    // over members: that match is still the word being typed. The same word
    // elsewhere is offered.
    struct Case {
        const char *text;
        std::string_view prefix;
        bool ignoreCase;
        char trigger;
        const char *expected;
    } const cases[] = {
        // Before a word.
        {"NEW|line 1 of the file\nline 2 of the file", "NEW", false, 0, ""},
        {"NEW|line 1 of the file\nNEWline 2", "NEW", false, 0, "NEWline"},
        {"NEWline 1\nNEW|line 2", "NEW", false, 0, "NEWline"},
        {"int|return 0; int x; inty();", "int", false, 0, "int\ninty()"},
        {"new|line NEWLINE", "NEW", true, 0, "NEWLINE"},
        // One byte, decided from the bytes when case counts.
        {"x|y xz", "x", false, 0, "xz"},
        {"X|y xz", "X", true, 0, "xz"},
        // Inside a word.
        {"foo|bar fooqux", "foo", false, 0, "fooqux"},
        {"foobar foo|bar", "foo", false, 0, "foobar"},
        {"ob|j.member = 1;", "ob", false, 0, ""},
        {"ob|j.member = obj;", "ob", false, 0, "obj"},
        {"$ab|c = $abd;", "ab", false, '$', "abd"},
        // After a word.
        {"zeta ze|", "ze", false, 0, "zeta"},
        {"ze| zeta", "ze", false, 0, "zeta"},
    };
    SchemeFixture fixture(Schemes::BuiltinTextFile);
    for (const Case &c : cases) {
        std::string text = c.text;
        const std::size_t caret = text.find('|');
        text.erase(caret, 1);
        fixture.Load(text);
        fixture.PutCaret(static_cast<std::intptr_t>(caret));
        // The search over the whole text, and the candidate stretches in
        // chunks that split the text anywhere or hold it whole.
        for (const std::intptr_t chunkBytes : {0, 1, 3, 4096}) {
            EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, c.ignoreCase, c.trigger, {}, chunkBytes), c.expected)
                << c.text << " / " << c.prefix << " chunk " << chunkBytes;
        }
    }
}

TEST(DocumentWords, TheSearchVisitsOnlyTheCandidatesAndLeavesTheGap) {
    // A long text without the prefix's words but with many of its letters,
    // a few words far apart, and a run of characters from 0x80 up that a
    // search ignoring case must still look through.
    std::string filler;
    for (int i = 0; i < 4000; i++)
        filler += "max index(box); /* taxi */ exit;\n";
    const std::string text = "xylem(1);\n" + filler + "obj.xyst->x1 = 2;\n" + filler + "ΧΨΩ xyz_k;\n" + filler;
    SchemeFixture fixture(Schemes::BuiltinCppSource, text);
    // The gap where a key was typed at the start.
    fixture.PutCaret(0);
    fixture.Type(" ");
    const std::intptr_t gap = Ecm::GetGapPosition(fixture.view);
    struct Case {
        std::string_view prefix;
        bool ignoreCase;
        const char *expected;
    } const cases[] = {
        {"xy", false, "xylem()\nxyst\nxyst->x1\nxyz_k"},
        {"XY", true, "xylem()\nxyst\nxyst->x1\nxyz_k"},
        {"xys", false, "xyst\nxyst->x1"},
        // One byte: its many places inside words are passed over from the
        // bytes, and the matches taken without a search.
        {"x", false, "xylem()\nxyst\nxyst->x1\nxyz_k"},
    };
    for (const Case &c : cases) {
        SearchRecorder recorder(fixture.view);
        const std::string list = ScanList(fixture, recorder, c.prefix, c.ignoreCase, 0, {}, 4096);
        EXPECT_EQ(list, c.expected) << c.prefix;
        EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, c.ignoreCase, 0, {}, 0), list) << c.prefix;
        // Each search asks for a candidate and its reach, or for one chunk
        // around the characters from 0x80 up.
        EXPECT_LE(recorder.widestSearch, 4096 + 4 * static_cast<std::intptr_t>(c.prefix.size())) << c.prefix;
        EXPECT_LT(recorder.searches, 20) << c.prefix;
        EXPECT_EQ(Ecm::GetGapPosition(fixture.view), gap) << c.prefix;
    }
}

TEST(DocumentWords, AWordMetEverywhereIsHandedOverOnceAChunk) {
    // Records repeated over many chunks, each holding words the set takes
    // from their bytes alone (8,000 matches of each); "|" marks the caret,
    // after the word typed.
    // The pool threads hand over a match a word and chunk, whatever the
    // word's count, and none stands for others that it leaves out of the
    // set: not the word being typed, which is never offered.
    struct Case {
        int scheme;
        const char *head;
        const char *record;
        std::string_view prefix;
        const char *expected;
        std::size_t words;
    } const cases[] = {
        {Schemes::BuiltinJsonDocument, "", R"({"k":[1,2,3],"s":"x\"y","n":12345},)", "x", "x", 1},
        {Schemes::BuiltinJsonDocument, "x|", R"({"k":[1,2,3],"s":"x\"y","n":12345},)", "x", "x", 1},
        {Schemes::BuiltinCppSource, "", "xa(1); xb = xa + xc;\n", "x", "xa\nxa()\nxb\nxc", 4},
        {Schemes::BuiltinCppSource, "xb|; ", "xa(1); xb = xa + xc;\n", "xb", "xb", 1},
    };
    constexpr int Records = 8000;
    constexpr std::intptr_t ChunkBytes = 4096;
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme);
        std::string text = c.head;
        const std::size_t caret = text.find('|');
        if (caret != std::string::npos)
            text.erase(caret, 1);
        for (int i = 0; i < Records; i++)
            text += c.record;
        fixture.Load(text);
        fixture.PutCaret(caret == std::string::npos ? 0 : static_cast<std::intptr_t>(caret));
        DocumentScanWork work;
        const std::string list = ScanList(fixture, fixture.view, c.prefix, false, 0, {}, ChunkBytes, &work);
        EXPECT_EQ(list, c.expected) << c.record;
        EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, false, 0, {}, 0), list) << c.record;
        const auto chunks = static_cast<std::size_t>(static_cast<std::intptr_t>(text.size()) / ChunkBytes + 1);
        // A match a word and chunk, one more where a word reaches into the
        // next chunk, and the word typed.
        EXPECT_LE(work.stretches, chunks * (c.words + 1) + 1) << c.record;
        EXPECT_LE(work.matches, chunks * (c.words + 1) + 1) << c.record;
        EXPECT_EQ(work.chunksFoundAgain, 0) << c.record;
    }
}

TEST(DocumentWords, AWordLeftOutWhereFirstMetIsTakenWhereMetAgain) {
    // The first match of a word in a chunk stands for its later ones; when
    // the set does not hold the word after it, they are read: its style was
    // excluded, or a member chain passed over it. A match that a later one
    // would pass over is read too, and so is one that stood for nothing.
    // "~" stands for blanks that keep the matches sparse enough to be handed
    // over one by one.
    struct Case {
        int scheme;
        const char *text;
        std::string_view prefix;
        bool commentsExcluded;
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinCppSource, "/* xa */~xa;~/* xa */~xa;", "x", true, "xa"},
        {Schemes::BuiltinCppSource, "// xa(1)\n~xa(2);~xa(3);", "x", true, "xa()"},
        {Schemes::BuiltinCppSource, "xb.xa(1);~xa(2);~xa(3);", "x", false, "xa\nxa()\nxb\nxb.xa()"},
        // "x$" inside "x$x$" is a match of its own that the search passes
        // over; where it is followed by a call after a blank it adds no
        // word, so the later "x$x$" must be read even though its word was
        // taken: the search passes over the "x$" inside it, in its chunk or
        // the next.
        {Schemes::BuiltinJavaScript, "x$x$ (1);~x$x$;", "x$", false, "x$x"},
        // Matches side by side are left to the search: the first "$" in
        // code stands for the later ones.
        {Schemes::BuiltinJavaScript, "/* $$a */~$;~$;~$;", "$", true, "$"},
    };
    for (const Case &c : cases) {
        std::string text;
        for (const char *p = c.text; *p; p++)
            text += *p == '~' ? std::string(30, ' ') : std::string(1, *p);
        SchemeFixture fixture(c.scheme, text);
        fixture.PutCaret(0);
        const StyleSet excluded = c.commentsExcluded ? fixture.facts.commentStyles : StyleSet();
        EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, false, 0, excluded, 0), c.expected) << c.text;
        // Chunks that cut the text anywhere, and one chunk.
        for (std::intptr_t chunkBytes = 1; chunkBytes <= static_cast<std::intptr_t>(text.size()); chunkBytes++) {
            EXPECT_EQ(ScanList(fixture, fixture.view, c.prefix, false, 0, excluded, chunkBytes), c.expected)
                << c.text << " chunk " << chunkBytes;
        }
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
