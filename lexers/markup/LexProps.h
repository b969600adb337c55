// The properties and INI lexer ("props", language id 9): its colouriser, its
// folder and the style numbers and line kinds they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexProps, named after the scheme's entries.
enum PropsStyle : int {
    PropsDefault = 0,
    PropsComment = 1,
    PropsSection = 2,
    PropsAssignment = 3,
    PropsDefaultValue = 4,
    PropsKey = 5,
};

// The line state: what kind of line it is.
enum PropsLineKind : int {
    PropsOtherLine = 0,
    PropsCommentLine = 1,
    PropsSectionLine = 2,
};

void LexProps(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldProps(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
