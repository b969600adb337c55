// The component's messages as typed calls: one function for each row of
// MessageList.inc, named by its function column, taking the caller (any
// object with Call(message, wParam, lParam)) and the row's arguments and
// returning its result as the row's type. Callers pass positions, flags,
// colours, texts and records as they are; the packing into the pointer-sized
// wParam and lParam and the unpacking of the result happen here alone.
#pragma once

#include <cstdint>
#include <type_traits>

#include "editor/messages/EditorMessages.h"

namespace Tessera {

// The kinds of argument and result a row names.
namespace MessageTypes {
// An argument the message does not take.
using none = void;
using integer = std::intptr_t;
using number = int;
using position = std::intptr_t;
using line = std::intptr_t;
using boolean = bool;
// 0xBBGGRR, optionally with alpha in the top byte.
using colour = std::uint32_t;
using text = const char *;
using buffer = char *;
using bytes = const unsigned char *;
using byteBuffer = unsigned char *;
using intOut = int *;
using textRange = TextRangeRecord *;
using findText = FindTextRecord *;
using columnQuery = const ColumnQueryRecord *;
// A document object handed out by the component.
using document = void *;
using pointer = void *;
// Receives the address of the code page's lead-byte table.
using dbcsTable = const void **;
} // namespace MessageTypes

namespace MessageWords {

template <typename T>
constexpr std::uintptr_t Word(T value) noexcept {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(value);
    else
        return static_cast<std::uintptr_t>(value);
}

template <typename T>
constexpr std::intptr_t Long(T value) noexcept {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::intptr_t>(value);
    else
        return static_cast<std::intptr_t>(value);
}

template <typename T>
constexpr T Result(std::intptr_t result) noexcept {
    if constexpr (std::is_same_v<T, bool>)
        return result != 0;
    else if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(result);
    else
        return static_cast<T>(result);
}

} // namespace MessageWords

// Whether a row's type is none, as 1 or 0: TESSERA_ARGUMENT_none adds an
// argument that shifts the 1 into second place.
#define TESSERA_ARGUMENT_none ~, 1
#define TESSERA_SECOND(first, second, ...) second
#define TESSERA_SECOND_OF(...) TESSERA_SECOND(__VA_ARGS__)
#define TESSERA_IS_NONE(TYPE) TESSERA_SECOND_OF(TESSERA_ARGUMENT_##TYPE, 0, ~)
#define TESSERA_JOIN_(A, B) A##B
#define TESSERA_JOIN(A, B) TESSERA_JOIN_(A, B)
// The parameter of an argument (0 or null when left out, as with the raw
// call), and the word passed for it.
#define TESSERA_PARAMETER_0(TYPE, NAME) , MessageTypes::TYPE NAME = {}
#define TESSERA_PARAMETER_1(TYPE, NAME)
#define TESSERA_PARAMETER(TYPE, NAME) TESSERA_JOIN(TESSERA_PARAMETER_, TESSERA_IS_NONE(TYPE))(TYPE, NAME)
#define TESSERA_PASS_0(CONVERT, NAME) MessageWords::CONVERT(NAME)
#define TESSERA_PASS_1(CONVERT, NAME) 0
#define TESSERA_PASS(TYPE, CONVERT, NAME) TESSERA_JOIN(TESSERA_PASS_, TESSERA_IS_NONE(TYPE))(CONVERT, NAME)

// The typed calls, in the namespace Ecm: Ecm::SetSel(view, anchor, caret).
namespace Ecm {

#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, RESULT, WPARAM, LPARAM)                                \
    template <typename Caller>                                                                                         \
    inline MessageTypes::RESULT FUNCTION(Caller &&caller TESSERA_PARAMETER(WPARAM, wParam)                             \
                                             TESSERA_PARAMETER(LPARAM, lParam)) {                                      \
        return MessageWords::Result<MessageTypes::RESULT>(                                                             \
            caller.Call(NUMBER, TESSERA_PASS(WPARAM, Word, wParam), TESSERA_PASS(LPARAM, Long, lParam)));              \
    }
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE

} // namespace Ecm

#undef TESSERA_ARGUMENT_none
#undef TESSERA_SECOND
#undef TESSERA_SECOND_OF
#undef TESSERA_IS_NONE
#undef TESSERA_JOIN_
#undef TESSERA_JOIN
#undef TESSERA_PARAMETER_0
#undef TESSERA_PARAMETER_1
#undef TESSERA_PARAMETER
#undef TESSERA_PASS_0
#undef TESSERA_PASS_1
#undef TESSERA_PASS

} // namespace Tessera
