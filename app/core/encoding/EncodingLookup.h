// Finding encoding rows by name, code page and stored setting value, and the
// code pages a row stands for in this process.
#pragma once

#include "app/core/encoding/EncodingTable.h"

#include <string_view>

namespace Korvelin::App {

class CodePageServices;

// What the process learnt about the system at start-up, and the two settings
// that decide which row stands for ANSI text.
struct EncodingEnvironment {
    unsigned ansiCodePage = 1252;
    unsigned oemCodePage = 437;
    bool loadAsciiAsUtf8 = true; // "LoadASCIIasUTF8"
    bool loadAnsiAsUtf8 = false; // "LoadANSIasUTF8"
    const CodePageServices *services = nullptr;
};

// The code page a row converts through in this process: rows 0 and 1 stand
// for the process's ANSI and OEM code pages.
unsigned RowCodePage(EncodingRowIndex row, const EncodingEnvironment &env);

// The code page the component holds an ANSI document in: the process's ANSI
// code page for the multi-byte ones it handles, else 0 (single bytes).
unsigned AnsiDocumentCodePage(unsigned ansiCodePage);

// The component's code page for a document of the row.
unsigned DocumentCodePage(EncodingRowIndex row, const EncodingEnvironment &env);

// A built-in row, or one whose code page the system can convert.
bool IsRowAvailable(EncodingRowIndex row, const EncodingEnvironment &env);

// The first row from row 6 on whose code page is the given one, or -1.
EncodingRowIndex FirstRowWithCodePage(unsigned codePage);

// The row for a name or alias from the command line or a file variable, or -1.
EncodingRowIndex FindEncodingByName(std::string_view name, const EncodingEnvironment &env);

// The row that stands for the system's ANSI code page, or -1.
EncodingRowIndex GetAnsiEncodingRow(const EncodingEnvironment &env);

// "DefaultEncoding" values: rows 0-8 are stored as small numbers, the others
// as their code page.
EncodingRowIndex EncodingRowFromSetting(int value, const EncodingEnvironment &env);
int EncodingSettingFromRow(EncodingRowIndex row);

// The short part of a string-table text "long name;short name": the text after
// the first ';' when there is one and it is not empty, else the whole text;
// at most 31 characters.
std::u16string_view ShortNameOfText(std::u16string_view text);
inline constexpr std::size_t ShortNameCapacity = 31;

// The English short name of the row ("" for no row).
std::string_view GetEncodingShortName(EncodingRowIndex row);

} // namespace Korvelin::App
