/*
 * Wraps single editor messages in plain functions, so that callers can reach the editor component
 * without including its typed message headers. The wrappers keep no state and pass their arguments
 * straight on to the view they are given. Showing a call tip is the exception: it takes several
 * messages in a fixed order and records the kind of tip in the caller's state.
 */
#include "app/core/ui/ComponentMessages.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

using namespace Tessera;

std::intptr_t SendLineFromPosition(Commands::ComponentCaller &view, std::intptr_t position) {
    return Ecm::LineFromPosition(view, position);
}

void SendReplaceSel(Commands::ComponentCaller &view, const std::string &text) {
    // The text goes over as a null-terminated string, so it ends at its first null character even
    // if the string is longer.
    Ecm::ReplaceSel(view, text.c_str());
}

// This closes the tip in the view without touching a CallTipState; the kind recorded when the tip
// was shown stays until the caller changes it.
void SendCallTipCancel(Commands::ComponentCaller &view) {
    Ecm::CallTipCancel(view);
}

void SendSetReadOnly(Commands::ComponentCaller &view, bool flag) {
    Ecm::SetReadOnly(view, flag);
}

int SendGetCharAt(Commands::ComponentCaller &view, std::intptr_t position) {
    return Ecm::GetCharAt(view, position);
}

std::intptr_t SendGetLineCount(Commands::ComponentCaller &view) {
    return Ecm::GetLineCount(view);
}

std::intptr_t SendGetCurrentPos(Commands::ComponentCaller &view) {
    return Ecm::GetCurrentPos(view);
}

// Stepping back through the view rather than subtracting one keeps the caller from landing inside
// a character of several bytes.
std::intptr_t SendPositionBefore(Commands::ComponentCaller &view, std::intptr_t position) {
    return Ecm::PositionBefore(view, position);
}

bool SendGetSelectionEmpty(Commands::ComponentCaller &view) {
    return Ecm::GetSelectionEmpty(view);
}

void SendClear(Commands::ComponentCaller &view) {
    Ecm::Clear(view);
}

void SendSetMultipleSelection(Commands::ComponentCaller &view, bool flag) {
    Ecm::SetMultipleSelection(view, flag);
}

void SendBraceBadLight(Commands::ComponentCaller &view, std::intptr_t position) {
    Ecm::BraceBadLight(view, position);
}

// The brace commands take a negative result as "no partner", so it must be tested before it is
// used as a position.
std::intptr_t SendBraceMatch(Commands::ComponentCaller &view, std::intptr_t position) {
    return Ecm::BraceMatch(view, position, -1);
}

void SendSetHighlightGuide(Commands::ComponentCaller &view, std::intptr_t column) {
    Ecm::SetHighlightGuide(view, column);
}

bool SendAutocActive(Commands::ComponentCaller &view) {
    return Ecm::AutocActive(view);
}

void SendNewLine(Commands::ComponentCaller &view) {
    Ecm::NewLine(view);
}

// The state must hold the colours before the call; they are read here and not changed.
void ShowCallTip(Commands::ComponentCaller &view, CallTipState &state, std::intptr_t where, const std::string &text) {
    // Recorded before the first message goes out, so code that runs while the tip is being set up
    // already finds the new kind.
    state.kind = CallTipKind::MessageTip;
    // Colours and tab size go to the view ahead of the text, so that the tip is laid out and drawn
    // with them from the start.
    Ecm::CallTipSetBack(view, state.backColour);
    Ecm::CallTipSetFore(view, state.foreColour);
    Ecm::CallTipSetTabSize(view, 8);
    Ecm::ShowCallTipPlaced(view, where, text.c_str());
}

} // namespace Korvelin::App
