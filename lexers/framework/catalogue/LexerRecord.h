// A built-in lexer as the catalogue holds it: its language id, its colouriser
// and folder, an optional factory, its name and its bound on what a restyle
// from a line start reads before it (LexerInterface::RestartLookBackLines).
// Records are static constants.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

class TextAccessor;
class LexerInterface;
struct LexerRecord;

// Colourisers and folders share one shape: (start, length, initial style
// 0-255, the lexer object's 15 keyword lists, the accessor of the call).
using ColouriseFunction = void (*)(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                                   TextAccessor &accessor);
using FoldFunction = ColouriseFunction;
using LexerFactory = LexerInterface *(*)(const LexerRecord &record);

struct LexerRecord {
    int languageId;
    ColouriseFunction colouriser;
    FoldFunction folder;  // null when the lexer does not fold
    LexerFactory factory; // null for every built-in lexer
    const char *name;
    int restartLookBackLines = 0; // 0: no bound
};

} // namespace Tessera::Internal
