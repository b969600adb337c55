// Markup tag names as auto-insert and Insert Tag read them: the name after
// "<", and whether an element is void (it takes no closing tag).
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

// The run of tag-name characters (ASCII letters, digits, ":", "_", "-", ".")
// at the start of the text.
std::string_view TagNameAtStart(std::string_view text) noexcept;

// Whether the element gets no closing tag: a void element of web pages
// (compared without case). An XML document has none, and only names of 2 to
// 12 characters are looked up, so "p" always gets its closing tag.
bool IsVoidElement(std::string_view name, int schemeStringId) noexcept;

// The closing tag Insert Tag offers for an opening tag: "</name>" for a
// complete opening tag of a non-void element, else empty.
std::u16string ClosingTagFor(std::u16string_view opening, int schemeStringId);

} // namespace Korvelin::Commands
