#include "lexers/framework/characters/ExamineCharacter.h"

#include <string>

#include <gtest/gtest.h>

namespace Tessera::Internal::ExamineCharacterTests {
namespace {

// A handler chain as a colouriser has it: state 2 hands the character to
// state 1, which hands it to the default state 0.
TEST(ExamineCharacterTest, HandlersPassTheCharacterOnUntilNoneAsksAgain) {
    int state = 2;
    bool reexamine = false;
    std::string trace;
    ExamineCharacter(
        reexamine, state, 0,
        [&] {
            trace += "h" + std::to_string(state);
            if (state > 0) {
                state--;
                reexamine = true;
            }
        },
        [&] { trace += "d"; });
    EXPECT_EQ(trace, "h2h1h0d");
}

TEST(ExamineCharacterTest, DefaultTestsRunOnlyInTheDefaultState) {
    int state = 5;
    bool reexamine = true;
    std::string trace;
    ExamineCharacter(
        reexamine, state, 0, [&] { trace += "h"; }, [&] { trace += "d"; });
    EXPECT_EQ(trace, "h");
    EXPECT_FALSE(reexamine);
    // The default tests may ask for another round themselves.
    state = 0;
    int rounds = 0;
    ExamineCharacter(
        reexamine, state, 0, [&] { rounds++; },
        [&] {
            if (rounds == 1) {
                state = 3;
                reexamine = true;
            }
        });
    EXPECT_EQ(rounds, 2);
}

TEST(ExamineCharacterTest, AHandlerThatNeverSettlesIsBounded) {
    int state = 1;
    bool reexamine = false;
    int rounds = 0;
    ExamineCharacter(
        reexamine, state, 0,
        [&] {
            rounds++;
            reexamine = true;
        },
        [] {});
    EXPECT_EQ(rounds, ExamineCharacterMaxRounds);
}

} // namespace
} // namespace Tessera::Internal::ExamineCharacterTests
