// The colour tip over a colour literal: shown in the literal's colour while
// the mouse rests on it, and a click on it lets the user pick another colour
// that is written back into the literal's digits in the same notation.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/colour/ColourLiteral.h"

#include <cstdint>

namespace Korvelin::Commands {

// What the tip asks of the shell when it is clicked.
class ColourLiteralHost {
public:
    virtual ~ColourLiteralHost() = default;
    // The colour chooser run on a colour (0x00BBGGRR); the colour picked, or
    // the same colour when the user cancelled.
    virtual LiteralColour PickColour(LiteralColour colour) = 0;
    // Whether the new digits are written in upper case (Shift held).
    virtual bool UpperCaseDigits() = 0;
};

// One per process: the literal under the shown tip.
class ColourLiteralTip {
public:
    // On a dwell at position (negative: none): keeps a tip still shown over
    // the same literal, else closes it and opens one over the literal there.
    void Show(ComponentCaller &view, std::intptr_t position, ColourDigitOrder order);
    // On a click on the tip: closes it and, when it was a colour tip, writes
    // the picked colour's digits over the literal's, keeping its alpha.
    // Returns whether the document changed.
    bool Edit(ComponentCaller &view, ColourLiteralHost &host);

    bool Shown() const noexcept { return shown; }
    // Another tip has taken the colour tip's place.
    void Forget() noexcept { shown = false; }

private:
    bool shown = false;
    std::intptr_t prefix = 0; // the '#', or the 'x' of "0x"
    std::intptr_t digitsStart = 0;
    std::intptr_t digitsEnd = 0;
    LiteralColour colour = 0;
    ColourDigitOrder order = ColourDigitOrder::Off;
};

} // namespace Korvelin::Commands
