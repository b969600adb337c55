// The block a second start hands to a running instance with WM_COPYDATA: the
// request it carries and its byte layout. Plain byte work, so that tests and
// fuzzing can feed it any block. The block comes from another process: the
// one reader refuses a block as a whole when any field is out of its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

inline constexpr std::uint32_t HandOverDataId = 0xFB40; // the COPYDATASTRUCT's dwData
inline constexpr std::size_t HandOverHeaderSize = 48;   // the least a block holds
// What the receiver keeps of a scheme name and a title.
inline constexpr std::size_t HandOverMaxSchemeNameUnits = 30;
inline constexpr std::size_t HandOverMaxTitleUnits = 127;
// The longest path a block may carry: the program's path capacity less the terminator.
inline constexpr std::size_t HandOverPathCapacity = 32768;
// The ranges of the numbers a block may carry.
inline constexpr int HandOverMaxEncodingRow = 91;
inline constexpr int HandOverMaxEncodingSwitch = 5;
inline constexpr int HandOverMaxLineEndingSwitch = 3;
inline constexpr int HandOverMaxMatchFlags = 0xF;
inline constexpr int HandOverMaxGotoFlags = (256 << 4) + 1; // 1 + the largest column-search flags
inline constexpr int HandOverAutoReloadNotGiven = 2;

struct HandOverRequest {
    bool hasFile = false;
    bool readOnly = false;
    bool schemeGiven = false;
    bool createWithoutAsking = false;
    bool titleGiven = false;
    int gotoFlags = 0;                           // 0 none, else 1 + the column-search flags
    int autoReload = HandOverAutoReloadNotGiven; // 1 watch and reload, 0 do not watch
    int schemeId = 0;                            // a scheme's string id; 0 when given by name
    int gotoLine = 0;
    int gotoColumn = 0;
    int encodingRow = -1;
    int encodingSwitch = 0;
    int lineEndingSwitch = 0;
    int matchFlags = 0;
    std::u16string path;
    std::u16string schemeName;
    std::u16string title;
    std::u16string matchText;

    bool operator==(const HandOverRequest &) const = default;
};

// The request as the block travels: a 44-byte header, then the strings, at
// least 48 bytes in all. Only what a receiver reads is written: the scheme
// name and the title only with a file, the match text only with its flags.
std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request);

// The request of a block; nothing when the block is refused: shorter than
// 48 bytes, a string without its terminator inside the block, a path that is
// not absolute or longer than the capacity, a match text beyond the find-text
// limit, or a number out of its range. Scheme names and titles are cut to
// what the receiver keeps.
std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size);

// A scheme id a block may carry: 0 or the string id of a built-in scheme.
bool IsHandOverSchemeId(int schemeId) noexcept;

// A path to an ordinary file: absolute on a drive or a share, not a device
// ("\\.\", "\\?\"), no reserved device name ("CON", "nul.txt", "COM1") as
// any of its names, no alternate data stream. Only such a path may be
// created without the question.
bool IsPlainFilePath(std::u16string_view path) noexcept;

} // namespace Korvelin::App
