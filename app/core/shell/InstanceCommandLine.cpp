/*
 * Builds argument strings by appending switches in a fixed order, with the file last.
 * BuildInstanceArguments takes its values from InstanceFacts and may stop after the placement;
 * MultipleFileArguments repeats one cleaned prefix for each file. Free text and paths go through
 * Quoted or PathArgument, which drop embedded quotes so that a value cannot end its argument
 * early. The prefix is the exception: quotes in it are kept.
 */
#include "app/core/shell/InstanceCommandLine.h"

#include "app/core/settings/SettingValues.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr int Cascade = 10;
constexpr std::size_t KeptBlanks = 2;

// Schemes with switches of their own.
constexpr int TextFileScheme = 63000;
constexpr int XmlScheme = 63025;
constexpr int WebSourceScheme = 63026;

// The encoding rows with switches of their own.
constexpr int AnsiRow = 0;
constexpr int Utf16LeBomRow = 2;
constexpr int Utf16BeBomRow = 3;
constexpr int Utf16LeRow = 4;
constexpr int Utf16BeRow = 5;
constexpr int Utf8Row = 6;
constexpr int Utf8BomRow = 7;

std::u16string WithoutQuotes(std::u16string_view text) {
    std::u16string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char16_t c) { return c != u'"'; });
    return kept;
}

// Quotes even an empty text, so the switch before it still has a value and does not take the next
// argument.
std::u16string Quoted(std::u16string_view text) {
    return u"\"" + WithoutQuotes(text) + u"\"";
}

// A path stays one argument: quoted when it holds a blank.
std::u16string PathArgument(std::u16string_view path) {
    const std::u16string bare = WithoutQuotes(path);
    return bare.find_first_of(u" \t") == std::u16string::npos ? bare : u"\"" + bare + u"\"";
}

// Rows with and without a byte order mark share one UTF-16 switch, so the line does not tell them
// apart; UTF-8 has a switch for each. The result starts with its own blank or is empty.
std::u16string EncodingArgument(const InstanceFacts &facts) {
    switch (facts.encodingRow) {
    case AnsiRow:
        return u" -ansi";
    case Utf16LeBomRow:
    case Utf16LeRow:
        return u" -utf16le";
    case Utf16BeBomRow:
    case Utf16BeRow:
        return u" -utf16be";
    case Utf8Row:
        return u" -utf8";
    case Utf8BomRow:
        return u" -utf8sig";
    default:
        // A row with neither a switch nor a name adds nothing to the line.
        return facts.encodingName.empty() ? std::u16string() : u" -e " + Quoted(facts.encodingName);
    }
}

std::u16string SchemeArgument(const InstanceFacts &facts) {
    switch (facts.schemeId) {
    case XmlScheme:
        return u" -x";
    case WebSourceScheme:
        return u" -h";
    case TextFileScheme:
        return u" -d";
    default:
        return u" -s " + Quoted(facts.schemeName);
    }
}

} // namespace

std::u16string BuildInstanceArguments(const InstanceFacts &facts, unsigned flags) {
    std::u16string line = u"-appid=" + Quoted(facts.identity);
    line += u" -sysmru=" + DecimalText(facts.shellRecentList ? 1 : 0);
    const bool cascade = (flags & InstanceLineFlag::NewWindow) != 0;
    if (cascade)
        line += u" -n";
    // Taken before the cascade, which moves the corner and keeps the size.
    const int width = facts.restored.right - facts.restored.left;
    const int height = facts.restored.bottom - facts.restored.top;
    int x = facts.restored.left;
    int y = facts.restored.top;
    if (cascade) {
        // A cascaded window that would reach past the work area starts at the monitor's corner instead.
        if (facts.restored.right + Cascade > facts.work.right || facts.restored.bottom + Cascade > facts.work.bottom) {
            // For example, a right edge of 1915 in a work area ending at 1920 would reach 1925, so
            // the window goes to the corner.
            x = facts.monitor.left;
            y = facts.monitor.top;
        } else {
            x += Cascade;
            y += Cascade;
        }
    }
    // The order is x, y, width, height, maximised; the rectangle is the restored one even when the
    // last value is 1.
    line += u" -pos " + DecimalText(x) + u"," + DecimalText(y) + u"," + DecimalText(width) + u"," +
            DecimalText(height) + u"," + DecimalText(facts.maximized ? 1 : 0);
    // An untitled document ends the line here too, so no read-only, encoding, scheme or caret
    // switch is sent without a file.
    if ((flags & InstanceLineFlag::NoDocument) != 0 || facts.path.empty())
        return line;
    if (facts.readOnly)
        line += u" -ro";
    line += EncodingArgument(facts);
    line += SchemeArgument(facts);
    if (facts.pastDocumentStart)
        line += u" -G " + DecimalText(facts.caretLine) + u"," + DecimalText(facts.caretColumn);
    line += u" " + PathArgument(facts.path);
    return line;
}

std::vector<std::u16string> MultipleFileArguments(std::u16string_view prefix,
                                                  const std::vector<std::u16string> &files) {
    std::u16string common(prefix);
    std::size_t runStart = common.size();
    // Walks back over the separators at the end of the prefix; runStart may reach 0 when there is
    // nothing else.
    while (runStart > 0 &&
           (common[runStart - 1] == u' ' || common[runStart - 1] == u'+' || common[runStart - 1] == u'-'))
        --runStart;
    std::fill(common.begin() + static_cast<std::ptrdiff_t>(runStart), common.end(), u' ');
    // The minimum only shortens: "-z + -" becomes "-z" and two blanks, while "-z" stays as it is.
    common.resize(std::min(common.size(), runStart + KeptBlanks));
    std::vector<std::u16string> lines;
    lines.reserve(files.size());
    // Each line gets its own copy of the prefix, and the lines keep the order of the files.
    for (const std::u16string &file : files)
        lines.push_back(common + u" /n - " + PathArgument(file));
    return lines;
}

} // namespace Korvelin::App
