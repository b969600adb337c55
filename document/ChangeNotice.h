// The record of one modification of a document as its observers receive it,
// and the flag bits that say what kind of modification it was.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

constexpr int CHG_TEXT_INSERTED = 0x1;
constexpr int CHG_TEXT_DELETED = 0x2;
constexpr int CHG_STYLE = 0x4;
constexpr int CHG_FOLD_LEVEL = 0x8;
constexpr int CHG_BY_USER = 0x10;
constexpr int CHG_BY_UNDO = 0x20;
constexpr int CHG_BY_REDO = 0x40;
constexpr int CHG_MULTI_STEP = 0x80;
constexpr int CHG_LAST_STEP = 0x100;
constexpr int CHG_MARKER = 0x200;
constexpr int CHG_BEFORE_INSERT = 0x400;
constexpr int CHG_BEFORE_DELETE = 0x800;
constexpr int CHG_MULTI_LINE = 0x1000;
constexpr int CHG_GROUP_START = 0x2000;
constexpr int CHG_INDICATOR = 0x4000;
constexpr int CHG_LINE_STATE = 0x8000;
constexpr int CHG_MARGIN_TEXT = 0x10000;
constexpr int CHG_ANNOTATION = 0x20000;
constexpr int CHG_CONTAINER_ACTION = 0x40000;
constexpr int CHG_LEXER_STATE = 0x80000;
constexpr int CHG_INSERT_CHECK = 0x100000;
// Understood by the editor; the document itself never sends it.
constexpr int CHG_TAB_STOPS = 0x200000;
constexpr int CHG_EOL_ANNOTATION = 0x400000;

// Passed by value to every observer. Fields a kind of change does not use
// stay 0 (the caret word stays -1).
struct ChangeNotice {
    int flags = 0;
    // First position concerned; for line-related changes the line's start.
    Position position = 0;
    Position length = 0;
    // Change of the line count, negative for removals.
    Line linesAdded = 0;
    // The inserted or removed bytes, or null.
    const char *text = nullptr;
    Line line = 0;
    int foldLevelNow = 0;
    int foldLevelBefore = 0;
    Line annotationLinesAdded = 0;
    // The container's token for container actions.
    Position token = 0;
    // In the after-notices of undo and redo steps, where the caret goes after
    // the step; -1 everywhere else.
    Position caretPosition = -1;
};

} // namespace Tessera::Internal
