/*
 * Finds web addresses in a range of text and marks them with an indicator. The scan looks for
 * "://" or "www", tests the bytes and styles around it to find where the URL starts, walks forward
 * to its end and goes on from there. The byte tests rest on a table of classes built at compile
 * time. A change of style at punctuation ends a URL, as where a string closes and code follows.
 */
#include "editor/lexerhost/UrlMarking.h"

#include <array>
#include <string_view>

#include "base/text/AsciiCharacters.h"
#include "document/TextDocument.h"

namespace Tessera::Internal {

namespace {

// Classes of bytes in and around a URL.
constexpr unsigned char urlEnd = 0x01;
constexpr unsigned char urlWord = 0x02;
constexpr unsigned char urlPunctuation = 0x04;
constexpr unsigned char urlScheme = 0x08;
constexpr unsigned char urlHost = 0x10;

// These bytes end a URL but count as punctuation too, so the look-ahead can pass over a closing
// quote.
constexpr std::string_view endingPunctuation = "\"<>\\^`{|}";
constexpr std::string_view innerPunctuation = "!#$%&'()*+,-./:;=?[]_~@";

// A byte can be in several classes: '-' gets punctuation, scheme and host, 0x04 | 0x08 | 0x10 =
// 0x1C. Bytes from 0x80 up get none, so letters beyond ASCII neither end a body nor count as its
// punctuation.
constexpr std::array<unsigned char, 256> BuildUrlClasses() noexcept {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; c++) {
        const auto byte = static_cast<unsigned char>(c);
        unsigned char bits = 0;
        if (c <= 0x20 || c == 0x7F || endingPunctuation.find(static_cast<char>(c)) != std::string_view::npos)
            bits |= urlEnd;
        const bool alnum = IsAsciiLetterOrDigit(byte);
        if (alnum || c == '_')
            bits |= urlWord | urlHost;
        if (innerPunctuation.find(static_cast<char>(c)) != std::string_view::npos ||
            (c != 0 && endingPunctuation.find(static_cast<char>(c)) != std::string_view::npos))
            bits |= urlPunctuation;
        if (alnum || c == '+' || c == '-' || c == '.')
            bits |= urlScheme;
        if (c == '-')
            bits |= urlHost;
        classes[byte] = bits;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> urlClasses = BuildUrlClasses();

static_assert(urlClasses['_'] == (urlWord | urlHost | urlPunctuation));
static_assert(urlClasses['|'] == (urlEnd | urlPunctuation));
static_assert(urlClasses[0xE9] == 0);

// The scan over one range of one document.
class UrlScanner {
public:
    UrlScanner(TextDocument &document_, Position start, Position length, const StyleSet &excluded_)
        : document(document_), end(start + length), previousUrlEnd(start), excluded(excluded_) {}

    void Run(Position start) {
        Position p = start;
        for (;;) {
            const Position candidate = NextCandidate(p);
            if (candidate < 0)
                return;
            // The first byte past "://" or "www". A refused candidate is left by going on from
            // here, so the scan always advances.
            const Position t = candidate + 3;
            Position urlStart = -1;
            if (Byte(candidate) == ':')
                urlStart = SchemeUrlStart(candidate);
            else
                urlStart = WwwUrlStart(candidate);
            if (urlStart < 0) {
                p = t;
                continue;
            }
            // The style the URL has to keep is that of the colon, or of the third w.
            const int u = Byte(candidate) == ':' ? Style(candidate) : Style(candidate + 2);
            const Position stop = MarkBody(urlStart, t, u);
            if (stop < 0)
                return;
            previousUrlEnd = stop;
            p = stop;
        }
    }

private:
    // Position -1 reads as 0, which is no word or scheme byte, so the byte before a match can be
    // tested at the document's start too.
    unsigned char Byte(Position position) const noexcept {
        return position < 0 ? 0 : static_cast<unsigned char>(document.ByteAt(position));
    }
    int Style(Position position) { return document.StyleAtPosition(position); }
    unsigned char ClassOf(Position position) const noexcept { return urlClasses[Byte(position)]; }
    bool Is(Position position, unsigned char bits) const noexcept { return (ClassOf(position) & bits) != 0; }

    // The next "://" or "www" at or after p whose third byte lies inside the
    // range; -1 when there is none.
    Position NextCandidate(Position p) const noexcept {
        while (p + 1 < end) {
            const unsigned char first = Byte(p);
            const unsigned char second = Byte(p + 1);
            const bool colonSlash = first == ':' && second == '/';
            const bool doubleW = first == 'w' && second == 'w';
            if (!colonSlash && !doubleW) {
                p++;
                continue;
            }
            if (p + 2 >= end)
                return -1;
            if (Byte(p + 2) == (colonSlash ? '/' : 'w'))
                return p;
            // The third byte did not fit, so no match can start at p + 1 either, and both bytes
            // are skipped.
            p += 2;
        }
        return -1;
    }

    // Start of a "scheme://" URL whose colon is at p, or -1 to skip it.
    Position SchemeUrlStart(Position p) {
        const Position t = p + 3;
        if (p < 3 || !Is(p - 1, urlScheme) || Is(t, urlEnd))
            return -1;
        const int u = Style(p);
        if (excluded.test(static_cast<std::size_t>(u)) || Style(p - 1) != u)
            return -1;
        Position r = p - 2;
        Position candidate = 0;
        for (;;) {
            if (r < 0 || !Is(r, urlScheme) || Style(r) != u) {
                candidate = r + 1;
                break;
            }
            // The walk back reaches at most 30 bytes before the colon, as r + 32 < p + 3 first
            // holds at r = p - 30. A run of 31 letters is then refused by the word test below,
            // since a letter still stands before the start.
            if (r <= previousUrlEnd || r + 32 < t) {
                candidate = r;
                break;
            }
            r--;
        }
        if (document.DbcsTable() && document.IsLeadByte(Byte(candidate)))
            candidate++;
        // Digits and signs in front of the first letter are passed over: "+http" starts at the h.
        Position q = candidate;
        while (q < p + 2 && !IsAsciiLetter(Byte(q)))
            q++;
        if (q >= p + 2)
            return -1;
        // A scheme glued to a word ("9ftp", "a_ftp") is no scheme.
        if (Is(q - 1, urlWord))
            return -1;
        return q;
    }

    // Start of a "www." address at p, or -1 to skip it.
    Position WwwUrlStart(Position p) {
        const Position t = p + 3;
        if (Byte(t) != '.' || Is(p - 1, urlWord))
            return -1;
        const int u = Style(p + 2);
        if (excluded.test(static_cast<std::size_t>(u)) || Style(t) != u || !Is(p + 4, urlHost))
            return -1;
        return p;
    }

    // Takes in the body from t and marks the URL; the stop position, or -1
    // when the range ended first.
    Position MarkBody(Position urlStart, Position t, int u) {
        int depth = 0;
        bool lookAheadStop = false;
        Position i = t;
        for (;; i++) {
            if (i >= end)
                return -1;
            const unsigned char n = Byte(i);
            if (n == ')' && depth == 0)
                break;
            if (Is(i, urlEnd))
                break;
            if (Is(i, urlPunctuation)) {
                if (Style(i) != u)
                    break;
                if (i > t && Is(i - 1, urlPunctuation) && PunctuationAheadChangesStyle(i, u)) {
                    lookAheadStop = true;
                    break;
                }
            }
            if (n == '(')
                depth++;
            else if (n == ')')
                depth--;
        }
        // From here on urlEnd is a position and hides the class bit of the same name, which the
        // loop above tests.
        Position urlEnd = i;
        const unsigned char last = Byte(urlEnd - 1);
        // A taken-in ')' always closes a '(' of the URL.
        const bool closesPair = last == ')' && !lookAheadStop;
        if ((lookAheadStop || Is(urlEnd - 1, urlPunctuation)) && last != '/' && !closesPair)
            urlEnd--;
        if (urlEnd > urlStart)
            document.FillIndicatorRange(urlStart, 1, urlEnd - urlStart);
        return i;
    }

    // Whether one of the next two bytes after i, while they are punctuation,
    // has a style other than u.
    bool PunctuationAheadChangesStyle(Position i, int u) {
        for (Position k = i + 1; k <= i + 2 && k < document.Length(); k++) {
            if (!Is(k, urlPunctuation))
                return false;
            if (Style(k) != u)
                return true;
        }
        return false;
    }

    TextDocument &document;
    const Position end;
    // The start of the range at first, then the stop of the last URL marked; it limits the walk
    // back in SchemeUrlStart.
    Position previousUrlEnd;
    const StyleSet &excluded;
};

} // namespace

void MarkUrlIndicators(TextDocument &document, Position start, Position length, const StyleSet &excluded) {
    if (length <= 0)
        return;
    document.SelectIndicator(urlIndicator);
    // Old marks are cleared before the scan, so text that is no longer a URL loses its mark.
    document.FillIndicatorRange(start, 0, length);
    UrlScanner(document, start, length, excluded).Run(start);
}

} // namespace Tessera::Internal
