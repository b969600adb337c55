/*
 * Turns stored setting numbers, typed text and string-table text into values for printing. The
 * functions share no state and do not call one another. Input that does not fit yields a usable
 * fallback rather than an error.
 */
#include "app/core/print/PrintChoices.h"

#include "app/core/shell/StatusBarText.h"
#include "base/text/DecimalNumber.h"

#include <optional>

namespace Korvelin::App {

HeaderFooterParts PartsToPrint(int printHeader, int printFooter) {
    // The title prints for any value but HeaderNone, so an unknown number gives the title without
    // date or time; an unknown footer number gives no footer.
    return HeaderFooterParts{.header = printHeader != HeaderNone,
                             .date = printHeader == HeaderNameDateTime || printHeader == HeaderNameDate,
                             .time = printHeader == HeaderNameDateTime,
                             .footer = printFooter == FooterPageNumber};
}

int ParsePrintZoom(std::u16string_view text) {
    // The sign check covers only the part that was read: "50-60" gives 50, while "-50" gives the
    // default.
    const std::optional<Tessera::Internal::DecimalReading> reading = Tessera::Internal::ReadDecimal(text);
    // A zoom is typed without a sign.
    if (!reading || text.substr(0, reading->end).find_first_of(u"+-") != std::u16string_view::npos ||
        reading->value < MinimumPrintZoom || reading->value > MaximumPrintZoom)
        return DefaultPrintZoom;
    return reading->value;
}

std::vector<std::u16string> SplitChoiceList(std::u16string_view list) {
    std::vector<std::u16string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t bar = list.find(u'|', start);
        if (bar == std::u16string_view::npos)
            bar = list.size();
        // Adjacent, leading and trailing bars yield empty stretches that are dropped: "a||b|"
        // gives "a" and "b".
        if (bar > start)
            items.emplace_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

std::u16string PageNumberText(std::u16string_view format, int page, std::u16string_view separator) {
    const std::u16string number = FormatGroupedNumber(page, separator);
    std::u16string text(format);
    // Only the first "%s" is replaced; a format without one gets the number appended, so "Page"
    // and 3 give "Page 3".
    const std::size_t at = text.find(u"%s");
    if (at == std::u16string::npos)
        return text + u" " + number;
    return text.replace(at, 2, number);
}

} // namespace Korvelin::App
