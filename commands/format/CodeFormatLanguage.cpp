/*
 * Decides which spaces must stay between two tokens, from the byte last written, the byte to come
 * and the latter's style. Rules tied to a style or a sign come first and return at once; the tests
 * that need a word byte before c come last. Nothing is stored between calls.
 */
#include "commands/format/CodeFormatLanguage.h"

namespace Korvelin::Commands {

namespace {

// Styles of tokens that are glued to their neighbours whatever they are.
constexpr int JsonPropertyNameStyle = 9;
constexpr int JavaScriptPropertyStyle = 45;
constexpr int JavaScriptIncrementStyle = 20; // "++" and "--"
constexpr int CssOperatorStyle = 7;          // '+' in calc() needs spaces on both sides

bool IsSign(unsigned char c) noexcept {
    return c == '+' || c == '-';
}

} // namespace

bool IsCodeWordByte(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

int NeedsSpaceBetween(const CodeFormatLanguage &language, unsigned char c, unsigned char previous, int style) noexcept {
    if (language.firstStringStyle != 0 && style >= language.firstStringStyle && style <= language.lastStringStyle)
        return 0;
    switch (language.lexerId) {
    case LexerId::Json:
    case LexerId::JavaScript:
        if (style == (language.lexerId == LexerId::Json ? JsonPropertyNameStyle : JavaScriptPropertyStyle))
            return 0;
        if (language.lexerId == LexerId::JavaScript && style == JavaScriptIncrementStyle)
            return 0;
        // "- -" must not become the decrement "--".
        if (IsSign(c) && c == previous)
            return CodeSpace::Before;
        break;
    default:
        if (IsSign(c)) {
            if (style == CssOperatorStyle && language.lexerId == LexerId::Css)
                return CodeSpace::Before | CodeSpace::After;
            if (c == previous)
                return CodeSpace::Before;
        }
        break;
    }
    // Past this point only a preceding word byte can call for a space; a previous of 0 is none.
    if (!IsCodeWordByte(previous))
        return 0;
    if (IsCodeWordByte(c))
        return CodeSpace::Before;
    // An operator such as the dot of "a.b" stays attached; in another style the byte begins a
    // token of its own.
    if (c == '#' || c == '$' || c == '.')
        return style == language.operatorStyles[0] || style == language.operatorStyles[1] ? 0 : CodeSpace::Before;
    // CSS names may contain '-', so "a -b" without its space would become one name.
    if (c == '-')
        return language.lexerId == LexerId::Css ? CodeSpace::Before : 0;
    return 0;
}

} // namespace Korvelin::Commands
