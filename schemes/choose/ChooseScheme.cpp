/*
 * Picks a scheme for a document from its path and first bytes and hands it to ApplyScheme.
 * ChooseSchemeForFile tries the file name first, then markup or a "#!" line, then the mode from
 * the file variables, and last the text itself; when nothing matches, the default scheme is
 * applied. The other entry points start from a name, a string id or a menu command. The finders
 * are not pure queries: on the way they write engine.subSchemeCommand and the CSV fields, so the
 * order of calls matters and those fields must be settled before the scheme is applied.
 */
#include "schemes/choose/ChooseScheme.h"

#include <algorithm>
#include <cstring>

#include "base/paths/FilePaths.h"
#include "base/text/AsciiCharacters.h"
#include "document/text/CaseInsensitive.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/table/SchemeCommands.h"

namespace Korvelin::Schemes {

namespace {

namespace Cmd = SchemeCommand;
using Tessera::Internal::EqualsIgnoringCase;
using Tessera::Internal::IsAsciiDigit;
using Tessera::Internal::IsAsciiLetter;
using Tessera::Internal::IsAsciiWhitespace;
using Tessera::Internal::StartsWithIgnoringCase;

// The enum value is the index, so the order of BuiltinScheme must match the list BuiltinSchemes
// returns. Callers compare the records by address, which works because the reference is to the
// shared record and not to a copy.
const SchemeRecord &Builtin(BuiltinScheme which) {
    return *BuiltinSchemes()[static_cast<std::size_t>(which)];
}

bool IsBlankByte(char c) noexcept {
    return c == ' ' || c == '\t';
}

// The result counts from the start of text even when from is set. The bound is written as a sum so
// that a needle longer than text ends the loop at once instead of wrapping an unsigned
// subtraction.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
    for (std::size_t i = from; i + needle.size() <= text.size(); i++) {
        if (StartsWithIgnoringCase(text.substr(i), needle))
            return i;
    }
    return std::string_view::npos;
}

// The extension list holds the text as a whole item.
bool ListHoldsExtension(std::u16string_view list, std::u16string_view ext) noexcept {
    const auto separates = [](char16_t c) { return c == u';' || c <= u' '; };
    std::size_t from = 0;
    // A hit inside a longer item is passed over by moving behind the next ';'. Looking for "c" in
    // "cpp;c": the hit at 0 fails because 'p' follows, the ';' is at 3, the search resumes at 4,
    // and that hit ends the list, so it counts.
    while (from + ext.size() <= list.size()) {
        std::size_t at = std::u16string_view::npos;
        for (std::size_t i = from; i + ext.size() <= list.size(); i++) {
            if (StartsWithIgnoringCase(list.substr(i), ext)) {
                at = i;
                break;
            }
        }
        if (at == std::u16string_view::npos)
            return false;
        const bool startOk = at == 0 || separates(list[at - 1]);
        const std::size_t end = at + ext.size();
        const bool endOk = end == list.size() || separates(list[end]);
        if (startOk && endOk)
            return true;
        const std::size_t next = list.find(u';', at);
        if (next == std::u16string_view::npos)
            return false;
        from = next + 1;
    }
    return false;
}

// The lists come from the scheme's state, not from the built-in record. Entry 0 is left out, and
// when two schemes list the same extension the earlier one in table order wins.
const SchemeRecord *FindByExtension(SchemeEngine &engine, std::u16string_view ext) {
    for (int i = 1; i < engine.table.Count(); i++) {
        const SchemeRecord &scheme = engine.table.At(i);
        if (ListHoldsExtension(engine.table.State(scheme).extensions, ext))
            return &scheme;
    }
    return nullptr;
}

// Skips the first line when the text starts with "#!".
std::size_t LineEnd(std::string_view text, std::size_t pos) noexcept {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
        pos++;
    return pos;
}

// A "\r\n" pair counts as one line end, as does a lone '\r' or '\n'. From a position inside the
// text the result moves on by at least one byte, which is what lets the line loops below
// terminate.
std::size_t NextLine(std::string_view text, std::size_t pos) noexcept {
    pos = LineEnd(text, pos);
    if (pos < text.size() && text[pos] == '\r')
        pos++;
    if (pos < text.size() && text[pos] == '\n')
        pos++;
    return pos;
}

std::string_view Head(std::string_view head, std::size_t length) noexcept {
    return head.substr(0, length);
}

void SetSubScheme(SchemeEngine &engine, const SchemeRecord &scheme, std::u16string_view ext, std::u16string_view name,
                  std::string_view head) {
    // Schemes are told apart by address. Where no case below fits the extension,
    // engine.subSchemeCommand keeps the value it had, since nothing is reset first.
    const auto is = [&scheme](BuiltinScheme which) { return &scheme == &Builtin(which); };
    const auto extIs = [&ext](std::u16string_view e) { return EqualsIgnoringCase(ext, e); };
    int &s = engine.subSchemeCommand;
    if (is(BuiltinJavaScript)) {
        if (extIs(u"jsx"))
            s = Cmd::JavaScriptJsx;
    } else if (is(BuiltinTypeScript)) {
        if (extIs(u"tsx"))
            s = Cmd::TypeScriptTsx;
    } else if (is(BuiltinVisualBasic)) {
        // The length alone decides: "bas" has three characters and gets the sub-scheme, while "vb"
        // has two and leaves it alone.
        if (ext.size() == 3)
            s = Cmd::VbaVb6;
    } else if (is(BuiltinVbScript)) {
        s = Cmd::VbScript;
    } else if (is(BuiltinXmlDocument)) {
        // This stores the sniffed value even when it is 0, so "xml" can clear an earlier
        // sub-scheme, unlike the extensions that match no case.
        if (extIs(u"xml"))
            s = SniffWebPageScheme(head);
        else if (extIs(u"xsd"))
            s = Cmd::XmlSchema;
        else if (StartsWithIgnoringCase(ext, u"xsl"))
            s = Cmd::XsltStylesheet;
        else if (extIs(u"dtd"))
            s = Cmd::XmlDtd;
        else if (extIs(u"plist"))
            s = Cmd::PropertyList;
        else if (extIs(u"svg"))
            s = Cmd::SvgDocument;
    } else if (is(BuiltinWebSourceCode)) {
        // For "aspx" and "asp" the language found in the head wins; the fixed sub-scheme is the
        // fallback for a sniff that returns 0.
        if (extIs(u"jsp"))
            s = Cmd::WebJsp;
        else if (extIs(u"jspx"))
            s = Cmd::WebJspx;
        else if (extIs(u"aspx"))
            s = SniffWebPageScheme(head) ? SniffWebPageScheme(head) : Cmd::WebAspNetCSharp;
        else if (extIs(u"asp"))
            s = SniffWebPageScheme(head) ? SniffWebPageScheme(head) : Cmd::WebAspVbScript;
    } else if (is(BuiltinCssStyleSheet)) {
        if (extIs(u"scss"))
            s = Cmd::Scss;
        else if (extIs(u"less"))
            s = Cmd::Less;
        else if (extIs(u"hss"))
            s = Cmd::Hss;
    } else if (is(BuiltinShellScript)) {
        if (extIs(u"m4") || extIs(u"ac"))
            s = Cmd::M4Macro;
        else if (extIs(u"csh") || extIs(u"tcsh"))
            s = Cmd::CShell;
    } else if (is(BuiltinMatlabCode)) {
        if (extIs(u"sce") || extIs(u"sci"))
            s = Cmd::Scilab;
    } else if (is(BuiltinConfigFile)) {
        if (extIs(u"htaccess") || StartsWithIgnoringCase(name, u"httpd"))
            s = Cmd::ApacheConfig;
    } else if (is(BuiltinCsvFile)) {
        // The extension settles the delimiter. Setting csvDelimiterKnown keeps ApplyChosen from
        // detecting one in the head and overwriting this choice.
        if (extIs(u"tsv")) {
            engine.csvOptions = CsvOption::TabSeparated;
            engine.csvDelimiterKnown = true;
        }
    }
}

const SchemeRecord *FindByFileName(std::u16string_view name) {
    struct NameRule {
        std::u16string_view text;
        bool prefix;
        BuiltinScheme scheme;
    };
    // The name is matched with its extension still on it. A prefix rule therefore takes
    // "Makefile.am", while an exact rule such as "Rakefile" does not take "Rakefile.old". The
    // first rule that fits wins.
    static constexpr NameRule Rules[] = {
        {u"Readme", true, BuiltinTextFile},         {u"Makefile", true, BuiltinMakefile},
        {u"Kbuild", true, BuiltinMakefile},         {u"Cakefile", false, BuiltinCoffeeScript},
        {u"Rakefile", false, BuiltinRubyScript},    {u"Podfile", false, BuiltinRubyScript},
        {u"Steepfile", false, BuiltinRubyScript},   {u"mozconfig", false, BuiltinShellScript},
        {u"APKBUILD", false, BuiltinShellScript},   {u"PKGBUILD", false, BuiltinShellScript},
        {u"Jamroot", false, BuiltinJamfile},        {u"Jamfile", true, BuiltinJamfile},
        {u"Emakefile", false, BuiltinErlangSource}, {u"Kconfig", true, BuiltinConfigFile},
        {u"Doxyfile", true, BuiltinConfigFile},
    };
    for (const NameRule &rule : Rules) {
        if (rule.prefix ? StartsWithIgnoringCase(name, rule.text) : EqualsIgnoringCase(name, rule.text))
            return &Builtin(rule.scheme);
    }
    return nullptr;
}

// outerLookup: the file's own name (not the stem of a ".in" file).
FileNameMatch FindForFileName(SchemeEngine &engine, std::u16string_view path, bool cgiGuess, std::string_view head,
                              bool outerLookup) {
    FileNameMatch match;
    const std::u16string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind(u'.');
    // The extension is reported back only when no name rule matched either, so a filled
    // match.extension means an extension that led to no scheme.
    const auto byName = [&]() {
        match.scheme = FindByFileName(name);
        if (!match.scheme && dot != std::u16string_view::npos)
            match.extension = std::u16string(name.substr(dot + 1));
        return match;
    };
    if (dot == std::u16string_view::npos)
        return byName();
    const std::u16string_view ext = name.substr(dot + 1);
    const bool isDotFile = !name.empty() && name[0] == u'.';
    const SchemeRecord *found = nullptr;
    bool decided = false;
    if (EqualsIgnoringCase(ext, u"txt")) {
        if (EqualsIgnoringCase(name, u"CMakeLists.txt") || EqualsIgnoringCase(name, u"CMakeCache.txt")) {
            found = &Builtin(BuiltinCMakeScript);
            decided = true;
        }
    } else if (cgiGuess && (EqualsIgnoringCase(ext, u"cgi") || EqualsIgnoringCase(ext, u"fcgi"))) {
        // A script line that names no known program leaves decided false, and the lookup by
        // extension below still gets its turn.
        found = FindSchemeForShebang(engine, Head(head, FirstLineLength));
        decided = found != nullptr;
    } else if (outerLookup && EqualsIgnoringCase(ext, u"in")) {
        // The stem is looked up as a name of its own: "style.scss.in" loses three characters and
        // becomes "style.scss". Passing false for outerLookup keeps this to one level, so
        // "a.in.in" does not recurse twice. The sub-scheme set for the stem survives, because the
        // later SetSubScheme call sees "in", which has no case there.
        const std::u16string_view stem = path.substr(0, path.size() - ext.size() - 1);
        found = FindForFileName(engine, stem, cgiGuess, head, false).scheme;
        decided = found != nullptr;
    } else if (StartsWithIgnoringCase(name, u"my") &&
               (EqualsIgnoringCase(ext, u"ini") || EqualsIgnoringCase(ext, u"cnf"))) {
        found = &Builtin(BuiltinConfigFile);
        decided = true;
    }
    if (!decided)
        found = FindScheme(engine, ext, false, head);
    if (found)
        SetSubScheme(engine, *found, ext, name, head);
    if (!isDotFile) {
        if (!found)
            return byName();
        match.scheme = found;
        return match;
    }
    // Dot files: ".bashrc", ".bash_profile" and ".profile" are shell scripts.
    match.dotFile = true;
    // This comes before the extension result, so a scheme found for such an extension is
    // overruled. For ".bashrc" the last dot is the first character, which makes the extension
    // "bashrc".
    if (StartsWithIgnoringCase(ext, u"bash") || EqualsIgnoringCase(ext, u"profile"))
        match.scheme = &Builtin(BuiltinShellScript);
    else if (found)
        match.scheme = found;
    else
        return byName();
    return match;
}

// Where the word at a position ends: lower-case letters and '_' after a
// lower-case letter; nothing when it does not end at a non-alphanumeric byte.
bool LowerWordAt(std::string_view text, std::size_t position, std::string &word) {
    word.clear();
    if (position >= text.size() || text[position] < 'a' || text[position] > 'z')
        return false;
    std::size_t i = position;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || text[i] == '_')) {
        // A word longer than 28 characters is refused, not cut, so its beginning cannot match a
        // keyword by accident.
        if (word.size() == 28)
            return false;
        word += text[i++];
    }
    return i >= text.size() || !(IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]));
}

// An "<?xml" start outranks the candidate from the file name, and the candidate outranks the tests
// after it. goOn is true exactly when the result is null, meaning that the '<' was not accepted as
// markup.
const SchemeRecord *ApplyMarkupRule(SchemeEngine &engine, std::string_view first, const SchemeRecord *candidate,
                                    bool &goOn) {
    // first starts at the '<'.
    goOn = false;
    const SchemeRecord *result = nullptr;
    if (first.substr(0, 5) == "<?xml")
        result = &Builtin(BuiltinXmlDocument);
    else if (candidate)
        result = candidate;
    else if (first.substr(0, 5) == "<?php")
        result = &Builtin(BuiltinPhpScript);
    else if (FindIgnoringCase(first, "<!DOCTYPE") != std::string_view::npos)
        result = &Builtin(BuiltinXmlDocument);
    else if (StartsWithIgnoringCase(first, "<html"))
        result = &Builtin(BuiltinWebSourceCode);
    else if (engine.settings.noHtmlGuess) {
        // The setting stops only the looser guesses below it. A DOCTYPE in the line or a leading
        // "<html" has already been accepted by this point.
        goOn = true;
        return nullptr;
    } else if (FindIgnoringCase(first, "<html") != std::string_view::npos)
        result = &Builtin(BuiltinWebSourceCode);
    else {
        // The byte after '<' must be able to open a tag, a declaration or an instruction. "<a"
        // passes, "< 5" fails on the blank, and a lone '<' yields '\0' and fails too.
        const char c = first.size() > 1 ? first[1] : '\0';
        if (c == '!' || c == '?' || static_cast<unsigned char>(c) > 127 || IsAsciiDigit(c) || IsAsciiLetter(c) ||
            c == ':' || c == '_' || c == '-' || c == '.' || c == '/')
            result = &Builtin(BuiltinXmlDocument);
        else {
            goOn = true;
            return nullptr;
        }
    }
    return result;
}

void ApplyChosen(SchemeEngine &engine, const SchemeRecord &scheme, std::string_view head) {
    // Detection is skipped when the extension already fixed the delimiter, and a head without a
    // detectable one keeps the current options. It has to run before ApplyScheme, because the
    // options feed the lexer.lang value.
    if (scheme.lexerId == Builtin(BuiltinCsvFile).lexerId && !engine.csvDelimiterKnown) {
        if (const auto delimiter = DetectCsvDelimiter(head))
            engine.csvOptions = CsvOptionsForDelimiter(*delimiter);
    }
    ApplyScheme(engine, &scheme, ApplyMode::Chosen);
}

} // namespace

const SchemeRecord *FindScheme(SchemeEngine &engine, std::u16string_view text, bool byName, std::string_view head) {
    if (byName) {
        // A name matches when the scheme's name starts with the text, so one or two characters
        // would fit too many schemes. Empty text is refused here as well; it would otherwise match
        // the first entry.
        if (text.size() <= 2)
            return nullptr;
        for (int i = 1; i < engine.table.Count(); i++) {
            const SchemeRecord &scheme = engine.table.At(i);
            if (StartsWithIgnoringCase(scheme.name, text))
                return &scheme;
        }
        return nullptr;
    }
    // The extensions "m" and "r" are shared by several languages, so the content is asked first.
    // When it gives no answer, the extension list decides as usual.
    if (engine.autoSelect && text.size() == 1) {
        if (text[0] == u'm' || text[0] == u'M') {
            if (const SchemeRecord *sniffed = SniffMFileScheme(engine, head))
                return sniffed;
        } else if (text[0] == u'r' || text[0] == u'R') {
            // The word has five letters, so a size of at least 6 makes head[5] readable. The byte
            // after the word must be a blank, a tab or '[', which keeps out longer words that
            // merely begin with it.
            if (head.size() >= 6 && StartsWithIgnoringCase(head, "rebol") &&
                (head[5] == ' ' || head[5] == '\t' || head[5] == '['))
                return &Builtin(BuiltinRebolScript);
        }
    }
    return FindByExtension(engine, text);
}

FileNameMatch FindSchemeForFileName(SchemeEngine &engine, std::u16string_view path, bool cgiGuess,
                                    std::string_view head) {
    return FindForFileName(engine, path, cgiGuess, head, true);
}

const SchemeRecord *FindSchemeForShebang(SchemeEngine &engine, std::string_view line) {
    if (line.substr(0, 2) != "#!")
        return nullptr;
    std::size_t pos = 2;
    // The position is advanced through the reference, so a second call reads the following word.
    // In "#!/usr/bin/env python3" the first call returns "env" and the second "python3". Both
    // slash directions are cut off.
    const auto baseNameOfWord = [&line](std::size_t &at) {
        while (at < line.size() && IsBlankByte(line[at]))
            at++;
        const std::size_t start = at;
        while (at < line.size() && !IsAsciiWhitespace(line[at]))
            at++;
        std::string_view word = line.substr(start, at - start);
        const std::size_t slash = word.find_last_of("/\\");
        return slash == std::string_view::npos ? word : word.substr(slash + 1);
    };
    std::string_view base = baseNameOfWord(pos);
    // These launchers are followed by the real program, so the next word is taken instead.
    // Comparing only the beginning lets a name such as "env.exe" through as well.
    if (base.size() >= 3 && (base.substr(0, 3) == "env" || base.substr(0, 6) == "winpty")) {
        base = baseNameOfWord(pos);
        if (base.empty())
            return nullptr;
    }
    std::string program;
    // The name stops at the first character that is not a letter, which drops version suffixes:
    // "python3.11" becomes "python" and "lua5.4" becomes "lua".
    for (const char c : base) {
        if (!IsAsciiLetter(c))
            break;
        program += static_cast<char>(Tessera::Internal::AsciiLowerOf(c));
    }
    if (program.size() < 2)
        return nullptr;
    struct ShebangRule {
        std::string_view prefix;
        BuiltinScheme scheme;
        bool cShell;
    };
    static constexpr ShebangRule Rules[] = {
        {"python", BuiltinPythonScript, false},  {"groovy", BuiltinGroovyScript, false},
        {"scala", BuiltinScalaScript, false},    {"rscript", BuiltinRCode, false},
        {"escript", BuiltinErlangSource, false}, {"bash", BuiltinShellScript, false},
        {"dash", BuiltinShellScript, false},     {"tcsh", BuiltinShellScript, true},
        {"perl", BuiltinPerlScript, false},      {"ruby", BuiltinRubyScript, false},
        {"gawk", BuiltinAwkScript, false},       {"nawk", BuiltinAwkScript, false},
        {"node", BuiltinJavaScript, false},      {"wish", BuiltinTclScript, false},
        {"wlua", BuiltinLuaScript, false},       {"awk", BuiltinAwkScript, false},
        {"lua", BuiltinLuaScript, false},        {"php", BuiltinPhpScript, false},
        {"tcl", BuiltinTclScript, false},        {"ash", BuiltinShellScript, false},
        {"zsh", BuiltinShellScript, false},      {"ksh", BuiltinShellScript, false},
        {"csh", BuiltinShellScript, true},       {"ipy", BuiltinPythonScript, false},
        {"sh", BuiltinShellScript, false},       {"py", BuiltinPythonScript, false},
    };
    for (const ShebangRule &rule : Rules) {
        // The program has to start with the rule's prefix, so "tclsh" matches "tcl" and "nodejs"
        // matches "node". A program shorter than the prefix cannot match, as compare then sees
        // fewer characters.
        if (program.compare(0, rule.prefix.size(), rule.prefix) == 0) {
            // The rules marked cShell also write the sub-scheme; the others leave it as it was, so
            // a caller that needs a certain value must set it after this call.
            if (rule.cShell)
                engine.subSchemeCommand = Cmd::CShell;
            return &Builtin(rule.scheme);
        }
    }
    return nullptr;
}

bool IsWordInCppKeywordList(std::string_view text, std::size_t position, int list) {
    std::string word;
    if (!LowerWordAt(text, position, word))
        return false;
    const char *words = Builtin(BuiltinCppSource).keywordLists[static_cast<std::size_t>(list)];
    // The spaces on both sides force a whole-word match: "in" is not found inside "int". A list
    // must therefore hold a space before and after each word, the first and last included. A null
    // list gives false.
    const std::string framed = " " + word + " ";
    return words && std::strstr(words, framed.c_str()) != nullptr;
}

const SchemeRecord *SniffMFileScheme(SchemeEngine &engine, std::string_view head) {
    // The sub-scheme is cleared even if no scheme is found. After that the first telling line
    // decides; blank lines and ordinary code lines are passed over until the sniff window ends.
    engine.subSchemeCommand = 0;
    const std::string_view text = Head(head, SniffLength);
    std::size_t line = 0;
    while (line < text.size()) {
        std::size_t pos = line;
        while (pos < text.size() && IsBlankByte(text[pos]))
            pos++;
        const std::string_view rest = text.substr(pos);
        const std::size_t next = NextLine(text, pos);
        if (rest.empty() || rest[0] == '\r' || rest[0] == '\n') {
            line = next;
            continue;
        }
        // The word must be followed by a byte from the given set, still inside the window.
        // "function [a] = f" and "function[a] = f" both pass, while "functional" does not.
        const auto followedBy = [&rest](std::string_view word, std::string_view after) {
            return rest.substr(0, word.size()) == word && rest.size() > word.size() &&
                   after.find(rest[word.size()]) != std::string_view::npos;
        };
        if (followedBy("classdef", " \t\r\n\v\f") || followedBy("function", " \t\r\n\v\f["))
            return &Builtin(BuiltinMatlabCode);
        if (rest[0] == '%')
            return &Builtin(BuiltinMatlabCode);
        if (rest.substr(0, 2) == "(*")
            return &Builtin(BuiltinMathematica);
        if (rest.substr(0, 2) == "//" || rest.substr(0, 2) == "/*")
            return &Builtin(BuiltinCppSource);
        if (rest[0] == '@')
            return IsWordInCppKeywordList(text, pos + 1, 3) ? &Builtin(BuiltinCppSource) : &Builtin(BuiltinMatlabCode);
        if (rest[0] == '#') {
            // Only a "#!" at the very start of the text is skipped as a script line; further down,
            // '#' is judged by the word after it.
            if (pos == 0 && rest.substr(0, 2) == "#!") {
                line = next;
                continue;
            }
            // Blanks may stand between '#' and the word, as in "#  include". A word from keyword
            // list 2 means a preprocessor line, while another word makes the '#' a comment and
            // selects the Octave sub-scheme.
            std::size_t word = pos + 1;
            while (word < text.size() && IsBlankByte(text[word]))
                word++;
            if (IsWordInCppKeywordList(text, word, 2))
                return &Builtin(BuiltinCppSource);
            engine.subSchemeCommand = Cmd::Octave;
            return &Builtin(BuiltinMatlabCode);
        }
        line = next;
    }
    return nullptr;
}

int SniffWebPageScheme(std::string_view head) {
    const std::string_view text = Head(head, SniffLength);
    // A DOCTYPE settles the question even when its name is not recognised: the result is then 0
    // and no "<%@" directive is looked for.
    if (const std::size_t doctype = FindIgnoringCase(text, "<!DOCTYPE"); doctype != std::string_view::npos) {
        std::size_t pos = doctype + 9;
        while (pos < text.size() && IsAsciiWhitespace(text[pos]))
            pos++;
        const std::string_view rest = text.substr(pos);
        if (StartsWithIgnoringCase(rest, "html"))
            return Cmd::WebHtml;
        if (rest.substr(0, 6) == "schema")
            return Cmd::XmlSchema;
        return 0;
    }
    const std::size_t directive = text.find("<%@");
    if (directive == std::string_view::npos)
        return 0;
    // The search starts at the directive, so the word in text before it is ignored.
    const std::size_t language = FindIgnoringCase(text, "Language", directive);
    if (language == std::string_view::npos)
        return 0;
    // Past the word (its own length, within the window), then blanks, quotes and '=' signs.
    constexpr std::string_view LanguageWord = "Language";
    // In <%@ Page Language="C#" %> the position moves behind the word, then over '=' and the
    // quote, and the value starts with C#.
    std::size_t pos = std::min(language + LanguageWord.size(), text.size());
    while (pos < text.size() && (IsBlankByte(text[pos]) || text[pos] == '"' || text[pos] == '='))
        pos++;
    const std::string_view value = text.substr(pos);
    if (StartsWithIgnoringCase(value, "C#"))
        return Cmd::WebAspNetCSharp;
    // This has to come before the "VB" test, which would also accept "VBScript" and return the
    // wrong sub-scheme.
    if (StartsWithIgnoringCase(value, "VBScript"))
        return Cmd::WebAspVbScript;
    if (StartsWithIgnoringCase(value, "VB"))
        return Cmd::WebAspNetVb;
    if (StartsWithIgnoringCase(value, "JScript"))
        return Cmd::WebAspJScript;
    // The fifth character separates the two: "JavaScript" has an 'S' at index 4, while "Java"
    // alone ends there or goes on with something else.
    if (StartsWithIgnoringCase(value, "Java"))
        return (value.size() > 4 && (value[4] == 's' || value[4] == 'S')) ? Cmd::WebAspJScript : Cmd::WebJsp;
    return 0;
}

const SchemeRecord *ScanContentForScheme(SchemeEngine &engine, std::string_view head, bool dotFile) {
    (void)engine;
    const std::string_view text = Head(head, SniffLength);
    // An empty text gives no evidence, so only the leading dot of the file name can still suggest
    // a scheme.
    if (text.empty())
        return dotFile ? &Builtin(BuiltinConfigFile) : nullptr;
    const bool shebang = text.substr(0, 2) == "#!";
    int cLines = 0;
    int hashComments = 0;
    bool iniSection = false;
    bool bracket = false;
    bool otherStart = false;
    bool shellOpener = false;
    bool shellCloser = false;
    std::size_t line = 0;
    while (line < text.size()) {
        const std::size_t next = NextLine(text, line);
        const std::size_t end = LineEnd(text, line);
        const std::string_view content = text.substr(line, end - line);
        const bool firstLine = line == 0;
        line = next;
        // Only a '[' in the first column counts as a section line. An indented one reaches the
        // bracket test below and is weighed differently in the verdicts.
        if (!content.empty() && content[0] == '[') {
            iniSection = true;
            continue;
        }
        if (content.substr(0, 3) == "---") {
            std::size_t i = 3;
            while (i < content.size() && IsBlankByte(content[i]))
                i++;
            // A document start may stand alone, be followed by blanks, or carry a comment or
            // directive sign after at least one blank: "--- # note" passes, "---#" and "--- text"
            // do not.
            if (i == content.size() || (i > 3 && (content[i] == '#' || content[i] == '%')) ||
                (i == 3 && content.size() == 3))
                return &Builtin(BuiltinYamlDocument);
        }
        std::size_t i = 0;
        while (i < content.size() && IsBlankByte(content[i]))
            i++;
        if (i == content.size())
            continue;
        const std::string_view rest = content.substr(i);
        const char c = rest[0];
        if (rest.substr(0, 2) == "//" || rest.substr(0, 2) == "/*") {
            // A C-style comment decides at once unless a '#' comment came earlier; after that it
            // is just one more vote in the count.
            if (hashComments == 0)
                return &Builtin(BuiltinCppSource);
            cLines++;
        } else if (c == '[' || c == '{' || c == '}') {
            bracket = true;
        } else if (c == '"') {
            if (iniSection)
                bracket = true;
        } else if (c == '#') {
            if (firstLine && shebang)
                continue;
            std::size_t word = 1;
            while (word < rest.size() && IsBlankByte(rest[word]))
                word++;
            // Both counts come from the same sign: "#include" style words from list 2 speak for
            // C++, other '#' lines for shell or config files.
            if (IsWordInCppKeywordList(rest, word, 2))
                cLines++;
            else
                hashComments++;
        } else {
            otherStart = true;
            const auto wordThen = [&rest](std::string_view word) {
                return rest.substr(0, word.size()) == word &&
                       (rest.size() == word.size() || static_cast<unsigned char>(rest[word.size()]) <= 0x20);
            };
            if (wordThen("if") || wordThen("do"))
                shellOpener = true;
            else if (wordThen("fi") || wordThen("done"))
                shellCloser = true;
        }
    }
    // A tie does not go to C++: with two preprocessor lines and two '#' comments the next test
    // takes over. A "#!" line or a dot file rules C++ out here whatever the count.
    if (cLines > hashComments && !shebang && !dotFile)
        return &Builtin(BuiltinCppSource);
    // One '#' comment is enough to get here. It becomes a shell script with a "#!" line or with
    // both an opener and a closer seen, such as "if" and "fi"; an opener alone still gives a
    // config file.
    if (hashComments > 0)
        return ((shellOpener && shellCloser) || shebang) ? &Builtin(BuiltinShellScript) : &Builtin(BuiltinConfigFile);
    // Brackets count as JSON only if no line starts with other text. A '{' line, a quoted line and
    // a '}' line set bracket but not otherStart, so they end here.
    if (!otherStart && bracket)
        return &Builtin(BuiltinJsonDocument);
    if (iniSection)
        return &Builtin(BuiltinIniConfigFile);
    if (dotFile)
        return &Builtin(BuiltinConfigFile);
    if (bracket)
        return &Builtin(BuiltinCppSource);
    return nullptr;
}

bool ChooseSchemeForFile(SchemeEngine &engine, std::u16string_view path, std::string_view head) {
    // The reset must precede the file name lookup, because a "tsv" extension sets the flag again
    // in SetSubScheme.
    engine.csvDelimiterKnown = false;
    const bool cgiGuess = !engine.settings.noCgiGuess;
    bool dotFile = false;
    const SchemeRecord *chosen = nullptr;
    if (engine.autoSelect) {
        const FileNameMatch match = FindSchemeForFileName(engine, path, cgiGuess, head);
        dotFile = match.dotFile;
        const SchemeRecord *s = match.scheme;
        // A match with the config file lexer is treated as weak: the first line may still replace
        // it, for instance when a "#!" line names a shell. A match with another lexer is final at
        // this point.
        if (s && s->lexerId != Builtin(BuiltinConfigFile).lexerId) {
            chosen = s;
        } else {
            const std::string_view first = Head(head, FirstLineLength);
            std::size_t lead = 0;
            while (lead < first.size() && IsAsciiWhitespace(first[lead]))
                lead++;
            if (lead < first.size() && first[lead] == '<') {
                bool goOn = false;
                chosen = ApplyMarkupRule(engine, first.substr(lead), s, goOn);
                // The test is on lexer ids, so the XML scheme enters this branch only if it shares
                // the web page lexer. An html DOCTYPE then turns it into the web page scheme.
                if (chosen && chosen->lexerId == Builtin(BuiltinWebSourceCode).lexerId) {
                    engine.subSchemeCommand = SniffWebPageScheme(head);
                    if (chosen == &Builtin(BuiltinXmlDocument) && engine.subSchemeCommand == Cmd::WebHtml)
                        chosen = &Builtin(BuiltinWebSourceCode);
                }
            } else if (!first.empty() && !IsAsciiWhitespace(first[0]) && cgiGuess &&
                       (chosen = FindSchemeForShebang(engine, first)) != nullptr) {
            } else {
                chosen = s;
            }
        }
    }
    // The mode variable is a fallback: it is asked only if the steps above chose nothing, which
    // includes the case of autoSelect being off.
    if (!chosen && !engine.fileVariables.modeName.empty() && (engine.fileVariables.found & FileVariableFound::Mode)) {
        const std::string &mode = engine.fileVariables.modeName;
        if (cgiGuess && (mode == "cgi" || mode == "fcgi"))
            chosen = FindSchemeForShebang(engine, Head(head, FirstLineLength));
        if (!chosen) {
            // The mode is tried as an extension first and then as the beginning of a scheme name,
            // so both "py" and a longer name can work.
            const std::u16string mode16 = FromAscii(std::string_view(mode).substr(0, FileVariableNameCapacity));
            chosen = FindScheme(engine, mode16, false, head);
            if (!chosen)
                chosen = FindScheme(engine, mode16, true, head);
        }
    }
    if (!chosen) {
        // The encoding test stands ahead of the noAutoDetection setting, so a document in the OEM
        // encoding gets this scheme even with detection turned off.
        if (engine.document.encodingRow == engine.host.OemRow())
            chosen = &Builtin(BuiltinAnsiArt);
        else if (engine.settings.noAutoDetection)
            chosen = dotFile ? &Builtin(BuiltinConfigFile) : nullptr;
        else
            chosen = ScanContentForScheme(engine, head, dotFile);
    }
    if (!chosen) {
        // The null scheme selects the default one. The false result tells the caller that nothing
        // was recognised, although a scheme has been applied.
        ApplyScheme(engine, nullptr, ApplyMode::Chosen);
        return false;
    }
    ApplyChosen(engine, *chosen, head);
    return true;
}

void ApplySchemeByName(SchemeEngine &engine, std::u16string_view path, std::u16string_view name,
                       std::string_view head) {
    // The name is read as an extension before it is read as a scheme name. The path matters only
    // in the fallback, where the whole choice is made from the file instead.
    const SchemeRecord *scheme = FindScheme(engine, name, false, head);
    if (!scheme)
        scheme = FindScheme(engine, name, true, head);
    if (!scheme) {
        ChooseSchemeForFile(engine, path, head);
        return;
    }
    // With the flag cleared, a CSV scheme asked for by name has its delimiter detected from the
    // head, even if an earlier file had fixed one.
    engine.csvDelimiterKnown = false;
    ApplyChosen(engine, *scheme, head);
}

void ApplySchemeById(SchemeEngine &engine, int stringId, std::string_view head) {
    const SchemeRecord *scheme = engine.table.FindByStringId(stringId);
    if (!scheme)
        scheme = &Builtin(BuiltinTextFile);
    // The sub-scheme is stored first so that it is in place when the scheme is applied. This path
    // bypasses ApplyChosen, so the CSV options stay as they are.
    engine.subSchemeCommand = SniffWebPageScheme(head);
    ApplyScheme(engine, scheme, ApplyMode::Chosen);
}

std::span<const SchemeCommandRange> SchemeCommandRanges() noexcept {
    // Both ends of a range are included, so the commands of one scheme must stay consecutive
    // between them. The array is static, which keeps the returned span valid after the call.
    static constexpr SchemeCommandRange Ranges[] = {
        {Cmd::TextFile, Cmd::TextFile, BuiltinTextFile},
        {Cmd::SecondTextFile, Cmd::SecondTextFile, BuiltinSecondTextFile},
        {Cmd::CsvFile, Cmd::CsvFile, BuiltinCsvFile},
        {Cmd::Css, Cmd::Hss, BuiltinCssStyleSheet},
        {Cmd::JavaScript, Cmd::JavaScriptJsx, BuiltinJavaScript},
        {Cmd::TypeScript, Cmd::TypeScriptTsx, BuiltinTypeScript},
        {Cmd::WebHtml, Cmd::WebJspx, BuiltinWebSourceCode},
        {Cmd::Php, Cmd::Php, BuiltinPhpScript},
        {Cmd::Markdown, Cmd::MarkdownPandoc, BuiltinMarkdown},
        {Cmd::Mathematica, Cmd::Mathematica, BuiltinMathematica},
        {Cmd::Matlab, Cmd::Scilab, BuiltinMatlabCode},
        {Cmd::ShellScript, Cmd::M4Macro, BuiltinShellScript},
        {Cmd::XmlDocument, Cmd::SvgDocument, BuiltinXmlDocument},
        {Cmd::VisualBasic, Cmd::VbaVb6, BuiltinVisualBasic},
        {Cmd::VbScript, Cmd::VbScript, BuiltinVbScript},
        {Cmd::ApacheConfig, Cmd::ApacheConfig, BuiltinConfigFile},
    };
    return Ranges;
}

void ApplySchemeMenuCommand(SchemeEngine &engine, int command, std::string_view head) {
    const SchemeCommandRange *range = nullptr;
    for (const SchemeCommandRange &r : SchemeCommandRanges()) {
        if (command >= r.first && command <= r.last)
            range = &r;
    }
    if (!range)
        return;
    // The old value is kept before it is overwritten, because the last test below compares the two
    // to see whether anything changed.
    const int previous = engine.subSchemeCommand;
    int sub = command;
    if (command == Cmd::TextFile || command == Cmd::SecondTextFile || command == Cmd::CsvFile)
        sub = 0;
    else if (command == Cmd::WebHtml || command == Cmd::XmlDocument)
        sub = SniffWebPageScheme(head);
    engine.subSchemeCommand = sub;
    const SchemeRecord &scheme = Builtin(range->scheme);
    // Accepted options are applied even if the CSV scheme is already current, since its sub-scheme
    // stays 0 and the comparison below would see no change. When the dialog returns false, control
    // falls through and a switch from another scheme still takes place.
    if (command == Cmd::CsvFile && engine.host.RunCsvOptionsDialog(engine.csvOptions)) {
        ApplyScheme(engine, &scheme, engine.current == &scheme ? ApplyMode::Chosen : ApplyMode::Switched);
        return;
    }
    // Choosing the current scheme with the same sub-scheme does nothing; a changed sub-scheme
    // alone reapplies it without the clearing of styles that a switch brings.
    if (engine.current != &scheme)
        ApplyScheme(engine, &scheme, ApplyMode::Switched);
    else if (engine.subSchemeCommand != previous)
        ApplyScheme(engine, &scheme, ApplyMode::Chosen);
}

} // namespace Korvelin::Schemes
