// Case converters for a document's code page, with the folds of the non-ASCII
// characters found through the platform's code-page conversion: the host's
// choice of converter for a document.
#pragma once

#include <memory>

namespace Tessera::Internal {

class CaseConverter;
class DbcsCaseConverter;
class DbcsCharacterTable;
class TableCaseConverter;

// Adds to the table the folds of bytes 128-255 in the system's ANSI code page:
// a byte whose character is one UTF-16 unit, folds to one unit and converts
// back to one different byte is folded to that byte.
void AddAnsiCaseFolds(TableCaseConverter &converter);

// Adds to the pair table the folds of the double-byte characters 0x8130-0xFEFF
// of word class in the converter's character table: a pair whose character is
// one UTF-16 unit with a case fold that converts back to exactly two bytes of
// the code page is folded to those bytes.
void AddDbcsCaseFolds(DbcsCaseConverter &converter, int codePage);

// The converter for a document's code page: UTF-8 for 65001, a double-byte
// converter bound to the document's table for a double-byte code page, and
// the ANSI byte table for code page 0.
std::unique_ptr<CaseConverter> CreateCaseConverterForCodePage(int codePage, const DbcsCharacterTable *dbcsTable);

} // namespace Tessera::Internal
