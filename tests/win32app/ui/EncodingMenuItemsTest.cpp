// The File > Encoding radio items and the rows they stand for, both ways.
#include "app/win32/ui/menu/EncodingMenuItems.h"
#include "app/resources/CommandIds.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// The argument is a row index of the encoding table; a row with no radio item answers 0 instead of
// a command id.
TEST(EncodingMenuItems, EncodingRadioMarksOnlyItsFiveRows) {
    EXPECT_EQ(EncodingRadioCommand(0), CMD_FILE_ENCODING_ANSI);
    EXPECT_EQ(EncodingRadioCommand(7), CMD_FILE_ENCODING_UTF8_BOM);
    EXPECT_EQ(EncodingRadioCommand(2), CMD_FILE_ENCODING_UTF16LE_BOM);
    EXPECT_EQ(EncodingRadioCommand(1), 0) << "OEM";
    EXPECT_EQ(EncodingRadioCommand(4), 0) << "UTF-16 LE without BOM";
}

TEST(EncodingMenuItems, EachItemSetsTheRowItMarks) {
    // The loop counts through the ids, so the radio items' ids must stay consecutive from ANSI to
    // UTF-8 BOM; an id between them without a row stops the test at the assertion.
    for (int command = CMD_FILE_ENCODING_ANSI; command <= CMD_FILE_ENCODING_UTF8_BOM; ++command) {
        const EncodingRowIndex row = EncodingRowOfCommand(command);
        ASSERT_NE(row, NoEncodingRow) << command;
        EXPECT_EQ(EncodingRadioCommand(row), command);
    }
    EXPECT_EQ(EncodingRowOfCommand(CMD_FILE_ENCODING_UTF8), EncodingRows::Utf8);
    EXPECT_EQ(EncodingRowOfCommand(CMD_FILE_ENCODING_MORE), NoEncodingRow);
}

} // namespace
} // namespace Korvelin::App
