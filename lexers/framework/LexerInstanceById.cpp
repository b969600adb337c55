/*
 * Creates a lexer from a language id by handing the catalogue's record to CreateLexerInstance.
 */
#include "lexers/framework/LexerInstanceById.h"

#include "lexers/framework/LexerCatalogue.h"

namespace Tessera::Internal {

LexerInterface *CreateLexerInstanceById(int languageId) {
    return CreateLexerInstance(FindLexerRecord(languageId));
}

} // namespace Tessera::Internal
