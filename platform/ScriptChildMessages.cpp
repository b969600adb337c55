/*
 * Turns script requests and outcomes into flat bytes for a pipe and back. A request is bare UTF-16
 * units; an outcome is a fixed header followed by two texts whose lengths the header carries. The
 * start byte is coded apart from the outcome, so it must be taken off the stream before the rest
 * is decoded. Decoders return nullopt for malformed input, and sizes are checked before any text
 * is copied.
 */
#include "platform/ScriptChildMessages.h"

#include <cstdint>
#include <cstring>

namespace Tessera::Platform {

namespace {

// The reply's fixed part, ahead of the value's and the description's units.
struct ReplyHeader {
    // All five fields are four bytes wide, so the header is 20 bytes without padding and can be
    // copied raw.
    std::uint32_t kind;
    std::int32_t line;
    std::int32_t column;
    // Both lengths count UTF-16 units, not bytes.
    std::uint32_t valueUnits;
    std::uint32_t descriptionUnits;
};

constexpr char StartedByte = 'S';
constexpr char NotStartedByte = 'N';

// Kinds numbered above TimedOut are refused when decoding.
constexpr std::uint32_t KindCount = static_cast<std::uint32_t>(ScriptOutcome::Kind::TimedOut) + 1;

void AppendUnits(std::string &bytes, std::u16string_view units) {
    bytes.append(reinterpret_cast<const char *>(units.data()), units.size() * sizeof(char16_t));
}

// The caller must have checked that the range lies within the bytes. Copying avoids reading units
// through a pointer that may be misaligned.
std::u16string UnitsAt(std::string_view bytes, std::size_t offset, std::size_t count) {
    std::u16string units(count, u'\0');
    std::memcpy(units.data(), bytes.data() + offset, count * sizeof(char16_t));
    return units;
}

} // namespace

std::string EncodeScriptRequest(std::u16string_view text) {
    std::string bytes;
    AppendUnits(bytes, text);
    return bytes;
}

std::optional<std::u16string> DecodeScriptRequest(std::string_view bytes) {
    // An odd byte count means a unit was cut. Empty input passes and gives an empty text.
    if (bytes.size() % sizeof(char16_t) != 0)
        return std::nullopt;
    return UnitsAt(bytes, 0, bytes.size() / sizeof(char16_t));
}

char EncodeScriptStart(bool started) {
    return started ? StartedByte : NotStartedByte;
}

std::optional<bool> DecodeScriptStart(char byte) {
    if (byte == StartedByte)
        return true;
    if (byte == NotStartedByte)
        return false;
    return std::nullopt;
}

std::string EncodeScriptOutcome(const ScriptOutcome &outcome) {
    const ReplyHeader header{
        .kind = static_cast<std::uint32_t>(outcome.kind),
        .line = static_cast<std::int32_t>(outcome.error.line),
        .column = static_cast<std::int32_t>(outcome.error.column),
        .valueUnits = static_cast<std::uint32_t>(outcome.value.size()),
        .descriptionUnits = static_cast<std::uint32_t>(outcome.error.description.size()),
    };
    std::string bytes(reinterpret_cast<const char *>(&header), sizeof header);
    AppendUnits(bytes, outcome.value);
    AppendUnits(bytes, outcome.error.description);
    return bytes;
}

std::optional<ScriptOutcome> DecodeScriptOutcome(std::string_view bytes) {
    ReplyHeader header{};
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    // Counted in 64 bits: two 32-bit lengths (and their bytes) overflow a
    // 32-bit size, where a wrapped sum could pass for the bytes present.
    const std::uint64_t textBytes = (std::uint64_t{header.valueUnits} + header.descriptionUnits) * sizeof(char16_t);
    // With 3 value units and 2 description units, exactly 10 bytes must follow the header. Both a
    // truncated reply and one with trailing bytes are refused.
    if (header.kind >= KindCount || std::uint64_t{bytes.size() - sizeof header} != textBytes)
        return std::nullopt;
    ScriptOutcome outcome;
    outcome.kind = static_cast<ScriptOutcome::Kind>(header.kind);
    outcome.error.line = header.line;
    outcome.error.column = header.column;
    outcome.value = UnitsAt(bytes, sizeof header, header.valueUnits);
    // The description starts right after the value: with 3 value units, at byte 20 + 6 = 26.
    outcome.error.description =
        UnitsAt(bytes, sizeof header + header.valueUnits * sizeof(char16_t), header.descriptionUnits);
    return outcome;
}

} // namespace Tessera::Platform
