#include "lexers/framework/StateScanner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"

namespace Tessera::Internal::StateScannerTests {
namespace {

// Styles of the toy colouriser below.
constexpr int Plain = 0;
constexpr int Comment = 1;
constexpr int Braces = 2;
constexpr int Brace = 3;
constexpr int Stuck = 4;

// A toy colouriser on the shared loop: '#' comments to the line end, a run
// of '{' is read by one rule that styles each brace and asks again after
// moving past it, "@@" is passed with the tail in one step, and '!' enters a
// state whose rule never moves. Each line's state records how many lines
// began and how many visible characters the line had.
class ToyColouriser : public StateScanner<ToyColouriser> {
public:
    ToyColouriser(Position start, Position length, TextAccessor &accessor_)
        : StateScanner(start, length, 0, accessor_, Comment) {}

    void StartLine() noexcept { linesStarted++; }

    void EndLine() { accessor.Document().SetLineStateOfLine(context.currentLine, linesStarted << 8 | visible); }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case Comment:
            if (!context.atLineStart)
                return Step::Done;
            context.SetState(Plain);
            return Step::Again;
        case Braces:
            if (ch != '{') {
                context.SetState(Plain);
                return Step::Again;
            }
            context.SetState(Brace);
            context.Advance();
            context.SetState(Braces);
            return Step::Again;
        case Stuck:
            return Step::Again;
        default:
            if (ch == '#')
                context.SetState(Comment);
            else if (ch == '{')
                context.SetState(Braces);
            else if (ch == '!')
                context.SetState(Stuck);
            else if (ch == '@' && context.nextChar == '@') {
                PassWithTail(2);
                return Step::Again;
            } else
                context.SetState(Plain);
            return ch == '{' ? Step::Again : Step::Done;
        }
    }

private:
    int linesStarted = 0;
};

struct Scanned {
    std::string styles; // one digit a byte
    std::vector<int> lineStates;
};

Scanned Scan(const std::string &text) {
    DocumentPointer owner = MakeLoadedDocument(text);
    TextDocument &document = *owner;
    PropertySet properties;
    {
        TextAccessor accessor(document, properties);
        ToyColouriser(0, document.TextLength(), accessor).Run();
        accessor.Flush();
    }
    Scanned scanned;
    for (Position p = 0; p < document.TextLength(); p++)
        scanned.styles += static_cast<char>('0' + document.StyleAtPosition(p));
    for (Line line = 0; line < document.LineCount(); line++)
        scanned.lineStates.push_back(document.LineStateOfLine(line));
    return scanned;
}

TEST(StateScannerTest, ARuleThatMovesMayAskAgainAsOftenAsItNeeds) {
    // However long the run, every brace is handled by its rule.
    const std::string braces(40, '{');
    EXPECT_EQ(Scan("x" + braces + "y").styles, "0" + std::string(40, '3') + "0");
}

TEST(StateScannerTest, ARuleThatNeverMovesIsCutShort) {
    // The loop goes on after a bounded number of rounds.
    EXPECT_EQ(Scan("a!b\n").styles, "0444");
}

TEST(StateScannerTest, LineHooksAndTheTailRunOncePerLineAndCharacter) {
    // Line states: lines begun so far, visible characters of the line; the
    // characters passed with the tail inside a rule count like the others.
    Scanned scanned = Scan("ab # c\n@@d\n\n{ e\n");
    scanned.lineStates.resize(4); // the empty last line aside
    EXPECT_EQ(scanned.lineStates, (std::vector<int>{0x104, 0x203, 0x300, 0x401}));
}

} // namespace
} // namespace Tessera::Internal::StateScannerTests
