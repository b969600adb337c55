/*
 * Joins the catalogue's lookup to its maker, so an unknown id still gets a record.
 */
#include "lexers/framework/catalogue/LexerInstanceById.h"

#include "lexers/framework/catalogue/LexerCatalogue.h"

namespace Tessera::Internal {

LexerInterface *CreateLexerInstanceById(int languageId) {
    return CreateLexerInstance(FindLexerRecord(languageId));
}

} // namespace Tessera::Internal
