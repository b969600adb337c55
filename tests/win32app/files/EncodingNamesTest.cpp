/*
 * Checks the names of the encoding rows against the string table of the program beside the tests,
 * read both directly and through EncodingNameText, and checks the English names that function
 * falls back to when a module has no such strings.
 */
#include "app/win32/files/EncodingNames.h"

#include "win32app/support/DialogTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using Testing::ProgramBeside;

// Joins the long and the short name with a semicolon, widening char by char, which suits plain
// ASCII names only.
std::wstring EnglishName(const EncodingRow &row) {
    return std::wstring(row.longName.begin(), row.longName.end()) + L";" +
           std::wstring(row.shortName.begin(), row.shortName.end());
}

// Every row's name is in the program's string table, as the table spells it.
TEST(EncodingNames, EveryRowHasItsTextInTheProgramsStringTable) {
    HMODULE program = LoadLibraryExW(ProgramBeside().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    for (EncodingRowIndex row = 0; row < EncodingRowCount; ++row) {
        const EncodingRow &record = GetEncodingRow(row);
        const wchar_t *text = nullptr;
        // With a buffer size of 0, LoadStringW stores a pointer to the resource itself. That text
        // need not end in a zero, so the returned length bounds it.
        const int length = LoadStringW(program, record.textId, reinterpret_cast<LPWSTR>(&text), 0);
        ASSERT_GT(length, 0) << "row " << row << " text " << record.textId;
        EXPECT_EQ(std::wstring(text, static_cast<std::size_t>(length)), EnglishName(record)) << "row " << row;
        EXPECT_EQ(EncodingNameText(program, row), EnglishName(record));
    }
    FreeLibrary(program);
}

TEST(EncodingNames, AModuleWithoutTheTextsFallsBackToEnglish) {
    // The test program carries no string table.
    EXPECT_EQ(EncodingNameText(GetModuleHandleW(nullptr), 2), L"UTF-16LE with BOM;UTF-16LE BOM");
    // Valid rows run from 0 to EncodingRowCount - 1; the numbers just outside give an empty name.
    EXPECT_EQ(EncodingNameText(GetModuleHandleW(nullptr), -1), L"");
    EXPECT_EQ(EncodingNameText(GetModuleHandleW(nullptr), EncodingRowCount), L"");
}

} // namespace
} // namespace Korvelin::App
