/*
 * Escapes text in two stages: the mode and the scheme before the first colon are turned into a set
 * of flags, then one pass over the text asks those flags about each character. Once that pass
 * meets a "?" or "#" that the flags name as a stop, the rest is copied unchanged. Unescaping needs
 * no flags: it gathers neighbouring escapes into a byte run and decodes the run as a whole, so
 * that characters of several bytes come together again. Both directions build a new string and
 * leave their input alone.
 */
#include "commands/text/encodings/UrlEscaping.h"

#include "base/text/Utf16Surrogates.h"
#include "commands/text/encodings/HexDigits.h"
#include "document/text/EscapeLetters.h"
#include "document/text/UnicodeText.h"

namespace Korvelin::Commands {

namespace {

using namespace Tessera::Internal;

constexpr std::u16string_view UrlBlanks = u" \a\b\f\n\r\t\v";

// What the scheme of a whole URL changes about escaping.
struct UrlRules {
    bool escapeSlash = false;
    bool escapeQuestion = false;
    bool escapeHash = false;
    // A stop flag ends escaping from that character to the end of the text, the character itself
    // included. It therefore wins over the escape flag for the same character.
    bool stopOnQuestion = false;
    bool stopOnHash = false;
    bool backslashAsSlash = false;
    bool collapseSlashes = false;
    std::size_t schemeLength = 0; // the characters before the ':'; 0 without a scheme
};

bool IsAsciiAlphaNumeric(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char16_t c) {
    return IsAsciiAlphaNumeric(c) || c == '-' || c == '+' || c == '.';
}

// Only A-Z of the text is lowered, so lowerName must already be in lower case or nothing matches.
bool SameLetters(std::u16string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < text.size(); i++) {
        char16_t c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char16_t>(c - 'A' + 'a');
        if (c != static_cast<char16_t>(lowerName[i]))
            return false;
    }
    return true;
}

enum class Scheme {
    None,
    File,
    Web,
    Mail,
    Other
};

Scheme SchemeOf(std::u16string_view name) {
    if (SameLetters(name, "file"))
        return Scheme::File;
    if (SameLetters(name, "http") || SameLetters(name, "https"))
        return Scheme::Web;
    if (SameLetters(name, "mailto"))
        return Scheme::Mail;
    return Scheme::Other;
}

UrlRules RulesFor(std::u16string_view text, UrlEscapeMode mode) {
    UrlRules rules;
    // The stop flags stay false for a component, so it is escaped to its very end, and a colon in
    // it is never taken for the end of a scheme.
    if (mode == UrlEscapeMode::Component) {
        rules.escapeSlash = rules.escapeQuestion = rules.escapeHash = true;
        return rules;
    }
    // These defaults also serve text without a scheme: in "a b/c?d e" the first blank is escaped,
    // the slash kept, and everything from "?" on copied.
    rules.stopOnQuestion = rules.stopOnHash = true;
    std::size_t colon = 0;
    while (colon < text.size() && IsSchemeCharacter(text[colon]))
        colon++;
    // A scheme has at least two characters: "c:" is a drive.
    if (colon >= text.size() || text[colon] != ':' || colon < 2)
        return rules;
    rules.schemeLength = colon;
    const std::u16string_view rest = text.substr(colon + 1);
    const char16_t first = rest.empty() ? u'\0' : rest[0];
    switch (SchemeOf(text.substr(0, colon))) {
    case Scheme::File:
        // A "#" may be part of a file name, so it is escaped and does not stop the pass. The "?"
        // keeps its default and still does.
        rules.backslashAsSlash = rules.collapseSlashes = rules.escapeHash = true;
        rules.stopOnHash = false;
        break;
    case Scheme::Web:
        rules.backslashAsSlash = true;
        rules.escapeSlash = first != u'/' && first != u'\\';
        break;
    case Scheme::Mail:
        // With both stops off, the whole address is escaped, including what follows a "?".
        rules.escapeSlash = rules.escapeQuestion = rules.escapeHash = true;
        rules.stopOnQuestion = rules.stopOnHash = false;
        break;
    case Scheme::Other:
    case Scheme::None:
        // A backslash does not count as a slash here, since these schemes leave backslashAsSlash
        // off and the character ends up as "%5C".
        rules.escapeSlash = first != u'/';
        break;
    }
    return rules;
}

bool IsUnreserved(char16_t c) {
    return IsAsciiAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The order of tests matters: controls and everything beyond ASCII are escaped in both modes
// before the mode is looked at. In a whole URL "%" falls to the default and is kept, so "%20"
// survives, whereas a component turns it into "%2520".
bool NeedsEscape(char16_t c, UrlEscapeMode mode, const UrlRules &rules) {
    if (c >= 0x80 || c <= 0x1F || c == 0x7F)
        return true;
    if (mode == UrlEscapeMode::Component)
        return !IsUnreserved(c);
    if (IsAsciiAlphaNumeric(c))
        return false;
    switch (c) {
    case ' ':
    case '<':
    case '>':
    case '"':
    case '{':
    case '}':
    case '|':
    case '\\':
    case '^':
    case '[':
    case ']':
    case '`':
    case '&':
        return true;
    case '/':
        return rules.escapeSlash;
    case '?':
        return rules.escapeQuestion;
    case '#':
        return rules.escapeHash;
    default:
        return false;
    }
}

void AppendEscapedByte(std::u16string &out, unsigned char byte) {
    out += u'%';
    AppendHexByte(out, byte);
}

// The UTF-8 bytes of the character at text[i] escaped (an unpaired
// surrogate as U+FFFD); returns the units used.
std::size_t AppendEscapedCharacter(std::u16string &out, std::u16string_view text, std::size_t i) {
    // A surrogate pair has to be converted as one character: D83D DE00 becomes "%F0%9F%98%80". The
    // bounds test precedes the look at the second unit, so a lead surrogate at the end counts as
    // one.
    const std::size_t used = IsLeadSurrogate(text[i]) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1]) ? 2 : 1;
    for (const char byte : Utf8StringFromWide(text.substr(i, used)))
        AppendEscapedByte(out, static_cast<unsigned char>(byte));
    return used;
}

// "file:" keeps one form of its slashes: one or three become three, two
// stay two, and "//localhost/" is the local machine's "///".
std::size_t AppendFileSlashes(std::u16string &out, std::u16string_view text, std::size_t i) {
    // Counts slashes of both kinds and returns how many units of the text it has dealt with, which
    // is 0 when none follow the colon. Four or more slashes are written as two.
    std::size_t slashes = 0;
    while (i + slashes < text.size() && (text[i + slashes] == u'/' || text[i + slashes] == u'\\'))
        slashes++;
    std::size_t used = slashes;
    constexpr std::u16string_view LocalHost = u"localhost";
    if (slashes == 2 && text.size() > i + used + LocalHost.size() &&
        SameLetters(text.substr(i + used, LocalHost.size()), "localhost") &&
        (text[i + used + LocalHost.size()] == u'/' || text[i + used + LocalHost.size()] == u'\\')) {
        used += LocalHost.size() + 1;
        slashes = 3;
    }
    if (slashes == 1 || slashes == 3)
        out += u"///";
    else if (slashes != 0)
        out += u"//";
    return used;
}

// Each well-formed UTF-8 sequence of the bytes as its character, any other
// byte as the character of its value.
void AppendDecodedBytes(std::u16string &out, const std::string &bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x80 take the invalid branch on purpose: copying the value is right for
        // ASCII too. C3 A9 becomes U+00E9, and so does a lone E9.
        const int kind = lead >= 0x80 ? ClassifyUtf8Sequence(std::string_view(bytes).substr(i)) : Utf8ClassInvalid;
        if (kind == Utf8ClassInvalid) {
            out += static_cast<char16_t>(lead);
            i++;
            continue;
        }
        const auto length = static_cast<unsigned>(kind & Utf8ClassLengthMask);
        // The unchecked decoder relies on the classification above having accepted the sequence
        // and its length.
        const char32_t codePoint =
            DecodeUtf8Unchecked(reinterpret_cast<const unsigned char *>(bytes.data() + i), length);
        if (codePoint >= FirstSupplementaryCodePoint) {
            out += LeadSurrogateOf(codePoint);
            out += TrailSurrogateOf(codePoint);
        } else {
            out += static_cast<char16_t>(codePoint);
        }
        i += length;
    }
}

bool EscapedByteAt(std::u16string_view text, std::size_t i) {
    // The length is tested before the digits are read, so a cut-off "%4" at the end is plain text,
    // as is "%zz". The caller must pass an index inside the text.
    return text[i] == u'%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0;
}

} // namespace

std::u16string_view TrimUrlBlanks(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(UrlBlanks);
    if (first == std::u16string_view::npos)
        return {};
    // Some non-blank character exists at this point, so the search cannot fail and the length is
    // at least one.
    const std::size_t last = text.find_last_not_of(UrlBlanks);
    return text.substr(first, last - first + 1);
}

std::u16string UrlEscape(std::u16string_view text, UrlEscapeMode mode) {
    const UrlRules rules = RulesFor(text, mode);
    std::u16string out;
    // Room for every unit as one "%HH". Characters of several UTF-8 bytes can need more, and the
    // string then grows.
    out.reserve(text.size() * 3);
    bool stopped = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // This index is the one just past the scheme's colon, so the slashes are normalized once,
        // at the start of the path.
        if (rules.collapseSlashes && i == rules.schemeLength + 1) {
            const std::size_t used = AppendFileSlashes(out, text, i);
            i += used;
            // With no slash there, as in "file:a", the index has not moved. Continuing would
            // repeat this step forever, so the character is handled as usual.
            if (used)
                continue;
        }
        if (i >= text.size())
            break;
        char16_t c = text[i];
        // Set before the escape test below, so the stopping character itself is copied too.
        if ((c == u'#' && rules.stopOnHash) || (c == u'?' && rules.stopOnQuestion))
            stopped = true;
        // After the stop a backslash is kept as typed, being part of a query or fragment.
        if (c == u'\\' && rules.backslashAsSlash && !stopped)
            c = u'/';
        if (!stopped && NeedsEscape(c, mode, rules)) {
            i += AppendEscapedCharacter(out, text, i);
            continue;
        }
        out += c;
        i++;
    }
    return out;
}

std::u16string UrlUnescape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::string bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!EscapedByteAt(text, i)) {
            out += text[i++];
            continue;
        }
        // The run is collected before decoding because "%C3%A9" is one character, and its bytes
        // taken singly would give two. The decoded text is not scanned again, so "%2541" yields
        // "%41".
        bytes.clear();
        while (i < text.size() && EscapedByteAt(text, i)) {
            // The first digit is the high half: "%41" gives 4 * 16 + 1 = 65, the letter "A".
            bytes += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 3;
        }
        AppendDecodedBytes(out, bytes);
    }
    return out;
}

} // namespace Korvelin::Commands
