// The SAS lexer ("sas", language id 125): its colouriser (folded by the
// shared FoldByLineStateIndent) and its style numbers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexSas, named after the scheme's entries.
enum SasStyle : int {
    SasDefault = 0,
    SasComment = 1,      // "*" ... ";" at a statement start, "%*" ... ";"
    SasBlockComment = 2, // "/*" ... "*/"
    SasNumber = 3,
    SasOperator = 4,
    SasDoubleString = 5,
    SasSingleString = 6,
    SasIdentifier = 7,
    SasMacro = 8,
    SasKeyword = 9,
    SasMacroKeyword = 10,
    SasMacroFunction = 11,
    SasBasicFunction = 12,
};

void LexSas(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
