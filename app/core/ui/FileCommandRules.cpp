/*
 * Answers encoding questions from row numbers and flags alone: the functions read no document and
 * change no argument, so the caller has to store what RowsAfterEncodingChange returns.
 * DefaultEncodingReloadRow also relies on the order of the rows, which index its table.
 */
#include "app/core/ui/FileCommandRules.h"

namespace Korvelin::App {

namespace {

bool IsBomRow(EncodingRowIndex row) noexcept {
    return row == EncodingRows::Utf16LeBom || row == EncodingRows::Utf16BeBom || row == EncodingRows::Utf8Bom;
}

} // namespace

EncodingRowIndex DefaultEncodingReloadRow(EncodingRowIndex defaultRow) noexcept {
    constexpr EncodingRowIndex withoutBom[] = {
        EncodingRows::Ansi,    EncodingRows::Oem,     EncodingRows::Utf16Le, EncodingRows::Utf16Be,
        EncodingRows::Utf16Le, EncodingRows::Utf16Be, EncodingRows::Utf8,    EncodingRows::Utf8,
    };
    // Guards the index: a negative row or one past Utf8Bom comes back unchanged. The table needs
    // one entry for each row from 0 to Utf8Bom.
    if (defaultRow < 0 || defaultRow > EncodingRows::Utf8Bom)
        return defaultRow;
    return withoutBom[defaultRow];
}

EncodingRowIndex ReloadPresetRow(EncodingRowIndex current) noexcept {
    switch (current) {
    case EncodingRows::Ansi:
        return NoEncodingRow;
    case EncodingRows::Utf16LeBom:
    case EncodingRows::Utf16Le:
        return EncodingRows::Utf16Le;
    case EncodingRows::Utf16BeBom:
    case EncodingRows::Utf16Be:
        return EncodingRows::Utf16Be;
    case EncodingRows::Utf8:
    case EncodingRows::Utf8Bom:
        return EncodingRows::Utf8;
    default:
        return current;
    }
}

EncodingRowPair RowsAfterEncodingChange(EncodingRowPair before, EncodingRowIndex newRow, bool documentEmpty,
                                        bool untitled) noexcept {
    EncodingRowPair after = before;
    if (!documentEmpty) {
        if (before.current == EncodingRows::Ansi || newRow == EncodingRows::Ansi)
            after.original = NoEncodingRow;
        after.current = newRow;
        return after;
    }
    after.current = newRow;
    // With original Utf8, switching an empty file to Utf8Bom leaves original at Utf8, so the two
    // rows differ; switching back to Utf8 makes them equal again.
    if (untitled)
        after.original = newRow;
    else if ((!IsBomRow(before.original) && !IsBomRow(newRow)) || before.original == newRow)
        after.original = newRow;
    return after;
}

} // namespace Korvelin::App
