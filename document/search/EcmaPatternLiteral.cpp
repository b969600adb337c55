#include "document/search/EcmaPatternLiteral.h"

#include <cstring>

namespace Tessera::Internal {

namespace {

bool IsAsciiLetter(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(unsigned char c) noexcept {
    return c >= '0' && c <= '9';
}

// Reads the pattern once, keeping the current run of literal bytes outside
// groups and the longest run seen; any construct it cannot vouch for makes
// the whole result empty.
class LiteralFinder {
public:
    LiteralFinder(const char *pattern, Position length, bool ignoreCase, bool dotAll) noexcept
        : text(reinterpret_cast<const unsigned char *>(pattern)), length(length), ignoreCase(ignoreCase),
          dotAll(dotAll) {}

    LiteralSequence Run() noexcept {
        for (index = 0; index < length && !refused; index++) {
            const unsigned char c = text[index];
            if (c < 0x20 || c >= 0x7F) {
                refused = true;
                break;
            }
            switch (c) {
            case '\\':
                Escape();
                break;
            case '[':
                Set();
                break;
            case '(':
                if (index + 1 < length && text[index + 1] == '?')
                    refused = true;
                depth++;
                EndRun();
                break;
            case ')':
                refused = --depth < 0;
                EndRun();
                break;
            case '|':
                refused = depth == 0;
                break;
            case '*':
            case '?':
            case '{':
                Quantifier(c, true);
                break;
            case '+':
                Quantifier(c, false);
                break;
            case '.':
                refused = dotAll;
                EndRun();
                break;
            case '^':
            case '$':
            case ']':
            case '}':
                EndRun();
                break;
            default:
                Literal(c);
                break;
            }
        }
        if (refused || depth != 0)
            return {};
        EndRun();
        return best;
    }

private:
    void Literal(unsigned char c) noexcept {
        lastWasLiteral = false;
        if (depth > 0)
            return;
        const bool foldsBeyondAscii = c == 'i' || c == 'I' || c == 'k' || c == 'K' || c == 's' || c == 'S';
        if (ignoreCase && IsAsciiLetter(c)) {
            if (foldsBeyondAscii) {
                EndRun();
                return;
            }
            run.Append(static_cast<unsigned char>(c | 0x20), static_cast<unsigned char>(c & ~0x20));
        } else {
            run.Append(c, c);
        }
        lastWasLiteral = true;
    }

    // A quantifier repeats the item before it: an optional one leaves the
    // run (it may be absent), a compulsory one ends it (more may follow).
    void Quantifier(unsigned char c, bool optional) noexcept {
        if (optional && lastWasLiteral)
            run.DropLast();
        EndRun();
        if (c == '{') {
            const void *close = std::memchr(text + index, '}', static_cast<std::size_t>(length - index));
            if (!close) {
                refused = true;
                return;
            }
            index = static_cast<const unsigned char *>(close) - text;
        }
        // lazy and possessive markers belong to the quantifier
        if (index + 1 < length && (text[index + 1] == '?' || text[index + 1] == '+'))
            index++;
    }

    void EndRun() noexcept {
        if (run.Size() > best.Size())
            best = run;
        run.Clear();
        lastWasLiteral = false;
    }

    // Escapes that match no line end: word and digit classes, word
    // boundaries (\b \B \< \>), a tab, and other escaped punctuation (a
    // literal byte).
    void Escape() noexcept {
        if (++index >= length) {
            refused = true;
            return;
        }
        const unsigned char e = text[index];
        if (e < 0x20 || e >= 0x7F || e == '`' || e == '\'') {
            refused = true; // and the whole-text anchors
        } else if (e == '<' || e == '>') {
            EndRun(); // word start and end
        } else if (!IsAsciiLetter(e) && !IsAsciiDigit(e)) {
            Literal(e);
        } else if (std::strchr("dwbBt", e)) {
            EndRun();
        } else {
            refused = true;
        }
    }

    // A set matches one character: safe when it is not negated and holds no
    // class or escape that could be a line end.
    void Set() noexcept {
        EndRun();
        index++;
        if (index < length && text[index] == '^') {
            refused = true;
            return;
        }
        if (index < length && text[index] == ']')
            index++;
        for (; index < length && text[index] != ']'; index++) {
            const unsigned char c = text[index];
            // classes, collating elements and equivalence classes may hold line ends
            if (c < 0x20 || c >= 0x7F || (c == '[' && index + 1 < length && std::strchr(":.=", text[index + 1]))) {
                refused = true;
                return;
            }
            if (c == '\\') {
                if (++index >= length)
                    break;
                const unsigned char e = text[index];
                if ((IsAsciiLetter(e) || IsAsciiDigit(e)) && !std::strchr("dwbt", e)) {
                    refused = true;
                    return;
                }
            }
        }
        refused = refused || index >= length;
    }

    const unsigned char *text;
    Position length;
    bool ignoreCase;
    bool dotAll;
    Position index = 0;
    int depth = 0;
    bool refused = false;
    bool lastWasLiteral = false;
    LiteralSequence run;
    LiteralSequence best;
};

} // namespace

LiteralSequence SingleLineRequiredLiteral(const char *pattern, Position length, bool ignoreCase, bool dotAll) {
    if (!pattern || length <= 0)
        return {};
    return LiteralFinder(pattern, length, ignoreCase, dotAll).Run();
}

} // namespace Tessera::Internal
