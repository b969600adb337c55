// The AutoIt3 lexer ("au3", language id 60): its colouriser and folder, its
// style numbers and the line helpers the two share. It writes no line state:
// a call first moves back over lines continued by "_".
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAu3 (they double as its scanning states),
// named after the scheme's entries.
enum Au3Style : int {
    Au3Default = 0,
    Au3Comment = 1,
    Au3CommentBlock = 2, // "#cs" ... "#ce"
    Au3Number = 3,
    Au3Function = 4,
    Au3Keyword = 5,
    Au3Macro = 6,
    Au3String = 7,
    Au3Operator = 8,
    Au3Variable = 9,
    Au3SendKey = 10,
    Au3Directive = 11,
    Au3SpecialDirective = 12, // with the rest of its line
    Au3Member = 14,
    Au3LibraryFunction = 15,
};

void LexAu3(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldAu3(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

// Whether the line ends, before its line end and blanks, in "_" (a line that
// begins in a ';' comment never does).
bool Au3LineContinues(const TextAccessor &accessor, Line line);
// The line where a call resumes: the start line, moved back over the lines
// that continue into it.
Line Au3StatementLine(const TextAccessor &accessor, Line line);
// Whether a send key's lower-cased text is invalid; a valid key gives its
// name without the braces (empty when the text holds no "{").
bool Au3SplitSendKey(const char *text, char *name, std::size_t capacity) noexcept;

extern const LexerRecord LexerRecordAu3;

} // namespace Tessera::Internal
