/*
 * Turns a request into bytes and back, with the encoder and the decoder as mirror images over one
 * offset table. Flags and integers sit at fixed offsets; the strings follow in the order path,
 * scheme name, title, match text, without lengths or tags. The reader can tell which strings are
 * present only from the header fields, so a condition or an order changed on one side must change
 * on the other. IsPlainFilePath stands apart: the decoder does not call it and accepts device
 * paths that it refuses.
 */
#include "app/core/shell/HandOverBlock.h"

#include "commands/find/FindFlags.h"
#include "document/text/UnicodeText.h"
#include "schemes/table/BuiltinSchemes.h"

#include <algorithm>
#include <array>

namespace Korvelin::App {

namespace {

constexpr std::size_t StringsOffset = 44;

namespace Offset {
constexpr std::size_t HasFile = 0;
constexpr std::size_t ReadOnly = 1;
constexpr std::size_t SchemeGiven = 2;
constexpr std::size_t CreateWithoutAsking = 3;
constexpr std::size_t TitleGiven = 4;
// Bytes 5 to 7 stay zero, which puts the integers on multiples of four.
constexpr std::size_t GotoFlags = 8;
constexpr std::size_t AutoReload = 12;
constexpr std::size_t SchemeId = 16;
constexpr std::size_t GotoLine = 20;
constexpr std::size_t GotoColumn = 24;
constexpr std::size_t EncodingRow = 28;
constexpr std::size_t EncodingSwitch = 32;
constexpr std::size_t LineEndingSwitch = 36;
constexpr std::size_t MatchFlags = 40;
} // namespace Offset

// Writes the low byte first whatever the machine's byte order: 63025 (0xF631) becomes 31 F6 00 00.
// A negative value goes through its unsigned bits, so -1 is four FF bytes and GetInt gives -1
// again.
void PutInt(std::vector<std::uint8_t> &block, std::size_t offset, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        block[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

int GetInt(const std::uint8_t *block, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(block[offset + i]) << (8 * i);
    return static_cast<int>(bits);
}

// The text must hold no null unit: GetString would stop there and the decoder would take the
// remainder for the next string.
void PutString(std::vector<std::uint8_t> &block, std::u16string_view text) {
    for (const char16_t unit : text) {
        block.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        block.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    block.push_back(0);
    block.push_back(0);
}

// The next UTF-16LE string and its terminator; nothing when the block ends first.
std::optional<std::u16string> GetString(const std::uint8_t *block, std::size_t size, std::size_t &offset) {
    std::u16string text;
    // Both bytes of a unit must lie inside the block; a single odd byte at the end is not read.
    while (offset + 1 < size) {
        const auto unit = static_cast<char16_t>(block[offset] | (block[offset + 1] << 8));
        offset += 2;
        if (unit == u'\0')
            return text;
        text += unit;
    }
    return std::nullopt;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool IsSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A drive path with its root separator ("C:\...") or a share or device path ("\\...").
bool IsAbsolutePath(std::u16string_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2]))
        return true;
    // The third character must not be a separator, so a path of three slashes is refused.
    return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// A name the system takes for a device whatever its folder and extension.
bool IsReservedDeviceName(std::u16string_view name) {
    // Cuts at the first dot, so "nul.txt" is compared as "NUL"; a name without a dot stays whole.
    name = name.substr(0, std::min(name.find(u'.'), name.size()));
    // Blanks left before the dot are dropped too: "aux .txt" counts as "AUX".
    while (!name.empty() && name.back() == u' ')
        name.remove_suffix(1);
    std::u16string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    constexpr std::array<std::u16string_view, 6> Fixed = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    if (std::find(Fixed.begin(), Fixed.end(), upper) != Fixed.end())
        return true;
    // The length test keeps longer names out: "COM1" is reserved, "COM10" is not.
    return upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT")) && upper[3] >= u'0' &&
           upper[3] <= u'9';
}

} // namespace

std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request) {
    std::vector<std::uint8_t> block(StringsOffset, 0);
    // Text and flags travel together or not at all. Flags without text would make the reader look
    // for a string that was not written.
    const bool withMatch = !request.matchText.empty() && request.matchFlags != 0;
    block[Offset::HasFile] = request.hasFile ? 1 : 0;
    block[Offset::ReadOnly] = request.readOnly ? 1 : 0;
    block[Offset::SchemeGiven] = request.schemeGiven ? 1 : 0;
    block[Offset::CreateWithoutAsking] = request.createWithoutAsking ? 1 : 0;
    // The title byte depends on the file because the title string is written only inside the file
    // branch below.
    block[Offset::TitleGiven] = request.hasFile && request.titleGiven ? 1 : 0;
    PutInt(block, Offset::GotoFlags, request.gotoFlags);
    PutInt(block, Offset::AutoReload, request.autoReload);
    // A scheme id of 0 says a name follows, even an empty one: the receiver
    // reads the name whenever the id is 0, so it is always written then.
    const int schemeId = request.schemeName.empty() ? request.schemeId : 0;
    PutInt(block, Offset::SchemeId, schemeId);
    PutInt(block, Offset::GotoLine, request.gotoLine);
    PutInt(block, Offset::GotoColumn, request.gotoColumn);
    PutInt(block, Offset::EncodingRow, request.encodingRow);
    PutInt(block, Offset::EncodingSwitch, request.encodingSwitch);
    PutInt(block, Offset::LineEndingSwitch, request.lineEndingSwitch);
    PutInt(block, Offset::MatchFlags, withMatch ? request.matchFlags : 0);
    if (request.hasFile) {
        PutString(block, request.path);
        // Tests the id as written, not request.schemeId: a request with both a name and an id is
        // sent by name, and its id comes back as 0.
        if (request.schemeGiven && schemeId == 0)
            PutString(block, request.schemeName);
        if (request.titleGiven)
            PutString(block, request.title);
    }
    if (withMatch)
        PutString(block, request.matchText);
    // Without a file and match text the block is just the 44 header bytes, which the decoder would
    // refuse as too short. The zeros added are not read, as no flag announces a string there.
    if (block.size() < HandOverHeaderSize)
        block.resize(HandOverHeaderSize, 0);
    return block;
}

// Reads the header first, then checks its numbers, then takes the strings in the encoder's order.
// Bytes after the last expected string are ignored.
std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size) {
    if (data == nullptr || size < HandOverHeaderSize)
        return std::nullopt;
    const auto *block = static_cast<const std::uint8_t *>(data);
    HandOverRequest request;
    request.hasFile = block[Offset::HasFile] != 0;
    // Only the lowest bit counts here; for the other flag bytes any nonzero value means true.
    request.readOnly = (block[Offset::ReadOnly] & 1) != 0;
    request.schemeGiven = block[Offset::SchemeGiven] != 0;
    request.createWithoutAsking = block[Offset::CreateWithoutAsking] != 0;
    request.titleGiven = request.hasFile && block[Offset::TitleGiven] != 0;
    request.gotoFlags = GetInt(block, Offset::GotoFlags);
    request.autoReload = GetInt(block, Offset::AutoReload);
    request.schemeId = GetInt(block, Offset::SchemeId);
    request.gotoLine = GetInt(block, Offset::GotoLine);
    request.gotoColumn = GetInt(block, Offset::GotoColumn);
    request.encodingRow = GetInt(block, Offset::EncodingRow);
    request.encodingSwitch = GetInt(block, Offset::EncodingSwitch);
    request.lineEndingSwitch = GetInt(block, Offset::LineEndingSwitch);
    request.matchFlags = GetInt(block, Offset::MatchFlags);
    // Checked before any string is read, since the scheme id and the match flags decide which
    // strings follow.
    if (!InRange(request.gotoFlags, 0, HandOverMaxGotoFlags) || !InRange(request.autoReload, 0, 2) ||
        !IsHandOverSchemeId(request.schemeId) || !InRange(request.encodingRow, -1, HandOverMaxEncodingRow) ||
        !InRange(request.encodingSwitch, 0, HandOverMaxEncodingSwitch) ||
        !InRange(request.lineEndingSwitch, 0, HandOverMaxLineEndingSwitch) ||
        !InRange(request.matchFlags, 0, HandOverMaxMatchFlags))
        return std::nullopt;
    std::size_t offset = StringsOffset;
    // Each call moves offset past one string and its terminator, so the calls must keep the
    // encoder's order. On failure the field is left as it was and the caller gives up the block.
    const auto next = [&](std::u16string &text) {
        std::optional<std::u16string> taken = GetString(block, size, offset);
        if (taken)
            text = std::move(*taken);
        return taken.has_value();
    };
    if (request.hasFile) {
        // At most 32767 units pass, which leaves room for a terminator within the capacity. A path
        // is refused rather than cut, because a shortened one would name another file.
        if (!next(request.path) || request.path.size() >= HandOverPathCapacity || !IsAbsolutePath(request.path))
            return std::nullopt;
        if (request.schemeGiven && request.schemeId == 0) {
            if (!next(request.schemeName))
                return std::nullopt;
            // The minimum makes this a cut only; a bare resize would pad shorter names with null
            // units.
            request.schemeName.resize(std::min(request.schemeName.size(), HandOverMaxSchemeNameUnits));
        }
        if (request.titleGiven) {
            if (!next(request.title))
                return std::nullopt;
            request.title.resize(std::min(request.title.size(), HandOverMaxTitleUnits));
        }
    }
    if (request.matchFlags != 0) {
        // The limit counts UTF-8 bytes, not UTF-16 units: a text of 100 euro signs counts as 300.
        // An empty text passes as long as its terminator is there.
        if (!next(request.matchText) ||
            Tessera::Internal::Utf8LengthOfUtf16(request.matchText) > Commands::FindTextByteLimit)
            return std::nullopt;
    }
    return request;
}

// 0 must pass, as it announces a scheme given by name.
bool IsHandOverSchemeId(int schemeId) noexcept {
    if (schemeId == 0)
        return true;
    const auto schemes = Schemes::BuiltinSchemes();
    return std::any_of(schemes.begin(), schemes.end(),
                       [schemeId](const Schemes::SchemeRecord *scheme) { return scheme->stringId == schemeId; });
}

// Skips the root, then tests each name between separators, folders included: "C:\aux\a.txt" is
// refused for its folder.
bool IsPlainFilePath(std::u16string_view path) noexcept {
    std::size_t rootLength = 0;
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
        rootLength = 3;
    } else if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\?\" and "\\.\" reach devices and skip the checks of names.
        if (path[2] == u'?' || path[2] == u'.')
            return false;
        // Only the two leading separators are skipped, so the server and share names are tested as
        // well.
        rootLength = 2;
    } else {
        return false;
    }
    // The drive's own colon lies in the root and is already gone, so any colon found here refuses
    // the path.
    std::u16string_view names = path.substr(rootLength);
    if (names.find(u':') != std::u16string_view::npos) // an alternate data stream
        return false;
    while (!names.empty()) {
        const std::size_t end = std::min(names.find_first_of(u"\\/"), names.size());
        if (IsReservedDeviceName(names.substr(0, end)))
            return false;
        // The last name has no separator after it; the minimum then empties the view and ends the
        // loop.
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return true;
}

} // namespace Korvelin::App
