// Word lists with their items as every popup list reads them: separators
// in a row and at the ends, several type separators, and type suffixes that
// are not image numbers (other bytes, signs, numbers past int). The window
// and the list without a window are checked against the same table.
#pragma once

#include <string>
#include <vector>

namespace Tessera::Internal::Testing {

struct WordListCase {
    std::string text;
    std::vector<std::string> words;
    std::vector<int> images;
};

// Separator blank, type separator "?".
inline const std::vector<WordListCase> &WordListCases() {
    static const std::vector<WordListCase> cases = {
        {.text = "alpha?2 beta gamma?12", .words = {"alpha", "beta", "gamma"}, .images = {2, -1, 12}},
        {.text = "", .words = {""}, .images = {-1}},
        {.text = " ", .words = {"", ""}, .images = {-1, -1}},
        {.text = "a b ", .words = {"a", "b", ""}, .images = {-1, -1, -1}},
        {.text = "a  b", .words = {"a", "", "b"}, .images = {-1, -1, -1}},
        {.text = "?5 x?007", .words = {"", "x"}, .images = {5, 7}},
        // A suffix names an image only when it is a decimal number within int.
        {.text = "w?1x w?x1 w?-3 w?+3 w?", .words = {"w", "w", "w", "w", "w"}, .images = {-1, -1, -1, -1, -1}},
        {.text = "w?2147483647 w?2147483648 w?99999999999999999999",
         .words = {"w", "w", "w"},
         .images = {2147483647, -1, -1}},
        // The first type separator ends the word; the rest is its suffix.
        {.text = "x?y?3 x??4 x?4?", .words = {"x", "x", "x"}, .images = {-1, -1, -1}},
    };
    return cases;
}

} // namespace Tessera::Internal::Testing
