// The YAML lexer ("yaml", language id 48): its colouriser, its folder and the
// style numbers and line-state layout they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexYaml, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum YamlStyle : int {
    YamlDefault = 0,
    YamlComment = 1,
    YamlWord = 2, // a word being scanned
    YamlKeyword = 3,
    YamlNumber = 4,
    YamlAnchor = 5,
    YamlAlias = 6,
    YamlPlainText = 7,
    YamlOperator = 9,
    YamlDirective = 10,
    YamlSingleQuotedString = 11,
    YamlDoubleQuotedString = 12,
    YamlEscapeSequence = 13,
    YamlProperty = 14,
    YamlTextBlock = 15,
    YamlTag = 16,
    YamlVerbatimTag = 17,
    YamlDateTime = 18,
    YamlTextContinuation = 19,
    YamlDocument = 20,
};

// Line-state layout: the line kind, the open flow collections, the
// indentation a block scalar's lines must exceed and the line's indentation.
enum YamlLineKind : int {
    YamlContentLine = 0,
    YamlBlankLine = 1,
    YamlCommentLine = 2,
    YamlSequenceLine = 3,
};
inline constexpr unsigned YamlKindMask = 0x3;
inline constexpr int YamlFlowShift = 2;
inline constexpr int YamlFlowLimit = 0xFF;
inline constexpr int YamlBlockIndentShift = 10;
inline constexpr int YamlBlockIndentLimit = 0x1FF;
inline constexpr int YamlIndentShift = 19;
inline constexpr int YamlIndentLimit = 0x1FFF;

void LexYaml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldYaml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
