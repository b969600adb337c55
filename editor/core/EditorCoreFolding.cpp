// Folding commands: contracting and expanding headers, a header with the
// headers inside its block, or the whole document, and making a hidden line
// visible by opening the folds around it.
#include <algorithm>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/EditorMessages.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Fold state is held in displayLines, as an expanded mark for a header and the visibility of a
// line, while the document supplies fold levels and the ends of blocks. Contracting marks the
// header and hides the lines down to its last child; expanding marks it first and then has the
// block shown. ExpandLine neither marks nor repaints, so its callers do both. EnsureLineVisible
// climbs through the parent headers, and FoldLine relies on it before opening a header that is
// itself hidden.
constexpr int foldEveryLevel = static_cast<int>(ECFOLDACTION_EVERY_LEVEL);
constexpr int policySlop = 0x1;
constexpr int policyStrict = 0x4;

bool IsHeader(int level) noexcept {
    return (level & FoldLevelHeaderFlag) != 0;
}

} // namespace

void EditorCore::ExpandLine(Line line, int level) {
    const int headerLevel = level > 0 ? level : document->FoldLevelAt(line);
    const Line last = document->LastChildLine(line, headerLevel, -1);
    Line i = line + 1;
    while (i <= last) {
        displayLines->ShowLines(i, i, true);
        const int levelHere = document->FoldLevelAt(i);
        if (IsHeader(levelHere) && !displayLines->IsExpanded(i)) {
            // The body of a contracted inner header stays hidden.
            i = std::max(document->LastChildLine(i, levelHere, -1), i) + 1;
        } else {
            i++;
        }
    }
}

// Only a toggle climbs from a plain line to its parent header; an explicit action applies to the
// line as given.
void EditorCore::FoldLine(Line line, int action) {
    int level = document->FoldLevelAt(line);
    if (action == foldToggle) {
        if (!IsHeader(level)) {
            const Line parent = document->FoldParentLine(line);
            if (parent < 0)
                return;
            line = parent;
            level = document->FoldLevelAt(line);
        }
        action = displayLines->IsExpanded(line) ? foldContract : foldExpand;
    }
    const bool visible = displayLines->IsVisible(line);
    if (action != foldContract) {
        // The folds around a hidden header open first, or its block would appear inside one still
        // contracted. No policy is needed, since GotoLine scrolls.
        if (!visible) {
            EnsureLineVisible(line, false);
            GotoLine(line);
        }
        displayLines->MarkExpanded(line, true);
        ExpandLine(line, level);
    } else {
        const Line last = document->LastChildLine(line, level, -1);
        if (last > line) {
            displayLines->MarkExpanded(line, false);
            // Below a hidden header the lines are hidden already; the mark alone keeps them so
            // when an outer fold opens.
            if (visible)
                displayLines->ShowLines(line + 1, last, false);
            const Line caretLine = document->LineOfPosition(MainCaretPosition());
            if (caretLine > line && caretLine <= last)
                ScrollCaretIntoView(true, true, true);
        }
    }
    UpdateScrollBars();
    RepaintAll();
}

// A toggle is decided once, from the outer header, and inner headers get the same state, so the
// block can be shown or hidden in one call.
void EditorCore::FoldChildren(Line line, int action, int level) {
    const bool expand = action == foldToggle ? !displayLines->IsExpanded(line) : action == foldExpand;
    document->LastChildLine(line, level, -1);
    if (displayLines->MarkExpanded(line, expand))
        RedrawMargin(-1, false);
    if (expand && !displayLines->HasHiddenLines())
        return;
    const Line last = document->LastChildLine(line, level, -1);
    if (last > line)
        displayLines->ShowLines(line + 1, last, expand);
    for (Line i = line + 1; i <= last; i++) {
        if (IsHeader(document->FoldLevelAt(i)) && displayLines->MarkExpanded(i, expand))
            RedrawMargin(-1, false);
    }
    UpdateScrollBars();
    RepaintAll();
}

void EditorCore::FoldAll(int action) {
    const Line count = document->LineCount();
    const int kind = action & ~foldEveryLevel;
    const auto expandAll = [&]() {
        displayLines->ShowLines(0, count - 1, true);
        displayLines->ExpandEveryLine();
    };
    if (kind == foldExpand) {
        expandAll();
    } else {
        document->StyleUpToUnlessStyling(document->Length());
        Line start = 0;
        bool contract = true;
        // The first header with a deeper line after it decides the toggle: contracted, everything
        // expands; expanded, everything contracts.
        if (kind == foldToggle) {
            start = -1;
            for (Line i = 0; i < count; i++) {
                const int level = document->FoldLevelAt(i);
                if (IsHeader(level) && FoldLevelNumber(level) < FoldLevelNumber(document->FoldLevelAt(i + 1))) {
                    start = i;
                    break;
                }
            }
            if (start < 0) {
                contract = false;
            } else if (!displayLines->IsExpanded(start)) {
                expandAll();
                contract = false;
            }
        }
        int maxLevel = FoldLevelNumberMask;
        for (Line i = start; contract && i < count;) {
            const int level = document->FoldLevelAt(i);
            if (!IsHeader(level)) {
                i++;
                continue;
            }
            const int number = FoldLevelNumber(level);
            // With every level asked for, a header of level 0 hides its block and lowers maxLevel
            // to 0; a header of level 1 inside is then only marked, its lines being hidden
            // already. Otherwise the walk jumps past the block and inner marks stay.
            if (number <= maxLevel) {
                const Line last = document->LastChildLine(i, level, -1);
                if (i < last) {
                    displayLines->MarkExpanded(i, false);
                    displayLines->ShowLines(i + 1, last, false);
                    i = (action & foldEveryLevel) ? i + 1 : last + 1;
                } else {
                    i++;
                }
                maxLevel = number;
            } else {
                if ((action & foldEveryLevel) && number < FoldLevelNumber(document->FoldLevelAt(i + 1)))
                    displayLines->MarkExpanded(i, false);
                i++;
            }
        }
    }
    UpdateScrollBars();
    RepaintAll();
}

void EditorCore::EnsureLineVisible(Line line, bool enforcePolicy) {
    if (!displayLines->IsVisible(line)) {
        // Blank lines look to the nearest line above that is not blank for their parent.
        Line e = line;
        while (e > 0 && (document->FoldLevelAt(e) & FoldLevelWhiteFlag))
            e--;
        Line parent = document->FoldParentLine(e);
        if (parent < 0)
            parent = document->FoldParentLine(line);
        if (parent >= 0) {
            // Outer folds open before inner ones.
            if (parent != line)
                EnsureLineVisible(parent, enforcePolicy);
            if (displayLines->MarkExpanded(parent, true))
                ExpandLine(parent, 0);
        }
        UpdateScrollBars();
        RepaintAll();
    }
    if (!enforcePolicy)
        return;
    const Line first = displayLines->FirstDisplayLineOf(line).Value();
    const Line top = topLine.Value();
    const Line lines = VisibleLineCount();
    const Line slop = visiblePolicySlop;
    const Line highest = MaxTopLine().Value();
    const bool strict = (visiblePolicy & policyStrict) != 0;
    Line newTop = top;
    if (visiblePolicy & policySlop) {
        if (first < top || (strict && first < top + slop)) {
            newTop = std::min(highest, std::max<Line>(first - slop, 0));
        } else if (first >= top + lines || (strict && first > top + lines - 1 - slop)) {
            newTop = std::min(highest, std::max<Line>(first - lines + slop + 1, 0));
        } else {
            return;
        }
    } else {
        if (top <= first && first < top + lines && !strict)
            return;
        newTop = std::min(highest, std::max<Line>(first + 1 - lines / 2, 0));
    }
    SetTopLine(DisplayLine(newTop));
    UpdateVerticalScrollPosition();
    RepaintAll();
}

void EditorCore::GotoLine(Line line) {
    line = std::clamp<Line>(line, 0, document->LineCount());
    PlaceCaretVirtual(document->StartOfLine(line), 0);
    RestartCaretBlink();
    ScrollCaretIntoView(true, true, true);
}

} // namespace Tessera::Internal
