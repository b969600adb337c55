// Parses arbitrary text as the program's command line (after the program's
// own name): the switches keep their values in range, texts stay within their
// lengths, at most 32 files are taken, every file argument is already in its
// normal form, the multiple-file list is the split of the file text, and
// splitting an argument off always leaves a shorter rest, after the argument
// in the same text. The request the line hands to a running instance comes
// out of its block as the receiver should see it, and any bytes read as a
// block are refused or decode without reading past it, into a request whose
// block decodes the same from then on.
//
// Input: the text as wide text (FuzzWideText.h), cut at its first NUL as the
// system's command line is; the bytes themselves as the block.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/shell/HandOverBlock.h"
#include "app/win32/main/CommandLine.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzWideText.h"

using namespace Korvelin::App;

namespace {

constexpr std::wstring_view startDirectory = L"D:\\work";

bool IsTriState(int value) {
    return value == 0 || value == 1 || value == NotGiven;
}

// What the receiver gets of a request: the scheme and the title travel only
// with a file, a match text only with its flags and the flags only with a
// text, and the receiver keeps the first units of a scheme name.
HandOverRequest AsReceived(HandOverRequest request) {
    if (!request.schemeName.empty())
        request.schemeId = 0;
    if (!request.hasFile) {
        request.schemeName.clear();
        request.titleGiven = false;
        request.title.clear();
    }
    if (request.matchText.empty() || request.matchFlags == 0) {
        request.matchText.clear();
        request.matchFlags = 0;
    }
    request.schemeName = request.schemeName.substr(0, HandOverMaxSchemeNameUnits);
    return request;
}

void CheckHandOver(const CommandLineOptions &options, int encodingRow) {
    HandOverRequest request = HandOverRequestOf(options, options.file);
    request.encodingRow = encodingRow;
    // The sender resolves the path first; a resolved path always travels.
    if (request.hasFile && request.path.size() + 3 < HandOverPathCapacity)
        request.path = u"C:\\" + request.path;
    const std::vector<std::uint8_t> block = EncodeHandOver(request);
    FUZZ_CHECK(block.size() >= HandOverHeaderSize);
    const std::optional<HandOverRequest> received = DecodeHandOver(block.data(), block.size());
    if (request.path.starts_with(u"C:\\") || !request.hasFile)
        FUZZ_CHECK(received.has_value());
    if (received)
        FUZZ_CHECK(*received == AsReceived(request));
}

void CheckBlock(const std::uint8_t *data, std::size_t size) {
    const std::optional<HandOverRequest> first = DecodeHandOver(data, size);
    FUZZ_CHECK(!first.has_value() || size >= HandOverHeaderSize);
    if (!first)
        return;
    const std::vector<std::uint8_t> once = EncodeHandOver(*first);
    const std::optional<HandOverRequest> second = DecodeHandOver(once.data(), once.size());
    FUZZ_CHECK(second.has_value() && *second == AsReceived(*first));
    FUZZ_CHECK(EncodeHandOver(*second) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    auto arguments = Tessera::Internal::Testing::WideTextOf<std::wstring>(data, size);
    arguments = arguments.substr(0, arguments.find(L'\0'));

    const CommandLineOptions options =
        ParseCommandLine(L"\"C:\\Program Files\\Korvelin\\Korvelin.exe\" " + arguments, startDirectory);
    FUZZ_CHECK(options.encodingSwitch >= 0 && options.encodingSwitch <= 5);
    FUZZ_CHECK(options.lineEndingSwitch >= 0 && options.lineEndingSwitch <= 3);
    FUZZ_CHECK(options.printMode >= 0 && options.printMode <= 3);
    FUZZ_CHECK(IsTriState(options.multipleFileMode) && IsTriState(options.autoReload) &&
               IsTriState(options.alwaysOnTop) && IsTriState(options.shellRecentList));
    FUZZ_CHECK(options.title.size() <= 127 && options.identity.size() <= 63);
    FUZZ_CHECK(options.files.size() <= static_cast<std::size_t>(CommandLineMaxFiles));
    FUZZ_CHECK(NormaliseFileArgument(options.file, startDirectory) == options.file);
    for (const std::wstring &file : options.files)
        FUZZ_CHECK(NormaliseFileArgument(file, startDirectory) == file);
    if (options.multipleFileMode == 1)
        FUZZ_CHECK(options.files == SplitFileList(options.fileText, startDirectory));

    CheckHandOver(options, static_cast<int>(size % 7) - 1);
    CheckBlock(data, size);

    // Splitting arguments off walks the text to its end.
    std::wstring_view rest = arguments;
    for (std::size_t taken = 0; !rest.empty(); taken++) {
        const std::wstring_view before = rest;
        const std::wstring_view argument = SplitFirstArgument(before, rest);
        const auto within = [&before](std::wstring_view part) {
            return part.empty() ||
                   (part.data() >= before.data() && part.data() + part.size() <= before.data() + before.size());
        };
        FUZZ_CHECK(rest.size() < before.size() || rest.empty());
        FUZZ_CHECK(within(rest) && within(argument));
        FUZZ_CHECK(argument.empty() || rest.empty() || argument.data() + argument.size() <= rest.data());
        FUZZ_CHECK(taken <= arguments.size());
    }
    return 0;
}
