// The configuration-file lexer ("conf", language id 17): its colouriser, its
// folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexConf, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum ConfStyle : int {
    ConfDefault = 0,
    ConfComment = 1,
    ConfNumber = 2,
    ConfWord = 3,
    ConfString = 6,
    ConfOperator = 7,
    ConfDirective = 9,
    ConfSection = 10,
    ConfHexNumber = 11,
};

void LexConf(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldConf(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
