/*
 * Chooses an encoding's name and, where a script expects it, wraps it in a coding comment. Both
 * functions work on plain values and leave the insertion to the caller.
 */
#include "commands/insert/EncodingIdentifier.h"

#include "commands/scheme/SchemeIds.h"

#include <algorithm>

namespace Korvelin::Commands {

namespace {

constexpr std::size_t MaxIdentifierLength = 39;
constexpr std::size_t MaxShortNameBytes = 40;

} // namespace

std::string EncodingIdentifierName(std::string_view identifiers, std::string_view shortName) {
    // "utf-8,utf8," gives "utf-8". A list without a comma counts as having no identifiers, so the
    // short name is used.
    if (const std::size_t comma = identifiers.find(','); comma != std::string_view::npos)
        return std::string(identifiers.substr(0, std::min(comma, MaxIdentifierLength)));
    std::size_t length = std::min(shortName.size(), MaxShortNameBytes);
    // A character cut in two would leave a broken byte behind.
    while (length > 0 && length < shortName.size() && (static_cast<unsigned char>(shortName[length]) & 0xC0) == 0x80)
        length--;
    return std::string(shortName.substr(0, length));
}

std::string EncodingIdentifierText(std::string_view name, int lexerId, bool caretAtLineStart, std::intptr_t caretLine) {
    // Lines count from 0; anywhere else the bare name is returned.
    const bool codingLine = (lexerId == LexerId::Python || lexerId == LexerId::Ruby) && caretAtLineStart &&
                            (caretLine == 0 || caretLine == 1);
    if (!codingLine)
        return std::string(name);
    return "#-*- coding: " + std::string(name) + " -*-";
}

} // namespace Korvelin::Commands
