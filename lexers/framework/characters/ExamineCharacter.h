// The step a state-machine colouriser takes on one character: the current
// state's handler, then, when the state is the default one, the default
// tests; and all of it again while a handler asks for the character to be
// examined anew (it switched to a restored state without moving on).
#pragma once

namespace Tessera::Internal {

// More rounds than any handler chain needs; it only bounds a mistaken
// handler that keeps asking for another round without moving.
inline constexpr int ExamineCharacterMaxRounds = 16;

template <typename Handler, typename DefaultTests>
void ExamineCharacter(bool &reexamine, const int &state, int defaultState, Handler &&handle,
                      DefaultTests &&defaultTests) {
    for (int round = 0; round < ExamineCharacterMaxRounds; round++) {
        reexamine = false;
        handle();
        if (!reexamine && state == defaultState)
            defaultTests();
        if (!reexamine)
            return;
    }
}

} // namespace Tessera::Internal
