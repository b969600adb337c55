// Reads the file variables of arbitrary text (emacs-style variables, vim and
// other encoding tags, SQL dumps' "SET NAMES"), with encoding names looked up
// in the program's encoding table and each combination of the settings that
// switch variables and tags off. The values stay in their ranges, names are
// short and trimmed, switched-off kinds are never found, UTF-16 rows are never
// chosen, and only the first and the last window of the text are read:
// replacing the bytes between them changes nothing.
//
// Input: one byte of settings, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/encoding/EncodingLookup.h"
#include "schemes/filevars/FileVariables.h"
#include "tests/support/FuzzCheck.h"

using namespace Korvelin;
using Schemes::FileVariableFound::Encoding;

namespace {

bool IsShortTrimmedName(const std::string &name) {
    constexpr std::string_view trimmed = ":=\"' \t";
    return name.size() <= Schemes::FileVariableNameCapacity &&
           (name.empty() || (trimmed.find(name.front()) == std::string_view::npos &&
                             trimmed.find(name.back()) == std::string_view::npos));
}

bool Same(const Schemes::FileVariables &a, const Schemes::FileVariables &b) {
    return a.found == b.found && a.tabWidth == b.tabWidth && a.indentWidth == b.indentWidth &&
           a.tabsAsSpaces == b.tabsAsSpaces && a.tabIndents == b.tabIndents && a.wordWrap == b.wordWrap &&
           a.longLineLimit == b.longLineLimit && a.encodingRow == b.encodingRow && a.encodingName == b.encodingName &&
           a.modeName == b.modeName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t control = data[0];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    const App::EncodingEnvironment env;
    Schemes::FileVariableSettings settings;
    settings.tabIndents = control & 1;
    settings.wordWrap = control & 2;
    settings.noFileVariables = control & 4;
    settings.noEncodingTags = control & 8;
    settings.longLinesLimit = 80;
    settings.findEncodingByName = [&env](std::string_view name) { return App::FindEncodingByName(name, env); };

    Schemes::FileVariables variables;
    variables.Parse(text, settings);
    using namespace Schemes::FileVariableFound;
    if (variables.found & TabWidth)
        FUZZ_CHECK(variables.tabWidth >= 1 && variables.tabWidth <= 256);
    if (variables.found & IndentWidth)
        FUZZ_CHECK(variables.indentWidth >= 0 && variables.indentWidth <= 256);
    // The two widths are found together or not at all.
    FUZZ_CHECK(((variables.found & TabWidth) != 0) == ((variables.found & IndentWidth) != 0));
    if (variables.found & LongLineLimit)
        FUZZ_CHECK(variables.longLineLimit >= 0 && variables.longLineLimit <= 4096);
    else
        FUZZ_CHECK(variables.longLineLimit == settings.longLinesLimit);
    FUZZ_CHECK(IsShortTrimmedName(variables.encodingName) && IsShortTrimmedName(variables.modeName));
    FUZZ_CHECK(variables.encodingRow < Schemes::FirstUtf16Row || variables.encodingRow > Schemes::LastUtf16Row);
    if (settings.noFileVariables)
        FUZZ_CHECK((variables.found & ~Encoding) == 0);
    if (settings.noEncodingTags || text.starts_with("\xEF\xBB\xBF"))
        FUZZ_CHECK((variables.found & Encoding) == 0 && variables.encodingRow == -1);
    if (!(variables.found & Encoding))
        FUZZ_CHECK(variables.encodingRow == -1 && variables.encodingName.empty());

    // Only the first and the last window are read.
    constexpr std::size_t window = Schemes::FileVariableWindow;
    if (text.size() > 2 * window) {
        std::string other = text;
        std::fill(other.begin() + window, other.end() - window, static_cast<char>(control ^ 0x55));
        Schemes::FileVariables fromWindows;
        fromWindows.Parse(other, settings);
        FUZZ_CHECK(Same(variables, fromWindows));
    }
    return 0;
}
