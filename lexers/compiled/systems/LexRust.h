// The Rust lexer ("rust", language id 111): its colouriser, its brace folder,
// the style numbers they share and the layout of its line state.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexRust, named after the scheme's entries.
enum RustStyle : int {
    RustDefault = 0,
    RustLineComment = 1,
    RustLineDocComment = 2,
    RustBlockComment = 3,
    RustBlockDocComment = 4,
    RustTaskMarker = 5,
    RustOperator = 6,
    RustAttribute = 7,
    RustNumber = 8,
    RustCharacter = 9,
    RustByteCharacter = 10,
    RustString = 11,
    RustByteString = 12,
    RustRawString = 13,
    RustRawByteString = 14,
    RustEscapeSequence = 15,
    RustFormatSpecifier = 16,
    RustPlaceholder = 17,
    RustIdentifier = 18, // no scheme entry: plain names
    RustVariable = 19,
    RustLifetime = 20,
    RustKeyword = 21,
    RustReservedWord = 22,
    RustType = 23,
    RustStructure = 24,
    RustTrait = 25,
    RustEnumeration = 26,
    RustUnion = 27,
    RustMacro = 28,
    RustFunction = 29,
    RustFunctionDefinition = 30,
    RustConstant = 31,
};

// Line state: bit 0 a comment line and bit 1 a use line (the folder's
// BraceLineComment and BraceLineImport); bit 2 an attribute open at the line
// end, then the counts that carry into the next line.
inline constexpr int RustAttributeOpen = 0x4;
inline constexpr LineStateField RustAttributeDepthField{.shift = 3, .bits = 8};
inline constexpr LineStateField RustCommentDepthField{.shift = 11, .bits = 8};
inline constexpr LineStateField RustHashCountField{.shift = 19, .bits = 8};

void LexRust(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldRust(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
