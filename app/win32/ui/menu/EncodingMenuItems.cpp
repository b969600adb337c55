/*
 * Translates between encoding rows and their menu commands by scanning one small table in either
 * direction. Both functions return the first match, so a row or command entered twice would make
 * the two disagree.
 */
#include "app/win32/ui/menu/EncodingMenuItems.h"

#include "app/resources/CommandIds.h"

namespace Korvelin::App {

namespace {

struct EncodingItem {
    EncodingRowIndex row;
    int command;
};

constexpr EncodingItem EncodingItems[] = {
    {.row = EncodingRows::Ansi, .command = CMD_FILE_ENCODING_ANSI},
    {.row = EncodingRows::Utf16LeBom, .command = CMD_FILE_ENCODING_UTF16LE_BOM},
    {.row = EncodingRows::Utf16BeBom, .command = CMD_FILE_ENCODING_UTF16BE_BOM},
    {.row = EncodingRows::Utf8, .command = CMD_FILE_ENCODING_UTF8},
    {.row = EncodingRows::Utf8Bom, .command = CMD_FILE_ENCODING_UTF8_BOM},
};

} // namespace

int EncodingRadioCommand(EncodingRowIndex row) noexcept {
    for (const EncodingItem &item : EncodingItems) {
        if (item.row == row)
            return item.command;
    }
    // Radio in MenuStates.cpp relies on this 0 lying outside its range, which clears the group.
    return 0;
}

EncodingRowIndex EncodingRowOfCommand(int command) noexcept {
    for (const EncodingItem &item : EncodingItems) {
        if (item.command == command)
            return item.row;
    }
    return NoEncodingRow;
}

} // namespace Korvelin::App
