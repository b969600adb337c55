// Sends random messages to an editor with the real view holding random
// text, as a container might: message numbers from the component's
// catalogue (and now and then any number), small random arguments or
// hostile ones (the ends of int, -1, values past 32 bits), and for messages
// that take an address a valid buffer (or record) of a random size, some of
// them as if from another thread. After a message the editor is used as a
// user would: painted, asked for positions of points, its caret moved by
// keys, searched in; so a value a setter stored badly shows where it is
// used. Nothing may crash or trip a sanitizer (undefined behaviour stops
// the run), no getter may change the text, and a message with an address
// from another thread is refused without effect.
//
// Input: one byte of text length n (the text is the next n bytes), then
// records of eight bytes: message (2), wParam (2), lParam (2), buffer size
// and filler (1), hostile arguments and follow-up (1).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"
#include "tests/editor/ViewedEditor.h"

using namespace Tessera;
using namespace Tessera::Internal;
using Tessera::Internal::Testing::TestEditor;
using Tessera::Internal::Testing::ViewedEditor;

// Undefined behaviour found in a run is a fault like any other.
extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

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
    ECM_SET_DOC_POINTER,
    ECM_CREATE_DOCUMENT,
    ECM_ADD_REF_DOCUMENT,
    ECM_RELEASE_DOCUMENT,
    ECM_CREATE_DOCUMENT_LOADER,
    ECM_SET_LEXER_INSTANCE,
    ECM_LEXER_PRIVATE_CALL,
    ECM_FORMAT_RANGE,
    ECM_COUNT_CHARACTERS_AND_COLUMNS,
    ECM_FIND_COLUMN_EX,
    ECM_MARKER_DEFINE_RGBA_IMAGE,
    ECM_REGISTER_LIST_RGBA_IMAGE,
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

// Values no caller should send, in place of a small argument.
constexpr std::intptr_t hostileValues[] = {
    std::intptr_t{0x7FFFFFFF}, -std::intptr_t{0x7FFFFFFF} - 1, -1, 0x7FFFFFFE, 256, 0x10000,
    std::intptr_t{1} << 40,    -(std::intptr_t{1} << 40),
};

// What a user does after a message: keys that move the caret.
constexpr unsigned int navigationKeys[] = {
    ECM_LINE_DOWN,        ECM_LINE_UP,
    ECM_PAGE_DOWN,        ECM_PAGE_UP,
    ECM_CHAR_RIGHT,       ECM_CHAR_LEFT,
    ECM_WORD_RIGHT,       ECM_WORD_LEFT,
    ECM_DOCUMENT_END,     ECM_DOCUMENT_START,
    ECM_LINE_END,         ECM_HOME_SMART,
    ECM_LINE_DOWN_EXTEND, ECM_CHAR_RIGHT_RECT_EXTEND,
    ECM_WORD_PART_RIGHT,  ECM_PARAGRAPH_DOWN,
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

// The rewrite ECM_REWRITE_TARGET is sent with: the target's bytes backwards
// and a few of its own, never more than the room it is given (the message's
// wParam, which may be hostile); now and then it leaves the target alone, or
// answers one byte more than the room, which the editor must refuse.
struct FuzzRewrite {
    std::intptr_t capacity;
    std::uint8_t seed;
};

std::intptr_t RewriteBackwards(void *context, const char *text, std::intptr_t length, char *out) {
    const auto *rewrite = static_cast<const FuzzRewrite *>(context);
    if (rewrite->seed % 7 == 0)
        return -1;
    const std::intptr_t written = std::min<std::intptr_t>(rewrite->capacity, length + rewrite->seed % 5);
    for (std::intptr_t i = 0; i < written; i++)
        out[i] = i < length ? text[length - 1 - i] : static_cast<char>('a' + i % 26);
    return written == rewrite->capacity && rewrite->seed % 7 == 1 ? written + 1 : written;
}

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

void Send(TestEditor &editor, unsigned int message, std::int16_t w, std::int16_t l, std::uint8_t seed,
          std::uint8_t hostile) {
    const Position length = editor.document->Length();
    std::vector<char> key = Buffer(0, static_cast<std::uint8_t>(seed * 31));
    auto wParam = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(w));
    // A number argument replaced by a hostile value (bit 0: wParam, bit 1:
    // lParam), the value picked by bits 2-4.
    const std::intptr_t hostileValue = hostileValues[(hostile >> 2) % std::size(hostileValues)];
    if (hostile & 1)
        wParam = static_cast<std::uintptr_t>(hostileValue);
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
    FuzzRewrite rewrite{};
    TargetRewriteRecord rewriteRecord{};
    if (message == ECM_REWRITE_TARGET) {
        // The room: small, hostile, or within a few bytes of the largest
        // number.
        const std::intptr_t room = (hostile & 1) ? hostileValue
                                   : (hostile & 2)
                                       ? INTPTR_MAX - (w & 0xFF)
                                       : static_cast<std::intptr_t>(static_cast<std::uint16_t>(w) % smallNumbers);
        rewrite = FuzzRewrite{room, seed};
        rewriteRecord = TargetRewriteRecord{RewriteBackwards, &rewrite};
        wParam = static_cast<std::uintptr_t>(room);
        lParam = reinterpret_cast<std::intptr_t>(&rewriteRecord);
    } else if (message == ECM_GET_TEXT_RANGE || message == ECM_GET_STYLED_TEXT_RANGE) {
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
    } else if (hostile & 2) {
        lParam = hostileValue;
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

// Uses the editor after a message as a user would; bits 5-7 of the input
// byte pick what.
void FollowUp(ViewedEditor &editor, std::uint8_t pick, std::int16_t w, std::int16_t l) {
    switch (pick >> 5) {
    case 1:
        editor.Paint();
        break;
    case 2:
        editor.Call(ECM_POSITION_FROM_POINT, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(w)), l);
        editor.Call(ECM_CHAR_POSITION_FROM_POINT_CLOSE, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(l)), w);
        editor.Call(ECM_POINT_X_FROM_POSITION, 0, editor.Call(ECM_GET_CURRENT_POS));
        break;
    case 3:
    case 4:
        editor.Call(navigationKeys[static_cast<std::uint16_t>(w) % std::size(navigationKeys)]);
        editor.Paint();
        break;
    case 5: {
        // A few bytes of the text itself, searched for with the search
        // options picked by l, over the whole text.
        const std::string text = TextOf(editor);
        const std::size_t at = text.empty() ? 0 : static_cast<std::uint16_t>(w) % text.size();
        const std::string wanted = text.substr(at, 1 + pick % 4);
        editor.Call(ECM_TARGET_WHOLE_DOCUMENT);
        editor.Call(ECM_SET_SEARCH_OPTIONS, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(l)) & 0x0F);
        editor.Call(ECM_FIND_IN_TARGET, wanted.size(), reinterpret_cast<std::intptr_t>(wanted.c_str()));
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    InputReader input(data, size);
    ViewedEditor editor;
    const std::string_view text = input.Bytes(input.Byte());
    editor.document->InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    const auto catalogue = MessageCatalogue();
    for (std::size_t record = 0; record < maxRecords && !input.Done(); record++) {
        const auto pick = static_cast<std::uint16_t>(input.Short());
        const std::int16_t w = input.Short();
        const std::int16_t l = input.Short();
        const std::uint8_t seed = input.Byte();
        const std::uint8_t hostileAndFollowUp = input.Byte();
        // Mostly catalogue messages; now and then any number at all.
        const unsigned int message = pick >= 0xFF00 ? 1990u + (pick & 0xFF) : catalogue[pick % catalogue.size()].number;
        if (Contains(skipped, message))
            continue;
        Send(editor, message, w, l, seed, hostileAndFollowUp);
        editor.notifications.clear();
        editor.CheckInvariants();
        FollowUp(editor, hostileAndFollowUp, w, l);
        editor.CheckInvariants();
        if (editor.document->Length() > maxTextLength)
            break;
    }
    editor.Paint();
    return 0;
}
