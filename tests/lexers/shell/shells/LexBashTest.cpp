// Tests of the shell-script lexer through the catalogue lexer "bash": style
// runs in the three dialects, quoting and here-documents, line states, the
// folder, double-byte text and the re-colour request of a cut-off body.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "document/ChangeNotice.h"
#include "document/DocumentObserver.h"
#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/shells/LexBash.h"

namespace Tessera::Internal::LexBashTests {
namespace {

// Stand-ins for the scheme's lists: commands and builtins of the shells
// (with the C shell's words and "dnl"), and reserved words.
constexpr const char *BashCommands = "alias awk cat cd dnl echo end endif endsw eval exit export foreach grep ls "
                                     "printf read sed set shift source switch test";
constexpr const char *BashReserved = "case do done elif else esac fi for function if in select then until while";

std::unique_ptr<LexerHarness> Load(std::string_view text, int dialect = 0, int codePage = 65001, bool fold = true) {
    auto harness = std::make_unique<LexerHarness>("bash");
    harness->StoreKeywords(0, BashCommands);
    harness->StoreKeywords(1, BashReserved);
    harness->StoreProperty("fold", fold ? "1" : "0");
    harness->StoreProperty("lexer.lang", std::to_string(dialect).c_str());
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

struct RunCase {
    const char *text;
    const char *runs;
    int dialect = 0;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
    for (const RunCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Load(c.text, c.dialect)->Styles()), c.runs)
            << "text: " << c.text << " dialect " << c.dialect;
}

TEST(LexBashTest, CommandPositionsWordsAndKeywords) {
    ExpectRuns({
        {"for i in 1 2; do echo x; done",
         "5'for' 0' ' 4'i' 0' ' 5'in' 0' ' 3'1' 0' ' 3'2' 2';' 0' ' 5'do' 0' ' 5'echo' 0' ' 4'x' 2';' 0' ' 5'done'"},
        // After an assignment the command word is no keyword.
        {"x=1 echo", "4'x' 2'=' 3'1' 0' ' 4'echo'"},
        {"echo if; if x", "5'echo' 0' ' 4'if' 2';' 0' ' 5'if' 0' ' 4'x'"},
        {"test -f x", "5'test' 0' ' 5'-f' 0' ' 4'x'"},
        {"[ -f x ] -f", "2'[' 0' ' 5'-f' 0' ' 4'x' 0' ' 2']' 0' ' 4'-f'"},
        {"[[ a -eq b ]] -eq", "2'[[' 0' ' 4'a' 0' ' 5'-eq' 0' ' 4'b' 0' ' 2']]' 0' ' 4'-eq'"},
        {"[ - x ]", "2'[' 0' ' 4'-' 0' ' 4'x' 0' ' 2']'"},
        // Function definitions: a name, then "(" directly or after one blank.
        {"foo() {", "14'foo' 2'()' 0' ' 2'{'"},
        {"foo () {", "14'foo' 0' ' 2'()' 0' ' 2'{'"},
        {"foo  ()", "4'foo' 0'  ' 2'()'"},
        {"echo (", "5'echo' 0' ' 2'('"},
        {"case $x in a) ls;; esac", "5'case' 0' ' 6'$x' 0' ' 5'in' 0' ' 4'a' 2')' 0' ' 5'ls' 2';;' 0' ' 5'esac'"},
        {"(( i++ )); ls", "2'((' 0' ' 4'i' 2'++' 0' ' 2'));' 0' ' 5'ls'"},
        {"ls *(#q.)", "5'ls' 0' ' 2'*' 4'(#q.)'"},
    });
}

TEST(LexBashTest, NumbersAndComments) {
    ExpectRuns({
        {"16#ff 2#102 0x1G 99#1 0x1f 64#@_", "3'16#ff' 0' ' 4'2#102' 0' ' 4'0x1G' 0' ' 3'99' 4'#1' 0' ' 3'0x1f' 0' ' "
                                             "3'64#@_'"},
        {"a#b", "4'a#b'"},
        {"echo x # c\n#!/bin/sh", "5'echo' 0' ' 4'x' 0' ' 1'# c' 0'\\n' 1'#!/bin/sh'"},
        {"echo $((16#ff + ${#a}))", "5'echo' 0' ' 2'$((' 3'16#ff' 0' ' 2'+' 0' ' 11'${#a}' 2'))'"},
    });
}

TEST(LexBashTest, DnlIsACommentOnlyInM4) {
    ExpectRuns({
        {"echo dnl x", "5'echo' 0' ' 4'dnl' 0' ' 4'x'", BashDialectShell},
        {"echo dnl x", "5'echo' 0' ' 4'dnl' 0' ' 4'x'", BashDialectCShell},
        {"dnl x\nls", "5'dnl' 0' ' 4'x' 0'\\n' 5'ls'", BashDialectShell},
        {"echo dnl x", "5'echo' 0' ' 1'dnl x'", BashDialectM4},
        {"dnl x\nls", "1'dnl x' 0'\\n' 5'ls'", BashDialectM4},
        {"dnl\nls", "1'dnl' 0'\\n' 5'ls'", BashDialectM4},
    });
}

TEST(LexBashTest, M4QuoteBrackets) {
    ExpectRuns({
        // After "(" the bracket is a quote, so "-f" is no test operator.
        {"AC_INIT([ -f ])", "14'AC_INIT' 2'([' 0' ' 4'-f' 0' ' 2'])'", BashDialectM4},
        {"if [ -f x ]", "5'if' 0' ' 2'[' 0' ' 5'-f' 0' ' 4'x' 0' ' 2']'", BashDialectM4},
        {"if [ -f x ]", "5'if' 0' ' 2'[' 0' ' 5'-f' 0' ' 4'x' 0' ' 2']'", BashDialectShell},
        {"AC_MSG([`x' y])", "14'AC_MSG' 2'([' 12'`x'' 0' ' 4'y' 2'])'", BashDialectM4},
    });
}

TEST(LexBashTest, VariablesStringsAndSubstitutions) {
    ExpectRuns({
        {"echo \"a $x b\"", "5'echo' 0' ' 10'\"a ' 6'$x' 10' b\"'"},
        {"echo \"a$\"", "5'echo' 0' ' 10'\"a$\"'"},
        {"$? $# $$ $@ $1a $ x$", "6'$?' 0' ' 6'$#' 0' ' 6'$$' 0' ' 6'$@' 0' ' 6'$1a' 0' $ ' 4'x' 0'$'"},
        {"${a:-\"b c\"}", "11'${a:-' 10'\"b c\"' 11'}'"},
        {"x $(ls \"y\") z", "4'x' 0' ' 2'$(' 5'ls' 0' ' 10'\"y\"' 2')' 0' ' 4'z'"},
        {"$((1 + (2))) $[1+2]", "2'$((' 3'1' 0' ' 2'+' 0' ' 2'(' 3'2' 2')))' 0' ' 2'$[' 3'1' 2'+' 3'2' 2']'"},
        {"echo \"a\\\"b\" 'c\\' d", "5'echo' 0' ' 10'\"a\\\"b\"' 0' ' 9''c\\'' 0' ' 4'd'"},
        {"echo $'a\\'b' $\"c\"", "5'echo' 0' ' 10'$'a\\'b'' 0' ' 10'$\"c\"'"},
        {"echo `ls $x 'y'`", "5'echo' 0' ' 12'`ls ' 6'$x' 12' ' 9''y'' 12'`'"},
        {"echo \\$x", "5'echo' 0' ' 4'\\$x'"},
        // The C shell's "$%" and "$<" are variables.
        {"echo $% $<", "5'echo' 0' $' 2'%' 0' $' 2'<'", BashDialectShell},
        {"echo $% $<", "5'echo' 0' ' 6'$%' 0' ' 6'$<'", BashDialectCShell},
    });
}

TEST(LexBashTest, NestedBackticksCountTheirBackslashes) {
    ExpectRuns({
        // One backslash before a backtick opens a second level, where two
        // backslashes no longer escape a "$"; one backslash closes it again.
        {"`\\\\$a \\`\\\\$b\\``", "12'`\\\\$a \\`\\\\' 6'$b' 12'\\``'"},
        // Three backslashes at level one escape the backtick.
        {"`a \\\\\\` $b`", "12'`a \\\\\\` ' 6'$b' 12'`'"},
        // In the C shell every odd run escapes.
        {"`\\\\$a`", "12'`\\\\' 6'$a' 12'`'", BashDialectCShell},
    });
}

TEST(LexBashTest, HereDocuments) {
    ExpectRuns({
        {"cat <<EOF\nbody $x\nEOF\nls", "5'cat' 0' ' 7'<<EOF' 8'\\nbody ' 6'$x' 8'\\n' 7'EOF' 0'\\n' 5'ls'"},
        // A blank after the delimiter does not close the body.
        {"cat <<EOF\nEOF \nEOF\n", "5'cat' 0' ' 7'<<EOF' 8'\\nEOF \\n' 7'EOF' 0'\\n'"},
        {"cat <<-EOF\n\tx\n\t\tEOF\n", "5'cat' 0' ' 7'<<-EOF' 8'\\n\\tx\\n\\t\\t' 7'EOF' 0'\\n'"},
        {"cat <<-EOF\n  EOF\nEOF\n", "5'cat' 0' ' 7'<<-EOF' 8'\\n  EOF\\n' 7'EOF' 0'\\n'"},
        // Quoted or escaped delimiters give plain bodies.
        {"cat <<'EOF'\n$x\nEOF\n", "5'cat' 0' ' 7'<<'EOF'' 8'\\n$x\\n' 7'EOF' 0'\\n'"},
        {"cat << \"E F\"\n$x\nE F\n", "5'cat' 0' ' 7'<< \"E F\"' 8'\\n$x\\n' 7'E F' 0'\\n'"},
        {"cat <<\\EOF\n$x\nEOF\n", "5'cat' 0' ' 7'<<\\EOF' 8'\\n$x\\n' 7'EOF' 0'\\n'"},
        {"cat <<EOF | grep x\ny\nEOF\n", "5'cat' 0' ' 7'<<EOF' 0' ' 2'|' 0' ' 5'grep' 0' ' 4'x' 8'\\ny\\n' 7'EOF' "
                                         "0'\\n'"},
        {"cat <<< word", "5'cat' 0' ' 7'<<<' 0' ' 4'word'"},
        {"x <<= 2; y <<5", "4'x' 0' ' 2'<<=' 0' ' 3'2' 2';' 0' ' 4'y' 0' ' 2'<<' 3'5'"},
        // No delimiter: the operator is an error and the next line is code.
        {"cat <<\nls", "5'cat' 0' ' 13'<<' 0'\\n' 5'ls'"},
        {"cat <<'EOF\nls", "5'cat' 0' ' 13'<<'EOF' 0'\\n' 5'ls'"},
        // A body without its delimiter line runs to the end.
        {"cat <<EOF\nx\nEOF", "5'cat' 0' ' 7'<<EOF' 8'\\nx\\nEOF'"},
    });
}

TEST(LexBashTest, OverlongDelimiterIsAnErrorToItsLineEnd) {
    const std::string text = "cat <<" + std::string(70, 'A') + " x\nls";
    const std::string expected =
        "5'cat' 0' ' 7'<<" + std::string(62, 'A') + "' 13'" + std::string(8, 'A') + " x' 0'\\n' 5'ls'";
    EXPECT_EQ(RenderStyleRuns(text, Load(text)->Styles()), expected);
}

TEST(LexBashTest, NestingDeeperThanTheQuoteStackStaysBounded) {
    // Nine nested substitutions: the ninth is not recorded, its ")" closes the
    // eighth, and the outermost ")" is then a plain operator; the next line is
    // a restart point again.
    const char *text = "x=$(a $(b $(c $(d $(e $(f $(g $(h $(i \"`j`\")))))))))\nls";
    auto harness = Load(text);
    EXPECT_EQ(harness->LineStatesHex(), "1 1");
    const std::vector<unsigned char> styles = harness->Styles();
    EXPECT_EQ(styles.back(), BashKeyword);
    EXPECT_EQ(styles[std::string_view(text).find('j')], BashBackticks);
}

struct StateCase {
    const char *text;
    const char *states;
    const char *levels;
    int dialect = 0;
};

TEST(LexBashTest, LineStatesAndFolds) {
    const StateCase cases[] = {
        {"if x; then\nfi", "1 1", "2400 401"},
        // A continued line keeps the command state; "[[" spans lines.
        {"echo a \\\nls\nx", "1 0 1", "400 400 400"},
        {"[[ a &&\n  -f b ]]\nls", "1 5 1", "400 400 400"},
        // Inside quoting a line is no restart point.
        {"echo \"a\nb\" $(\nls)\nx", "1 0 0 1", "400 400 400 400"},
        {"cat <<EOF\nx\nEOF\nls", "1 0 0 1", "2400 401 401 400"},
        {"cat <<< x", "1", "400"},
        {"# a\n# b\n# c\nx", "1 1 1 1", "2400 401 401 400"},
        {"f() {\n  for i in a; do\n    ls\n  done\n}\n", "1 1 1 1 1 1", "2400 2401 402 402 401 400"},
        {"foreach i (a b)\n  echo $i\nend", "1 1 1", "2400 401 401", BashDialectCShell},
        {"AC_X([\nx])", "1 1", "2400 401", BashDialectM4},
    };
    for (const StateCase &c : cases) {
        auto harness = Load(c.text, c.dialect);
        EXPECT_EQ(harness->LineStatesHex(), c.states) << c.text;
        EXPECT_EQ(harness->FoldLevelsHex(), c.levels) << c.text;
    }
}

TEST(LexBashTest, FoldCallInsideCommentRunStaysAtTheBase) {
    // Styles only, no levels stored: a fold call that begins on the last line
    // of a comment run must not take the following lines below the base.
    const char *text = "# a\n# b\n# c\nls\n";
    auto harness = Load(text, 0, 65001, false);
    LexerDocument &document = harness->Document();
    PropertySet properties;
    KeywordLists lists;
    {
        TextAccessor accessor(document, properties);
        const Position start = document.StartOfLine(2);
        FoldBash(start, harness->Length() - start, accessor.StyleAt(start - 1), lists, accessor);
    }
    for (const int level : harness->FoldLevels())
        EXPECT_GE(level & 0xFFF, 0x400) << harness->FoldLevelsHex();

    // With the levels of a full pass in place, a call from inside the run
    // writes exactly what the full pass wrote.
    auto full = Load(text);
    const std::string fullLevels = full->FoldLevelsHex();
    LexerDocument &fullDocument = full->Document();
    for (Line line = 1; line < 4; line++) {
        TextAccessor accessor(fullDocument, properties);
        const Position start = fullDocument.StartOfLine(line);
        FoldBash(start, full->Length() - start, accessor.StyleAt(start - 1), lists, accessor);
        EXPECT_EQ(full->FoldLevelsHex(), fullLevels) << "from line " << line;
    }
}

// Records the lexer-state notices of a document.
class LexerStateRecorder final : public DocumentObserver {
public:
    std::vector<std::pair<Position, Position>> ranges;

    void NotifyReadOnlyAttempt(TextDocument *, void *) override {}
    void NotifySavePointChanged(TextDocument *, void *, bool) override {}
    void NotifyChanged(TextDocument *, ChangeNotice notice, void *) override {
        if (notice.flags & CHG_LEXER_STATE)
            ranges.emplace_back(notice.position, notice.position + notice.length);
    }
    void NotifyDocumentDeleted(TextDocument *, void *) override {}
    void NotifyStylingNeeded(TextDocument *, void *, Position) override {}
    void NotifyErrorStatus(TextDocument *, void *, int) override {}
    void NotifyUndoGroupClosed(TextDocument *, void *) override {}
};

TEST(LexBashTest, RangeEndingInsideBodyAsksToColourTheRest) {
    const std::string text = "cat <<EOF\nline one\nline two\nEOF\nls\n";
    auto harness = Load("");
    harness->SetText(text);
    LexerStateRecorder recorder;
    harness->Text().AttachObserver(&recorder, nullptr);
    const Position end = static_cast<Position>(text.find("line two"));
    harness->StyleRange(0, end);
    harness->Text().DetachObserver(&recorder, nullptr);
    ASSERT_FALSE(recorder.ranges.empty());
    EXPECT_EQ(recorder.ranges.back().second, static_cast<Position>(text.size()));

    // A range that ends after the body asks for nothing.
    auto whole = Load("");
    whole->SetText(text);
    LexerStateRecorder quiet;
    whole->Text().AttachObserver(&quiet, nullptr);
    whole->StyleAll();
    whole->Text().DetachObserver(&quiet, nullptr);
    EXPECT_TRUE(quiet.ranges.empty());
}

// A range may end anywhere, also inside a body's closing delimiter or the tabs
// before it: the lexer stops there (it used to wait for the delimiter's end
// for ever), and styling on from there gives what one pass gives.
TEST(LexBashTest, RangeEndingInsideTheClosingDelimiterStopsThere) {
    const std::string text = "cat <<-EOF\nbody\n\t\tEOF\nls\n";
    const std::string whole = RenderStyleRuns(text, Load(text)->Styles());
    const Position delimiter = static_cast<Position>(text.find("\t\tEOF"));
    for (Position end = delimiter; end < delimiter + 5; end++) {
        auto harness = Load("");
        harness->SetText(text);
        harness->StyleRange(0, end);
        // As a document restarts: at the start of the line it stopped in.
        harness->StyleRange(delimiter, harness->Length());
        EXPECT_EQ(RenderStyleRuns(text, harness->Styles()), whole) << "first range ends at " << end;
    }
}

// Shift-JIS characters whose trail byte is a shell metacharacter.
#define SJIS_HYOU "\x95\x5C"  // trail "\"
#define SJIS_SO "\x83\x5C"    // trail "\"
#define SJIS_NOU "\x94\x5C"   // trail "\"
#define SJIS_PO "\x83\x7C"    // trail "|"
#define SJIS_CHOON "\x81\x5B" // trail "["
#define SJIS_PLUS "\x81\x7B"  // trail "{"
#define SJIS_PM "\x81\x7D"    // trail "}"
#define SJIS_WAVE "\x81\x60"  // trail "`"
// Two single-byte katakana, the counterpart of one double-byte character.
#define HANKAKU "\xB1\xB2"

TEST(LexBashTest, DoubleByteTextMatchesSingleByteText) {
    const char *const texts[] = {
        "echo '@'\nls",          "echo \"@\" x\nls",    "echo @\\\nls", "echo @$x @`ls` @\"y\"\nls",
        "cat <<EOF\n@\nEOF\nls", "cat <<E@\nx\nE@\nls", "echo `@`; ls", "# @\nls",
        "x=${a}@ $(echo @) @}",  "[[ @ ]]\nls",         "echo $@@\nls",
    };
    for (const char *dbcsChar : {SJIS_HYOU, SJIS_SO, SJIS_NOU, SJIS_PO, SJIS_CHOON, SJIS_PLUS, SJIS_PM, SJIS_WAVE}) {
        for (const char *pattern : texts) {
            std::string dbcs;
            std::string single;
            for (const char *p = pattern; *p; p++) {
                dbcs += *p == '@' ? std::string(dbcsChar) : std::string(1, *p);
                single += *p == '@' ? std::string(HANKAKU) : std::string(1, *p);
            }
            auto wide = Load(dbcs, 0, 932);
            auto narrow = Load(single, 0, 932);
            EXPECT_EQ(FormatStyleRuns(wide->Styles()), FormatStyleRuns(narrow->Styles())) << pattern;
            EXPECT_EQ(wide->LineStatesHex(), narrow->LineStatesHex()) << pattern;
            EXPECT_EQ(wide->FoldLevelsHex(), narrow->FoldLevelsHex()) << pattern;
        }
    }
}

} // namespace
} // namespace Tessera::Internal::LexBashTests
