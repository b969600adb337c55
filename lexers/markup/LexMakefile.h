// The makefile lexer ("makefile", language id 11): its colouriser, its folder,
// the style numbers they share and the make dialect last seen.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexMakefile, named after the scheme's entries; each
// is also the state that scans the token bearing it.
enum MakefileStyle : int {
    MakefileDefault = 0,
    MakefileComment = 1,
    MakefilePreprocessor = 2,
    MakefileWord = 3, // a word later in a line while it is read; never written
    MakefileOperator = 4,
    MakefileTarget = 5, // also the first word of a line while it is read
    MakefileFunction = 7,
    MakefileVariable = 10,
    MakefileVariableParen = 11,
    MakefileVariableBrace = 12,
};

// The make dialects a directive marks.
enum MakefileDialectKind : int {
    MakefileDialectGnu = 0,
    MakefileDialectNmake = 1,
    MakefileDialectBsd = 2,
    MakefileDialectNinja = 4,
};

// The dialect of the directive seen last: one value for the whole process.
// A colourise call takes it from the line state of the line before its start
// (GNU make at a document's start), so that a document's colours never depend
// on what was coloured before it.
extern int MakefileDialect;

// Line-state bits of the makefile colouriser: the dialect at the line's end
// and whether a backslash continues the line.
inline constexpr int MakefileLineDialectMask = 0x7;
inline constexpr int MakefileLineContinued = 0x8;

void LexMakefile(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor);
void FoldMakefile(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor);

} // namespace Tessera::Internal
