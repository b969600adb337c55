// The handler of every row of the catalogue, in the catalogue's order, made
// from MessageList.inc: the dispatch finds a message's row and calls the
// member at the row's index. A row is answered by Answer<function> (its
// function column) of the front for the front's families and of the core
// for the rest, except a key command, which goes to the key-command slot,
// and the rows the view answers: the style family, and the appearance and
// margin rows the core declares no answer for. A core row without its
// answer fails to build (to link, when declared and not defined).
#pragma once

#include <cstddef>
#include <iterator>

#include "editor/core/EditorFront.h"
#include "editor/messages/MessageCatalogue.h"

namespace Tessera::Internal {

using CoreHandler = MessageResult (EditorCore::*)(std::uintptr_t wParam, std::intptr_t lParam);
using FrontHandler = MessageResult (EditorFront::*)(std::uintptr_t wParam, std::intptr_t lParam);

// Finds the answers the rows name; a friend of the core and the front.
struct RowHandlers {
    // For each row, its owner's answer when the owner declares one.
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, ...)                                                   \
    struct FUNCTION {                                                                                                  \
        template <typename Owner>                                                                                      \
        static constexpr auto Of() -> decltype(&Owner::Answer##FUNCTION) {                                             \
            return &Owner::Answer##FUNCTION;                                                                           \
        }                                                                                                              \
    };
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE

    template <typename Row, typename Owner>
    static constexpr bool declares = requires {
        Row::template Of<Owner>();
    };

    // The families the core shares with the view: a row of them the core
    // declares no answer for goes on to the view.
    static constexpr bool SharedWithView(MessageFamily family) {
        return family == MessageFamily::appearance || family == MessageFamily::margins;
    }

    template <typename Row, unsigned int number, MessageFamily family, unsigned int routes>
    static constexpr CoreHandler CoreHandlerOf() {
        if constexpr (IsFrontFamily(family)) {
            return nullptr;
        } else if constexpr ((routes & MessageRoute::keyCommand) != 0) {
            return &EditorCore::KeyCommandRow<number>;
        } else if constexpr (family == MessageFamily::styles ||
                             (SharedWithView(family) && !declares<Row, EditorCore>)) {
            return &EditorCore::ViewRow<number>;
        } else {
            static_assert(declares<Row, EditorCore>, "a row of the core's families without its Answer<function>");
            return Row::template Of<EditorCore>();
        }
    }

    template <typename Row, MessageFamily family>
    static constexpr FrontHandler FrontHandlerOf() {
        if constexpr (IsFrontFamily(family)) {
            static_assert(declares<Row, EditorFront>, "a row of the front's families without its Answer<function>");
            return Row::template Of<EditorFront>();
        } else {
            return nullptr;
        }
    }
};

namespace RowTables {

using namespace MessageRoute;

// The core's handler of each row; null for the front's families.
inline constexpr CoreHandler core[] = {
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, ...)                                                   \
    RowHandlers::CoreHandlerOf<RowHandlers::FUNCTION, NUMBER, MessageFamily::FAMILY, (ROUTES)>(),
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE
};

// The front's handler of each row of its families; null for the rest.
inline constexpr FrontHandler front[] = {
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, ...)                                                   \
    RowHandlers::FrontHandlerOf<RowHandlers::FUNCTION, MessageFamily::FAMILY>(),
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE
};

static_assert(std::size(core) == std::size(Catalogue::rows) && std::size(front) == std::size(Catalogue::rows));

} // namespace RowTables

} // namespace Tessera::Internal
