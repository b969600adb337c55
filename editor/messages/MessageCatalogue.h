// The catalogue of every message the editor core and its front layer answer:
// number, name, the family of handlers that serves it and its routes, one
// row for each TESSERA_MESSAGE of MessageList.inc. The dispatch, the message
// tests and the compile-time checks of the handler tables read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "editor/messages/MessageRoutes.h"

namespace Tessera::Internal {

// The families of messages. The dispatch calls the answer a row names,
// EditorCore::Answer<function> or EditorFront::Answer<function> (the front's
// families) in editor/core/messages/<Family>Family.cpp, except where its
// routes say otherwise (a key command goes to the key-command slot); the
// table of them is editor/core/RowHandlers.h. The families the view answers
// pass through EditorCore::ViewMessage to the view's answer of the row
// (<Family>Answers::<function> in view/messages/, from the table of
// view/messages/ViewMessages.cpp): styles go there directly, appearance and
// margins unless the editor declares an answer of its own.
enum class MessageFamily {
    housekeeping,
    keyCommands,
    selection,
    scrolling,
    mouse,
    typing,
    deletion,
    clipboard,
    search,
    completion,
    completionList,
    wrapping,
    folding,
    lexerHost,
    documentText,
    styles,
    appearance,
    options,
    margins,
};

struct MessageEntry {
    unsigned int number;
    const char *name;
    MessageFamily family;
    // MessageRoute bits.
    unsigned int routes;
};

namespace Catalogue {

using namespace MessageRoute;

inline constexpr MessageEntry rows[] = {
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, ...)                                                             \
    {.number = NUMBER, .name = #NAME, .family = MessageFamily::FAMILY, .routes = ROUTES},
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE
};

// The rows ascend by number (MessageCatalogue's promise).
inline constexpr unsigned int lowestNumber = std::begin(rows)->number;
inline constexpr unsigned int highestNumber = std::prev(std::end(rows))->number;

// For each number from the lowest to the highest, 1 + the index of its row,
// or 0: every message sent to the component finds its row at once.
inline constexpr auto rowOfNumber = [] {
    std::array<std::uint16_t, highestNumber - lowestNumber + 1> table{};
    for (std::size_t i = 0; i < std::size(rows); i++)
        table[rows[i].number - lowestNumber] = static_cast<std::uint16_t>(i + 1);
    return table;
}();
static_assert(std::size(rows) < 0xFFFF);

} // namespace Catalogue

// All 775 entries in ascending order of number.
std::span<const MessageEntry> MessageCatalogue() noexcept;

// The entry of a number, or null when the component has no case for it.
constexpr const MessageEntry *FindMessage(unsigned int number) noexcept {
    if (number < Catalogue::lowestNumber || number > Catalogue::highestNumber)
        return nullptr;
    const std::uint16_t row = Catalogue::rowOfNumber[number - Catalogue::lowestNumber];
    return row == 0 ? nullptr : &Catalogue::rows[row - 1];
}

// The index of a row of the catalogue, where the tables made from the same
// list keep what belongs to it.
constexpr std::size_t IndexOfRow(const MessageEntry &row) noexcept {
    return static_cast<std::size_t>(&row - std::begin(Catalogue::rows));
}

// Whether the number is a row of the catalogue that takes a route.
constexpr bool TakesRoute(unsigned int number, unsigned int route) noexcept {
    return std::any_of(std::begin(Catalogue::rows), std::end(Catalogue::rows),
                       [=](const MessageEntry &row) { return row.number == number && (row.routes & route) != 0; });
}

// Whether the messages of a handler table (messageOf reads an entry's) are
// exactly the rows that take a route, each once: the compile-time check
// that a table and the list agree.
template <typename Table, typename MessageOf>
constexpr bool MatchesRoute(const Table &table, MessageOf messageOf, unsigned int route) {
    const auto taking = std::count_if(std::begin(Catalogue::rows), std::end(Catalogue::rows),
                                      [route](const MessageEntry &row) { return (row.routes & route) != 0; });
    if (static_cast<std::size_t>(taking) != std::size(table))
        return false;
    for (std::size_t i = 0; i < std::size(table); i++) {
        if (!TakesRoute(messageOf(table[i]), route))
            return false;
        for (std::size_t j = 0; j < i; j++) {
            if (messageOf(table[j]) == messageOf(table[i]))
                return false;
        }
    }
    return true;
}

// The families the front layer serves itself instead of passing them on to the core.
constexpr bool IsFrontFamily(MessageFamily family) noexcept {
    return family == MessageFamily::completion || family == MessageFamily::completionList ||
           family == MessageFamily::lexerHost;
}

// Whether the front layer (completion, call tips, lexer hosting) answers the
// message itself rather than passing it on to the core.
bool IsFrontLayerMessage(unsigned int number) noexcept;

} // namespace Tessera::Internal
