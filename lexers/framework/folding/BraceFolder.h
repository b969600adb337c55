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

#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

// Line-state bits the brace folders read (written by the colourisers).
inline constexpr int BraceLineComment = 0x1;    // first visible token is a line comment
inline constexpr int BraceLineImport = 0x2;     // an import line
inline constexpr int BraceLineContinued = 0x10; // ends with a backslash continuation (js)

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
    // Comment styles in which the two-byte delimiters nest; -1 when unused.
    int nestedCommentStyles[2] = {-1, -1};
    char nestedOpen[2] = {};
    char nestedClose[2] = {};
    // Line-state bits this member reads (comment, import, continued).
    int lineFlags = BraceLineComment | BraceLineImport;
    BraceFoldRule rule = BraceFoldRule::None;
};

// Runs the brace-folder algorithm with the member's parameters.
void FoldBraces(Position start, Position length, int initialStyle, TextAccessor &accessor,
                const BraceFoldParameters &parameters);

} // namespace Tessera::Internal
