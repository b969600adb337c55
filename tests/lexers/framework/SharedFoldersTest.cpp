/*
 * Runs two shared folders over small documents and compares the fold level of each line. The first
 * folder takes its levels from line states holding an indentation and flags, so its text is filler
 * and no styles are given. The second counts brackets in the operator style, and its levels carry
 * the next line's level in the high half. A fixture loads text, styles and states, Fold runs the
 * folder, and Levels reads the result.
 */
#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/folding/FoldByOperatorBrackets.h"

namespace Tessera::Internal::SharedFoldersTests {
namespace {

std::string LinesOf(std::size_t count) {
    std::string text;
    // The last line gets no line end; otherwise the document would have an empty extra line, and
    // one level more than there are states.
    for (std::size_t i = 0; i < count; i++)
        text += i + 1 < count ? "a\n" : "a";
    return text;
}

constexpr int Indent(int columns, int flags = 0) {
    return IndentLineState(columns, flags);
}

TEST(SharedFoldersTest, FoldByLineStateIndent) {
    struct Case {
        const char *name;
        std::vector<int> states;
        std::vector<int> levels;
    };
    // Levels are 0x400 plus the columns, with 0x2000 on a line that opens a fold, so Indent(4)
    // gives 0x404. The flags are 1 for a blank line, 2 for a comment line, 4 for a continued line
    // and 8 for an attached one. Lines after the first in a comment run or a continued statement
    // lie one level deeper than their opener.
    const Case cases[] = {
        {"indentation", {Indent(0), Indent(4), Indent(4), Indent(0)}, {0x2400, 0x404, 0x404, 0x400}},
        {"blank line before a dedent", {Indent(0), Indent(4), Indent(0, 1), Indent(0)}, {0x2400, 0x404, 0x400, 0x400}},
        {"blank line before an attached line",
         {Indent(0), Indent(4), Indent(0, 1), Indent(0, 8)},
         {0x2400, 0x404, 0x404, 0x404}},
        {"continued lines", {Indent(4, 4), Indent(4, 4), Indent(4, 4), Indent(4)}, {0x2404, 0x405, 0x405, 0x405}},
        {"comment run",
         {Indent(0), Indent(0, 2), Indent(0, 2), Indent(0, 2), Indent(0)},
         {0x400, 0x2400, 0x401, 0x401, 0x400}},
        {"single comment line", {Indent(0), Indent(0, 2), Indent(0)}, {0x400, 0x400, 0x400}},
        {"comment run at the document start", {Indent(0, 2), Indent(0, 2), Indent(0)}, {0x2400, 0x401, 0x400}},
        {"nested blocks with a trailing blank",
         {Indent(0), Indent(2), Indent(4), Indent(2), Indent(0, 1)},
         {0x2400, 0x2402, 0x404, 0x402, 0x400}},
    };
    for (const Case &c : cases) {
        FolderFixture fixture(LinesOf(c.states.size()), "", c.states);
        fixture.Fold(FoldByLineStateIndent);
        EXPECT_EQ(fixture.Levels(), c.levels) << c.name;
        // Folding again from any later line restarts at a counting line and
        // gives the same levels for the lines it writes.
        for (Line line = 1; line < static_cast<Line>(c.states.size()); line++) {
            FolderFixture part(LinesOf(c.states.size()), "", c.states);
            // Zeroed so that no level from loading can pass for one the folder wrote.
            for (Line l = 0; l < part.document.LineCount(); l++)
                part.document.SetFoldLevelOfLine(l, 0);
            part.Fold(FoldByLineStateIndent, part.document.StartOfLine(line));
            const std::vector<int> levels = part.Levels();
            // Lines before the requested one are not compared, since the folder need not have
            // written them.
            for (std::size_t l = static_cast<std::size_t>(line); l < levels.size(); l++)
                EXPECT_EQ(levels[l], c.levels[l]) << c.name << " from line " << line << " line " << l;
        }
    }
}

TEST(SharedFoldersTest, FoldByOperatorBrackets) {
    // The base 0x400 is 1024, and 3100 open brackets would make 4124, beyond 0xFFF, which is 4095.
    // Both strings must outlive the cases, which keep only pointers to their text.
    const std::string nested = std::string(3100, '(') + "\nx\n";
    const std::string nestedStyles = std::string(3100, '5') + ".a.";
    struct Case {
        const char *name;
        const char *text;
        const char *styles;
        std::vector<int> states;
        std::vector<int> levels;
    };
    // In 0x04012400 the line is at 0x400, opens a fold and is followed by 0x401. A closing brace
    // with nothing open leaves the level at 0x400 instead of going below it.
    const Case cases[] = {
        {"bracket in the operator style", "f(\nx\n)\n", "a5.a.5.", {}, {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"bracket in another style", "f(\nx\n)\n", "a6.a.6.", {}, {0x04000400, 0x04000400, 0x04000400, 0x400}},
        {"comment lines", "#a\n#b\nx\n", "111111a.", {1, 1, 0}, {0x04012400, 0x04000401, 0x04000400, 0x400}},
        {"closing below the base", "}\nx\n", "5.a.", {}, {0x04000400, 0x04000400, 0x400}},
        // Deep nesting stops at the largest level number.
        {"deep nesting", nested.c_str(), nestedStyles.c_str(), {}, {0x0FFF2400, 0x0FFF0FFF, 0x400}},
    };
    for (const Case &c : cases) {
        FolderFixture fixture(c.text, c.styles, c.states);
        fixture.Fold(FoldByOperatorBrackets);
        EXPECT_EQ(fixture.Levels(), c.levels) << c.name;
    }
}

} // namespace
} // namespace Tessera::Internal::SharedFoldersTests
