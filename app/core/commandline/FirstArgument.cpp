/*
 * Cuts a line after its first argument by working out offsets in the trimmed text: where the
 * argument begins and ends, and where the rest starts. The view template does this without
 * copying; the string overload calls it, copies both views and reports whether the line held more
 * than blanks.
 */
#include "app/core/commandline/FirstArgument.h"

namespace Korvelin::App {

namespace {

template <typename Char>
bool IsArgumentBlank(Char c) {
    return c == Char(' ') || c == Char('\t');
}

template <typename Char>
std::basic_string_view<Char> TrimArgumentBlanks(std::basic_string_view<Char> text) {
    while (!text.empty() && IsArgumentBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsArgumentBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

template <typename Char>
std::basic_string_view<Char> SplitFirstArgument(std::basic_string_view<Char> text, std::basic_string_view<Char> &rest) {
    using View = std::basic_string_view<Char>;
    constexpr Char Quote = Char('"');
    text = TrimArgumentBlanks(text);
    if (text.empty()) {
        rest = {};
        return {};
    }
    const auto nextBlank = [&text](std::size_t from) {
        std::size_t at = from;
        while (at < text.size() && !IsArgumentBlank(text[at]))
            ++at;
        return at;
    };
    std::size_t begin = 0;
    std::size_t end = 0; // the argument is [begin, end); what follows it starts after end's quote, if any
    std::size_t after = 0;
    if (text.front() == Quote) {
        begin = 1;
        // Without a closing quote the argument runs to the end of the text, and the second min
        // keeps after within the range substr accepts.
        end = std::min(text.find(Quote, 1), text.size());
        after = std::min(end + 1, text.size());
    } else {
        end = nextBlank(0);
        after = end;
        if (text.front() == Char('-') || text.front() == Char('/')) {
            constexpr Char ValueStart[] = {Char('='), Quote};
            const std::size_t value = text.find(View(ValueStart, 2));
            // The value must start before the first blank, or it belongs to a later argument: -a
            // b="c" gives just -a. For /x="a b" c, end moves from 5 to 7 and the rest is c.
            if (value != View::npos && value < end) {
                end = std::min(text.find(Quote, value + 2), text.size());
                after = std::min(end + 1, text.size());
            }
        }
    }
    rest = TrimArgumentBlanks(text.substr(after));
    return TrimArgumentBlanks(text.substr(begin, end - begin));
}

template std::u16string_view SplitFirstArgument(std::u16string_view, std::u16string_view &);
template std::wstring_view SplitFirstArgument(std::wstring_view, std::wstring_view &);

bool SplitFirstArgument(std::u16string_view line, std::u16string &first, std::u16string *rest) {
    std::u16string_view after;
    first = std::u16string(SplitFirstArgument(line, after));
    if (rest != nullptr)
        *rest = std::u16string(after);
    // Judged by the line, not by first: a line of just "" gives true with an empty first.
    return !TrimArgumentBlanks(line).empty();
}

} // namespace Korvelin::App
