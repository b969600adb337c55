// The auto-completion and call-tip messages: showing, completing and
// cancelling a list or a user list, the list's style and width, the chosen
// item, and showing, placing and colouring the call tip.
#include <algorithm>
#include <cmath>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

// ---- Lists. ----
MessageResult EditorFront::AnswerAutocShow(std::uintptr_t wParam, std::intptr_t lParam) {
    // Type 0 marks a plain completion list, where AnswerShowUserList stores the caller's own
    // number. Both write listType before ShowList, so the type of an earlier list cannot carry
    // over to the new one.
    listType = 0;
    ShowList(static_cast<int>(SignedArgument(wParam)), AddressOf<const char>(lParam));
    return 0;
}

// wParam is already spent on the list type, so the number that AnswerAutocShow takes from its
// caller is fixed at 0 here.
MessageResult EditorFront::AnswerShowUserList(std::uintptr_t wParam, std::intptr_t lParam) {
    listType = static_cast<int>(wParam);
    ShowList(0, AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerAutocCancel(std::uintptr_t, std::intptr_t) {
    completionList.Close();
    return 0;
}

MessageResult EditorFront::AnswerAutocActive(std::uintptr_t, std::intptr_t) {
    return completionList.Active() ? 1 : 0;
}

MessageResult EditorFront::AnswerAutocGetStartPosition(std::uintptr_t, std::intptr_t) {
    return completionList.StartPosition();
}

MessageResult EditorFront::AnswerAutocComplete(std::uintptr_t, std::intptr_t) {
    Complete(0, completedByCommand);
    return 0;
}

// The value is stored without a range check and the text is restyled at once, whereas
// AnswerAutocSetMaxWidth only stores its number and redraws nothing.
MessageResult EditorFront::AnswerAutocSetListStyle(std::uintptr_t wParam, std::intptr_t) {
    listStyle = static_cast<int>(wParam);
    RestyleAndRedraw();
    return 0;
}

MessageResult EditorFront::AnswerAutocGetListStyle(std::uintptr_t, std::intptr_t) {
    return listStyle;
}

MessageResult EditorFront::AnswerAutocSetMaxWidth(std::uintptr_t wParam, std::intptr_t) {
    maxListWidth = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetMaxWidth(std::uintptr_t, std::intptr_t) {
    return maxListWidth;
}

MessageResult EditorFront::AnswerAutocGetSelectedText(std::uintptr_t, std::intptr_t lParam) {
    return CopySelectedItemText(AddressOf<char>(lParam));
}

MessageResult EditorFront::AnswerAutocSetMultiCompletion(std::uintptr_t wParam, std::intptr_t) {
    multiCompletion = static_cast<int>(wParam);
    return 0;
}

MessageResult EditorFront::AnswerAutocGetMultiCompletion(std::uintptr_t, std::intptr_t) {
    return multiCompletion;
}

// ---- Call tips. ----
MessageResult EditorFront::AnswerShowCallTipPlaced(std::uintptr_t wParam, std::intptr_t lParam) {
    // Bits 2-31 hold the position, bits 0-1 the placement.
    ShowCallTipAt(PointFromPosition(ClampToText(static_cast<Position>(static_cast<std::uint32_t>(wParam) >> 2)), 0),
                  static_cast<int>(wParam & 3), AddressOf<const char>(lParam));
    return 0;
}

// The packed message above splits wParam 42 into position 10 (42 >> 2) and placement 2 (42 & 3).
// Here the placement is fixed, so the whole of wParam, read as signed, is the position. It is
// clamped first, so a position outside the text opens the tip at the nearer end.
MessageResult EditorFront::AnswerCallTipShow(std::uintptr_t wParam, std::intptr_t lParam) {
    ShowCallTipAt(PointFromPosition(ClampToText(SignedArgument(wParam)), 0), placeUnderCaret,
                  AddressOf<const char>(lParam));
    return 0;
}

MessageResult EditorFront::AnswerCallTipCancel(std::uintptr_t, std::intptr_t) {
    callTip->Close();
    return 0;
}

MessageResult EditorFront::AnswerCallTipActive(std::uintptr_t, std::intptr_t) {
    return callTip->Active() ? 1 : 0;
}

MessageResult EditorFront::AnswerCallTipGetPosition(std::uintptr_t, std::intptr_t) {
    return callTip->CallTipPosition();
}

MessageResult EditorFront::AnswerCallTipSetHighlight(std::uintptr_t wParam, std::intptr_t lParam) {
    callTip->SetHighlightRange(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

// A colour lives in two places, the call-tip object and the call-tip style, and both get the same
// opaque value. Change one without the other and the tip's colour depends on which of the two it
// is drawn with.
void EditorFront::SetCallTipColour(bool back, std::uintptr_t colour) {
    // The call-tip style follows, so that a call tip drawn with it keeps
    // these colours.
    (back ? callTip->background : callTip->foreground) = Opaque(colour);
    const unsigned int styleMessage = back ? ECM_STYLE_SET_BACK : ECM_STYLE_SET_FORE;
    // The qualified call runs the core's own HandleMessage, so the style change does not go
    // through the front's dispatch again.
    EditorCore::HandleMessage(styleMessage, callTipStyle, static_cast<std::intptr_t>(Opaque(colour)));
}

MessageResult EditorFront::AnswerCallTipSetBack(std::uintptr_t wParam, std::intptr_t) {
    SetCallTipColour(true, wParam);
    return 0;
}

MessageResult EditorFront::AnswerCallTipSetFore(std::uintptr_t wParam, std::intptr_t) {
    SetCallTipColour(false, wParam);
    return 0;
}

// Unlike the two colours set through SetCallTipColour, this one has no counterpart in the call-tip
// style and is kept in the call tip alone.
MessageResult EditorFront::AnswerCallTipSetHighlightFore(std::uintptr_t wParam, std::intptr_t) {
    callTip->highlightForeground = Opaque(wParam);
    return 0;
}

MessageResult EditorFront::AnswerCallTipSetTabSize(std::uintptr_t wParam, std::intptr_t) {
    // The caller gives the tab size in average characters and the call tip wants pixels: 4
    // characters of 7.5 pixels make 30. Only the low 32 bits of wParam count, read as unsigned, so
    // a negative number turns into a very large size.
    const double pixels = static_cast<double>(static_cast<unsigned int>(wParam)) * view->AverageCharWidth();
    // The cap comes before the rounding, so the cast to int stays in range: 4000000000 characters
    // of 8 pixels would be 32000000000 and end up as 2147483647.
    callTip->SetTabWidth(static_cast<int>(std::llround(std::min(pixels, 2147483647.0))));
    return 0;
}

MessageResult EditorFront::AnswerCallTipSetPlaceAbove(std::uintptr_t wParam, std::intptr_t) {
    callTip->SetPlaceAbove(Flag(wParam));
    return 0;
}

// The position goes on as given, without the clamp to the text that AnswerCallTipShow applies.
MessageResult EditorFront::AnswerCallTipSetPosition(std::uintptr_t wParam, std::intptr_t) {
    callTip->SetCallTipPosition(SignedArgument(wParam));
    return 0;
}

} // namespace Tessera::Internal
