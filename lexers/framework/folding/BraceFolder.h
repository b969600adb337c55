// The folder shape of brace languages: bracket operators open and close
// folds, every run of a multi-line comment or string style folds as a block,
// runs of comment lines and of import lines fold to their first line, and a
// header whose '{' stands alone on the next line folds from the header line.
// One algorithm; each member folder is a parameter record plus, for three of
// them, a rule of its own. Levels carry the next line's level in bits 16-31.
//
// A member's record lives in its lexer's file, written with designated
// initialisers, and its folder calls FoldBraces with it, for example:
//     constexpr BraceFoldParameters GoFoldParameters{.operatorStyles = {GoOperator, -1}, ...};
//     void FoldGo(...) { FoldBraces(start, length, initialStyle, accessor, GoFoldParameters); }
#pragma once

#include "lexers/framework/BraceLineMarks.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

// How a maximal run of a run style moves the level.
enum class BraceRunRule {
    TwoSided, // +1 at a byte whose style differs from the one before, -1 at one whose style differs from the one after
    OneSided, // +1 at the run's first byte, else -1 at its last (a one-byte run opens a level)
};

// The rules that only one member has.
enum class BraceFoldRule {
    None,
    CsharpPreprocessor, // style-25 runs "#if", "#region" open, "#end..." close
    HaxeConditional,    // '#' in style 18: "#if" opens, "#end" closes
    JsTag,              // style 24: '<' opens, "</" and "/>" close
    SwiftConditional,   // '#' in style 17: "#if" opens, "#endif" closes
};

struct BraceFoldParameters {
    // Styles whose ( [ { open and ) ] } close a level; the first is the
    // operator style that NextLineOpensBrace checks. -1 marks an unused entry.
    int operatorStyles[2] = {-1, -1};
    // Styles at or below it are not code (default, comments and the like).
    int ignorableLimit = 0;
    // A line whose first code byte has this style never takes a next-line brace (0: none).
    int excludedStyle = 0;
    // Styles whose every maximal run folds as one block; -1 ends the list.
    int runStyles[8] = {-1};
    // Whether the run styles also count as code on a line.
    bool runStylesAreCode = false;
    BraceRunRule runRule = BraceRunRule::TwoSided;
    // Comment styles in which the two-byte delimiters nest; -1 when unused.
    int nestedCommentStyles[2] = {-1, -1};
    char nestedOpen[2] = {};
    char nestedClose[2] = {};
    // Line-state bits this member reads, tested in this order: comment and
    // import lines fold by (next line's bit - previous line's), continued
    // lines by (this line's bit - previous line's).
    int lineFlags = BraceLineComment | BraceLineImport;
    // The bit that marks a continued line.
    int continuedFlag = BraceLineContinued;
    BraceFoldRule rule = BraceFoldRule::None;
};

// Runs the brace-folder algorithm with the member's parameters.
void FoldBraces(Position start, Position length, int initialStyle, TextAccessor &accessor,
                const BraceFoldParameters &parameters);

} // namespace Tessera::Internal
