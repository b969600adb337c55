// One-line wrappers of the component messages that the main window and the
// command handlers send most, and the message call tips shown below a
// position of the document.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

std::intptr_t SendLineFromPosition(Commands::ComponentCaller &view, std::intptr_t position);
void SendReplaceSel(Commands::ComponentCaller &view, const std::string &text);
void SendCallTipCancel(Commands::ComponentCaller &view);
void SendSetReadOnly(Commands::ComponentCaller &view, bool flag);
int SendGetCharAt(Commands::ComponentCaller &view, std::intptr_t position);
std::intptr_t SendGetLineCount(Commands::ComponentCaller &view);
std::intptr_t SendGetCurrentPos(Commands::ComponentCaller &view);
std::intptr_t SendPositionBefore(Commands::ComponentCaller &view, std::intptr_t position);
bool SendGetSelectionEmpty(Commands::ComponentCaller &view);
void SendClear(Commands::ComponentCaller &view);
void SendSetMultipleSelection(Commands::ComponentCaller &view, bool flag);
void SendBraceBadLight(Commands::ComponentCaller &view, std::intptr_t position);
std::intptr_t SendBraceMatch(Commands::ComponentCaller &view, std::intptr_t position);
void SendSetHighlightGuide(Commands::ComponentCaller &view, std::intptr_t column);
bool SendAutocActive(Commands::ComponentCaller &view);
void SendNewLine(Commands::ComponentCaller &view);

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

// Shows text (in the document's code page) as a message tip.
void ShowCallTip(Commands::ComponentCaller &view, CallTipState &state, std::intptr_t where, const std::string &text);

} // namespace Korvelin::App
