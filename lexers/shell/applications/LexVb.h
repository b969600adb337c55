// The Visual Basic lexer ("vb", language id 8) for Visual Basic .NET (dialect
// 0), VBA and VB 6 (1) and VBScript (2), chosen by "lexer.lang": its
// colouriser and its folder, which folds on the block keywords the
// colouriser marks.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexVb (they double as its scanning states).
enum VbStyle : int {
    VbDefault = 0,
    VbComment = 1,
    VbLineContinuation = 2,
    VbOperator = 3,
    VbHoleOperator = 4,
    VbNumber = 5,
    VbString = 6,
    VbInterpolatedString = 7,
    VbFormatSpecifier = 9,
    VbIdentifier = 11,
    VbDateTime = 12,
    VbUndecidedHash = 13,
    VbKeyword = 14,
    VbTypeKeyword = 15,
    VbOtherKeyword = 16,
    VbClass = 17,
    VbInterface = 18,
    VbEnumeration = 19,
    VbAttribute = 20,
    VbConstant = 21,
    VbBasicFunction = 22,
    VbFunctionDefinition = 23,
    VbPreprocessor = 25,
    VbPreprocessorWord = 26,
    VbLabel = 27,
};

void LexVb(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

void FoldVb(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

// True when the lower-cased, NUL-terminated word is the first word (compared
// by its first four bytes) or the second (by its first nine).
bool VbIsSubOrFunction(const char *word, const char *first, const char *second) noexcept;

// Whether the "Property" statement on the line has a body: the next code
// line (after continuation lines, blank and comment lines) begins, after any
// access modifiers, with "Get" or "Set". An auto-property has none.
bool VbPropertyHasBody(const TextAccessor &accessor, Line line);

extern const LexerRecord LexerRecordVb;

} // namespace Tessera::Internal
