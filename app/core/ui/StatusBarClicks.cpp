/*
 * Maps a click on a status bar part to an action value for the caller to carry out, settling
 * single clicks first so that the second switch sees only double clicks, and steps a line-ending
 * mode round its cycle.
 */
#include "app/core/ui/StatusBarClicks.h"

#include "app/core/shell/StatusBarText.h"
#include "commands/scheme/SchemeIds.h"

namespace Korvelin::App {

namespace {

constexpr int StatusLinePart = 0;

} // namespace

StatusClickAction StatusBarClickAction(int part, bool doubleClick, int lexerId) noexcept {
    if (!doubleClick) {
        switch (part) {
        case StatusLineEndingPart:
            return StatusClickAction::ConvertLineEndings;
        case StatusZoomPart:
            return StatusClickAction::ZoomLevel;
        default:
            return StatusClickAction::None;
        }
    }
    switch (part) {
    case StatusLinePart:
        return StatusClickAction::GotoDialog;
    case StatusFoundPart:
        return StatusClickAction::FindDialog;
    case StatusSchemePart:
        return lexerId == Commands::LexerId::Csv ? StatusClickAction::CsvOptions : StatusClickAction::SelectScheme;
    case StatusEncodingPart:
        return StatusClickAction::MoreEncodings;
    case StatusLineEndingPart:
        return StatusClickAction::NextLineEnding;
    case StatusOvertypePart:
        return StatusClickAction::ToggleOvertype;
    default:
        return StatusClickAction::None;
    }
}

EolMode NextLineEndingInCycle(EolMode mode) noexcept {
    switch (mode) {
    case EolMode::CrLf:
        return EolMode::Lf;
    case EolMode::Lf:
        return EolMode::Cr;
    // Cr lands here and closes the cycle, and so does any other value, so the result is one of the
    // three modes named here.
    default:
        return EolMode::CrLf;
    }
}

} // namespace Korvelin::App
