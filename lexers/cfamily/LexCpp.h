// The C/C++ lexer ("cpp", language id 3): the colouriser of C, C++,
// Objective-C and resource scripts, its folder, and the macro-body tests that
// other lexers (the assembler lexer) share with the folder.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCpp (they double as its scanning states).
enum CppStyle : int {
    CppDefault = 0,
    CppComment = 1,
    CppCommentLine = 2,
    CppCommentDoc = 3,
    CppCommentLineDoc = 4,
    CppDocTag = 5,
    CppDocMarkup = 6,
    CppIdentifier = 7,
    CppKeyword = 8,
    CppTypeKeyword = 9,
    CppPreprocessor = 10,
    CppObjcDirective = 11,
    CppOperator = 12,
    CppCharacter = 13,
    CppString = 14,
    CppRawString = 16,
    CppEscape = 17,
    CppNumber = 18,
    CppLabel = 19,
    CppAsmInstruction = 20,
    CppAsmRegister = 21,
    CppClass = 22,
    CppInterface = 42,
    CppAttribute = 43,
    CppEnumeration = 44,
    CppConstant = 45,
    CppFunction = 46,
    CppMacro = 47,
    CppFunctionMacro = 48,
    CppObjcWord = 50,
    CppStandardType = 51,
    CppUuid = 56,
};

// Dialects chosen by the property "lexer.lang"; other values count as C/C++.
enum CppDialect : int {
    CppDialectCpp = 0,        // C, C++ and Objective-C
    CppDialectResource = 1,   // resource scripts
    CppDialectObjectiveC = 2, // C and Objective-C without the C++ string prefixes
};
CppDialect CppDialectOf(const TextAccessor &accessor);

// Colourises [start, start + length) from a line start; writes styles through
// the accessor and one line-state word per line (bracket depths and flags).
void LexCpp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

// Sets one fold level per line from the styles LexCpp wrote.
void FoldCpp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

// Whether the line is a "#define" line ('#' in the preprocessor style, then
// "define" and a space or tab); afterDefine is the position of that blank.
struct CppDefineLine {
    bool isDefine = false;
    Position afterDefine = 0;
};
CppDefineLine CppIsDefineLine(const TextAccessor &accessor, Line line);

// Whether the position lies in a macro body: after "define" on a define line,
// or on a line reached from a define line through backslash continuations.
bool CppInDefineBody(const TextAccessor &accessor, Position position);

// Whether the line starts with a '{' operator that belongs to the header on
// the line before it.
bool CppBraceFollowsHeader(const TextAccessor &accessor, Line line);

// Line kinds the folder folds in runs.
enum CppLineKind : int {
    CppLineUsing = 1,   // using, import or typedef line
    CppLineInclude = 3, // #include, #using, #import
    CppLineDefine = 4,  // a one-line #define
    CppLineUndef = 5,   // #undef
};
bool CppIsLineOfKind(const TextAccessor &accessor, Line line, int kind);

// The process-wide "an Objective-C directive has been seen" flag: once set by
// any document, Objective-C words are recognised in every later styling pass.
bool CppObjectiveCSeen() noexcept;
// Clears the flag; only tests call it, so that results do not depend on the
// order in which they run.
void ResetCppObjectiveCSeenForTesting() noexcept;

extern const LexerRecord LexerRecordCpp;

} // namespace Tessera::Internal
