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

// Far longer than the window of it a view lays out at a time.
constexpr std::size_t LongLineBytes = 100000;
constexpr int EditsEach = 3;

TEST(LexerLongLineRestyle, EveryConfigurationRestylesInsideALongLineAsAFreshPass) {
    std::string failures;
    int differing = 0;
    for (const LexerConfiguration &configuration : Configurations()) {
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
            sources.emplace_back(sample->text);
        std::mt19937 random(7);
        const LongLineText made = MakeLongLineText(sources, LongLineBytes, random);
        const CheckOutcome outcome = CheckLongLine(configuration, made, EditsEach, random);
        ResetCppObjectiveCSeenForTesting();
        if (outcome.differing != 0) {
            differing++;
            failures += "\n" + configuration.Name() + ": " + std::to_string(outcome.differing) + " of " +
                        std::to_string(outcome.edits) + " differ; first: " + outcome.first;
        }
    }
    EXPECT_EQ(differing, 0) << failures;
}

} // namespace
} // namespace Tessera::Internal::LexerLongLineTests
