// What the fold commands need to know of the current scheme.
#pragma once

namespace Korvelin::Commands {

struct FoldScheme {
    // The scheme's levels grow with the indentation in columns, so depth is
    // counted by nesting headers instead of by level.
    bool followsIndentation = false;
    // Bit d: Default Levels folds the headers of depth d.
    unsigned foldLevelMask = 0;
    // 0, or the style that marks a definition line (its block is not entered by Default Levels).
    int definitionStyle = 0;
};

} // namespace Korvelin::Commands
