// The user's printing choices as the page-setup dialog shows them: what the
// header and footer lines carry, the print zoom typed in its box, and the
// '|'-separated choice lists of the string table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

inline constexpr int MinimumPrintZoom = 10;
inline constexpr int MaximumPrintZoom = 500;
inline constexpr int DefaultPrintZoom = 100;

// "PrintHeader": 0 file name, date and time; 1 file name and date; 2 file name; 3 nothing.
inline constexpr int HeaderNameDateTime = 0;
inline constexpr int HeaderNameDate = 1;
inline constexpr int HeaderName = 2;
inline constexpr int HeaderNone = 3;
// "PrintFooter": 0 page number; 1 nothing.
inline constexpr int FooterPageNumber = 0;
inline constexpr int FooterNone = 1;

// What the header and footer lines of every page show.
struct HeaderFooterParts {
    bool header = false; // the title and the rule under it
    bool date = false;
    bool time = false;   // after the date, without seconds
    bool footer = false; // "Page n" and the rule over it
};

HeaderFooterParts PartsToPrint(int printHeader, int printFooter);

// The zoom typed into the page-setup dialog: the leading decimal number
// ("150%" gives 150); no digits or a value outside 10..500 gives 100.
int ParsePrintZoom(std::u16string_view text);

// The items of a '|'-separated list, empty items left out.
std::vector<std::u16string> SplitChoiceList(std::u16string_view list);

// The footer text: the format's "%s" replaced by the page number grouped by
// thousands with the separator.
std::u16string PageNumberText(std::u16string_view format, int page, std::u16string_view separator);

} // namespace Korvelin::App
