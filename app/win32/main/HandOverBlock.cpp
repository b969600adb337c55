/*
 * Builds the hand-over request from the parsed options and turns it into bytes and back. The block
 * has flag bytes at 0 to 4, 32-bit integers from 8 to 43, and strings from 44 on. Strings carry no
 * offsets, so encoder and decoder must walk them in the same order (path, scheme name, title,
 * match text) and decide from the same header fields which ones are present.
 */
#include "app/win32/main/HandOverBlock.h"

namespace Korvelin::App {

namespace {

constexpr std::size_t StringsOffset = 44;

// Stores the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01. A
// negative value such as the encoding row -1 travels as FF FF FF FF, and GetInt restores it.
void PutInt(std::vector<std::uint8_t> &block, std::size_t offset, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        block[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

int GetInt(const std::uint8_t *block, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(block[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<int>(bits);
}

void PutString(std::vector<std::uint8_t> &block, const std::wstring &text) {
    for (const wchar_t unit : text) {
        block.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        block.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
    }
    block.push_back(0);
    block.push_back(0);
}

// The next NUL-terminated UTF-16LE string; a string the block cuts short ends there.
std::wstring GetString(const std::uint8_t *block, std::size_t size, std::size_t &offset) {
    std::wstring text;
    // Two whole bytes must remain for a unit, so an odd last byte is ignored. The offset also
    // moves past the terminator, ready for the next string.
    while (offset + 1 < size) {
        const auto unit = static_cast<wchar_t>(block[offset] | (block[offset + 1] << 8));
        offset += 2;
        if (unit == L'\0')
            break;
        text += unit;
    }
    return text;
}

} // namespace

// A title counts only together with a file, and goto flags only when a position was given. The
// encoding row stays at -1 until the caller fills it in.
HandOverRequest HandOverRequestOf(const CommandLineOptions &options, const std::wstring &path) {
    HandOverRequest request;
    request.hasFile = !path.empty();
    request.path = path;
    request.readOnly = options.readOnly;
    request.schemeGiven = options.schemeGiven;
    request.createWithoutAsking = options.createWithoutAsking;
    request.titleGiven = request.hasFile && options.titleGiven;
    request.gotoFlags = options.gotoGiven ? options.gotoFlags : 0;
    request.autoReload = options.autoReload;
    request.schemeId = options.schemeId;
    request.schemeName = options.schemeName;
    request.gotoLine = options.gotoLine;
    request.gotoColumn = options.gotoColumn;
    request.encodingSwitch = options.encodingSwitch;
    request.lineEndingSwitch = options.lineEndingSwitch;
    request.title = options.title;
    request.matchFlags = options.matchFlags;
    request.matchText = options.matchText;
    return request;
}

std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request) {
    std::vector<std::uint8_t> block(StringsOffset, 0);
    block[0] = request.hasFile ? 1 : 0;
    block[1] = request.readOnly ? 1 : 0;
    block[2] = request.schemeGiven ? 1 : 0;
    block[3] = request.createWithoutAsking ? 1 : 0;
    block[4] = request.hasFile && request.titleGiven ? 1 : 0;
    PutInt(block, 8, request.gotoFlags);
    PutInt(block, 12, request.autoReload);
    // A scheme id of 0 says a name follows, even an empty one: without it the
    // receiver would read the title or the match text as the name.
    const int schemeId = request.schemeName.empty() ? request.schemeId : 0;
    PutInt(block, 16, schemeId);
    PutInt(block, 20, request.gotoLine);
    PutInt(block, 24, request.gotoColumn);
    PutInt(block, 28, request.encodingRow);
    PutInt(block, 32, request.encodingSwitch);
    PutInt(block, 36, request.lineEndingSwitch);
    // Flags without a text are sent as 0, because the decoder reads a match text whenever the
    // flags are not 0.
    PutInt(block, 40, request.matchText.empty() ? 0 : request.matchFlags);
    if (request.hasFile) {
        PutString(block, request.path);
        if (request.schemeGiven && schemeId == 0)
            PutString(block, request.schemeName);
        if (request.titleGiven)
            PutString(block, request.title);
    }
    if (!request.matchText.empty() && request.matchFlags != 0)
        PutString(block, request.matchText);
    // The decoder refuses fewer than 48 bytes. A request without strings has 44 and is padded
    // here; a one-letter path adds 4 bytes and just reaches the limit.
    if (block.size() < HandOverHeaderSize)
        block.resize(HandOverHeaderSize, 0);
    return block;
}

std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size) {
    if (data == nullptr || size < HandOverHeaderSize)
        return std::nullopt;
    const auto *block = static_cast<const std::uint8_t *>(data);
    HandOverRequest request;
    request.hasFile = block[0] != 0;
    request.readOnly = (block[1] & 1) != 0;
    request.schemeGiven = block[2] != 0;
    request.createWithoutAsking = block[3] != 0;
    request.titleGiven = block[4] != 0;
    request.gotoFlags = GetInt(block, 8);
    request.autoReload = GetInt(block, 12);
    request.schemeId = GetInt(block, 16);
    request.gotoLine = GetInt(block, 20);
    request.gotoColumn = GetInt(block, 24);
    request.encodingRow = GetInt(block, 28);
    request.encodingSwitch = GetInt(block, 32);
    request.lineEndingSwitch = GetInt(block, 36);
    request.matchFlags = GetInt(block, 40);
    std::size_t offset = StringsOffset;
    if (request.hasFile) {
        request.path = GetString(block, size, offset);
        // The whole string is read before it is cut to 30 units, so the offset still lands on the
        // next string.
        if (request.schemeGiven && request.schemeId == 0)
            request.schemeName = GetString(block, size, offset).substr(0, HandOverMaxSchemeNameUnits);
        if (request.titleGiven)
            request.title = GetString(block, size, offset).substr(0, CommandLineMaxTitleUnits);
    }
    if (request.matchFlags != 0)
        request.matchText = GetString(block, size, offset);
    return request;
}

} // namespace Korvelin::App
