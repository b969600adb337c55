// The commands of the fold menu that act on whole depths of the document:
// one level, the scheme's default levels, all levels, and the level and block
// around the caret.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/folding/FoldScheme.h"
#include "commands/folding/ViewRedraw.h"

#include <cstdint>

namespace Korvelin::Commands {

// Toggles every header of depth `depth` (0 is the outermost) alike: the first
// one's new state is given to the others. Blocks inside them are not visited.
void ToggleFoldLevel(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw, int depth);

// Toggles the headers of the depths in the scheme's fold-level mask, not
// entering the blocks of the deepest of them nor those of definition lines.
void FoldDefaultLevels(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw);

// Toggles every header of the document.
void FoldAllLevels(ComponentCaller &view, ViewRedraw &redraw);

// Opens every fold on every level (hiding the fold margin leaves nothing folded out of sight).
void ExpandAllFolds(ComponentCaller &view, ViewRedraw &redraw);

// The header of the block at the caret: the caret's line when it is a header,
// else its fold parent; -1 when the line lies in no block.
std::intptr_t CurrentFoldHeader(ComponentCaller &view);

// Toggles the depth of the block at the caret (nothing outside every block).
void ToggleCurrentFoldLevel(ComponentCaller &view, const FoldScheme &scheme, ViewRedraw &redraw);

// Toggles the block at the caret (nothing outside every block).
void ToggleCurrentFoldBlock(ComponentCaller &view, ViewRedraw &redraw);

// Whether any of the first 64 positions of the line (at least its first) has the style.
bool LineHasStyle(ComponentCaller &view, std::intptr_t line, int style);

} // namespace Korvelin::Commands
