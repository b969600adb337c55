// One-line wrappers of the component messages that the main window and the
// command handlers send most, and the message call tips shown below a
// position of the document.
#pragma once

#include "app/core/ui/ComponentCaller.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

std::intptr_t SendLineFromPosition(ComponentCaller &view, std::intptr_t position);
void SendReplaceSel(ComponentCaller &view, const std::string &text);
void SendCallTipCancel(ComponentCaller &view);
void SendSetReadOnly(ComponentCaller &view, bool flag);
int SendGetCharAt(ComponentCaller &view, std::intptr_t position);
std::intptr_t SendGetLineCount(ComponentCaller &view);
std::intptr_t SendGetCurrentPos(ComponentCaller &view);
std::intptr_t SendPositionBefore(ComponentCaller &view, std::intptr_t position);
bool SendGetSelectionEmpty(ComponentCaller &view);
void SendClear(ComponentCaller &view);
void SendSetMultipleSelection(ComponentCaller &view, bool flag);
void SendBraceBadLight(ComponentCaller &view, std::intptr_t position);
std::intptr_t SendBraceMatch(ComponentCaller &view, std::intptr_t position);
void SendSetHighlightGuide(ComponentCaller &view, std::intptr_t column);
bool SendAutocActive(ComponentCaller &view);
void SendNewLine(ComponentCaller &view);

// What the shown call tip is: none, a message tip, or the colour-literal tip
// (whose code treats any value above MessageTip as its own).
namespace CallTipKind {
inline constexpr int None = 0;
inline constexpr int MessageTip = 2;
inline constexpr int ColourLiteral = 3;
} // namespace CallTipKind

// The message tips' colours (read back from the call-tip style after every
// scheme application) and the kind of the tip shown.
struct CallTipState {
    int kind = CallTipKind::None;
    std::intptr_t backColour = 0xFFFFFF;
    std::intptr_t foreColour = 0x000000;
};

// Where a tip opens: document position times four plus placement flags.
constexpr std::intptr_t CallTipAt(std::intptr_t position) noexcept {
    return position * 4;
}

// Shows text (in the document's code page) as a message tip.
void ShowCallTip(ComponentCaller &view, CallTipState &state, std::intptr_t where, const std::string &text);

} // namespace Korvelin::App
