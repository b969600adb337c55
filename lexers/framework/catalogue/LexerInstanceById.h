// The catalogue's maker of lexer instances by language id, in the shape the
// editor's lexer hosts take (LexerInstanceMaker): the layer that links the
// lexers installs it once at start-up.
#pragma once

namespace Tessera::Internal {

class LexerInterface;

// A new instance of the lexer with the id; the plain-text lexer for an id no
// lexer has.
LexerInterface *CreateLexerInstanceById(int languageId);

} // namespace Tessera::Internal
