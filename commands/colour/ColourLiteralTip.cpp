/*
 * Shows a call tip in the colour of the literal under the mouse and rewrites that literal when the
 * tip is clicked. Showing reads a small window of text, lets the literal finder search it, and
 * stores the document positions, colour and digit order found. Editing depends on that stored
 * state and uses it up, so one shown tip leads to at most one edit.
 */
#include "commands/colour/ColourLiteralTip.h"

#include "commands/ViewQueries.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// A literal has at most eight digits and a two-byte prefix: this much text on
// either side of the position finds it, and a longer run of digits still
// shows as too long.
constexpr std::intptr_t LookAround = 10;
constexpr LiteralColour RgbMask = 0x00FFFFFF;
constexpr LiteralColour AlphaMask = 0xFF000000;

} // namespace

void ColourLiteralTip::Show(ComponentCaller &view, std::intptr_t position, ColourDigitOrder order_) {
    if (shown) {
        // The mouse may move within the literal without the tip being closed and opened again. The
        // view is asked too, because the tip can have gone while the flag is still set.
        if (Ecm::CallTipActive(view) && position >= prefix && position < digitsEnd)
            return;
        shown = false;
        Ecm::CallTipCancel(view);
    }
    if (position < 0 || order_ == ColourDigitOrder::Off)
        return;
    const std::intptr_t from = std::max<std::intptr_t>(0, position - LookAround);
    const std::intptr_t to = std::min(Ecm::GetLength(view), position + LookAround);
    // At the end of the document there is no character under the position, and the offset passed
    // on would lie outside the text.
    if (position >= to)
        return;
    const std::string text = TextRangeBytes(view, from, to);
    const auto literal = FindColourLiteral(text, static_cast<std::size_t>(position - from));
    if (!literal)
        return;
    const std::string_view digits =
        std::string_view(text).substr(literal->digitsStart, literal->digitsEnd - literal->digitsStart);
    order = order_;
    colour = ColourFromDigits(digits, order);
    // The finder's offsets count from the start of the window, so adding from turns them into
    // document positions.
    prefix = from + static_cast<std::intptr_t>(literal->prefix);
    digitsStart = from + static_cast<std::intptr_t>(literal->digitsStart);
    digitsEnd = from + static_cast<std::intptr_t>(literal->digitsEnd);
    shown = true;
    // The literal as written, "0x" included, on a line of its own.
    const std::size_t written = literal->hash ? literal->prefix : literal->prefix - 1;
    const std::string tip = "\n" + text.substr(written, literal->digitsEnd - written) + "\n";
    Ecm::CallTipShow(view, prefix, tip.c_str());
    Ecm::CallTipSetBack(view, colour & RgbMask);
    // Inverting the channels sets the text off from the background: 0x0080FF gets 0xFF7F00.
    Ecm::CallTipSetFore(view, ~colour & RgbMask);
}

bool ColourLiteralTip::Edit(ComponentCaller &view, ColourLiteralHost &host) {
    Ecm::CallTipCancel(view);
    // The click may have been on a tip of another kind, which is closed but leads to no edit.
    if (!shown)
        return false;
    shown = false;
    const LiteralColour before = colour & RgbMask;
    const LiteralColour picked = host.PickColour(before) & RgbMask;
    if (picked == before)
        return false;
    // The picked colour has no alpha, so the literal's own is put back before writing. Short forms
    // are not written again: "F80" is replaced by six digits.
    const std::string digits = ColourDigits(picked | (colour & AlphaMask), order, host.UpperCaseDigits());
    Ecm::SetSel(view, digitsStart, digitsEnd);
    Ecm::ReplaceSel(view, digits.c_str());
    return true;
}

} // namespace Korvelin::Commands
