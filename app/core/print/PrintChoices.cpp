#include "app/core/print/PrintChoices.h"

#include "app/core/shell/StatusBarText.h"

namespace Korvelin::App {

HeaderFooterParts PartsToPrint(int printHeader, int printFooter) {
    return HeaderFooterParts{.header = printHeader != HeaderNone,
                             .date = printHeader == HeaderNameDateTime || printHeader == HeaderNameDate,
                             .time = printHeader == HeaderNameDateTime,
                             .footer = printFooter == FooterPageNumber};
}

int ParsePrintZoom(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    long value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - u'0');
        if (value > MaximumPrintZoom)
            return DefaultPrintZoom; // also keeps a long run of digits from overflowing
    }
    if (!digits || value < MinimumPrintZoom)
        return DefaultPrintZoom;
    return static_cast<int>(value);
}

std::vector<std::u16string> SplitChoiceList(std::u16string_view list) {
    std::vector<std::u16string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t bar = list.find(u'|', start);
        if (bar == std::u16string_view::npos)
            bar = list.size();
        if (bar > start)
            items.emplace_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

std::u16string PageNumberText(std::u16string_view format, int page, std::u16string_view separator) {
    const std::u16string number = FormatGroupedNumber(page, separator);
    std::u16string text(format);
    const std::size_t at = text.find(u"%s");
    if (at == std::u16string::npos)
        return text + u" " + number;
    return text.replace(at, 2, number);
}

} // namespace Korvelin::App
