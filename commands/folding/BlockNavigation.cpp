/*
 * Finds a target line from the fold levels and moves the caret there. GotoBlock first records in a
 * CaretBlock where the caret's line stands, takes the target from that record or from a walk up or
 * down the headers, and moves only when the target is another line. HandleFoldNavigationKey works
 * separately: it steps between visible headers or passes the header at the caret on to
 * SetFoldExpandedInBlock.
 */
#include "commands/folding/BlockNavigation.h"

#include "commands/FoldLevelWord.h"
#include "commands/ViewQueries.h"
#include "commands/folding/FoldExpansion.h"
#include "commands/navigation/GotoLineColumn.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr std::intptr_t NoLine = -1;

// Where the caret's line stands among the blocks.
struct CaretBlock {
    std::intptr_t line = 0;
    int level = 0;
    bool header = false;
    std::intptr_t parent = NoLine; // when the line is no header
    std::intptr_t block = NoLine;  // the line itself when a header, else its parent
};

CaretBlock CaretBlockOf(ComponentCaller &view) {
    CaretBlock at;
    at.line = CaretLine(view);
    at.level = FoldLevelOf(view, at.line);
    at.header = IsFoldHeader(view, at.line);
    if (!at.header)
        at.parent = FoldParentOf(view, at.line);
    at.block = at.header ? at.line : at.parent;
    return at;
}

std::intptr_t PreviousTarget(ComponentCaller &view, const CaretBlock &at, bool sibling) {
    if (at.line == 0)
        return at.header ? NoLine : at.parent;
    std::intptr_t remembered = NoLine;
    for (std::intptr_t line = at.line - 1; line >= 0;) {
        // The header of the caret's own block is passed over here and returned only as the last
        // resort.
        if (line == at.block || !IsFoldHeader(view, line)) {
            line--;
            continue;
        }
        if (!sibling || FoldLevelOf(view, line) <= at.level)
            return line;
        // A deeper header: its fold parent is examined next.
        if (remembered == NoLine)
            remembered = line;
        const std::intptr_t parent = FoldParentOf(view, line);
        // The line - 1 case keeps the walk moving up should the parent not lie above the line.
        line = parent < line ? parent : line - 1;
    }
    return sibling && remembered != NoLine ? remembered : at.block;
}

std::intptr_t NextTarget(ComponentCaller &view, const CaretBlock &at, bool sibling) {
    const std::intptr_t lines = Ecm::GetLineCount(view);
    std::intptr_t blockEnd = NoLine;
    std::intptr_t line = at.line + 1;
    if (at.block != NoLine) {
        blockEnd = LastLineOfBlock(view, at.block);
        // From a header, siblings start after its own block: with the header at 10 and the block
        // ending at 30, the search begins at 31. A plain Next begins at 11 and so enters the
        // block.
        if (sibling && at.header && blockEnd > 0)
            line = blockEnd + 1;
        if (line >= lines)
            return blockEnd;
    }
    std::intptr_t remembered = NoLine;
    while (line < lines) {
        const int word = FoldLevelWord(view, line);
        if (!(word & Tessera::Internal::FoldLevelHeaderFlag)) {
            line++;
            continue;
        }
        const int level = Tessera::Internal::FoldLevelNumber(word);
        if (!sibling || level <= at.level)
            return line;
        // A deeper header: remembered, and its block skipped.
        if (remembered == NoLine)
            remembered = line;
        line = LastLineOfBlock(view, line, level) + 1;
    }
    // When no header has a fitting level, the first deeper one is used, and failing that the end
    // of the current block.
    return sibling && remembered != NoLine ? remembered : blockEnd;
}

void GotoLineKeepingColumn(ComponentCaller &view, std::intptr_t line) {
    // -1: the component looks the position's line up.
    const std::intptr_t column = Ecm::GetColumn(view, Ecm::GetCurrentPos(view), -1);
    // Both values are made one-based for GotoLineColumn.
    GotoLineColumn(view, static_cast<int>(line + 1), static_cast<int>(column + 1), ColumnMode::DisplayColumns);
}

} // namespace

void GotoBlock(ComponentCaller &view, BlockMove move) {
    const CaretBlock at = CaretBlockOf(view);
    std::intptr_t target = NoLine;
    switch (move) {
    case BlockMove::Start:
        if (!at.header)
            target = at.parent;
        break;
    case BlockMove::End:
        if (at.block != NoLine)
            target = LastLineOfBlock(view, at.block);
        break;
    case BlockMove::Previous:
    case BlockMove::PreviousSibling:
        target = PreviousTarget(view, at, move == BlockMove::PreviousSibling);
        break;
    case BlockMove::Next:
    case BlockMove::NextSibling:
        target = NextTarget(view, at, move == BlockMove::NextSibling);
        break;
    }
    // PreviousTarget can fall back to the header the caret is already on; that counts as no move
    // and leaves the column alone too.
    if (target == NoLine || target == at.line)
        return;
    GotoLineKeepingColumn(view, target);
}

void HandleFoldNavigationKey(ComponentCaller &view, int key, int modifiers) {
    const std::intptr_t caretLine = CaretLine(view);
    const bool ctrl = (modifiers & ECMOD_CTRL) != 0;
    switch (key) {
    case ECK_DOWN:
    case ECK_UP: {
        if (ctrl)
            return;
        const std::intptr_t lines = Ecm::GetLineCount(view);
        const std::intptr_t step = key == ECK_DOWN ? 1 : -1;
        for (std::intptr_t line = caretLine + step; line >= 0 && line < lines; line += step) {
            // Headers hidden inside a collapsed block are skipped. At either end of the document
            // the loop runs out and the caret stays where it is.
            if (IsFoldHeader(view, line) && Ecm::GetLineVisible(view, line)) {
                GotoLineColumn(view, static_cast<int>(line + 1), 0, ColumnMode::DisplayColumns);
                return;
            }
        }
        return;
    }
    case ECK_LEFT:
    case ECK_RIGHT:
        if (IsFoldHeader(view, caretLine))
            SetFoldExpandedInBlock(view, caretLine, modifiers,
                                   key == ECK_LEFT ? FoldAction::Collapse : FoldAction::Expand);
        return;
    default:
        return;
    }
}

} // namespace Korvelin::Commands
