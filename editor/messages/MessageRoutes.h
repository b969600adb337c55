// The routes a message may take besides the answer its row names, and the sets
// of numbers that take each: the messages recorded while macro recording is
// on, the shared routes that serve groups of messages, and the messages
// whose arguments are addresses in the caller's memory. The rows of
// MessageList.inc name each number's routes; the sets are derived from them.
#pragma once

#include <span>

namespace Tessera::Internal {

// The routes of a row, as bits (MessageList.inc joins them with |).
namespace MessageRoute {
inline constexpr unsigned int none = 0;
inline constexpr unsigned int recorded = 0x1;
inline constexpr unsigned int keyCommand = 0x2;
inline constexpr unsigned int styleSetting = 0x4;
inline constexpr unsigned int styleReading = 0x8;
inline constexpr unsigned int address = 0x10;
} // namespace MessageRoute

// An inclusive range of message numbers.
struct MessageRange {
    unsigned int first;
    unsigned int last;
};

bool InRanges(std::span<const MessageRange> ranges, unsigned int number) noexcept;
unsigned int CountInRanges(std::span<const MessageRange> ranges) noexcept;

// The 111 messages reported with ECN_MACRO_RECORD while recording.
std::span<const MessageRange> RecordableMessages() noexcept;
// The 91 messages passed to the key-command slot by number alone.
std::span<const MessageRange> KeyCommandMessages() noexcept;
// The 19 messages passed to the style-setting operation.
std::span<const MessageRange> StyleSettingMessages() noexcept;
// The 18 messages passed to the style-reading operation.
std::span<const MessageRange> StyleReadingMessages() noexcept;
// Messages with a wParam or lParam that is an address in the caller's
// memory (buffers filled or read, records, document and lexer objects).
// They are honoured only from the direct-call entry or the window's own
// thread.
std::span<const MessageRange> AddressArgumentMessages() noexcept;

inline bool IsRecordable(unsigned int number) noexcept {
    return InRanges(RecordableMessages(), number);
}
inline bool TakesAddressArgument(unsigned int number) noexcept {
    return InRanges(AddressArgumentMessages(), number);
}

} // namespace Tessera::Internal
