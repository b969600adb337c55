/*
 * Folds headers by depth, all at once, or just the block at the caret. The depth commands style
 * the document, stop redrawing and let WalkHeaders hand each header it reaches to a visitor, whose
 * action starts as Toggle and is fixed by the first header that changes. Each command that stops
 * redrawing goes on to ScrollCaretIntoViewWithPolicy with the same redraw object, and an early
 * return in between would skip that call.
 */
#include "commands/folding/FoldLevelCommands.h"

#include "commands/FoldLevelWord.h"
#include "commands/ViewQueries.h"
#include "commands/folding/FoldExpansion.h"
#include "commands/folding/HeaderDepths.h"
#include "commands/folding/ScrollCaretWithPolicy.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <bit>

namespace Korvelin::Commands {

using namespace Tessera;
using Tessera::Internal::FoldLevelBase;
using Tessera::Internal::FoldLevelHeaderFlag;
using Tessera::Internal::FoldLevelNumber;

namespace {

constexpr std::intptr_t StyleProbeLength = 64;
// Depths beyond the fold-level mask's eight bits are never folded by Default Levels.
constexpr int MaskDepths = 8;
// ECM_FOLD_ALL takes a FoldAction, with the bit that takes it to the headers of every level.
constexpr std::uintptr_t FoldAllToggle =
    static_cast<std::uintptr_t>(FoldAction::Toggle) | Tessera::ECFOLDACTION_EVERY_LEVEL;
constexpr std::uintptr_t FoldAllExpand =
    static_cast<std::uintptr_t>(FoldAction::Expand) | Tessera::ECFOLDACTION_EVERY_LEVEL;

// Styles the whole document so that every line has its fold level, and stops redrawing.
void PrepareWalk(ComponentCaller &view, ViewRedraw &redraw) {
    Ecm::Colourise(view, 0, -1);
    redraw.SetRedraw(false);
}

// Visits the headers in document order with their depth (level-based: the
// level above the base; by indentation: the number of enclosing headers).
// The visitor returns true to skip the header's block.
template <typename Visit>
void WalkHeaders(ComponentCaller &view, const FoldScheme &scheme, Visit visit) {
    const std::intptr_t lines = Ecm::GetLineCount(view);
    HeaderDepths depths;
    for (std::intptr_t line = 0; line < lines; line++) {
        const int word = FoldLevelWord(view, line);
        if (!(word & FoldLevelHeaderFlag))
            continue;
        const int level = FoldLevelNumber(word);
        // Enter is called for each header reached, in document order and before the visitor runs,
        // because the depth by indentation depends on the headers seen earlier.
        const std::intptr_t depth =
            scheme.followsIndentation ? static_cast<std::intptr_t>(depths.Enter(level)) : level - FoldLevelBase;
        // The loop's own increment then moves on to the first line after the block.
        if (visit(line, depth))
            line = LastLineOfBlock(view, line, level);
    }
}

} // namespace

void ToggleFoldLevel(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw, int depth) {
    PrepareWalk(view, redraw);
    FoldAction action = FoldAction::Toggle;
    WalkHeaders(view, scheme, [&](std::intptr_t line, std::intptr_t headerDepth) {
        if (headerDepth != depth)
            return false;
        action = SetFoldExpanded(view, line, action);
        return true;
    });
    ScrollCaretIntoViewWithPolicy(view, redraw);
}

void FoldDefaultLevels(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw) {
    // Keeps the bits for depths 0 to 7. Mask 6 has bits 1 and 2 set, so its bit width is 3 and
    // deepest becomes 2. Mask 0 gives -1, and no header is touched.
    const unsigned mask = scheme.foldLevelMask & ((1u << MaskDepths) - 1);
    const int deepest = static_cast<int>(std::bit_width(mask)) - 1;
    PrepareWalk(view, redraw);
    FoldAction action = FoldAction::Toggle;
    WalkHeaders(view, scheme, [&](std::intptr_t line, std::intptr_t headerDepth) {
        // By indentation the outermost header is depth 1.
        const std::intptr_t depth = scheme.followsIndentation ? headerDepth + 1 : headerDepth;
        // The range test has to come first, as shifting by a negative or too large count is
        // undefined.
        if (depth < 0 || depth >= MaskDepths || !(mask & (1u << depth)))
            return false;
        action = SetFoldExpanded(view, line, action);
        // Nothing below the deepest depth is in the mask, so that block is skipped. A folded
        // header whose line shows definitionStyle has its block skipped as well, even when the
        // mask has deeper bits.
        return depth == deepest || (scheme.definitionStyle != 0 && LineHasStyle(view, line, scheme.definitionStyle));
    });
    ScrollCaretIntoViewWithPolicy(view, redraw);
}

void FoldAllLevels(ComponentCaller &view, ViewRedraw &redraw) {
    redraw.SetRedraw(false);
    // The component goes over the headers itself, so neither a walk nor styling comes first here.
    Ecm::FoldAll(view, FoldAllToggle);
    ScrollCaretIntoViewWithPolicy(view, redraw);
}

void ExpandAllFolds(ComponentCaller &view, ViewRedraw &redraw) {
    redraw.SetRedraw(false);
    Ecm::FoldAll(view, FoldAllExpand);
    ScrollCaretIntoViewWithPolicy(view, redraw);
}

std::intptr_t CurrentFoldHeader(ComponentCaller &view) {
    const std::intptr_t caretLine = CaretLine(view);
    if (IsFoldHeader(view, caretLine))
        return caretLine;
    return FoldParentOf(view, caretLine);
}

void ToggleCurrentFoldLevel(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw) {
    const std::intptr_t header = CurrentFoldHeader(view);
    if (header < 0)
        return;
    int depth = FoldLevelOf(view, header) - FoldLevelBase;
    if (scheme.followsIndentation && depth != 0) {
        // By indentation the depth is the number of headers enclosing this one.
        depth = 0;
        // Header 20 with the fold parents 12 and 3 gets depth 2, whatever its level number is. The
        // count has to agree with the depth WalkHeaders reports, or ToggleFoldLevel would match
        // other headers.
        for (std::intptr_t at = header; at > 0;) {
            const std::intptr_t parent = FoldParentOf(view, at);
            // A parent that does not lie above the line ends the climb, which could otherwise go
            // on forever.
            if (parent < 0 || parent >= at)
                break;
            depth++;
            at = parent;
        }
    }
    ToggleFoldLevel(view, scheme, redraw, depth);
}

void ToggleCurrentFoldBlock(ComponentCaller &view, ViewRedraw &redraw) {
    const std::intptr_t header = CurrentFoldHeader(view);
    if (header < 0)
        return;
    SetFoldExpanded(view, header, FoldAction::Toggle);
    ScrollCaretIntoViewWithPolicy(view, redraw);
}

bool LineHasStyle(ComponentCaller &view, std::intptr_t line, int style) {
    const std::intptr_t start = LineStart(view, line);
    const std::intptr_t next = LineStart(view, line + 1);
    // Probes at most 64 positions and none from the next line, but at least one. A line that
    // starts at 1000 and is 200 long is read from 1000 to 1063.
    const std::intptr_t end = std::max(start + 1, std::min(start + StyleProbeLength, next));
    for (std::intptr_t at = start; at < end; at++) {
        if (Ecm::GetStyleAt(view, at) == style)
            return true;
    }
    return false;
}

} // namespace Korvelin::Commands
