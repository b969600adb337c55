// The platform's script evaluator: values of expressions and of the
// with(Math) block, an array's text, errors with their line, and, where the
// system's engine runs, a refused object and a script stopped at the limit.
// Number texts are the engine's own, so numbers are compared as values.
#include "platform/ScriptEvaluator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

using namespace Tessera::Platform;
using Kind = ScriptOutcome::Kind;

double NumberOf(const std::u16string &text) {
    return std::stod(std::string(text.begin(), text.end()));
}

TEST(ScriptEvaluator, NumbersAreValues) {
    struct Case {
        std::u16string_view text;
        double value;
    } const cases[] = {
        {u"with(Math){\nsqrt(2)*PI}", 4.442882938158366},
        {u"1+2*3", 7},
        {u"(1+2)*3", 9},
        {u"-7 % 4", -3},
        {u"Math.max(3, 9, 4) / 2", 4.5},
        {u"with(Math){\nround(2.5) + floor(-0.5)}", 2},
        {u"0x1F", 31},
        {u"1.5e3", 1500},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Value) << std::string(c.text.begin(), c.text.end());
        EXPECT_NEAR(NumberOf(outcome.value), c.value, 1e-12) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ScriptEvaluator, TextsAndArrays) {
    struct Case {
        std::u16string_view text;
        std::u16string_view value;
    } const cases[] = {
        {u"[1,2,3]", u"1,2,3"},
        {u"[]", u""},
        {u"[1,[2,3],'a']", u"1,2,3,a"},
        {u"'a' + 1", u"a1"},
        {u"undefined", u""},
        {u"\"x\" + \"y\"", u"xy"},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Value) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(outcome.value, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ScriptEvaluator, ErrorsNameTheirLine) {
    struct Case {
        std::u16string_view text;
        long line;
    } const cases[] = {
        {u"1 +", 0},
        {u"1 +\n2 +\n)", 2},
#if !defined(_WIN32)
        // The system engine of the machines running the Windows tests puts
        // an error inside a block on the block's first line.
        {u"with(Math){\n1\n2 * * 3}", 2},
#endif
        {u"sqrt(2)", 0}, // no Math names outside the block
        {u"'open", 0},
    };
    for (const Case &c : cases) {
        const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(c.text);
        ASSERT_EQ(outcome.kind, Kind::Error) << std::string(c.text.begin(), c.text.end());
        EXPECT_FALSE(outcome.error.description.empty());
        EXPECT_EQ(outcome.error.line, c.line) << std::string(c.text.begin(), c.text.end());
    }
}

#if defined(_WIN32)
TEST(ScriptEvaluator, AnObjectThatRunsProgramsIsRefused) {
    const ScriptOutcome outcome =
        SystemScriptEvaluator().EvaluateExpression(u"new ActiveXObject(\"WScript.Shell\")");
    EXPECT_NE(outcome.kind, Kind::Value) << std::string(outcome.value.begin(), outcome.value.end());
}

TEST(ScriptEvaluator, AnEndlessScriptIsStoppedAtTheLimit) {
    const auto start = std::chrono::steady_clock::now();
    const ScriptOutcome outcome = SystemScriptEvaluator().EvaluateExpression(u"while(1);");
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(outcome.kind, Kind::TimedOut);
    EXPECT_GE(seconds, ScriptTimeLimitMilliseconds / 1000.0 - 0.5);
    EXPECT_LT(seconds, ScriptTimeLimitMilliseconds / 1000.0 + 3);
}
#endif

} // namespace
