/*
 * Reads editor settings and an encoding name embedded in a file's own text, then applies the
 * resulting tab, wrap and edge settings to the editor. Parse searches a window at the start of the
 * text and, if that gives nothing, one at the end, recording in found which variables were
 * present. ApplyTabSettings uses those bits to choose between the file's values and the configured
 * ones. Parse must run first, because it also seeds the fields that are applied without checking a
 * bit.
 */
#include "schemes/filevars/FileVariables.h"

#include <algorithm>
#include <cstdlib>

#include "base/text/AsciiCharacters.h"
#include "base/text/DecimalNumber.h"
#include "schemes/sink/EditorSink.h"

namespace Korvelin::Schemes {

namespace {

using Tessera::Internal::IsAsciiDigit;
using Tessera::Internal::IsAsciiLetter;
using Tessera::Internal::IsAsciiWhitespace;
using Tessera::Internal::ReadDecimal;

// Characters a value is read past before its text starts.
bool IsValueLead(char c) noexcept {
    // Line breaks are not in this set, so a value cannot be picked up from the line after its key.
    return c == '\t' || c == ' ' || c == '"' || c == '\'' || c == ':' || c == '=';
}

bool IsNameCharacter(char c, bool quoted) noexcept {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '#' || c == '+' || c == '-' || c == '/' ||
           (quoted && c == ' ');
}

constexpr std::string_view NameTrim = ":=\"' \t";

} // namespace

// Returns the position of the ':' or '=' after the key, not of the value; callers skip it with
// IsValueLead.
std::size_t FindFileVariable(std::string_view window, std::string_view key) noexcept {
    // A key starting with '*' may also follow a '-' ("*basic-offset" finds "c-basic-offset").
    const bool afterDash = !key.empty() && key.front() == '*';
    if (afterDash)
        key.remove_prefix(1);
    if (key.empty())
        return std::string_view::npos;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = window.find(key, from);
        if (at == std::string_view::npos)
            return at;
        // Set before the checks so that a rejected match resumes the search one byte further on.
        from = at + 1;
        if (at > 0) {
            const char before = window[at - 1];
            // The key must not be the tail of a longer name: "tab-width" is not found in
            // "my-tab-width", nor "encoding" in "fileencoding".
            if (IsAsciiLetter(before) || IsAsciiDigit(before) || before == '_' || before == '.' ||
                (before == '-' && !afterDash))
                continue;
        }
        std::size_t pos = at + key.size();
        while (pos < window.size() && (window[pos] == ' ' || window[pos] == '\t'))
            pos++;
        if (pos < window.size() && (window[pos] == ':' || window[pos] == '='))
            return pos;
        if (key.back() == ' ')
            return pos;
    }
}

// Accepts a number or a word judged by its lowercase first letter: "true" and "yes" give 1,
// "false" and "nil" give 0. On false, value is left untouched.
bool ReadFileVariableInt(std::string_view window, std::string_view key, int &value) noexcept {
    std::size_t pos = FindFileVariable(window, key);
    if (pos == std::string_view::npos)
        return false;
    while (pos < window.size() && IsValueLead(window[pos]))
        pos++;
    // A number stands on the key's own line.
    if (pos < window.size() && !IsAsciiWhitespace(window[pos])) {
        if (const auto number = ReadDecimal(window.substr(pos))) {
            value = number->value;
            return true;
        }
    }
    if (pos < window.size()) {
        const char c = window[pos];
        if (c == 't' || c == 'y') {
            value = 1;
            return true;
        }
        if (c == 'f' || c == 'n') {
            value = 0;
            return true;
        }
    }
    return false;
}

bool ReadFileVariableString(std::string_view window, std::string_view key, std::string &name) {
    std::size_t pos = FindFileVariable(window, key);
    if (pos == std::string_view::npos)
        return false;
    bool quoted = false;
    while (pos < window.size() && IsValueLead(window[pos])) {
        // One quote anywhere in the lead allows spaces in the name: unquoted, "a b" ends at "a";
        // quoted, it is read whole.
        quoted = quoted || window[pos] == '"' || window[pos] == '\'';
        pos++;
    }
    std::string value;
    while (pos < window.size() && value.size() < FileVariableNameCapacity && IsNameCharacter(window[pos], quoted))
        value += window[pos++];
    // Mainly strips spaces before a closing quote. A key with nothing usable after it still
    // returns true, with an empty name, so callers treat it as present.
    const std::size_t first = value.find_first_not_of(NameTrim);
    if (first == std::string::npos) {
        name.clear();
        return true;
    }
    name = value.substr(first, value.find_last_not_of(NameTrim) - first + 1);
    return true;
}

void FileVariables::Parse(std::string_view text, const FileVariableSettings &settings) {
    *this = FileVariables{};
    // These start from the settings and are overwritten only by a variable in the file, so they
    // are valid even for an empty text.
    tabIndents = settings.tabIndents;
    wordWrap = settings.wordWrap;
    longLineLimit = settings.longLinesLimit;
    if (text.empty())
        return;
    const bool bomText = text.substr(0, 3) == "\xEF\xBB\xBF";

    // Returns false when the file switches its variables off.
    const auto readWindow = [&](std::string_view window) {
        if (!settings.noFileVariables) {
            int value = 0;
            // Leaving here also skips the encoding tags below and the window at the end of the
            // text.
            if (ReadFileVariableInt(window, "enable-local-variables", value) && value == 0)
                return false;
            if (ReadFileVariableInt(window, "tab-width", value)) {
                tabWidth = std::clamp(value, 1, 256);
                found |= FileVariableFound::TabWidth;
            }
            // The first key wins; "*basic-offset" is looked up only if "*basic-indent" gives no
            // value.
            if (ReadFileVariableInt(window, "*basic-indent", value) ||
                ReadFileVariableInt(window, "*basic-offset", value)) {
                // Unlike the tab width, an indent of 0 is allowed; ApplyWrapIndent then uses the
                // tab width instead.
                indentWidth = std::clamp(value, 0, 256);
                found |= FileVariableFound::IndentWidth;
            }
            if (ReadFileVariableInt(window, "indent-tabs-mode", value)) {
                // The sense is inverted: "indent-tabs-mode: nil" reads as 0 and turns tabsAsSpaces
                // on. "truncate-lines" below is inverted in the same way.
                tabsAsSpaces = value == 0;
                found |= FileVariableFound::TabsAsSpaces;
            }
            if (ReadFileVariableInt(window, "*tab-always-indent", value)) {
                tabIndents = value != 0;
                found |= FileVariableFound::TabIndents;
            }
            if (ReadFileVariableInt(window, "truncate-lines", value)) {
                wordWrap = value == 0;
                found |= FileVariableFound::WordWrap;
            }
            if (ReadFileVariableInt(window, "fill-column", value)) {
                longLineLimit = std::clamp(value, 0, 4096);
                found |= FileVariableFound::LongLineLimit;
            }
            if (ReadFileVariableString(window, "mode", modeName))
                found |= FileVariableFound::Mode;
        }
        if (!bomText && !settings.noEncodingTags) {
            // Keys are tried in this order, not by their position in the text, and the first one
            // present ends the search even if its name is unknown.
            for (const std::string_view key :
                 {"encoding", "charset", "coding", "fileencoding", "/*!40101 SET NAMES "}) {
                if (!ReadFileVariableString(window, key, encodingName))
                    continue;
                found |= FileVariableFound::Encoding;
                const int row = settings.findEncodingByName ? settings.findEncodingByName(encodingName) : -1;
                // A UTF-16 row is turned into -1, the same as an unknown name, while encodingName
                // and the Encoding bit stay set.
                encodingRow = (row >= FirstUtf16Row && row <= LastUtf16Row) ? -1 : row;
                return false;
            }
        }
        return true;
    };

    bool goOn = readWindow(text.substr(0, FileVariableWindow));
    // The end is read only if the start set no bit and did not switch variables off. With
    // variables disabled and a byte order mark present, readWindow would have nothing to look for.
    if (goOn && found == 0 && text.size() > FileVariableWindow && !(settings.noFileVariables && bomText))
        readWindow(text.substr(text.size() - FileVariableWindow));

    // One of the two widths stands for both.
    const bool hasTab = (found & FileVariableFound::TabWidth) != 0;
    const bool hasIndent = (found & FileVariableFound::IndentWidth) != 0;
    // With only "tab-width: 8", the indent becomes 8 too. Both bits are then set, so
    // ApplyTabSettings does not mix one width from the file with one from the settings. An indent
    // of 0 gives a tab width of 1.
    if (hasTab != hasIndent) {
        if (hasTab)
            indentWidth = tabWidth;
        else
            tabWidth = std::clamp(indentWidth, 1, 256);
        found |= FileVariableFound::TabWidth | FileVariableFound::IndentWidth;
    }
}

void ApplyWrapIndent(EditorSink &sink, int wordWrapIndent, int tabWidth, int indentWidth) {
    // An indent width of 0 stands for the tab width: with tab width 4 and indent 0, case 4 indents
    // by 8.
    const int indent = indentWidth != 0 ? indentWidth : tabWidth;
    switch (wordWrapIndent) {
    case 1:
    case 2:
        sink.SetWrapStartIndent(wordWrapIndent);
        sink.SetWrapIndentMode(0);
        break;
    case 3:
        sink.SetWrapStartIndent(indent);
        sink.SetWrapIndentMode(0);
        break;
    case 4:
        sink.SetWrapStartIndent(2 * indent);
        sink.SetWrapIndentMode(0);
        break;
    case 5:
    case 6:
    case 7:
        // Maps 5, 6 and 7 to modes 1, 2 and 3; the start indent is not changed here.
        sink.SetWrapIndentMode(wordWrapIndent - 4);
        break;
    default:
        sink.SetWrapStartIndent(0);
        sink.SetWrapIndentMode(0);
        break;
    }
}

void ApplyTabSettings(EditorSink &sink, const FileVariables &variables, const EditSettings &settings,
                      bool useGlobalTabSettings, const TabSettings &schemeTabs) {
    // The fallback is chosen once, but each of the three values below is decided by its own bit,
    // so a file may override one and inherit the others.
    const TabSettings &fallback = useGlobalTabSettings ? settings.global : schemeTabs;
    const int tabWidth = (variables.found & FileVariableFound::TabWidth) ? variables.tabWidth : fallback.tabWidth;
    const int indentWidth =
        (variables.found & FileVariableFound::IndentWidth) ? variables.indentWidth : fallback.indentWidth;
    const bool tabsAsSpaces =
        (variables.found & FileVariableFound::TabsAsSpaces) ? variables.tabsAsSpaces : fallback.tabsAsSpaces;
    sink.SetTabWidth(tabWidth);
    sink.SetIndent(indentWidth);
    sink.SetUseTabs(!tabsAsSpaces);
    // No bit is tested for this field, wordWrap or longLineLimit, since Parse has already filled
    // them from the settings.
    sink.SetTabIndents(variables.tabIndents);
    sink.SetBackspaceUnindents(settings.backspaceUnindents);
    sink.SetWrapMode(variables.wordWrap ? settings.wordWrapMode : 0);
    // Gets the widths chosen above rather than the configured ones, so wrapped lines follow a
    // width set by the file.
    ApplyWrapIndent(sink, settings.wordWrapIndent, tabWidth, indentWidth);
    sink.SetEdgeColumn(variables.longLineLimit);
}

} // namespace Korvelin::Schemes
