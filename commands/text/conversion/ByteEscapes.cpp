/*
 * Escapes and unescapes special characters for C strings, resource scripts and HTML. Each of the
 * four public functions hands ScanBytes a step that looks at one position and either writes a
 * replacement and returns the bytes it used, or writes nothing and returns 0. ScanBytes goes
 * through the input once and never reads what was written, so output is not escaped or unescaped a
 * second time.
 */
#include "commands/text/conversion/ByteEscapes.h"

#include "document/text/DbcsCharacterTable.h"

#include <array>

namespace Korvelin::Commands {

namespace {

// The bytes of a double-byte character starting at i: 2, else 0.
std::size_t DoubleByteAt(std::string_view text, std::size_t i, const ByteEscapeOptions &options) {
    // Without a table nothing counts as a pair, nor does a last byte on its own.
    if (!options.dbcs || i + 1 >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    return options.dbcs->IsLeadByte(lead) && options.dbcs->IsTrailByte(trail) ? 2 : 0;
}

// The letters of the control bytes 7-13 in their C escapes.
constexpr std::string_view ControlEscapeLetters = "abtnvfr";
constexpr char FirstEscapedControl = 7;

struct HtmlEntity {
    std::string_view name;
    char character;
};
constexpr std::array<HtmlEntity, 5> HtmlEntities{{
    {.name = "amp", .character = '&'},
    {.name = "lt", .character = '<'},
    {.name = "gt", .character = '>'},
    {.name = "quot", .character = '"'},
    {.name = "apos", .character = '\''},
}};
// Has to grow with the table: UnescapeHtmlChars gives up on longer names.
constexpr std::size_t LongestEntityName = 4;

// Runs step(i, out) over the text, copying double-byte characters whole; step
// returns the bytes it consumed (0 to copy the byte unchanged).
template <typename Step>
std::string ScanBytes(std::string_view text, const ByteEscapeOptions &options, Step step) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Comes before the step, because a trail byte can have the value of a backslash, as in
        // Shift JIS, and escaping it would break the character.
        if (const std::size_t pair = DoubleByteAt(text, i, options)) {
            out.append(text.substr(i, pair));
            i += pair;
            continue;
        }
        if (const std::size_t used = step(i, out)) {
            i += used;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::string EscapeCChars(std::string_view text, const ByteEscapeOptions &options) {
    return ScanBytes(text, options, [&](std::size_t i, std::string &out) -> std::size_t {
        const char c = text[i];
        if (c == '\'') {
            // Resource scripts keep the single quote as it is and double the double quote instead
            // of using a backslash.
            if (options.resourceScript)
                return 0;
            out += "\\'";
        } else if (c == '"') {
            out += options.resourceScript ? "\"\"" : "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= FirstEscapedControl &&
                   c < FirstEscapedControl + static_cast<char>(ControlEscapeLetters.size())) {
            // Line feed, 10, gives index 3, the letter n.
            out += '\\';
            out += ControlEscapeLetters[static_cast<std::size_t>(c - FirstEscapedControl)];
        } else {
            return 0;
        }
        return 1;
    });
}

std::string UnescapeCChars(std::string_view text, const ByteEscapeOptions &options) {
    return ScanBytes(text, options, [&](std::size_t i, std::string &out) -> std::size_t {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (options.resourceScript && text[i] == '"' && next == '"') {
            out += '"';
            return 2;
        }
        if (text[i] != '\\')
            return 0;
        // A pair of backslashes is used up together, so two backslashes and an n become one
        // backslash and an n, not a line feed. In a resource script a backslash before a quote
        // stays, and the quote is read on its own.
        if (next == '\\' || ((next == '"' || next == '\'') && !options.resourceScript)) {
            out += next;
            return 2;
        }
        const std::size_t letter = next ? ControlEscapeLetters.find(next) : std::string_view::npos;
        if (letter == std::string_view::npos)
            return 0; // the backslash stays; the byte after it is read normally
        out += static_cast<char>(FirstEscapedControl + static_cast<char>(letter));
        return 2;
    });
}

std::string EscapeHtmlChars(std::string_view text, const ByteEscapeOptions &options) {
    return ScanBytes(text, options, [&](std::size_t i, std::string &out) -> std::size_t {
        for (const HtmlEntity &entity : HtmlEntities) {
            if (text[i] == entity.character) {
                out += '&';
                out += entity.name;
                out += ';';
                return 1;
            }
        }
        return 0;
    });
}

std::string UnescapeHtmlChars(std::string_view text, const ByteEscapeOptions &options) {
    return ScanBytes(text, options, [&](std::size_t i, std::string &out) -> std::size_t {
        if (text[i] != '&')
            return 0;
        std::size_t letters = 0;
        // Counts at most one letter more than the longest name, enough to tell that the name is
        // too long without running through a long word.
        while (letters <= LongestEntityName && i + 1 + letters < text.size() && text[i + 1 + letters] >= 'a' &&
               text[i + 1 + letters] <= 'z')
            letters++;
        const std::size_t end = i + 1 + letters;
        if (letters == 0 || letters > LongestEntityName || end >= text.size() || text[end] != ';')
            return 0;
        const std::string_view name = text.substr(i + 1, letters);
        for (const HtmlEntity &entity : HtmlEntities) {
            if (name == entity.name) {
                out += entity.character;
                // The letters plus "&" and ";": "&quot;" uses 6 bytes.
                return letters + 2;
            }
        }
        return 0;
    });
}

} // namespace Korvelin::Commands
