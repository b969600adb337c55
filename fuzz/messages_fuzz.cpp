// Sends random messages to an editor holding random text, as a container
// might: message numbers from the component's catalogue (and now and then
// any number), small random arguments, and for messages that take an
// address a valid buffer (or record) of a random size, some of them as if
// from another thread. Nothing may crash or trip a sanitizer, no getter may
// change the text, and a message with an address from another thread is
// refused without effect.
//
// Input: one byte of text length n (the text is the next n bytes), then
// records of seven bytes: message (2), wParam (2), lParam (2), buffer size
// and filler (1).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"
#include "tests/editor/TestHost.h"

using namespace Tessera;
using namespace Tessera::Internal;
using Tessera::Internal::Testing::TestEditor;

namespace {

constexpr std::size_t maxRecords = 96;
// Numbers passed beside an address stay below this.
constexpr std::size_t smallNumbers = 512;
// Beyond this the document has grown too far for a quick run.
constexpr Position maxTextLength = 1 << 18;

// Messages whose address arguments are objects the fuzzer cannot make up
// (documents, loaders, lexer instances, drawing records, RGBA images sized
// by other messages) or that hand out objects that must be released. (An
// XPM text is a NUL-terminated text like any other; xpm_fuzz reads XPM
// images in depth.)
constexpr unsigned int skipped[] = {
    ECM_SET_DOC_POINTER,          ECM_CREATE_DOCUMENT,        ECM_ADD_REF_DOCUMENT,
    ECM_RELEASE_DOCUMENT,         ECM_CREATE_DOCUMENT_LOADER, ECM_SET_LEXER_INSTANCE,
    ECM_LEXER_PRIVATE_CALL,       ECM_FORMAT_RANGE,           ECM_COUNT_CHARACTERS_AND_COLUMNS,
    ECM_FIND_COLUMN_EX,           ECM_MARKER_DEFINE_RGBA_IMAGE, ECM_REGISTER_LIST_RGBA_IMAGE,
};

// Messages whose wParam is a NUL-terminated text or a slot rather than a
// number.
constexpr unsigned int textInWParam[] = {
    ECM_GET_CODE_PAGE,
    ECM_SET_REPRESENTATION,
    ECM_GET_REPRESENTATION,
    ECM_CLEAR_REPRESENTATION,
    ECM_SET_REPRESENTATION_APPEARANCE,
    ECM_GET_REPRESENTATION_APPEARANCE,
    ECM_SET_REPRESENTATION_COLOUR,
    ECM_GET_REPRESENTATION_COLOUR,
    ECM_SET_PROPERTY,
    ECM_GET_PROPERTY,
    ECM_GET_PROPERTY_NUMBER,
    ECM_GET_PROPERTY_KIND,
    ECM_GET_PROPERTY_HELP,
};

template <std::size_t N>
bool Contains(const unsigned int (&set)[N], unsigned int message) {
    return std::find(std::begin(set), std::end(set), message) != std::end(set);
}

bool NameHas(unsigned int message, std::string_view part) {
    const MessageEntry *entry = FindMessage(message);
    return entry && std::string_view(entry->name).find(part) != std::string_view::npos;
}

bool IsGetter(unsigned int message) {
    return NameHas(message, "_GET_");
}

// Messages that tell the size of what they hand back when given no buffer:
// a container asks first and sizes its buffer by the answer.
bool AnswersItsSize(unsigned int message) {
    return IsGetter(message) || NameHas(message, "_LIST_") || message == ECM_COPY_TARGET_TEXT;
}

std::string TextOf(TestEditor &editor) {
    TextDocument &document = *editor.document;
    std::string text(static_cast<std::size_t>(document.Length()), '\0');
    for (Position p = 0; p < document.Length(); p++)
        text[static_cast<std::size_t>(p)] = document.ByteAt(p);
    return text;
}

// Reads the input as it goes; past its end every read is 0.
class InputReader {
public:
    InputReader(const std::uint8_t *data_, std::size_t size_) : data(data_), size(size_) {}
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::int16_t Short() {
        const auto low = Byte();
        return static_cast<std::int16_t>(low | (Byte() << 8));
    }
    std::string_view Bytes(std::size_t count) {
        count = std::min(count, size - at);
        const std::string_view taken(reinterpret_cast<const char *>(data + at), count);
        at += count;
        return taken;
    }
    bool Done() const { return at >= size; }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
};

// A NUL-terminated buffer large enough for any text the document can hand
// back (style and text bytes of the whole text, character lists), of a
// random extra size, holding a random short text.
std::vector<char> Buffer(Position textLength, std::uint8_t seed, MessageResult needed = 0) {
    const std::size_t size =
        static_cast<std::size_t>(2 * std::max<Position>(textLength, needed)) + smallNumbers + 300 + seed * 4u;
    std::vector<char> buffer(size, '\0');
    const std::size_t filled = seed % 24;
    for (std::size_t i = 0; i < filled; i++)
        buffer[i] = static_cast<char>("ab ,.(_)9\n\tZ:/w\xC3\xA9"[(seed + i * 7) % 16]);
    return buffer;
}

void Send(TestEditor &editor, unsigned int message, std::int16_t w, std::int16_t l, std::uint8_t seed) {
    const Position length = editor.document->Length();
    std::vector<char> key = Buffer(0, static_cast<std::uint8_t>(seed * 31));
    auto wParam = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(w));
    // Beside an address, wParam is a small number: a count never reaches
    // past the buffer.
    const std::uintptr_t keyOrNumber = Contains(textInWParam, message)
                                           ? reinterpret_cast<std::uintptr_t>(key.data())
                                           : static_cast<std::uintptr_t>(static_cast<std::uint16_t>(w) % smallNumbers);
    MessageResult needed = 0;
    if (TakesAddressArgument(message) && AnswersItsSize(message))
        needed = editor.Call(message, keyOrNumber, 0);
    std::vector<char> buffer = Buffer(length, seed, needed);
    auto lParam = static_cast<std::intptr_t>(l);
    TextRangeRecord range{};
    FindTextRecord find{};
    if (message == ECM_GET_TEXT_RANGE || message == ECM_GET_STYLED_TEXT_RANGE) {
        range = TextRangeRecord{w, l, buffer.data()};
        lParam = reinterpret_cast<std::intptr_t>(&range);
    } else if (message == ECM_FIND_TEXT) {
        find = FindTextRecord{w % 64, l % 64, buffer.data(), seed % 5, 0, 0};
        lParam = reinterpret_cast<std::intptr_t>(&find);
        wParam = static_cast<std::uintptr_t>(seed);
    } else if (TakesAddressArgument(message)) {
        wParam = keyOrNumber;
        if (l % 8 != 0)
            lParam = reinterpret_cast<std::intptr_t>(buffer.data());
        else
            lParam = 0;
    }
    const bool getter = IsGetter(message);
    // Now and then the message comes from another thread, through the
    // window: a message with an address must then be refused untouched.
    const bool fromOtherThread = (seed & 0xC0) == 0xC0;
    const bool refused = fromOtherThread && TakesAddressArgument(message);
    const std::string before = getter || refused ? TextOf(editor) : std::string();
    if (fromOtherThread) {
        editor.SetMessageOrigin(MessageOrigin::otherThread);
        const MessageResult result = editor.HandleMessageGuarded(message, wParam, lParam);
        editor.SetMessageOrigin(MessageOrigin::ownThread);
        if (refused && (result != 0 || editor.errorStatus != STATUS_FAILURE))
            __builtin_trap();
    } else {
        editor.Call(message, wParam, lParam);
    }
    if ((getter || refused) && TextOf(editor) != before)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    InputReader input(data, size);
    TestEditor editor;
    const std::string_view text = input.Bytes(input.Byte());
    editor.document->InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    const auto catalogue = MessageCatalogue();
    for (std::size_t record = 0; record < maxRecords && !input.Done(); record++) {
        const auto pick = static_cast<std::uint16_t>(input.Short());
        const std::int16_t w = input.Short();
        const std::int16_t l = input.Short();
        const std::uint8_t seed = input.Byte();
        // Mostly catalogue messages; now and then any number at all.
        const unsigned int message = pick >= 0xFF00 ? 1990u + (pick & 0xFF) : catalogue[pick % catalogue.size()].number;
        if (Contains(skipped, message))
            continue;
        Send(editor, message, w, l, seed);
        editor.notifications.clear();
        editor.CheckInvariants();
        if (editor.document->Length() > maxTextLength)
            break;
    }
    return 0;
}
