// The encoding rows the File menu's reload and change-encoding commands choose.
#include "app/core/ui/FileCommandRules.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;

namespace {

// Each row feeds one number to both functions, which agree except at 0, where the default is row 0
// and the preset lookup gives -1. 2, 3 and 7 become rows 4, 5 and 6, so 6 and 7 share a row; the
// other listed numbers, 40 included, come back unchanged.
TEST(FileCommandRules, ReloadRows) {
    struct Case {
        int value;
        EncodingRowIndex defaultReload, preset;
    } const cases[] = {
        {0, 0, -1}, {1, 1, 1}, {2, 4, 4}, {3, 5, 5}, {4, 4, 4},
        {5, 5, 5},  {6, 6, 6}, {7, 6, 6}, {8, 8, 8}, {40, 40, 40},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DefaultEncodingReloadRow(c.value), c.defaultReload) << c.value;
        EXPECT_EQ(ReloadPresetRow(c.value), c.preset) << c.value;
    }
}

// Pairs are written {current, original}. An original of -1 means it is lost, as when row 0 is
// entered or left. In the empty saved cases row 7 keeps original 6, so the two differ, while row
// 40 moves both.
TEST(FileCommandRules, OriginalRowAfterAChange) {
    struct Case {
        const char *name;
        EncodingRowPair before;
        EncodingRowIndex newRow;
        bool empty, untitled;
        EncodingRowPair after;
    } const cases[] = {
        {"text into ANSI loses the original", {6, 6}, 0, false, false, {0, -1}},
        {"text from ANSI loses the original", {0, 0}, 6, false, false, {6, -1}},
        {"text between Unicode rows keeps it", {6, 6}, 7, false, false, {7, 6}},
        {"empty saved file gains a BOM: modified", {6, 6}, 7, true, false, {7, 6}},
        {"empty saved file without BOM rows follows", {6, 6}, 40, true, false, {40, 40}},
        {"empty untitled follows", {6, 6}, 7, true, true, {7, 7}},
    };
    for (const Case &c : cases) {
        const EncodingRowPair after = RowsAfterEncodingChange(c.before, c.newRow, c.empty, c.untitled);
        EXPECT_EQ(after.current, c.after.current) << c.name;
        EXPECT_EQ(after.original, c.after.original) << c.name;
    }
}

} // namespace
