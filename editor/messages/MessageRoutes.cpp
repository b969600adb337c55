#include "editor/messages/MessageRoutes.h"

#include <algorithm>

namespace Tessera::Internal {

namespace {

constexpr MessageRange recordable[] = {
    {2001, 2001}, {2003, 2004}, {2013, 2013}, {2024, 2025}, {2170, 2170}, {2177, 2180}, {2282, 2282},
    {2300, 2328}, {2330, 2332}, {2335, 2349}, {2354, 2354}, {2366, 2368}, {2390, 2393}, {2395, 2396},
    {2404, 2404}, {2413, 2416}, {2422, 2422}, {2426, 2442}, {2450, 2455}, {2469, 2469}, {2518, 2519},
    {2619, 2621}, {2628, 2629}, {2652, 2653}, {2810, 2810}, {2813, 2814},
};

constexpr MessageRange keyCommands[] = {
    {2300, 2336}, {2338, 2349}, {2354, 2354}, {2390, 2393}, {2395, 2396}, {2404, 2404}, {2413, 2416},
    {2426, 2442}, {2450, 2454}, {2469, 2469}, {2518, 2518}, {2628, 2629}, {2652, 2653}, {2813, 2814},
};

constexpr MessageRange styleSetting[] = {
    {2041, 2042}, {2051, 2057}, {2059, 2061}, {2063, 2063}, {2066, 2066},
    {2074, 2074}, {2099, 2099}, {2256, 2256}, {2258, 2258}, {2409, 2409},
};

constexpr MessageRange styleReading[] = {
    {2062, 2062}, {2064, 2064}, {2257, 2257}, {2259, 2259}, {2283, 2283}, {2481, 2493},
};

constexpr MessageRange addressArguments[] = {
    {2001, 2003},               // text in
    {2027, 2027},               // caret line text out
    {2039, 2039},               // text range record
    {2049, 2049},               // marker pixmap
    {2056, 2056},               // style font name
    {2065, 2065},               // packed character classes
    {2067, 2067},               // character width out
    {2073, 2073},               // style bytes
    {2077, 2077},               // word characters
    {2091, 2091},               // call tip text
    {2100, 2100},               // completion word list
    {2105, 2105},               // stop characters
    {2108, 2108},               // completion prefix
    {2112, 2112},               // fill-up characters
    {2117, 2117},               // user list
    {2137, 2137},               // code page out
    {2153, 2153},               // line out
    {2161, 2161},               // selected text out
    {2170, 2170},               // replacement text
    {2181, 2182},               // whole text in and out
    {2194, 2197},               // target replacement and search texts
    {2200, 2200},               // call tip text
    {2256, 2257},               // invisible representation text in and out
    {2276, 2276},               // measured text
    {2282, 2282},               // appended bytes
    {2358, 2358},               // document object
    {2367, 2368},               // search texts
    {2376, 2377},               // document objects
    {2405, 2405},               // list image
    {2420, 2420},               // copied text
    {2443, 2443},               // whitespace characters
    {2486, 2486},               // style font name out
    {2522, 2522},               // character and column counter
    {2530, 2531}, {2534, 2535}, // margin texts and styles
    {2540, 2541}, {2544, 2545}, // annotations and styles
    {2610, 2610},               // selected item text out
    {2616, 2616},               // regular-expression group out
    {2626, 2627},               // RGBA images
    {2646, 2649},               // character sets in and out
    {2665, 2669},               // representations (key text)
    {2672, 2672},               // pending insertion bytes
    {2687, 2687},               // target text out
    {2722, 2723},               // fold display text
    {2740, 2741},               // line-end notes
    {2759, 2761},               // column query, font locale
    {2766, 2769},               // representation appearance and colour (key text)
    {2771, 2771},               // rectangle text
    {2777, 2779},               // format record, styled range, trimmed replacement
    {2801, 2801},               // last action text
    {2804, 2804},               // action text out
    {2811, 2812},               // copy separator
    {4004, 4005},               // property and keywords
    {4008, 4008}, {4010, 4010}, // property out
    {4012, 4017},               // lexer name out, private call, property names and help, keyword set names
    {4024, 4024}, {4026, 4026}, // identifiers in, sub-style bases out
    {4030, 4033},               // style names out, lexer instance
};

} // namespace

bool InRanges(std::span<const MessageRange> ranges, unsigned int number) noexcept {
    return std::any_of(ranges.begin(), ranges.end(),
                       [number](const MessageRange &range) { return range.first <= number && number <= range.last; });
}

unsigned int CountInRanges(std::span<const MessageRange> ranges) noexcept {
    unsigned int count = 0;
    for (const MessageRange &range : ranges)
        count += range.last - range.first + 1;
    return count;
}

std::span<const MessageRange> RecordableMessages() noexcept {
    return recordable;
}
std::span<const MessageRange> KeyCommandMessages() noexcept {
    return keyCommands;
}
std::span<const MessageRange> StyleSettingMessages() noexcept {
    return styleSetting;
}
std::span<const MessageRange> StyleReadingMessages() noexcept {
    return styleReading;
}
std::span<const MessageRange> AddressArgumentMessages() noexcept {
    return addressArguments;
}

} // namespace Tessera::Internal
