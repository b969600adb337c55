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

constexpr int EditsEach = 3;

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

// Lines whose every part hangs on how the line began or on what came before
// in it, styled up to a place deep in them and then to their end.
TEST(LexerLongLineRestyle, StylingStoppedDeepInALineGoesOnAsAFreshPass) {
    namespace Schemes = Korvelin::Schemes;
    const std::string words = [] {
        std::string text;
        while (text.size() < 80000)
            text += "echo set (x) \"y\" %z% ";
        return text;
    }();
    const std::string brackets = [] {
        std::string text = "[";
        for (int i = 0; text.size() < 80000; i++)
            text += i % 3 == 0 ? "[1, {\"a\": [2, 3]}, " : "\"b\", ";
        return text;
    }();
    struct Case {
        const char *name;
        const char *lexer;
        int scheme;
        std::string text;
        Position stop;
    };
    const Case cases[] = {
        // The rest of a "rem" line is its comment, however far.
        {.name = "batch rem line",
         .lexer = "batch",
         .scheme = Schemes::BuiltinBatchFile,
         .text = "@echo off\nrem " + words + "\necho done\n",
         .stop = 75000},
        // The line's fold level counts every bracket in it.
        {.name = "json brackets",
         .lexer = "json",
         .scheme = Schemes::BuiltinJsonDocument,
         .text = "{\n\"k\": " + brackets + "\n1]}\n",
         .stop = 75000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, nullptr);
        ASSERT_NE(configuration, nullptr);
        ConfiguredLexer configured(*configuration);
        StyledDocument styled(*configured.lexer, c.text);
        styled.document->StyleUpTo(c.stop);
        styled.StyleAll();
        const StyleResults fresh = FreshResults(*configured.lexer, c.text);
        const StyleResults results = styled.Results();
        EXPECT_TRUE(results == fresh) << FirstDifference(results, fresh, c.text);
    }
}

// A long line of code whose end leaves a fold or a bracket open, under two
// short lines: after an edit above it (a letter typed, or the line end before
// it taken away, which joins the line to the one above), styling that stops
// anywhere inside it and then goes on gives the line the state and fold
// level of a fresh pass, not what a pass that ended inside it wrote, nor
// what the line above it had.
TEST(LexerLongLineRestyle, StylingStoppedInsideALongLineAfterAnEditAboveItEndsTheLineAsAFreshPass) {
    namespace Schemes = Korvelin::Schemes;
    const char *const ends[] = {"if(x){", "f("};
    const std::string above = "int x;\nint y;\n";
    const Edit edits[] = {
        {.at = 12, .removed = 1, .inserted = "z"},
        {.at = static_cast<Position>(above.size()) - 1, .removed = 1, .inserted = ""},
    };
    // Stops nearer the line's start than a restart from a resume point, and further.
    const double stops[] = {0.25, 0.75};
    const LexerConfiguration *configuration = FindConfiguration("cpp", Schemes::BuiltinCppSource, nullptr);
    ASSERT_NE(configuration, nullptr);
    ConfiguredLexer configured(*configuration);
    for (const char *end : ends) {
        std::string original = above;
        while (original.size() - above.size() < LongLineBytes)
            original += "a=b;";
        original += std::string(end) + "\n}\n";
        for (const Edit &edit : edits) {
            for (const double stop : stops) {
                SCOPED_TRACE(std::string(end) + ", removing " + std::to_string(edit.removed) + " at " +
                             std::to_string(edit.at) + ", stop " + std::to_string(stop));
                std::string text = original;
                StyledDocument styled(*configured.lexer, text);
                styled.StyleAll();
                edit.ApplyTo(*styled.document, text);
                styled.document->StyleUpTo(static_cast<Position>(above.size() + LongLineBytes * stop));
                styled.StyleAll();
                const StyleResults fresh = FreshResults(*configured.lexer, text);
                const StyleResults results = styled.Results();
                EXPECT_TRUE(results == fresh) << FirstDifference(results, fresh, text);
            }
        }
    }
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

// The long-line check finds faults in what a lexer keeps at the places it
// resumes at: a word of what its colouriser or its folder saves there
// dropped, or every point marked a byte late, inside the token after it.
// Each fault is planted through the document the check styles (not in the
// lexer), with the texts the check makes of the lexer's samples; the table
// holds the faults it finds there, so that a weaker check shows.
TEST(LexerLongLineRestyle, TheCheckFindsAFaultInWhatAResumePointKeeps) {
    namespace Schemes = Korvelin::Schemes;
    constexpr ResumeFault insideToken{.intoToken = true};
    const auto colouriser = [](int word) { return ResumeFault{.colouriserWord = word}; };
    const auto folder = [](int word) { return ResumeFault{.foldWord = word}; };
    struct Case {
        const char *lexer;
        int scheme;
        std::vector<ResumeFault> faults;
    };
    const Case cases[] = {
        // The scanner's state and the line's state.
        {"cpp", Schemes::BuiltinCppSource, {colouriser(0), colouriser(3)}},
        // The nesting and the fold level at the line's start.
        {"css", Schemes::BuiltinCssStyleSheet, {insideToken, colouriser(3), colouriser(5)}},
        // The folder's level.
        {"js", Schemes::BuiltinJavaScript, {folder(0)}},
    };
    constexpr int edits = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lexer);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, nullptr);
        ASSERT_NE(configuration, nullptr);
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(c.lexer))
            sources.emplace_back(sample->text);
        ConfiguredLexer configured(*configuration);
        std::mt19937 making(5);
        const LongLineText made = MakeLongLineText(*configured.lexer, sources, LongLineBytes, making);
        for (const ResumeFault &fault : c.faults) {
            std::mt19937 random(9);
            const CheckOutcome outcome = CheckLongLines(*configured.lexer, made, edits, random, 65001, fault);
            EXPECT_NE(outcome.differing, 0) << fault.Describe() << " not found";
        }
        ResetCppObjectiveCSeenForTesting();
    }
}

} // namespace
} // namespace Tessera::Internal::LexerLongLineTests
