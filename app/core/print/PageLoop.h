// The order in which the pages of a print job are laid out: every page from
// the first is laid out so that page numbers stay right, but pages outside a
// chosen page range are only measured, not printed.
#pragma once

#include <cstdint>

namespace Korvelin::App {

// The pages the user asked for; without a range every page prints.
struct PageRange {
    bool chosen = false;
    int from = 1;
    int to = 0;
};

// What the loop asks of the printer side.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Lays out one page from start without drawing; returns where the next page begins.
    virtual std::intptr_t Measure(std::intptr_t start, std::intptr_t end) = 0;
    // Prints page `page` from start with its header and footer; returns where the next page begins.
    virtual std::intptr_t Print(int page, std::intptr_t start, std::intptr_t end) = 0;
};

// Runs the pages of start..end; at least one page, so an empty document still
// prints its header and footer. A page that places nothing ends the job, since
// laying out the same position again would never finish. Returns the number
// of pages printed.
int RunPageLoop(std::intptr_t start, std::intptr_t end, const PageRange &range, PageSink &sink);

} // namespace Korvelin::App
