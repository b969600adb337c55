#include "app/core/ui/ComponentMessages.h"

#include "editor/messages/EditorMessages.h"

namespace Korvelin::App {

using namespace Tessera;

namespace {

std::uintptr_t Unsigned(std::intptr_t value) {
    return static_cast<std::uintptr_t>(value);
}

} // namespace

std::intptr_t SendLineFromPosition(ComponentCaller &view, std::intptr_t position) {
    return view.Call(ECM_LINE_FROM_POSITION, Unsigned(position));
}

void SendReplaceSel(ComponentCaller &view, const std::string &text) {
    view.Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
}

void SendCallTipCancel(ComponentCaller &view) {
    view.Call(ECM_CALL_TIP_CANCEL);
}

void SendSetReadOnly(ComponentCaller &view, bool flag) {
    view.Call(ECM_SET_READ_ONLY, flag ? 1 : 0);
}

int SendGetCharAt(ComponentCaller &view, std::intptr_t position) {
    return static_cast<int>(view.Call(ECM_GET_CHAR_AT, Unsigned(position)));
}

std::intptr_t SendGetLineCount(ComponentCaller &view) {
    return view.Call(ECM_GET_LINE_COUNT);
}

std::intptr_t SendGetCurrentPos(ComponentCaller &view) {
    return view.Call(ECM_GET_CURRENT_POS);
}

std::intptr_t SendPositionBefore(ComponentCaller &view, std::intptr_t position) {
    return view.Call(ECM_POSITION_BEFORE, Unsigned(position));
}

bool SendGetSelectionEmpty(ComponentCaller &view) {
    return view.Call(ECM_GET_SELECTION_EMPTY) != 0;
}

void SendClear(ComponentCaller &view) {
    view.Call(ECM_CLEAR);
}

void SendSetMultipleSelection(ComponentCaller &view, bool flag) {
    view.Call(ECM_SET_MULTIPLE_SELECTION, flag ? 1 : 0);
}

void SendBraceBadLight(ComponentCaller &view, std::intptr_t position) {
    view.Call(ECM_BRACE_BAD_LIGHT, Unsigned(position));
}

std::intptr_t SendBraceMatch(ComponentCaller &view, std::intptr_t position) {
    return view.Call(ECM_BRACE_MATCH, Unsigned(position), -1);
}

void SendSetHighlightGuide(ComponentCaller &view, std::intptr_t column) {
    view.Call(ECM_SET_HIGHLIGHT_GUIDE, Unsigned(column));
}

bool SendAutocActive(ComponentCaller &view) {
    return view.Call(ECM_AUTOC_ACTIVE) != 0;
}

void SendNewLine(ComponentCaller &view) {
    view.Call(ECM_NEW_LINE);
}

void ShowCallTip(ComponentCaller &view, CallTipState &state, std::intptr_t where, const std::string &text) {
    state.kind = CallTipKind::MessageTip;
    view.Call(ECM_CALL_TIP_SET_BACK, Unsigned(state.backColour));
    view.Call(ECM_CALL_TIP_SET_FORE, Unsigned(state.foreColour));
    view.Call(ECM_CALL_TIP_SET_TAB_SIZE, 8);
    view.Call(ECM_SHOW_CALL_TIP_PLACED, Unsigned(where), reinterpret_cast<std::intptr_t>(text.c_str()));
}

} // namespace Korvelin::App
