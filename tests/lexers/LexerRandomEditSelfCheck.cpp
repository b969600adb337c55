// A long self-check, run by hand (--gtest_also_run_disabled_tests): texts of
// tens of KB built from a lexer's scheme words and the pieces that open and
// close what lexers carry over lines, edited many times at random (quotes,
// brackets, comment openers, line ends of every kind, UTF-8), each edit
// followed by the restyle a view asks for (from the edit, in pieces ending at
// random lines, then the rest). The result must equal a fresh pass over the
// edited text: styles, line states and fold levels. KORVELIN_SELFCHECK_LEXERS
// (names separated by spaces) picks the lexers, KORVELIN_SELFCHECK_EDITS the
// edits per text, KORVELIN_SELFCHECK_SEED the first of six seeds; a
// difference is reported with the texts written to
// /tmp/selfcheck-<lexer>-before.txt and -after.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeConfigurations.h"

namespace Tessera::Internal::LexerRandomEditSelfChecks {
namespace {

// Pieces are drawn one by one and independently, so an opener often stays open over many lines,
// which is the state a restyle has to carry. Adding or reordering entries changes the text that a
// given seed builds.
constexpr std::string_view Pieces[] = {
    "{",      "}",    "(",   ")",    "[",      "]",    "<",      ">",           "/*",      "*/",      "//",
    "#",      "\"",   "'",   "`",    "\"\"\"", "'''",  "${",     "\\",          "<!--",    "-->",     " ",
    "\t",     "    ", ":",   ";",    ",",      ".",    "=",      "-",           "+",       "*",       "!",
    "?",      "%",    "&",   "|",    "@",      "$",    "0x1F",   "1.5e-3",      "12",      "é",       "\xE3\x81\x82",
    "😀",      "(*",   "*)",  "{$",   "--",     "---",  "+++",    "@@ -1 +1 @@", "--- a/x", "+++ b/x", "#|",
    "|#",     ";;",   "^",   "%%",   "%1",     "rem ", ":label", "*** ",        "  - ",    "key: ",   "- ",
    "|\n",    ">-\n", "```", "~~~",  "# ",     "## ",  "> ",     "* ",          "1. ",     "[a](b)",  "<div>",
    "</div>", "q'[",  "]'",  "\"\\", "'\\'",   "#!",   "/+",     "+/",          "#\"",     "\"#",     "#(",
};

// One engine supplies the text and then the edits and the pieces' ends, so a seed replays a run
// only while the draws keep their number and order. The words are held by reference and must
// outlive the generator.
struct Generator {
    std::mt19937 random;
    const std::vector<std::string> &words;
    std::string lineEnd;

    // Gives a number from 0 to n - 1. The caller must pass at least 1, since n - 1 wraps around
    // for 0.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    // Two draws in eight give a line end, two a scheme word and four an entry of Pieces. Without
    // scheme words the word draws fall through, so Pieces then gets six in eight.
    std::string Piece() {
        switch (Below(8)) {
        case 0:
        case 1:
            return lineEnd;
        case 2:
        case 3:
            if (!words.empty())
                return words[Below(words.size())] + (Below(2) ? " " : "");
            [[fallthrough]];
        default: {
            // The search below resumes after the inserted line end. With "\r\n" it would otherwise
            // find the '\n' it has just written and never finish.
            std::string piece(Pieces[Below(std::size(Pieces))]);
            // A line end inside a piece takes the text's form.
            for (std::size_t at = piece.find('\n'); at != std::string::npos; at = piece.find('\n', at + lineEnd.size()))
                piece.replace(at, 1, lineEnd);
            return piece;
        }
        }
    }

    // Adds whole pieces until the size is reached, so the text can run over by part of the last
    // piece and can end inside an open construct.
    std::string Text(std::size_t size) {
        std::string text;
        while (text.size() < size)
            text += Piece();
        return text;
    }
};

std::vector<std::string> SchemeWords(const SchemeConfiguration &configuration) {
    std::vector<std::string> words;
    configuration.scheme->ForEachLexerKeywordList([&](int, int, const char *list) {
        std::istringstream in(list);
        std::string word;
        // The limit of 600 counts the words of all lists together, so long early lists can leave
        // no room for later ones. A word listed twice is kept twice and is drawn more often.
        while (in >> word && words.size() < 600)
            words.push_back(word);
    });
    return words;
}

// The defaulted comparison covers the lengths as well as the contents, so a missing or extra line
// state counts as a difference too.
struct Results {
    std::vector<unsigned char> styles;
    std::vector<int> states;
    std::vector<int> levels;
    bool operator==(const Results &) const = default;
};

Results Collect(LexerHarness &harness) {
    return {harness.Styles(), harness.LineStates(), harness.FoldLevels()};
}

// Gives the reference result: a new harness with the same configuration styles the whole text at
// once, so nothing from earlier edits can reach it.
Results Fresh(const char *lexer, const SchemeConfiguration &configuration, const std::string &text) {
    LexerHarness fresh(lexer);
    ApplySchemeConfiguration(fresh, configuration);
    fresh.SetText(text);
    fresh.StyleAll();
    return Collect(fresh);
}

// Names the first difference, looking at styles, then line states, then fold levels, with lines
// counted from 0. The loops stop at the shorter side, so the last return is right only when the
// caller already knows that the results differ.
std::string Describe(const Results &got, const Results &expected, TextDocument &document) {
    for (std::size_t i = 0; i < got.styles.size() && i < expected.styles.size(); i++) {
        if (got.styles[i] != expected.styles[i])
            return "style at byte " + std::to_string(i) + " (line " +
                   std::to_string(document.LineOfPosition(static_cast<Position>(i))) +
                   "): " + std::to_string(got.styles[i]) + " after the restyle, " + std::to_string(expected.styles[i]) +
                   " fresh";
    }
    for (std::size_t i = 0; i < got.states.size() && i < expected.states.size(); i++) {
        if (got.states[i] != expected.states[i])
            return "line state of line " + std::to_string(i) + ": " + std::to_string(got.states[i]) + " / " +
                   std::to_string(expected.states[i]);
    }
    for (std::size_t i = 0; i < got.levels.size() && i < expected.levels.size(); i++) {
        if (got.levels[i] != expected.levels[i]) {
            char text[80];
            std::snprintf(text, sizeof(text), "fold level of line %zu: %X after the restyle, %X fresh", i,
                          got.levels[i], expected.levels[i]);
            return text;
        }
    }
    return "lengths differ";
}

// Binary mode keeps the line ends byte for byte, which the replay needs. When the file can't be
// opened nothing is written, and the check still reports its difference.
void WriteFile(const std::string &path, const std::string &text) {
    if (std::FILE *file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// The edit between two texts: their common start and end kept, the middle replaced.
struct TextEdit {
    // Both numbers are bytes of the text before the edit.
    std::size_t at;
    std::size_t removed;
    std::string inserted;
};
TextEdit EditBetween(const std::string &before, const std::string &after);
// The pieces are line counts from the edit's line. A list that isn't empty is replayed exactly; an
// empty one makes the function try many ends for a single first piece.
bool EditFails(const char *lexer, const SchemeConfiguration &configuration, const std::string &before,
               const TextEdit &edit, const std::vector<Line> &pieces);

// One text of a configuration: true when every edit's restyle held.
bool CheckText(const char *lexer, const SchemeConfiguration &configuration, std::size_t index, unsigned seed, int edits,
               std::size_t size) {
    const std::vector<std::string> words = SchemeWords(configuration);
    constexpr const char *LineEnds[] = {"\n", "\r\n", "\r"};
    // Consecutive seeds take turns with the line ends: seed 1 gives "\r\n", seed 2 "\r" and seed 3
    // "\n", so six seeds use each form twice.
    Generator generator{std::mt19937(seed), words, LineEnds[seed % 3]};
    std::string text = generator.Text(size);
    LexerHarness edited(lexer);
    ApplySchemeConfiguration(edited, configuration);
    edited.SetText(text);
    TextDocument &document = edited.Text();
    document.StyleUpTo(document.TextLength());
    // The document lives through all the edits, so a wrong state left by one can show up after a
    // later one. The string text gets the same changes and must stay equal to the document, as the
    // fresh pass reads it.
    for (int i = 0; i < edits; i++) {
        const std::string before = text;
        const Position length = document.TextLength();
        const Line line =
            static_cast<Line>(generator.Below(static_cast<std::size_t>(document.LineOfPosition(length)) + 1));
        Position at = 0;
        // A third of the edits each go to a line start, a line end and any byte. The last kind can
        // split a UTF-8 character or a "\r\n" pair.
        switch (generator.Below(3)) {
        case 0:
            at = document.StartOfLine(line);
            break;
        case 1:
            at = document.EndOfLine(line);
            break;
        default:
            at = static_cast<Position>(generator.Below(static_cast<std::size_t>(length) + 1));
            break;
        }
        if (generator.Below(3) != 0) {
            const std::string piece = generator.Piece();
            document.InsertBytes(at, piece.data(), static_cast<Position>(piece.size()));
            text.insert(static_cast<std::size_t>(at), piece);
        } else {
            // Removes 1 to 8 bytes, cut off at the end of the text. At the very end nothing is
            // left to remove, and the round is skipped but still counted as an edit.
            const Position removed = std::min<Position>(static_cast<Position>(1 + generator.Below(8)), length - at);
            if (removed <= 0)
                continue;
            document.RemoveRange(at, removed);
            text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(removed));
        }
        // The view's restyle, without the styles kept beyond the edit.
        document.InvalidateStyleFrom(at);
        // Counted after the edit, which may itself have added or removed line ends.
        const Line lines = document.LineOfPosition(document.TextLength()) + 1;
        const Line editLine = document.LineOfPosition(at);
        std::string pieces;
        std::vector<Line> pieceLines;
        for (std::size_t piece = generator.Below(3); piece > 0; piece--) {
            const Line pieceEnd =
                editLine + static_cast<Line>(generator.Below(static_cast<std::size_t>(lines - editLine) + 1));
            pieces += " " + std::to_string(pieceEnd - editLine);
            // Kept relative to the edit's line, so that the ends still fit when the shrinking test
            // removes lines above the edit.
            pieceLines.push_back(pieceEnd - editLine);
            document.StyleUpTo(document.StartOfLine(pieceEnd));
        }
        document.StyleUpTo(document.TextLength());
        const Results got = Collect(edited);
        const Results expected = Fresh(lexer, configuration, text);
        if (got != expected) {
            // The name holds just the lexer, so a failure in a later dialect of the same lexer
            // replaces these files.
            const std::string name = std::string("/tmp/selfcheck-") + lexer;
            WriteFile(name + "-before.txt", before);
            WriteFile(name + "-after.txt", text);
            // The edit is replayed alone on a newly styled text. If that passes, the failure
            // depends on what earlier edits left behind, and the message says so, because the
            // shrinking test can't start from such a pair.
            ADD_FAILURE() << lexer << " dialect " << configuration.lang.value_or("none") << " (index " << index
                          << "), seed " << seed << ", edit " << i << " at " << at << ", pieces to lines" << pieces
                          << " after the edit's: " << Describe(got, expected, document)
                          << (EditFails(lexer, configuration, before, EditBetween(before, text), pieceLines)
                                  ? ""
                                  : " (only after the edits before it)");
            return false;
        }
    }
    return true;
}

std::vector<std::string> SelectedLexers() {
    const char *chosen = std::getenv("KORVELIN_SELFCHECK_LEXERS");
    // The default list is used when the variable is unset. A variable set to an empty string
    // selects no lexer, and the test then checks nothing.
    std::istringstream in(chosen ? chosen : "diff yaml swift smali vhdl pascal sql markdown verilog batch vim lisp");
    std::vector<std::string> names;
    std::string name;
    while (in >> name)
        names.push_back(name);
    return names;
}

TEST(LexerRandomEditSelfCheck, DISABLED_EveryEditsRestyleEqualsAFreshPass) {
    const char *editsText = std::getenv("KORVELIN_SELFCHECK_EDITS");
    const int edits = editsText ? std::atoi(editsText) : 60;
    const char *seedText = std::getenv("KORVELIN_SELFCHECK_SEED");
    const auto firstSeed = static_cast<unsigned>(seedText ? std::atoi(seedText) : 1);
    for (const std::string &lexer : SelectedLexers()) {
        const std::vector<SchemeConfiguration> configurations = SchemeConfigurationsOf(lexer.c_str());
        for (std::size_t index = 0; index < configurations.size(); index++) {
            // The first failing seed ends the dialect. The text size grows with the seed, from
            // 14000 bytes for seed 1 to 44000 for seed 6, so a high first seed means large texts
            // and slow runs.
            for (unsigned seed = firstSeed; seed < firstSeed + 6; seed++) {
                if (!CheckText(lexer.c_str(), configurations[index], index, seed, edits, 8000 + 6000 * seed))
                    break;
            }
        }
    }
}

// The line ends in [0, end) of a text, in any of the three forms.
Line LineEndsBefore(const std::string &text, std::size_t end) {
    Line count = 0;
    for (std::size_t i = 0; i < end && i < text.size(); i++) {
        // A "\r\n" pair counts at its '\n'. In "a\r\nb" an end of 2 gives 0 and an end of 3 gives
        // 1, which is why the test looks at the byte past the end.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            count++;
    }
    return count;
}

// The position found can be later than the one edited: "a" inserted at 0 of "aa" comes out as at
// 2, removed 0, inserted "a".
TextEdit EditBetween(const std::string &before, const std::string &after) {
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        start++;
    // The common end is limited to what the common start left over, so the two never overlap. From
    // "abab" to "ab" the start takes 2 bytes and the end none, giving 2 bytes removed at 2.
    std::size_t end = 0;
    while (end < before.size() - start && end < after.size() - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        end++;
    return {start, before.size() - start - end, after.substr(start, after.size() - start - end)};
}

// Whether the edit's restyle, with a first piece ending at some line (or
// none), differs from a fresh pass.
bool EditFails(const char *lexer, const SchemeConfiguration &configuration, const std::string &before,
               const TextEdit &edit, const std::vector<Line> &pieces) {
    std::string after = before;
    after.replace(edit.at, edit.removed, edit.inserted);
    const Results expected = Fresh(lexer, configuration, after);
    const Line lines = LineEndsBefore(after, after.size()) + 1;
    // Long texts: the first piece ends near the edit, or nowhere.
    const Line editLine = LineEndsBefore(after, edit.at);
    constexpr Line Near = 48;
    for (Line pieceEnd = -1; pieceEnd <= lines; pieceEnd++) {
        if (lines > Near && pieceEnd >= 0 && pieceEnd < editLine)
            pieceEnd = editLine;
        if (lines > Near && pieceEnd > editLine + Near)
            break;
        // Each try needs its own harness, styled before the edit, since the restyle of the
        // previous try has already replaced the old results.
        LexerHarness edited(lexer);
        ApplySchemeConfiguration(edited, configuration);
        edited.SetText(before);
        TextDocument &document = edited.Text();
        document.StyleUpTo(document.TextLength());
        if (edit.removed > 0)
            document.RemoveRange(static_cast<Position>(edit.at), static_cast<Position>(edit.removed));
        document.InsertBytes(static_cast<Position>(edit.at), edit.inserted.data(),
                             static_cast<Position>(edit.inserted.size()));
        document.InvalidateStyleFrom(static_cast<Position>(edit.at));
        if (!pieces.empty()) {
            for (const Line piece : pieces)
                document.StyleUpTo(document.StartOfLine(editLine + piece));
        } else if (pieceEnd >= 0) {
            document.StyleUpTo(document.StartOfLine(pieceEnd));
        }
        document.StyleUpTo(document.TextLength());
        if (!(Collect(edited) == expected))
            return true;
        // Given pieces don't depend on pieceEnd, so further rounds would repeat the same restyle.
        if (!pieces.empty())
            return false;
    }
    return false;
}

// Shrinks a failing pair of texts written by the check above (lexer, dialect
// index, the files and the first pieces' ends, in lines after the edit's, from
// KORVELIN_SELFCHECK_REPLAY="lexer index before after [piece...]"):
// removes what the failure does not need, around the edit, and prints the rest.
TEST(LexerRandomEditSelfCheck, DISABLED_ShrinkAFailingEdit) {
    const char *replay = std::getenv("KORVELIN_SELFCHECK_REPLAY");
    ASSERT_NE(replay, nullptr);
    std::istringstream in(replay);
    // The values are split at blanks, so the paths can't contain any.
    std::string lexer, beforePath, afterPath;
    std::size_t index = 0;
    in >> lexer >> index >> beforePath >> afterPath;
    std::vector<Line> pieces;
    for (Line piece = 0; in >> piece;)
        pieces.push_back(piece);
    const auto read = [](const std::string &path) {
        std::string text;
        if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    };
    std::string before = read(beforePath);
    const std::vector<SchemeConfiguration> configurations = SchemeConfigurationsOf(lexer.c_str());
    ASSERT_LT(index, configurations.size());
    const SchemeConfiguration &configuration = configurations[index];
    // Only the text before and the edit are kept. The text after is rebuilt from them at each try,
    // so a removal outside the edit applies to both sides.
    TextEdit edit = EditBetween(before, read(afterPath));
    ASSERT_TRUE(EditFails(lexer.c_str(), configuration, before, edit, pieces));
    // Removes runs of bytes before and after the edit, halving the run on failure.
    for (std::size_t run = before.size() / 2; run > 0; run /= 2) {
        // Sweeps are repeated at one run length until none removes anything, as one removal can
        // make another possible. After the sweeps with a run of 1, no single byte outside the edit
        // can go without losing the failure.
        bool shrunk = true;
        while (shrunk) {
            shrunk = false;
            for (std::size_t at = 0; at + run <= before.size();) {
                // A run touching the removed bytes or spanning the edit's position is passed over
                // whole. With 2 bytes removed at 10 and a run of 4, the run at 8 is skipped while
                // those at 4 and 12 are tried. Shorter runs later reach the bytes beside the edit.
                const bool overlaps = at < edit.at + edit.removed && edit.at < at + run;
                if (overlaps || (at < edit.at && at + run > edit.at)) {
                    at += run;
                    continue;
                }
                std::string smaller = before;
                smaller.erase(at, run);
                TextEdit moved = edit;
                // The run lies wholly before the edit here, so the edit moves back by its length.
                // After a removal that keeps the failure, at stays put, because the following
                // bytes have moved into its place.
                if (at < edit.at)
                    moved.at -= run;
                if (EditFails(lexer.c_str(), configuration, smaller, moved, pieces)) {
                    before = std::move(smaller);
                    edit = moved;
                    shrunk = true;
                } else {
                    at += run;
                }
            }
        }
    }
    // Printable ASCII is shown as it is and other bytes as \xNN; the backslash becomes \x5C, so an
    // escape can't be mistaken for text. Quotes aren't escaped, and in a C++ literal a hex digit
    // right after an escape would join it, so split the literal there.
    std::string shown;
    for (const char ch : before) {
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), (ch >= 32 && ch < 127 && ch != '\\') ? "%c" : "\\x%02X",
                      static_cast<unsigned char>(ch));
        shown += escaped;
    }
    std::string insertedShown;
    for (const char ch : edit.inserted) {
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), (ch >= 32 && ch < 127 && ch != '\\') ? "%c" : "\\x%02X",
                      static_cast<unsigned char>(ch));
        insertedShown += escaped;
    }
    std::printf("text \"%s\"\nat %zu remove %zu insert \"%s\"\n", shown.c_str(), edit.at, edit.removed,
                insertedShown.c_str());
}

} // namespace
} // namespace Tessera::Internal::LexerRandomEditSelfChecks
