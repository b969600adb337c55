// The messages between the program and its script evaluation child, on
// arbitrary bytes read as either: a request or a reply the reader takes has
// one spelling (written again it gives the same bytes), and anything written
// reads back as it was; a reply whose lengths do not add up to its bytes is
// refused.
//
// Input: one byte choosing the check, then the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ScriptChildMessages.h"
#include "tests/support/FuzzCheck.h"

using namespace Tessera::Platform;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

std::u16string UnitsOf(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

bool SameOutcome(const ScriptOutcome &a, const ScriptOutcome &b) {
    return a.kind == b.kind && a.value == b.value && a.error.description == b.error.description &&
           a.error.line == b.error.line && a.error.column == b.error.column;
}

std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 65536)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    // Bytes as a request.
    const std::optional<std::u16string> request = DecodeScriptRequest(bytes);
    FUZZ_CHECK(request.has_value() == (bytes.size() % 2 == 0));
    if (request)
        FUZZ_CHECK(EncodeScriptRequest(*request) == bytes);

    // Bytes as a reply: taken only when the header's lengths cover the rest
    // exactly and its kind is known.
    const std::optional<ScriptOutcome> reply = DecodeScriptOutcome(bytes);
    constexpr std::size_t headerBytes = 20;
    if (bytes.size() < headerBytes) {
        FUZZ_CHECK(!reply);
    } else {
        const std::uint64_t textBytes = (std::uint64_t{Word(bytes, 12)} + Word(bytes, 16)) * 2;
        const bool fits = Word(bytes, 0) <= 3 && textBytes == bytes.size() - headerBytes;
        FUZZ_CHECK(reply.has_value() == fits);
    }
    if (reply) {
        FUZZ_CHECK(EncodeScriptOutcome(*reply) == bytes);
        FUZZ_CHECK(reply->value.size() == Word(bytes, 12));
    }

    // An outcome made of the bytes, written and read back.
    ScriptOutcome made;
    made.kind = static_cast<ScriptOutcome::Kind>(choice % 4);
    const std::u16string units = UnitsOf(bytes);
    const std::size_t split = units.empty() ? 0 : (choice * 7u) % (units.size() + 1);
    made.value = units.substr(0, split);
    made.error.description = units.substr(split);
    made.error.line = static_cast<std::int32_t>(choice * 0x01010101u);
    made.error.column = -static_cast<long>(choice);
    const std::optional<ScriptOutcome> back = DecodeScriptOutcome(EncodeScriptOutcome(made));
    FUZZ_CHECK(back && SameOutcome(*back, made));
    const std::optional<std::u16string> text = DecodeScriptRequest(EncodeScriptRequest(units));
    FUZZ_CHECK(text && *text == units);
    return 0;
}
