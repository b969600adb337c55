// The AutoHotkey lexer ("ahk", language id 200): its colouriser with
// continuation sections, its brace folder, its style numbers and the
// line-state layout the two share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAhk (they double as its scanning states),
// named after the scheme's entries.
enum AhkStyle : int {
    AhkDefault = 0,
    AhkComment = 1,
    AhkSectionComment = 2, // a ';' comment in a continuation-section context
    AhkBlockComment = 3,
    AhkCompilerDirective = 4, // "@ahk2exe-..." in a comment
    AhkOperator = 6,
    AhkNumber = 7,
    AhkIdentifier = 8,
    AhkDirective = 9,
    AhkVariable = 10, // "%name%"
    AhkSectionOption = 11,
    AhkSectionSingle = 12,     // a section continuing a '...' string
    AhkSectionDouble = 13,     // a section continuing a "..." string
    AhkSectionExpression = 14, // a section opened by a "(" at a line start
    AhkDoubleString = 15,
    AhkSingleString = 16,
    AhkEscape = 17,
    AhkFormatSpecifier = 18,
    AhkSendKey = 19,
    AhkHotkey = 20,
    AhkHotstringOption = 21,
    AhkHotstring = 22,
    AhkArgument = 23, // unquoted argument text
    AhkLabel = 24,
    AhkKeyword = 25,
    AhkClass = 26,
    AhkBuiltinVariable = 27,
    AhkBuiltinFunction = 28,
    AhkFunction = 29,
    AhkKeyName = 30,
};

// Line state: the comment kind in bits 0-1, the continuation-section phase
// in bits 2-4 and the section options in bits 5-8.
enum AhkCommentKind : int {
    AhkNoComment = 0,
    AhkCommentLine = 1,        // the first visible text starts a ';' comment
    AhkSectionCommentLine = 2, // the line holds a style-2 comment
};
enum AhkSectionPhase : int {
    AhkNoSection = 0,
    AhkQuoteLine = 1, // a string section began at a quote ending this line
    AhkBeforeOptions = 2,
    AhkOptionLine = 3,
    AhkSectionBody = 4, // the body, and the lines after it until another section
};
enum AhkSectionOptions : int {
    AhkOptionBacktick = 1, // backticks are section text
    AhkOptionPercent = 2,  // "%" is section text
    AhkOptionComma = 4,
    AhkOptionComments = 8, // ';' comments inside the body
};
inline constexpr int AhkCommentKindMask = 0x3;
inline constexpr int AhkPhaseShift = 2;
inline constexpr int AhkPhaseMask = 0x7;
inline constexpr int AhkOptionsShift = 5;
inline constexpr int AhkOptionsMask = 0xF;
// A restart never begins after a line holding a style-2 comment or after a
// quote line or option line: those decide the lines after them.
inline constexpr int AhkRestartMask = 0x6;

void LexAhk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldAhk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

// Whether the lower-cased word names a key by its form (F1-F24, vkNN, scNNN,
// JoyN with N up to 32).
bool AhkIsKeyName(const char *word, std::size_t length) noexcept;

extern const LexerRecord LexerRecordAhk;

} // namespace Tessera::Internal
