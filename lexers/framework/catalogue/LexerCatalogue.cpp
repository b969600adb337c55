/*
 * Expands the table header twice, first into extern declarations and then into an array of record
 * addresses, so one line there both declares and lists a record. The lookups walk that array in
 * order, and the record they find is what instance creation takes.
 */
#include "lexers/framework/catalogue/LexerCatalogue.h"

#include <cstring>

#include "lexers/framework/catalogue/LexerObject.h"

namespace Tessera::Internal {

#define KORVELIN_LEXER_RECORD(record) extern const LexerRecord record;
#include "lexers/framework/catalogue/LexerCatalogueTable.h"
#undef KORVELIN_LEXER_RECORD

namespace {

const LexerRecord *const catalogue[] = {
#define KORVELIN_LEXER_RECORD(record) &record,
#include "lexers/framework/catalogue/LexerCatalogueTable.h"
#undef KORVELIN_LEXER_RECORD
    nullptr,
};

// Minus one drops the closing nullptr, so the loops below can dereference each entry without a
// null test.
constexpr std::size_t recordCount = sizeof(catalogue) / sizeof(catalogue[0]) - 1;

constexpr int NullLanguageId = 1;

} // namespace

std::span<const LexerRecord *const> LexerCatalogue() noexcept {
    return {catalogue, recordCount};
}

std::size_t LexerCatalogueCount() noexcept {
    return recordCount;
}

const LexerRecord &FindLexerRecord(int languageId) noexcept {
    for (std::size_t i = 0; i < recordCount; i++) {
        if (catalogue[i]->languageId == languageId)
            return *catalogue[i];
    }
    // The plain-text lexer is always in the catalogue.
    for (std::size_t i = 0; i < recordCount; i++) {
        if (catalogue[i]->languageId == NullLanguageId)
            return *catalogue[i];
    }
    // Reached only when no record has id 1; the reference return still needs a record to name.
    return *catalogue[0];
}

const LexerRecord *FindLexerRecordByName(const char *name) noexcept {
    if (name == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < recordCount; i++) {
        // The match is exact and case-sensitive: "Go" does not match "go".
        if (std::strcmp(catalogue[i]->name, name) == 0)
            return catalogue[i];
    }
    return nullptr;
}

LexerInterface *CreateLexerInstance(const LexerRecord &record) {
    if (record.factory != nullptr)
        return record.factory(record);
    return new LexerObject(record);
}

} // namespace Tessera::Internal
