// The block a second start hands to a running instance: the request it
// carries, built from the command line, and its byte layout. Plain byte work,
// kept apart from the window side so that tests and fuzzing can feed it any
// block.
#pragma once

#include "app/win32/main/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {

inline constexpr std::size_t HandOverHeaderSize = 48;
// What the receiver keeps of a scheme name and a title.
inline constexpr std::size_t HandOverMaxSchemeNameUnits = 30;
inline constexpr std::size_t HandOverMaxTitleUnits = 127;

struct HandOverRequest {
    bool hasFile = false;
    bool readOnly = false;
    bool schemeGiven = false;
    bool createWithoutAsking = false;
    bool titleGiven = false;
    int gotoFlags = 0;
    int autoReload = NotGiven;
    int schemeId = 0;
    int gotoLine = 0;
    int gotoColumn = 0;
    int encodingRow = -1;
    int encodingSwitch = 0;
    int lineEndingSwitch = 0;
    int matchFlags = 0;
    std::wstring path;
    std::wstring schemeName;
    std::wstring title;
    std::wstring matchText;

    bool operator==(const HandOverRequest &) const = default;
};

// The request a command line makes of a running instance for the resolved
// path (empty: no file); the encoding row of its encoding name is the
// caller's to look up.
HandOverRequest HandOverRequestOf(const CommandLineOptions &options, const std::wstring &path);

// The request as the block travels: a 44-byte header, then the strings.
std::vector<std::uint8_t> EncodeHandOver(const HandOverRequest &request);
// Nothing for a block that is too small; strings cut short by the block's end end there.
std::optional<HandOverRequest> DecodeHandOver(const void *data, std::size_t size);

} // namespace Korvelin::App
