/*
 * Reads element names from markup and works out the closing tag that belongs to an opening one.
 * Names are recognised by ASCII characters alone, and void elements are looked up in one
 * blank-delimited string.
 */
#include "commands/typing/MarkupTags.h"

#include "base/text/AsciiWidening.h"
#include "commands/scheme/SchemeIds.h"

namespace Korvelin::Commands {

namespace {

// Blank-delimited, so that a name with a blank on each side finds only a whole entry.
constexpr std::string_view VoidElements =
    " area base basefont br col command embed frame hr img input isindex keygen link meta p param source track wbr ";
constexpr std::size_t ShortestLookedUp = 2;
// Also sizes the buffer in IsVoidElement, so the length check there must come before the copying.
constexpr std::size_t LongestLookedUp = 12;

bool IsTagNameCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
           c == '-' || c == '.';
}

// Changes ASCII letters only, whatever the locale.
char Lower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view TagNameAtStart(std::string_view text) noexcept {
    std::size_t n = 0;
    while (n < text.size() && IsTagNameCharacter(text[n]))
        n++;
    return text.substr(0, n);
}

bool IsVoidElement(std::string_view name, int schemeStringId) noexcept {
    if (schemeStringId == SchemeId::XMLDocument || name.size() < ShortestLookedUp || name.size() > LongestLookedUp)
        return false;
    // Room for the name and a blank on each side: "BR" is looked up as " br ".
    char delimited[LongestLookedUp + 2];
    delimited[0] = ' ';
    for (std::size_t i = 0; i < name.size(); i++)
        delimited[i + 1] = Lower(name[i]);
    delimited[name.size() + 1] = ' ';
    return VoidElements.find(std::string_view(delimited, name.size() + 2)) != std::string_view::npos;
}

std::u16string ClosingTagFor(std::u16string_view opening, int schemeStringId) {
    const std::size_t less = opening.find(u'<');
    // The shortest complete opening tag, "<a>", has three characters.
    if (opening.size() <= 2 || less == std::u16string_view::npos)
        return {};
    std::string name;
    std::size_t at = less + 1;
    // The range is tested before the narrowing, which could otherwise turn a character such as
    // U+0141 into "A".
    while (at < opening.size() && opening[at] < 0x80 && IsTagNameCharacter(static_cast<char>(opening[at])))
        name += static_cast<char>(opening[at++]);
    const std::size_t greater = opening.find(u'>', at);
    // "</b>" and "<!--" yield no name, and "<x/>" closes itself. A name that was read puts the ">"
    // at index 2 or later, so the character before it exists.
    if (name.empty() || greater == std::u16string_view::npos || opening[greater - 1] == u'/' ||
        IsVoidElement(name, schemeStringId))
        return {};
    return u"</" + Tessera::Internal::FromAscii(name) + u">";
}

} // namespace Korvelin::Commands
