// The catalogue of built-in lexers: every lexer is one static LexerRecord,
// listed in a fixed order in LexerCatalogueTable.h. The editing component's
// lexer host finds a record by language id and makes an instance from it.
#pragma once

#include <span>

#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

// The records in catalogue order.
std::span<const LexerRecord *const> LexerCatalogue() noexcept;

// Number of records (without the null entry).
std::size_t LexerCatalogueCount() noexcept;

// The record with the language id; the "null" record (id 1) when no record
// has it. Id 0 (no lexer) is the caller's to handle.
const LexerRecord &FindLexerRecord(int languageId) noexcept;

// A record looked up by name, or null.
const LexerRecord *FindLexerRecordByName(const char *name) noexcept;

// A new instance for the record: the record's factory when it has one, else a
// LexerObject. Released with LexerInterface::Destroy.
LexerInterface *CreateLexerInstance(const LexerRecord &record);

} // namespace Tessera::Internal
