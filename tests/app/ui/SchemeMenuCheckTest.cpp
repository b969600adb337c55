#include "app/core/ui/SchemeMenuCheck.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

TEST(SchemeMenuCheck, WithoutAChoiceTheSchemesOwnItemIsCheckedAndRememberedWhereItRefinesTheScheme) {
    struct Case {
        int schemeId;
        int checked;
        int rememberedAfter;
    };
    const Case cases[] = {
        {.schemeId = 63000, .checked = 40700, .rememberedAfter = 0},     // text file: checked only
        {.schemeId = 63197, .checked = 40701, .rememberedAfter = 0},     // second text file
        {.schemeId = 63080, .checked = 40702, .rememberedAfter = 0},     // CSV: remembering would rerun its options
        {.schemeId = 63092, .checked = 40719, .rememberedAfter = 0},     // Markdown
        {.schemeId = 63004, .checked = 40707, .rememberedAfter = 40707}, // JavaScript
        {.schemeId = 63025, .checked = 40729, .rememberedAfter = 40729}, // XML document
        {.schemeId = 63026, .checked = 40711, .rememberedAfter = 40711}, // web source: HTML
        {.schemeId = 63076, .checked = 40709, .rememberedAfter = 40709}, // TypeScript
        {.schemeId = 63064, .checked = 40722, .rememberedAfter = 40722}, // Mathematica
        {.schemeId = 63001, .checked = 0, .rememberedAfter = 0},         // no item of its own
        {.schemeId = 0, .checked = 0, .rememberedAfter = 0},             // no scheme at all
    };
    for (const Case &c : cases) {
        int remembered = 0;
        EXPECT_EQ(CheckedSchemeMenuCommand(remembered, c.schemeId), c.checked) << c.schemeId;
        EXPECT_EQ(remembered, c.rememberedAfter) << c.schemeId;
    }
}

TEST(SchemeMenuCheck, AChosenItemWinsOverTheSchemeAndIsKept) {
    // Octave chosen for a MATLAB-like file: the choice stays checked, not the scheme's item.
    int remembered = 40724;
    EXPECT_EQ(CheckedSchemeMenuCommand(remembered, 63040), 40724);
    EXPECT_EQ(remembered, 40724);
    // A remembered value that is no scheme item checks nothing and is left alone.
    for (const int stray : {40699, 40739, -1}) {
        remembered = stray;
        EXPECT_EQ(CheckedSchemeMenuCommand(remembered, 63004), 0) << stray;
        EXPECT_EQ(remembered, stray);
    }
}

} // namespace
} // namespace Korvelin::App
