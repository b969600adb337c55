// Calculate Expression and Evaluate JS Expression on the real editor core:
// the text the engine gets, the result inserted after the selection and
// selected as one undo step, nothing for an empty result, an error or a
// stopped script, error tips on the document line of the error, and the
// refused rectangular selection.
#include <gtest/gtest.h>

#include "commands/script/ScriptEvaluation.h"
#include "commands/shell/CommandStringIds.h"
#include "platform/ScriptEvaluator.h"
#include "tests/commands/CommandFixture.h"

#include <cmath>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using namespace Tessera;
using Tessera::Platform::ScriptOutcome;

// Answers with a set outcome and keeps the text it was given.
class ScriptedEngine : public Tessera::Platform::ScriptEvaluator {
public:
    explicit ScriptedEngine(ScriptOutcome outcome) : outcome(std::move(outcome)) {}
    ScriptOutcome EvaluateExpression(std::u16string_view text) override {
        given = text;
        return outcome;
    }
    ScriptOutcome outcome;
    std::u16string given;
};

ScriptOutcome ErrorAt(long line, long column, std::u16string description = u"Syntax error") {
    ScriptOutcome outcome;
    outcome.kind = ScriptOutcome::Kind::Error;
    outcome.error = {std::move(description), line, column};
    return outcome;
}

TEST(ScriptEvaluation, CalculateWrapsTheSelectionInTheMathBlock) {
    EXPECT_EQ(ScriptTextFor(ScriptCommand::CalculateExpression, u"sqrt(2)").text, u"with(Math){\nsqrt(2)}");
    EXPECT_EQ(ScriptTextFor(ScriptCommand::CalculateExpression, u"sqrt(2)").lineOffset, 1);
    EXPECT_EQ(ScriptTextFor(ScriptCommand::EvaluateExpression, u"sqrt(2)").text, u"sqrt(2)");
    EXPECT_EQ(ScriptTextFor(ScriptCommand::EvaluateExpression, u"sqrt(2)").lineOffset, 0);
    // No cut however long the selection.
    const std::u16string longSelection(5000, u'1');
    EXPECT_EQ(ScriptTextFor(ScriptCommand::CalculateExpression, longSelection).text.size(), 5000U + 13U);
}

TEST(ScriptEvaluation, ResultsGoAfterTheSelectionWithASpaceAndAreSelected) {
    struct Case {
        const char *name;
        ScriptCommand command;
        std::string text;
        std::intptr_t anchor, caret;
        std::string inserted; // "" when nothing goes in
    } const cases[] = {
        {"calculate", ScriptCommand::CalculateExpression, "x = 6*7;", 4, 7, " 42"},
        {"array", ScriptCommand::EvaluateExpression, "[1,2,3]\n", 0, 7, " 1,2,3"},
        {"caret first", ScriptCommand::EvaluateExpression, "2+3", 3, 0, " 5"},
        {"undefined", ScriptCommand::EvaluateExpression, "undefined", 0, 9, ""},
        {"Math names need the block", ScriptCommand::EvaluateExpression, "sqrt(2)*PI", 0, 10, ""},
        {"empty selection", ScriptCommand::EvaluateExpression, "1+1", 3, 3, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f(c.text);
        f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
        f.Select(c.anchor, c.caret);
        EvaluateSelectionAsScript(f.shell, Tessera::Platform::SystemScriptEvaluator(), c.command);
        const std::intptr_t end = std::max(c.anchor, c.caret);
        std::string wanted = c.text;
        wanted.insert(static_cast<std::size_t>(end), c.inserted);
        EXPECT_EQ(f.Text(), wanted);
        EXPECT_EQ(f.editor.Call(ECM_CAN_UNDO) != 0, !c.inserted.empty());
        if (!c.inserted.empty()) {
            EXPECT_EQ(f.Anchor(), end);
            EXPECT_EQ(f.Caret(), end + static_cast<std::intptr_t>(c.inserted.size()));
            f.editor.Call(ECM_UNDO);
            EXPECT_EQ(f.Text(), c.text);
        }
        EXPECT_TRUE(f.standIns.messages.shown.empty());
    }
}

TEST(ScriptEvaluation, TheProductOfSqrt2AndPiIsInsertedAsTheEngineWritesIt) {
    CommandFixture f("sqrt(2)*PI");
    f.Select(0, 10);
    EvaluateSelectionAsScript(f.shell, Tessera::Platform::SystemScriptEvaluator(), ScriptCommand::CalculateExpression);
    const std::string text = f.Text();
    ASSERT_EQ(text.substr(0, 11), "sqrt(2)*PI ");
    EXPECT_NEAR(std::stod(text.substr(11)), std::sqrt(2.0) * 3.141592653589793, 1e-12);
}

TEST(ScriptEvaluation, ErrorTipsSitOnTheErrorsDocumentLine) {
    // The selection starts at 4 ("ab\n" then one character before it).
    const std::string text = "ab\nx 1 +\n 2 ) \nzz";
    struct Case {
        const char *name;
        ScriptCommand command;
        ScriptOutcome outcome;
        std::intptr_t where; // document position of the tip
    } const cases[] = {
        {"first line: from the selection start", ScriptCommand::EvaluateExpression, ErrorAt(0, 2), 6},
        {"second line: from its line start", ScriptCommand::EvaluateExpression, ErrorAt(1, 3), 12},
        {"the wrapper's line is discounted", ScriptCommand::CalculateExpression, ErrorAt(2, 3), 12},
        {"an error in the wrapper's first line", ScriptCommand::CalculateExpression, ErrorAt(0, 7), 4},
        {"a column past the line end stays on it", ScriptCommand::EvaluateExpression, ErrorAt(1, 99), 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f(text);
        f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
        f.Select(4, 14);
        ScriptedEngine engine(c.outcome);
        EvaluateSelectionAsScript(f.shell, engine, c.command);
        EXPECT_EQ(f.Text(), text);
        EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
        ASSERT_EQ(f.standIns.callTips.shown.size(), 1U);
        EXPECT_EQ(f.standIns.callTips.shown[0].where, c.where * 4);
        EXPECT_EQ(f.standIns.callTips.shown[0].text, "Syntax error");
    }
}

TEST(ScriptEvaluation, ARealErrorOnTheSecondLineIsShownOnThatLine) {
    // The system engine of the machines running the Windows tests puts an
    // error inside the Math block on the block's first line.
#if defined(_WIN32)
    for (const ScriptCommand command : {ScriptCommand::EvaluateExpression}) {
#else
    for (const ScriptCommand command : {ScriptCommand::EvaluateExpression, ScriptCommand::CalculateExpression}) {
#endif
        CommandFixture f("1 +\n2 +\n)");
        f.Select(4, 9);
        EvaluateSelectionAsScript(f.shell, Tessera::Platform::SystemScriptEvaluator(), command);
        EXPECT_EQ(f.Text(), "1 +\n2 +\n)");
        ASSERT_EQ(f.standIns.callTips.shown.size(), 1U);
        const std::intptr_t where = f.standIns.callTips.shown[0].where / 4;
        EXPECT_EQ(f.editor.Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(where)), 2);
    }
}

TEST(ScriptEvaluation, AColumnCountsUnitsNotBytes) {
    // "é" is two bytes in UTF-8 and one unit; the error is at the "?".
    CommandFixture f("\xC3\xA9 ?");
    f.Select(0, 4);
    ScriptedEngine engine(ErrorAt(0, 2, u"Invalid character \u00E9"));
    EvaluateSelectionAsScript(f.shell, engine, ScriptCommand::EvaluateExpression);
    ASSERT_EQ(f.standIns.callTips.shown.size(), 1U);
    EXPECT_EQ(f.standIns.callTips.shown[0].where, 3 * 4);
    EXPECT_EQ(f.standIns.callTips.shown[0].text, "Invalid character \xC3\xA9");
}

TEST(ScriptEvaluation, NoEngineAStoppedScriptOrAnUnwritableResultChangeNothing) {
    ScriptOutcome stopped;
    stopped.kind = ScriptOutcome::Kind::TimedOut;
    stopped.value = u"late";
    ScriptOutcome unwritable;
    unwritable.kind = ScriptOutcome::Kind::Value;
    unwritable.value = u"\u4E2D";
    const struct {
        const char *name;
        ScriptOutcome outcome;
        int codePage;
    } cases[] = {
        {"no engine", ScriptOutcome{}, 65001},
        {"stopped", stopped, 65001},
        {"not in the code page", unwritable, 0},
        {"error without a description", ErrorAt(0, 0, u""), 65001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f("while(1);", c.codePage);
        f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
        f.Select(0, 9);
        ScriptedEngine engine(c.outcome);
        EvaluateSelectionAsScript(f.shell, engine, ScriptCommand::EvaluateExpression);
        EXPECT_EQ(engine.given, u"while(1);");
        EXPECT_EQ(f.Text(), "while(1);");
        EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
        EXPECT_TRUE(f.standIns.callTips.shown.empty());
    }
}

TEST(ScriptEvaluation, ARectangularSelectionIsRefused) {
    CommandFixture f("12\n34");
    f.Select(0, 4);
    f.editor.Call(ECM_SET_SELECTION_MODE, 1);
    ScriptedEngine engine(ScriptOutcome{});
    EvaluateSelectionAsScript(f.shell, engine, ScriptCommand::CalculateExpression);
    EXPECT_EQ(f.Text(), "12\n34");
    EXPECT_TRUE(engine.given.empty());
    EXPECT_EQ(f.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION});
    EXPECT_EQ(f.standIns.messages.shown[0].flags, MessageFlags::Warning);
}

} // namespace
} // namespace Korvelin::CommandsTest
