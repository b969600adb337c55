/*
 * Walks the text page by page, each page starting where the previous one reported its end.
 */
#include "app/core/print/PageLoop.h"

namespace Korvelin::App {

int RunPageLoop(std::intptr_t start, std::intptr_t end, const PageRange &range, PageSink &sink) {
    int printed = 0;
    int page = 1;
    do {
        const bool outside = range.chosen && (page < range.from || page > range.to);
        const std::intptr_t next = outside ? sink.Measure(start, end) : sink.Print(page, start, end);
        if (!outside)
            ++printed;
        ++page;
        if (next <= start)
            break;
        start = next;
        // With range 2..3, page 1 is measured, 2 and 3 print, and the loop stops once page is 4.
        if (range.chosen && page > range.to)
            break;
    } while (start < end);
    return printed;
}

} // namespace Korvelin::App
