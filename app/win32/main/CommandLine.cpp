/*
 * Turns a command line into a CommandLineOptions, and those options into the request block handed
 * over for one path. ParseCommandLine drops the program's own name and lets a Parser walk the rest
 * from left to right, writing each switch into the options as it is met. The first argument that
 * is no recognised switch starts the file part, and the walk ends there, so switches must come
 * before the file. File texts pass through NormaliseFileArgument on the way. HandOverRequestOf
 * later copies out the options that the request carries.
 */
#include "app/win32/main/CommandLine.h"

#include "app/core/commandline/FirstArgument.h"
#include "base/text/DecimalNumber.h"
#include "commands/scheme/SchemeIds.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Korvelin::App {

namespace {

constexpr std::size_t MaxIdentityUnits = 63;
constexpr unsigned MaxColumnSearchFlags = 256;
constexpr wchar_t DefaultIdentity[] = L"Korvelin Text Editor";

// Returns a view into `text`, so the result lives no longer than the text behind it. A text made
// up of trimmed characters alone gives an empty view.
std::wstring_view Trim(std::wstring_view text, std::wstring_view characters = L" ") {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::wstring_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

// Folds only A to Z and maps each unit to one unit, so the result is as long as the input.
// TakeSwitch relies on that when it finds a value's place in the raw text from its length in the
// lowered one.
std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t &c : lower)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return lower;
}

// `after` is written only on a match, so a chain of calls joined by || leaves it holding what
// follows the prefix that matched.
bool StartsWith(std::wstring_view text, std::wstring_view prefix, std::wstring_view &after) {
    if (!text.starts_with(prefix))
        return false;
    after = text.substr(prefix.size());
    return true;
}

void SkipOne(std::wstring_view &text, wchar_t c) {
    if (!text.empty() && text.front() == c)
        text.remove_prefix(1);
}

bool IsSignatureSuffix(std::wstring_view text) {
    return text == L"bom" || text == L"sig" || text == L"signature";
}

// The encoding of a "unicode..." or "utf16..." switch from what follows that word; 0 when malformed.
int Utf16Switch(std::wstring_view suffix) {
    // The dash is optional before and after the byte order, and little-endian (2) is the default.
    // "utf-16be" arrives as "be" and gives 3; "utf16-le-bom" arrives as "-le-bom" and gives 2;
    // whatever is left over must be a signature word.
    SkipOne(suffix, L'-');
    int encoding = 2;
    if (suffix.starts_with(L"le")) {
        suffix.remove_prefix(2);
    } else if (suffix.starts_with(L"be")) {
        encoding = 3;
        suffix.remove_prefix(2);
    }
    SkipOne(suffix, L'-');
    return suffix.empty() || IsSignatureSuffix(suffix) ? encoding : 0;
}

// The encoding of a "utf8..." switch from what follows that word; 0 when malformed.
int Utf8Switch(std::wstring_view suffix) {
    // A bare "utf8" or "utf8-" means 4, without a signature. "utf-8-sig" arrives as "-sig" and
    // gives 5, and any other ending gives 0, which makes the caller reject the switch.
    if (suffix.empty() || suffix == L"-")
        return 4;
    SkipOne(suffix, L'-');
    return IsSignatureSuffix(suffix) ? 5 : 0;
}

// Decimal numbers, each followed by at most one comma; empty when malformed or too many.
std::vector<int> Numbers(std::wstring_view text, std::size_t most) {
    std::vector<int> numbers;
    while (!text.empty()) {
        // Only a '-' and digits make a number here: no blank or '+' before it.
        const std::wstring_view run = text.substr(0, std::min(text.find_first_not_of(L"-0123456789"), text.size()));
        // The run holds only dashes and ASCII digits, so narrowing its units to char16_t loses
        // nothing.
        const std::optional<Tessera::Internal::DecimalReading> number =
            Tessera::Internal::ReadDecimal(std::u16string(run.begin(), run.end()));
        // One number too many spoils the whole list rather than being cut off: "1,2,3,4" with
        // `most` 3 gives an empty result, which callers treat as malformed.
        if (!number || numbers.size() == most)
            return {};
        // A negative magnitude saturates where a positive one does.
        numbers.push_back(std::max(number->value, -std::numeric_limits<int>::max()));
        text.remove_prefix(number->end);
        SkipOne(text, L',');
    }
    return numbers;
}

// The side-letter run of the placement switch; false when a letter outside the set ends it.
bool PlacementLetters(std::wstring_view letters, int &mode) {
    using namespace PlacementFlag;
    // Letters apply in order and a later one displaces what contradicts it: "lt" gives Left and
    // Top, "lr" ends as Right alone, and "lf" ends as Full. Margin is not cleared by a later
    // letter.
    mode = 0;
    for (wchar_t c : letters) {
        switch (c) {
        case L'l':
            mode = (mode & ~(Right | Full)) | Left;
            break;
        case L'r':
            mode = (mode & ~(Left | Full)) | Right;
            break;
        case L't':
            mode = (mode & ~(Bottom | Full)) | Top;
            break;
        case L'b':
            mode = (mode & ~(Top | Full)) | Bottom;
            break;
        case L'f':
            mode = (mode & ~(Left | Right | Top | Bottom)) | Full;
            break;
        case L'm':
            // A margin needs an area to apply to, so a leading "m" brings Full with it. A side
            // that follows removes that Full again: "ml" ends as Left with Margin, the same as
            // "lm".
            mode |= (mode == 0 ? Full : 0) | Margin;
            break;
        default:
            return false;
        }
    }
    return true;
}

// Walks the arguments once and writes straight into the caller's options, so where two switches
// set the same field the later one wins. `arguments` must be set before Run, because the file's
// offset is measured from it.
class Parser {
public:
    Parser(CommandLineOptions &options, std::wstring_view startDirectory)
        : o(options), startDirectory(startDirectory) {}

    void Run(std::wstring_view rest) {
        bool nextIsFile = false;
        bool skipNext = false;
        while (true) {
            // Keeps the unsplit text, since the next line moves `rest` past the argument. A file
            // takes everything from here on, and the first character here still shows whether the
            // argument was quoted.
            const std::wstring_view from = rest;
            const std::wstring_view argument = SplitFirstArgument(rest, rest);
            if (from.empty())
                return;
            if (skipNext) {
                skipNext = false;
                continue;
            }
            // After a lone "+" or "-" the next argument is a file even if it looks like a switch,
            // so "- /n" names a file and sets no window mode.
            if (nextIsFile)
                return TakeFile(from, argument);
            // Only an unquoted single character can be the multiple-file mark. A quoted "-" fails
            // this test and, as its text begins with the quote, is taken as a file below.
            if (argument.size() == 1 && from.front() != L'"') {
                if (argument == L"+" || argument == L"-") {
                    o.multipleFileMode = argument == L"+" ? 1 : 0;
                    nextIsFile = true;
                    continue;
                }
                return TakeFile(from, argument);
            }
            if (from.front() != L'-' && from.front() != L'/')
                return TakeFile(from, argument);
            std::wstring_view name = argument.substr(1);
            if (!name.empty() && name.front() == L'-')
                name.remove_prefix(1);
            // An unknown or malformed switch is not an error but the start of the file text. A
            // switch may already have consumed its value from `rest`, which does no harm here
            // because the file is taken from `from`.
            if (name.empty() || !TakeSwitch(name, rest, skipNext))
                return TakeFile(from, argument);
        }
    }

private:
    void TakeFile(std::wstring_view from, std::wstring_view argument) {
        o.fileText = std::wstring(from);
        // Both pointers must lie in the same buffer. The offset also holds in options.arguments,
        // which is a copy of that text.
        o.fileOffset = static_cast<std::size_t>(from.data() - arguments.data());
        // With "+", the rest of the line is a list and `file` is its first entry. Otherwise the
        // whole rest is one name, so a path with blanks works without quotes.
        if (o.multipleFileMode == 1) {
            o.file = NormaliseFileArgument(argument, startDirectory);
            o.files = SplitFileList(from, startDirectory);
        } else {
            o.file = NormaliseFileArgument(from, startDirectory);
        }
    }

    // Takes the next argument as the value whatever it looks like, even one that begins with a
    // dash. Nothing is returned only when the line has ended.
    std::optional<std::wstring_view> Value(std::wstring_view &rest) {
        if (rest.empty())
            return std::nullopt;
        return SplitFirstArgument(rest, rest);
    }

    // The scheme is held either as an id or as a name. Clearing the name here, and zeroing the id
    // in TakeText, lets the last scheme switch decide alone.
    void SetScheme(int id) {
        o.schemeGiven = true;
        o.schemeId = id;
        o.schemeName.clear();
    }

    void SetWindowMode(bool reuse, bool single) {
        o.windowModeGiven = true;
        o.reuseWindow = reuse;
        o.newWindow = !reuse;
        o.singleFileInstance = single;
    }

    // Returns false when the argument is to be read as a file instead. Exact names must stay ahead
    // of the prefixes that would swallow them: "mbcs" before "m", and "p" before "p...". `name`
    // and `after` view a local string, so text that is kept comes from `raw` or `rest`.
    bool TakeSwitch(std::wstring_view raw, std::wstring_view &rest, bool &skipNext) {
        const std::wstring lowered = Lower(raw);
        const std::wstring_view name = lowered;
        std::wstring_view after;
        if (name == L"?")
            o.help = true;
        else if (name == L"a" || name == L"ansi" || name == L"mbcs")
            o.encodingSwitch = 1;
        else if (name == L"w")
            o.encodingSwitch = 2;
        else if (StartsWith(name, L"unicode", after) || StartsWith(name, L"utf16", after) ||
                 StartsWith(name, L"utf-16", after))
            return (o.encodingSwitch = Utf16Switch(after)) != 0;
        else if (StartsWith(name, L"utf8", after) || StartsWith(name, L"utf-8", after))
            return (o.encodingSwitch = Utf8Switch(after)) != 0;
        else if (name == L"crlf" || name == L"cr-lf")
            o.lineEndingSwitch = 1;
        else if (name == L"cr")
            o.lineEndingSwitch = 2;
        else if (name == L"lf")
            o.lineEndingSwitch = 3;
        else if (name == L"e" || name == L"s" || name == L"t")
            return TakeText(name.front(), rest);
        else if (name == L"g")
            return TakeGoto(raw.front() == L'G', rest);
        else if (StartsWith(name, L"m", after))
            return TakeMatch(after, rest);
        else if (name == L"l")
            o.autoReload = 1;
        else if (name == L"l0" || name == L"l-" || name == L"lo")
            o.autoReload = 0;
        else if (name == L"q")
            o.createWithoutAsking = true;
        else if (name == L"ro")
            o.readOnly = true;
        else if (name == L"d")
            SetScheme(Commands::SchemeId::TextFile);
        else if (name == L"h")
            SetScheme(Commands::SchemeId::WebSourceCode);
        else if (name == L"x")
            SetScheme(Commands::SchemeId::XMLDocument);
        else if (name == L"c")
            o.clipboard = true;
        else if (name == L"b")
            o.pasteBoard = true;
        else if (name == L"n" || name == L"ns")
            SetWindowMode(false, name == L"ns");
        else if (name == L"r" || name == L"rs")
            SetWindowMode(true, name == L"rs");
        else if (name == L"i")
            o.startInTray = true;
        else if (name == L"o")
            o.alwaysOnTop = 1;
        else if (name == L"o0" || name == L"o-" || name == L"oo")
            o.alwaysOnTop = 0;
        else if (name == L"u")
            o.elevate = 1;
        else if (name == L"z") {
            // The argument after "z" is dropped unread. Print mode 1 is a waiting state that
            // changes how TakePrintOrPlacement reads a later "p..." switch.
            skipNext = true;
            o.multipleFileMode = 0;
            o.printMode = 1;
        } else if (name == L"p")
            o.printMode = 3;
        else if (StartsWith(name, L"p", after))
            return TakePrintOrPlacement(after, rest, skipNext);
        else if (StartsWith(name, L"appid=", after))
            TakeIdentity(raw.substr(raw.size() - after.size()));
        else if (StartsWith(name, L"sysmru=", after)) {
            if (after != L"0" && after != L"1")
                return false;
            o.shellRecentList = after == L"1" ? 1 : 0;
        } else
            return false;
        return true;
    }

    bool TakeText(wchar_t letter, std::wstring_view &rest) {
        const std::optional<std::wstring_view> value = Value(rest);
        if (!value)
            return false;
        if (letter == L'e') {
            o.encodingName = *value;
        } else if (letter == L's') {
            o.schemeGiven = true;
            o.schemeId = 0;
            o.schemeName = *value;
        } else {
            o.titleGiven = true;
            o.title = value->substr(0, std::min(value->size(), CommandLineMaxTitleUnits));
        }
        return true;
    }

    bool TakeGoto(bool columnSearch, std::wstring_view &rest) {
        const std::optional<std::wstring_view> value = Value(rest);
        const std::vector<int> numbers = value ? Numbers(*value, 3) : std::vector<int>{};
        if (numbers.empty())
            return false;
        o.gotoGiven = true;
        o.gotoLine = numbers[0];
        o.gotoColumn = numbers.size() > 1 ? numbers[1] : 0;
        const unsigned flags = numbers.size() > 2 ? static_cast<unsigned>(numbers[2]) : 0;
        // The two forms never give 0, which HandOverRequestOf uses for "no goto". For "10,5,3",
        // "g" gives (3 & 1) + 2 = 3 and "G" gives 3 * 16 + 1 = 49. A negative flag turns into a
        // huge unsigned number, so for "G" the cap of 256 applies before the shift.
        o.gotoFlags = columnSearch ? static_cast<int>(std::min(flags, MaxColumnSearchFlags) << 4) + 1
                                   : static_cast<int>(flags & 1) + 2;
        return true;
    }

    bool TakeMatch(std::wstring_view after, std::wstring_view &rest) {
        // The kind letter comes before the direction: "mr-" is a regular expression searched
        // backward, and plain "m" carries Given alone. Leftover letters reject the switch before a
        // value is taken.
        int flags = MatchFlag::Given;
        if (!after.empty() && (after.front() == L'r' || after.front() == L'b')) {
            flags |= after.front() == L'r' ? MatchFlag::RegularExpression : MatchFlag::Escapes;
            after.remove_prefix(1);
        }
        if (after == L"-") {
            flags |= MatchFlag::Backward;
            after = {};
        }
        if (!after.empty())
            return false;
        const std::optional<std::wstring_view> value = Value(rest);
        if (!value)
            return false;
        o.matchText = *value;
        o.matchFlags = flags;
        return true;
    }

    bool TakePrintOrPlacement(std::wstring_view after, std::wstring_view &rest, bool &skipNext) {
        // The same letters mean different things by state: after "z", "pt" is print mode 2 and
        // drops the next argument, while without it "pt" is a placement at the top. Mode 1 is used
        // up by the first such switch.
        if (o.printMode == 1) {
            if (after == L"t") {
                o.printMode = 2;
                skipNext = true;
            } else {
                o.printMode = 3;
            }
            return true;
        }
        o.placementGiven = true;
        if (after.starts_with(L"os"))
            after.remove_prefix(2);
        SkipOne(after, L':');
        if (after == L"0" || after == L"o") {
            o.placementMode = 1;
            o.maximized = false;
            return true;
        }
        if (after == L"s" || after == L"d" || after == L"sl" || after == L"dl") {
            o.placementMode = after.size() == 2 ? 2 : 3;
            return true;
        }
        if (!after.empty() && std::wstring_view(L"lrtbfm").find(after.front()) != std::wstring_view::npos)
            return PlacementLetters(after, o.placementMode);
        const std::optional<std::wstring_view> value = Value(rest);
        const std::vector<int> numbers = value ? Numbers(*value, 5) : std::vector<int>{};
        // The fifth number is optional: "10,20,800,600,1" sets position 10,20, size 800 by 600 and
        // maximized, and the first four numbers alone leave it not maximized.
        if (numbers.size() < 4)
            return false;
        o.placementMode = 0;
        o.x = numbers[0];
        o.y = numbers[1];
        o.width = numbers[2];
        o.height = numbers[3];
        o.maximized = numbers.size() > 4 && numbers[4] != 0;
        return true;
    }

    void TakeIdentity(std::wstring_view text) {
        // The cut to 63 units comes before the trim, so surrounding quotes and blanks count
        // towards the limit. A text with nothing else in it falls back to the default identity.
        text = text.substr(0, std::min(text.size(), MaxIdentityUnits));
        text = Trim(text, L"\" ");
        o.identityGiven = true;
        o.identity = text.empty() ? std::wstring(DefaultIdentity) : std::wstring(text);
    }

    CommandLineOptions &o;
    std::wstring_view startDirectory;

public:
    // The text after the program name, a view into ParseCommandLine's local copy, so the parser
    // must not outlive that call.
    std::wstring_view arguments;
};

} // namespace

std::wstring NormaliseFileArgument(std::wstring_view text, std::wstring_view startDirectory) {
    std::wstring path(text);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != L'/')
            continue;
        if (i > 0 && path[i - 1] == L':' && i + 1 < path.size() && path[i + 1] == L'/') {
            ++i; // the two slashes of "://" stay
            continue;
        }
        path[i] = L'\\';
    }
    // Slashes are turned and quotes trimmed before the root test below, so "/dir/file" started
    // from "D:\work" also becomes "D:\dir\file". A name with two leading backslashes is a network
    // path and gets no drive.
    path = std::wstring(Trim(path, L" \""));
    // "\dir\file" means the root of the drive the program was started on.
    if (path.starts_with(L"\\") && !path.starts_with(L"\\\\") && startDirectory.size() >= 2 &&
        startDirectory[1] == L':')
        path = std::wstring(startDirectory.substr(0, 2)) + path;
    return path;
}

std::vector<std::wstring> SplitFileList(std::wstring_view text, std::wstring_view startDirectory) {
    std::vector<std::wstring> files;
    // Names beyond the limit are dropped without notice, and an empty argument ends the list
    // early.
    while (files.size() < static_cast<std::size_t>(CommandLineMaxFiles)) {
        const std::wstring_view argument = SplitFirstArgument(text, text);
        if (argument.empty())
            break;
        files.push_back(NormaliseFileArgument(argument, startDirectory));
    }
    return files;
}

CommandLineOptions ParseCommandLine(std::wstring_view commandLine, std::wstring_view startDirectory) {
    CommandLineOptions options;
    std::wstring line(commandLine);
    // Replacing tabs one for one keeps every offset valid. It applies to the whole line, so tabs
    // inside quoted titles or search texts become blanks too.
    std::replace(line.begin(), line.end(), L'\t', L' ');
    std::wstring_view rest;
    SplitFirstArgument(std::wstring_view(line), rest);
    options.arguments = std::wstring(rest);
    Parser parser(options, startDirectory);
    // The views point into `line`, which must stay unchanged until Run returns. The options keep
    // strings of their own, so they can be returned after it is gone.
    parser.arguments = rest;
    parser.Run(rest);
    return options;
}

namespace {

// Command-line texts as the block's UTF-16 units (wchar_t is wider off Windows).
std::u16string Units(const std::wstring &text) {
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t c : text)
        units.push_back(static_cast<char16_t>(c));
    return units;
}

} // namespace

// The path is passed separately from the options, so one set of options can serve several files.
// An empty path means a request without a file.
HandOverRequest HandOverRequestOf(const CommandLineOptions &options, const std::wstring &path) {
    HandOverRequest request;
    request.hasFile = !path.empty();
    request.path = Units(path);
    request.readOnly = options.readOnly;
    request.schemeGiven = options.schemeGiven;
    request.createWithoutAsking = options.createWithoutAsking;
    // A title counts only together with a file. Its text is copied below either way, so a reader
    // must go by this flag and not by whether the text is empty.
    request.titleGiven = request.hasFile && options.titleGiven;
    // 0 stands for no goto, so line and column carry meaning only when this is not 0.
    request.gotoFlags = options.gotoGiven ? options.gotoFlags : 0;
    request.autoReload = options.autoReload;
    request.schemeId = options.schemeId;
    request.schemeName = Units(options.schemeName);
    request.gotoLine = options.gotoLine;
    request.gotoColumn = options.gotoColumn;
    request.encodingSwitch = options.encodingSwitch;
    request.lineEndingSwitch = options.lineEndingSwitch;
    request.title = Units(options.title);
    request.matchFlags = options.matchFlags;
    request.matchText = Units(options.matchText);
    return request;
}

} // namespace Korvelin::App
