// The Ruby lexer ("ruby", language id 22): its colouriser, its folder, the
// safe start both begin at, and the style numbers they share. The lexer keeps
// no line states: every call moves back to a line no construct crosses and
// rebuilds what it needs from the text and the styles already there.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexRuby, named after the scheme's entries.
enum RubyStyle : int {
    RubyDefault = 0,
    RubyComment = 1,
    RubyError = 2, // the rest of a range after an over-long here-document delimiter
    RubyNumber = 3,
    RubyKeyword = 4,
    RubyClass = 5,              // the word after "class"
    RubyFunctionDefinition = 6, // the method name after "def"
    RubyOperator = 7,
    RubyIdentifier = 8, // no scheme entry
    RubyGlobalVariable = 9,
    RubySymbol = 10,
    RubyModule = 11, // the word after "module"
    RubyInstanceVariable = 12,
    RubyClassVariable = 13,
    RubyDoubleQuotedString = 14,
    RubySingleQuotedString = 15,
    RubyRegex = 16,
    RubyBackticks = 17,
    RubyHereDelimiter = 18,
    RubyHereSingleQuoted = 19,
    RubyHereDoubleQuoted = 20,
    RubyHereBackticks = 21,
    RubyPercentQ = 22,      // %q
    RubyPercentUpperQ = 23, // %Q and a bare %
    RubyPercentX = 24,
    RubyPercentR = 25,
    RubyPercentUpperW = 26,
    RubyPercentW = 27,
    RubyPercentI = 28,
    RubyPercentUpperI = 29,
    RubyPercentS = 30,
    RubyKeywordNoBlock = 31, // modifier if/unless/while/until, a loop's "do", "self" in "def self."
    RubyPod = 40,            // =begin ... =end
    RubyDataSection = 41,
    RubyFunction = 45, // an identifier directly followed by '('
    RubyModuleName = 46,
    RubyClassName = 47,
    RubyBuiltinConstant = 48,
    RubyBuiltinFunction = 49,
};

// Module, class, constant and function names the scheme lists.
constexpr bool IsRubyBuiltinNameStyle(int style) noexcept {
    return style >= RubyModuleName && style <= RubyBuiltinFunction;
}

// The scheme's keyword lists as the lexer reads them.
inline constexpr int RubyListKeywords = 0;
inline constexpr int RubyListBlockKeywords = 1;
inline constexpr int RubyListOperandKeywords = 2;
inline constexpr int RubyListConstants = 3;
inline constexpr int RubyListModules = 5;
inline constexpr int RubyListClasses = 6;
inline constexpr int RubyListFunctions = 7;

// Moves start back (length grows alike) to a line that no string, comment,
// continued line or here-document crosses; the initial style becomes 0.
void RubyFindSafeStart(Position &start, Position &length, int &initialStyle, const TextAccessor &accessor);

// Whether "=end" stands at a line start just before the position and closes a
// =begin block there: followed by a blank, a line end or the document end.
bool RubyClosesBeginBlock(const TextAccessor &accessor, Position position);

void LexRuby(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldRuby(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
