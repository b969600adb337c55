// Parses arbitrary text as the program's command line (after the program's
// own name): the switches keep their values in range, texts stay within their
// lengths, at most 32 files are taken, every file argument is already in its
// normal form, the multiple-file list is the split of the file text, and
// splitting an argument off always leaves a shorter rest, after the argument
// in the same text.
//
// Input: the text as wide text (FuzzWideText.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/win32/main/CommandLine.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzWideText.h"

using namespace Korvelin::App;

namespace {

constexpr std::wstring_view startDirectory = L"D:\\work";

bool IsTriState(int value) {
    return value == 0 || value == 1 || value == NotGiven;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    const auto arguments = Tessera::Internal::Testing::WideTextOf<std::wstring>(data, size);

    const CommandLineOptions options =
        ParseCommandLine(L"\"C:\\Program Files\\Korvelin\\Korvelin.exe\" " + arguments, startDirectory);
    FUZZ_CHECK(options.encodingSwitch >= 0 && options.encodingSwitch <= 5);
    FUZZ_CHECK(options.lineEndingSwitch >= 0 && options.lineEndingSwitch <= 3);
    FUZZ_CHECK(options.printMode >= 0 && options.printMode <= 3);
    FUZZ_CHECK(IsTriState(options.multipleFileMode) && IsTriState(options.autoReload) && IsTriState(options.alwaysOnTop) &&
          IsTriState(options.shellRecentList));
    FUZZ_CHECK(options.title.size() <= 127 && options.identity.size() <= 63);
    FUZZ_CHECK(options.files.size() <= static_cast<std::size_t>(CommandLineMaxFiles));
    FUZZ_CHECK(NormaliseFileArgument(options.file, startDirectory) == options.file);
    for (const std::wstring &file : options.files)
        FUZZ_CHECK(NormaliseFileArgument(file, startDirectory) == file);
    if (options.multipleFileMode == 1)
        FUZZ_CHECK(options.files == SplitFileList(options.fileText, startDirectory));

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
