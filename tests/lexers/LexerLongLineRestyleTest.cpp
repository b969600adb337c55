// Inside a very long line too, what a lexer leaves after styling that stops
// anywhere in the line and goes on later, or after an edit deep in the line
// and the view's styling past it, is what a fresh pass leaves: styles, line
// states and fold levels, in every lexer configuration the program applies.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lexers/LexerRestartSamples.h"
#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LexerLongLineTests {
namespace {

using namespace RestyleCheck;

// Its last fifth, where the checks stop styling and edit, lies further into
// it than styling goes back to a line's start from.
constexpr std::size_t LongLineBytes = 84000;
constexpr int EditsEach = 2;

TEST(LexerLongLineRestyle, EveryConfigurationRestylesInsideALongLineAsAFreshPass) {
    std::string failures;
    int differing = 0;
    for (const LexerConfiguration &configuration : Configurations()) {
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
            sources.emplace_back(sample->text);
        std::mt19937 random(7);
        ConfiguredLexer configured(configuration);
        const LongLineText made = MakeLongLineText(*configured.lexer, sources, LongLineBytes, random);
        const CheckOutcome outcome = CheckLongLines(*configured.lexer, made, EditsEach, random);
        ResetCppObjectiveCSeenForTesting();
        if (outcome.differing != 0) {
            differing++;
            failures += "\n" + configuration.Name() + ": " + std::to_string(outcome.differing) + " of " +
                        std::to_string(outcome.edits) + " differ; first: " + outcome.first;
        }
    }
    EXPECT_EQ(differing, 0) << failures;
}

// The languages whose files meet very long lines (minified code, data on one
// line) resume styling inside them: a key deep in such a line restyles from a
// place near it, not from the line's start.
TEST(LexerLongLineRestyle, TheLexersOfMinifiedCodeResumeInsideLongLines) {
    namespace Schemes = Korvelin::Schemes;
    struct Case {
        const char *lexer;
        int scheme;
    };
    const Case cases[] = {
        {"json", Schemes::BuiltinJsonDocument},  {"js", Schemes::BuiltinJavaScript},
        {"css", Schemes::BuiltinCssStyleSheet},  {"cpp", Schemes::BuiltinCppSource},
        {"html", Schemes::BuiltinWebSourceCode}, {"html", Schemes::BuiltinXmlDocument},
    };
    // How far before a place deep in the line its last resume point may lie.
    constexpr Position Nearby = 0x4000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lexer);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, nullptr);
        ASSERT_NE(configuration, nullptr);
        ConfiguredLexer configured(*configuration);
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(c.lexer))
            sources.emplace_back(sample->text);
        std::mt19937 random(11);
        const LongLineText made = MakeLongLineText(*configured.lexer, sources, 2 * LongLineBytes, random);
        // The first long line is the one of code that leaves no construct open.
        const LongLineText::Range &line = made.lines.front();
        StyledDocument styled(*configured.lexer, made.text);
        styled.StyleAll();
        for (int i = 0; i < 8; i++) {
            const Position deep = DeepInLongLine(line, random);
            Position last = -1;
            for (Position p = styled.document->NextResumePoint(line.start); p <= deep;
                 p = styled.document->NextResumePoint(p))
                last = p;
            EXPECT_GT(last, deep - Nearby) << "no resume point just before " << deep - line.start << " bytes in";
        }
    }
}

} // namespace
} // namespace Tessera::Internal::LexerLongLineTests
