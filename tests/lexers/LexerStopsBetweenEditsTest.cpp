// Several edits in a row, with the view's styling stopping anywhere between
// them (at a line start, inside a line, short of an edit or past it), and
// now and then a window styled ahead: once styled to the end, the text holds
// what a fresh pass gives (styles, line states, fold levels). A stop leaves
// the styles of the newest pass up to it and those of older passes past it,
// so an edit above the stop must not let either stand for the other.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lexers/LevelReachedAgain.h"
#include "tests/lexers/LexerRestartSamples.h"
#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LexerStopsBetweenEditsTests {
namespace {

using namespace RestyleCheck;
namespace Schemes = Korvelin::Schemes;

// The size of each text: enough lines that a restyle meets the styles it
// keeps several steps past an edit, and that stops and edits lie many steps
// apart.
constexpr std::size_t TextBytes = 24000;
constexpr int RunsEach = 8;
constexpr int EditsEachRun = 8;
constexpr unsigned SeedsWithKeptStyles = 4;
constexpr int LongLineRunsEach = 4;
constexpr int LongLineEditsEachRun = 6;

Position Anywhere(TextDocument &document, std::mt19937 &random) {
    return static_cast<Position>(random() % static_cast<unsigned>(document.TextLength() + 1));
}

// The texts of the samples for the configuration's lexer.
std::vector<std::string_view> SampleTexts(const LexerConfiguration &configuration) {
    std::vector<std::string_view> sources;
    for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
        sources.emplace_back(sample->text);
    return sources;
}

// The end of a run: styled to the end and compared with a fresh pass over
// the same text; a run whose lexer changed state held for the whole process
// meanwhile is not counted as differing.
void EndRun(StyledDocument &styled, LexerInterface &lexer, const std::string &text, bool processWideBefore,
            const std::string &steps, CheckOutcome &outcome) {
    styled.StyleAll();
    outcome.edits++;
    const StyleResults fresh = FreshResults(lexer, text);
    const StyleResults restyled = styled.Results();
    if (restyled == fresh || ProcessWideLexerState() != processWideBefore)
        return;
    if (outcome.differing++ == 0)
        outcome.first = FirstDifference(restyled, fresh, text) + " after" + steps;
}

// Runs of edits, each edit followed by a stop (mostly), sometimes by a
// window styled ahead, then styling to the end compared with a fresh pass.
// The text goes on from one run to the next.
CheckOutcome CheckStopsBetweenEdits(const LexerConfiguration &configuration, std::mt19937 &random) {
    ConfiguredLexer configured(configuration);
    LexerInterface &lexer = *configured.lexer;
    const std::vector<std::string_view> sources = SampleTexts(configuration);
    std::string text = RealSizeText(sources, TextBytes, random);
    const std::string_view opening = OpeningLine(lexer, sources, random);
    CheckOutcome outcome;
    for (int run = 0; run < RunsEach; run++) {
        const bool processWideBefore = ProcessWideLexerState();
        StyledDocument styled(lexer, text);
        styled.StyleAll();
        TextDocument &document = *styled.document;
        std::string steps;
        for (int i = 0; i < EditsEachRun; i++) {
            Edit edit = RandomEdit(text, random);
            // Each run opens with a line that leaves something open (a
            // comment, a string, a block, a fold) at a line start: the
            // styles past it change for long, further than a stop goes.
            if (i == 0 && !opening.empty()) {
                const Line line = document.LineOfPosition(Anywhere(document, random) / 2);
                edit = {.at = document.StartOfLine(line), .removed = 0, .inserted = std::string(opening) + "\n"};
            }
            // Half the edits above where styling stands, among the styles
            // the last stop wrote.
            if (random() % 2 == 0 && document.StyledTo() > 0) {
                edit.at = static_cast<Position>(random() % static_cast<unsigned>(document.StyledTo()));
                edit.removed = std::min(edit.removed, static_cast<Position>(text.size()) - edit.at);
            }
            edit.ApplyTo(document, text);
            steps += " edit " + edit.Describe();
            if (random() % 5 == 0) {
                const Position start = Anywhere(document, random);
                const Position end =
                    std::min(document.TextLength(), start + 1 + static_cast<Position>(random() % 4000));
                document.StyleAhead(start, end);
                steps += ", ahead " + std::to_string(start) + "-" + std::to_string(end);
            }
            if (random() % 4 != 0) {
                // Half the stops at a line start, as a paint's; half anywhere
                // past the edit.
                Position stop = edit.at + static_cast<Position>(
                                              random() % static_cast<unsigned>(document.TextLength() - edit.at + 1));
                if (random() % 2 == 0)
                    stop = document.StartOfLine(document.LineOfPosition(stop));
                document.StyleUpTo(stop);
                steps += ", stop " + std::to_string(stop);
            }
        }
        EndRun(styled, lexer, text, processWideBefore, steps, outcome);
    }
    return outcome;
}

// The lexers whose styles past an edit are kept (their restart reads a
// bounded number of lines back) in every configuration, with several seeds;
// a few others, whose restyle goes on to the end, once.
TEST(LexerStopsBetweenEdits, RunsOfEditsWithStopsBetweenEndAsAFreshPass) {
    struct Run {
        const LexerConfiguration *configuration;
        unsigned seed;
    };
    std::vector<Run> runs;
    for (const LexerConfiguration &configuration : Configurations()) {
        if (configuration.record->restartLookBackLines > 0) {
            for (unsigned seed = 1; seed <= SeedsWithKeptStyles; seed++)
                runs.push_back({&configuration, seed});
        }
    }
    ASSERT_FALSE(runs.empty());
    for (const int scheme : {Schemes::BuiltinPythonScript, Schemes::BuiltinWebSourceCode, Schemes::BuiltinShellScript,
                             Schemes::BuiltinMarkdown}) {
        runs.push_back({FindConfiguration({}, scheme), 1});
        ASSERT_NE(runs.back().configuration, nullptr) << scheme;
    }
    std::string failures;
    for (const Run &run : runs) {
        std::mt19937 random(run.seed);
        const CheckOutcome outcome = CheckStopsBetweenEdits(*run.configuration, random);
        ResetCppObjectiveCSeenForTesting();
        if (outcome.differing != 0) {
            failures += "\n" + run.configuration->Name() + " seed " + std::to_string(run.seed) + ": " +
                        std::to_string(outcome.differing) + " of " + std::to_string(outcome.edits) +
                        " runs differ; first: " + outcome.first;
        }
    }
    EXPECT_EQ(failures, "");
}

// A closer taken away deep inside a long line, then an edit above the line
// that lowers the level it starts at: the line's level word keeps the new
// start past a place where the line reaches its old level again.
TEST(LexerStopsBetweenEdits, ALevelReachedAgainFromAnotherLineStartKeepsTheNewStart) {
    for (const LevelReachedAgain::Case &c : LevelReachedAgain::Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelReachedAgain::Difference(c), "");
    }
}

// The same with very long lines, where styling goes on from resume points
// inside a line and takes the kept styles back at one: runs of edits above,
// inside and below the long lines, each followed by stops inside a long line
// (past the edit and anywhere in the others) or at a line start, then styling
// to the end compared with a fresh pass.
CheckOutcome CheckStopsBetweenEditsInLongLines(const LexerConfiguration &configuration, std::mt19937 &random) {
    ConfiguredLexer configured(configuration);
    LexerInterface &lexer = *configured.lexer;
    const std::vector<std::string_view> sources = SampleTexts(configuration);
    const LongLineText made = MakeLongLineText(lexer, sources, LongLineBytes, random);
    std::string text = made.text;
    std::vector<LongLineText::Range> lines = made.lines;
    CheckOutcome outcome;
    for (int run = 0; run < LongLineRunsEach; run++) {
        const bool processWideBefore = ProcessWideLexerState();
        StyledDocument styled(lexer, text);
        styled.StyleAll();
        TextDocument &document = *styled.document;
        std::string steps;
        for (int i = 0; i < LongLineEditsEachRun; i++) {
            const auto place = static_cast<EditPlace>(random() % 3);
            const Edit edit = EditAgainstLine(text, lines[random() % lines.size()], place, random);
            edit.ApplyTo(document, text);
            MoveLinesWithEdit(lines, edit, document);
            steps += std::string(" edit ") + PlaceName(place) + " a long line " + edit.Describe();
            if (random() % 3 == 0)
                continue;
            const LongLineText::Range &line = lines[random() % lines.size()];
            const Position stop = random() % 4 == 0 ? document.StartOfLine(document.LineOfPosition(edit.at) + 1)
                                  : line.start > edit.at || line.end < edit.at
                                      ? InLongLine(line, true, random)
                                      : std::min(line.end, edit.at + static_cast<Position>(random() % 6000));
            document.StyleUpTo(stop);
            steps += ", stop " + std::to_string(stop);
        }
        EndRun(styled, lexer, text, processWideBefore, steps, outcome);
    }
    return outcome;
}

// The lexers that resume inside lines.
TEST(LexerStopsBetweenEdits, RunsOfEditsWithStopsInLongLinesEndAsAFreshPass) {
    std::string failures;
    for (const int scheme : {Schemes::BuiltinCppSource, Schemes::BuiltinJavaScript, Schemes::BuiltinJsonDocument,
                             Schemes::BuiltinCssStyleSheet, Schemes::BuiltinWebSourceCode}) {
        const LexerConfiguration *configuration = FindConfiguration({}, scheme);
        ASSERT_NE(configuration, nullptr) << scheme;
        std::mt19937 random(static_cast<unsigned>(scheme));
        const CheckOutcome outcome = CheckStopsBetweenEditsInLongLines(*configuration, random);
        ResetCppObjectiveCSeenForTesting();
        if (outcome.differing != 0) {
            failures += "\n" + configuration->Name() + ": " + std::to_string(outcome.differing) + " of " +
                        std::to_string(outcome.edits) + " runs differ; first: " + outcome.first;
        }
    }
    EXPECT_EQ(failures, "");
}

} // namespace
} // namespace Tessera::Internal::LexerStopsBetweenEditsTests
