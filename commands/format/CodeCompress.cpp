#include "commands/format/CodeCompress.h"

namespace Korvelin::Commands {

namespace {

// In a CSS selector the space before '.' or '#' is the descendant combinator:
// "div .x" and "div.x" select different elements, yet the lexer gives both
// dots its operator style, so the dropped white space itself decides.
bool IsCssCombinatorSpace(const CodeFormatLanguage &language, unsigned char c, unsigned char previous, int style,
                          bool whiteSpaceDropped) noexcept {
    return whiteSpaceDropped && language.lexerId == LexerId::Css && (c == '.' || c == '#') &&
           (style == language.operatorStyles[0] || style == language.operatorStyles[1]) && IsCodeWordByte(previous);
}

constexpr int WhiteSpaceStyle = 0;

} // namespace

std::string CompressStyledCode(const CodeFormatLanguage &language, const StyledRange &range) {
    const std::intptr_t n = range.Length();
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    int previousStyle = n > 0 ? range.Style(0) : 0;
    unsigned char previous = 0;
    bool whiteSpaceDropped = false;
    for (std::intptr_t k = 0; k < n; k++) {
        const int style = range.Style(k);
        const unsigned char c = range.Character(k);
        if (style <= language.lastCommentStyle) {
            previousStyle = style;
            whiteSpaceDropped = whiteSpaceDropped || style == WhiteSpaceStyle;
            continue;
        }
        const unsigned char next = range.CharacterAfter(k);
        if (c == '\\' && style != language.escapeStyle && (next == '\r' || next == '\n')) {
            // A line continuation: the backslash and its line end go.
            k++;
            if (next == '\r' && range.CharacterAfter(k) == '\n')
                k++;
            continue;
        }
        const bool afterWhiteSpace = whiteSpaceDropped;
        whiteSpaceDropped = false;
        if (style == previousStyle) {
            out += static_cast<char>(c);
            previous = c;
            continue;
        }
        int space = NeedsSpaceBetween(language, c, previous, style);
        if (IsCssCombinatorSpace(language, c, previous, style, afterWhiteSpace))
            space |= CodeSpace::Before;
        if (space & CodeSpace::Before)
            out += ' ';
        out += static_cast<char>(c);
        previous = c;
        if (space & CodeSpace::After) {
            out += ' ';
            previous = ' ';
        }
        previousStyle = style;
    }
    return out;
}

} // namespace Korvelin::Commands
