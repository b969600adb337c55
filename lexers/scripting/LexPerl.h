// The Perl lexer ("perl", language id 6): its colouriser, its folder and the
// style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPerl, named after the scheme's entries.
enum PerlStyle : int {
    PerlDefault = 0,
    PerlComment = 1,
    PerlParsingError = 2,
    PerlNumber = 3,
    PerlKeyword = 4, // also a file-test operator such as "-e"
    PerlOperator = 7,
    PerlIdentifier = 8, // no scheme entry: a bareword, an input symbol
    PerlScalar = 9,
    PerlArray = 10,
    PerlHash = 11,
    PerlSymbolTable = 12,
    PerlDoubleQuoted = 15, // also a version string
    PerlSingleQuoted = 16,
    PerlRegex = 17,
    PerlSubstitution = 18,
    PerlBackticks = 20,
    PerlHereDelimiter = 21,
    PerlHereSingleQuoted = 22,
    PerlHereDoubleQuoted = 23,
    PerlHereBackticks = 24,
    PerlQString = 25,
    PerlQqString = 26,
    PerlQxString = 27,
    PerlQrRegex = 28,
    PerlStringArray = 29, // qw
    PerlFormatIdentifier = 30,
    PerlFormatBody = 31,
    PerlPod = 40,
    PerlPodVerbatim = 41,
    PerlDataSection = 42,
    PerlPrototype = 43,
    PerlInterpolated = 44, // "Scalar $var" inside quoted text
    PerlTransliteration = 45,
};

void LexPerl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

void FoldPerl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
