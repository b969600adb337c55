// The shell-script colouriser's quoting: "$" expansions and variables,
// single- and double-quoted strings, backticks with their escaping depth,
// parameter expansions, command and arithmetic substitutions, backslash
// escapes and here-documents.
#include <cstdint>

#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/shell/LexBashColouriser.h"

namespace Tessera::Internal {

namespace {

// Escaping inside nested backticks doubles the backslashes per level; the
// arithmetic on run lengths stays in 64 bits for any depth below this.
constexpr int MaxBacktickShift = 62;

// The result stops at 2^62, so that SkipEscape can double it to 2^63 and still fit 64 bits. One
// step higher, level * 2 would wrap to zero and the modulo would divide by it.
constexpr std::uint64_t Power2(int exponent) noexcept {
    return exponent >= MaxBacktickShift ? std::uint64_t{1} << MaxBacktickShift : std::uint64_t{1} << exponent;
}

} // namespace

// Handles a "$" at the current position. The style and command state are read before anything
// changes, because the pushed entry must hold the values that CloseEntry puts back, while
// commandState may already be set for the inside of the expansion. A plain variable pushes no
// entry: it leaves BashScalar open for Variable() and relies on quotes.savedStyle to get back.
void BashColouriser::OpenExpansion() {
    const int oldStyle = sc.state;
    const int oldCommandState = commandState;
    quotes.savedStyle = oldStyle;
    sc.SetState(BashScalar);
    sc.Advance();
    // A "$" that ends the range has nothing to introduce, so it goes back to the surrounding
    // style.
    if (!sc.More()) {
        sc.ChangeState(oldStyle);
        return;
    }
    const int c = sc.currentChar;
    auto push = [&](BashQuoteKind kind, int style, int open, int close) {
        sc.ChangeState(style);
        quotes.Push(kind, open, close, oldStyle, oldCommandState);
        sc.Advance();
    };
    switch (c) {
    case '{':
        push(BashQuoteParameter, BashParameterExpansion, '{', '}');
        return;
    case '\'':
        push(BashQuoteDollarSingle, BashDoubleQuotedString, '\'', '\'');
        return;
    case '"':
        push(BashQuoteDollarDouble, BashDoubleQuotedString, '"', '"');
        return;
    case '[':
        commandState = BashCmdArithmetic;
        push(BashQuoteArithmetic, BashOperator, '[', ']');
        return;
    case '(':
        // Only the first parenthesis of "$((" is passed here. The second is still the current
        // character on return.
        if (sc.nextChar == '(') {
            commandState = BashCmdArithmetic;
            push(BashQuoteArithmetic, BashOperator, '(', ')');
        } else {
            commandState = BashCmdSeparator;
            push(BashQuoteCommand, BashOperator, '(', ')');
        }
        return;
    default:
        break;
    }
    if (IsAsciiIdentifierChar(c) || IsCharOneOf(c, "!#$*-?@") ||
        (dialect == BashDialectCShell && (c == '%' || c == '<'))) {
        // Variable() compares against this position to tell a one-character name such as "$?" from
        // the same character after a longer name: in "$a?" the "?" ends the variable.
        variableFirst = sc.currentPosition;
        return;
    }
    // No expansion: the "$" belongs to the text around it.
    sc.ChangeState(oldStyle);
}

// Ends a variable at the first character that can't belong to its name. Inside a quote that
// character has to be looked at again under the restored style, hence Restart: in "$HOME" within
// double quotes, the quote after the E must still close the string.
BashColouriser::Flow BashColouriser::Variable() {
    if (IsAsciiIdentifierChar(sc.currentChar))
        return Flow::Normal;
    // A special character right after the "$" is the variable's name.
    if (sc.currentPosition == variableFirst)
        sc.Advance();
    sc.SetState(quotes.savedStyle);
    return quotes.savedStyle == BashDefault ? Flow::Normal : Flow::Restart;
}

// Called on the first backslash of a run; it moves to the last one and decides whether the next
// character is escaped. If so it steps onto that character, so InQuote doesn't test it as a quote,
// "$" or backtick. Outside backticks an odd run escapes. Inside them, other than in C shell, the
// nesting depth also counts, since backslashes are consumed once per level.
void BashColouriser::SkipEscape() {
    int run = 1;
    while (sc.nextChar == '\\' && sc.currentPosition + 1 < sc.endPosition) {
        sc.Advance();
        run++;
    }
    const int c = sc.nextChar;
    const bool odd = (run & 1) != 0;
    if (odd && IsLineEndChar(c)) {
        lineContinued = true;
        if (sc.state == BashWord) {
            // A continuation that began a word is styled as an operator.
            sc.SetState(BashOperator);
        }
        return;
    }
    const int depth = quotes.backtickDepth;
    bool take = odd;
    if (depth > 0 && dialect != BashDialectCShell && !IsLineEndChar(c)) {
        const std::uint64_t n = static_cast<std::uint64_t>(run);
        const int d = depth < MaxBacktickShift ? depth : MaxBacktickShift;
        // At depth 1 one backslash leaves the "$" active (1 >> 1 is 0), while two or three escape
        // it (2 >> 1 and 3 >> 1 are 1).
        if (c == '$') {
            take = ((n >> d) & 1) != 0;
        } else if (c == '\'' || c == '"') {
            // At depth 1 one or two backslashes escape the quote, as (n - 1) >> 1 is 0. Three or
            // four don't, as it is 1.
            take = (((n - 1) >> d) & 1) == 0;
        } else if (c == '`') {
            take = false;
            // An even run leaves the backtick unescaped, for InQuote to treat as a plain
            // delimiter. An odd run has three outcomes. At depth 1 (level 2), three backslashes
            // give m = 4, a literal backtick; one gives m = 2, which opens depth 2. At depth 2
            // (level 4), one backslash gives m = 2, which is level / 2, and closes back to depth
            // 1. Nested levels change only backtickDepth and push no entry.
            if (odd) {
                const std::uint64_t m = n + 1;
                const std::uint64_t level = Power2(d);
                if (m % (level * 2) == 0) {
                    take = true;
                } else if (m >= level && (m - level) % (level * 2) == 0) {
                    quotes.backtickDepth = depth + 1;
                    take = true;
                } else if (d != 1 && m >= level / 2 && (m - level / 2) % level == 0) {
                    quotes.backtickDepth = depth - 1;
                    take = true;
                }
            }
        }
    } else if (depth > 0 && dialect != BashDialectCShell) {
        take = false;
    }
    if (take && sc.currentPosition + sc.width < sc.endPosition)
        sc.Advance();
}

// Reads up to the closing quote; a backslash has no meaning here. Table runs are taken only for
// ASCII characters within a line. The closing quote is passed before the style changes, so it
// keeps the string's style.
BashColouriser::Flow BashColouriser::SingleQuoted() {
    if (sc.currentChar != '\'') {
        if (sc.currentChar <= 0x7F && !IsLineEndChar(sc.currentChar))
            SkipRun(BashRunSingleQuoted);
        return Flow::Normal;
    }
    sc.Advance();
    sc.SetState(quotes.savedStyle);
    return Flow::Restart;
}

// Leaves the innermost entry with the closing character as the current one. What the entry holds
// must be read before Pop(), because the reference is to quotes.current. Advancing before SetState
// keeps the closing character in the inner style.
BashColouriser::Flow BashColouriser::CloseEntry() {
    BashQuoteEntry &entry = quotes.current;
    commandState = entry.savedCommandState;
    if (entry.kind == BashQuoteBackticks && quotes.backtickDepth > 0)
        quotes.backtickDepth--;
    const int returnStyle = entry.returnStyle;
    quotes.Pop();
    sc.Advance();
    sc.SetState(returnStyle);
    return Flow::Restart;
}

void BashColouriser::OpenBackticks(int returnStyle) {
    // The depth grows only if the entry was really pushed. Otherwise CloseEntry would have no
    // matching entry to lower it again.
    if (quotes.Push(BashQuoteBackticks, '`', '`', returnStyle, commandState))
        quotes.backtickDepth++;
    sc.SetState(BashBackticks);
}

void BashColouriser::OpenDoubleQuote(int returnStyle) {
    quotes.Push(BashQuoteDouble, '"', '"', returnStyle, commandState);
    sc.SetState(BashDoubleQuotedString);
}

// Handles one step inside the innermost quote. The order matters: escapes come before the closing
// test, so an escaped quote doesn't close, and closing comes before opening, so where both
// delimiters are the same character it closes instead of nesting.
BashColouriser::Flow BashColouriser::InQuote() {
    const int ch = sc.currentChar;
    // kinds is indexed only by ASCII values. In M4 text "'" is kept out of the run because it may
    // close a backtick entry.
    if (ch <= 0x7F && (BashRuns.kinds[ch] & BashRunQuoted) && !(IsM4() && ch == '\'')) {
        SkipRun(BashRunQuoted);
        return Flow::Normal;
    }
    if (ch == '\\') {
        SkipEscape();
        return Flow::Normal;
    }
    BashQuoteEntry &entry = quotes.current;
    const int kind = entry.kind;
    const bool m4Close = IsM4() && kind == BashQuoteBackticks && ch == '\'' && sc.previousChar > ' ' &&
                         (sc.nextChar <= ' ' || IsCharOneOf(sc.nextChar, "],."));
    if (entry.open != 0 && (ch == entry.close || m4Close)) {
        entry.count--;
        // Adjacent closers are taken in one step: with a count of 2, "))" brings it to 0 and
        // CloseEntry passes the second parenthesis.
        while (entry.count > 0 && sc.nextChar == ch) {
            sc.Advance();
            entry.count--;
        }
        if (entry.count == 0)
            return CloseEntry();
        return Flow::Normal;
    }
    // A bare "{" inside "${" isn't counted, so the first "}" ends the expansion. A nested "${"
    // gets its own entry through OpenExpansion.
    if (entry.open != 0 && ch == entry.open && kind != BashQuoteParameter) {
        entry.count++;
        return Flow::Normal;
    }
    switch (kind) {
    case BashQuoteDouble:
    case BashQuoteDollarDouble:
    case BashQuoteHereBody:
        if (ch == '`') {
            OpenBackticks(sc.state);
        } else if (ch == '$' && sc.nextChar != '"' && sc.nextChar != '\'') {
            OpenExpansion();
            return Flow::Restart;
        }
        return Flow::Normal;
    case BashQuoteBackticks:
    case BashQuoteParameter:
    case BashQuoteCommand:
        if (ch == '\'') {
            // SingleQuoted() returns through savedStyle without pushing an entry. One field is
            // enough because nothing nests inside a single-quoted string.
            quotes.savedStyle = sc.state;
            sc.SetState(BashSingleQuotedString);
        } else if (ch == '"') {
            OpenDoubleQuote(sc.state);
        } else if (ch == '`') {
            OpenBackticks(sc.state);
        } else if (ch == '$') {
            OpenExpansion();
            return Flow::Restart;
        }
        return Flow::Normal;
    default:
        return Flow::Normal;
    }
}

void BashColouriser::StartHereDoc() {
    sc.SetState(BashHereDelimiter);
    hereDoc = {};
    // Looks two characters ahead for the "-" of "<<-", which lets HereBody skip tabs before the
    // end delimiter. This has to be read before advancing. The method stops on the operator's last
    // character.
    hereDoc.indent = chars.At(sc.currentPosition + 2) == '-';
    sc.Advance();
    if (hereDoc.indent)
        sc.Advance();
}

BashColouriser::Flow BashColouriser::HereDelimiter() {
    if (hereDoc.state == 1)
        return ReadDelimiter();
    // After "<<": the record starts afresh at each step until the delimiter.
    const bool indent = hereDoc.indent;
    hereDoc = {};
    hereDoc.indent = indent;
    const int c = sc.currentChar;
    if (IsLineEndChar(c) || sc.currentPosition >= documentLength) {
        // "<<" with nothing after it on its line has no delimiter.
        sc.ChangeState(BashParsingError);
        sc.SetState(BashDefault);
        return Flow::Normal;
    }
    if (c == ' ' || (c >= 9 && c <= 13))
        return Flow::Normal;
    if (c == '\'' || c == '"') {
        hereDoc.state = 1;
        hereDoc.quoted = true;
        hereDoc.quoteChar = c;
        return Flow::Normal;
    }
    // Here "<<" is a shift, as in "1<<2" or "x<<=1", so it is restyled as an operator and no
    // here-document begins.
    if (c == '$' || IsAsciiDigit(c) || c == '=' || (IsM4() && c == ',')) {
        sc.ChangeState(BashOperator);
        sc.SetState(BashDefault);
        return Flow::Normal;
    }
    // A third "<" makes a here-string, which has no body to wait for.
    if (c == '<') {
        sc.Advance();
        sc.SetState(BashDefault);
        return Flow::Restart;
    }
    hereDoc.state = 1;
    return ReadDelimiter();
}

void BashColouriser::AppendDelimiter(bool resetBackslashes) {
    if (resetBackslashes)
        hereDoc.backslashCount = 0;
    // Copies all bytes of a multi-byte character. The length can reach MaxDelimiter + 1 to signal
    // overflow, but no byte is stored at or past MaxDelimiter.
    for (int i = 0; i < sc.width && hereDoc.length <= BashHereDoc::MaxDelimiter; i++) {
        if (hereDoc.length < BashHereDoc::MaxDelimiter)
            hereDoc.delimiter[hereDoc.length] = static_cast<char>(sc.accessor.CharAt(sc.currentPosition + i));
        hereDoc.length++;
    }
    if (hereDoc.length > BashHereDoc::MaxDelimiter) {
        // Too long to be a delimiter: the rest of the line is an error.
        hereDoc.state = 0;
        hereDoc.length = 0;
        sc.SetState(BashParsingError);
        return;
    }
    hereDoc.delimiter[hereDoc.length] = '\0';
}

// Collects the delimiter with its quoting removed, so HereBody can compare it with the text as it
// stands. An odd backslashCount means the current character is escaped.
BashColouriser::Flow BashColouriser::ReadDelimiter() {
    const int c = sc.currentChar;
    if (hereDoc.quoted) {
        if (c == hereDoc.quoteChar && (hereDoc.backslashCount & 1) == 0) {
            sc.Advance();
            sc.SetState(BashDefault);
            return Flow::Restart;
        }
        if (c == '\\' && hereDoc.quoteChar == '"') {
            hereDoc.backslashCount++;
            hereDoc.escaped = true;
            // In double quotes a backslash is dropped only before another backslash or a quote:
            // "a\"b" gives a"b, but "a\nb" keeps its backslash.
            if ((hereDoc.backslashCount & 1) && (sc.nextChar == '\\' || sc.nextChar == '"'))
                return Flow::Normal;
            AppendDelimiter(false);
            return Flow::Normal;
        }
        AppendDelimiter(true);
        return Flow::Normal;
    }
    if (c == '\\') {
        hereDoc.backslashCount++;
        hereDoc.escaped = true;
        // Unquoted, the first backslash of a pair is dropped and the second kept: E\OF gives EOF.
        if ((hereDoc.backslashCount & 1) == 0)
            AppendDelimiter(false);
        return Flow::Normal;
    }
    if ((hereDoc.backslashCount & 1) == 0 && (c <= ' ' || IsCharOneOf(c, "|\"#$&'();<>"))) {
        sc.SetState(BashDefault);
        return Flow::Normal;
    }
    AppendDelimiter(true);
    return Flow::Normal;
}

void BashColouriser::HereLineEnd() {
    hereDoc.state = 2;
    // A quoted delimiter still in its style at the line end was not closed. An empty quoted one is
    // valid: its body ends at the first empty line.
    if ((hereDoc.quoted && sc.state == BashHereDelimiter) || (!hereDoc.quoted && hereDoc.length == 0)) {
        sc.ChangeState(BashParsingError);
        sc.SetState(BashDefault);
        return;
    }
    sc.SetState(BashHereBody);
    // The values -1 match no character, so InQuote can't close or nest this entry. HereBody pops
    // it.
    quotes.Push(BashQuoteHereBody, -1, -1, BashDefault, commandState);
}

BashColouriser::Flow BashColouriser::HereBody() {
    if (sc.atLineStart) {
        Position p = sc.currentPosition;
        if (hereDoc.indent) {
            while (sc.accessor.CharAt(p) == '\t')
                p++;
        }
        const Position after = p + hereDoc.length;
        bool match = after < documentLength;
        // The delimiter bytes are widened as unsigned, because a signed char above 0x7F would not
        // equal what CharAt returns.
        for (int i = 0; match && i < hereDoc.length; i++)
            match = sc.accessor.CharAt(p + i) == static_cast<unsigned char>(hereDoc.delimiter[i]);
        if (match) {
            const int next = sc.accessor.CharAt(after);
            // The delimiter must fill the line: "EOFX" doesn't end a body that waits for EOF. M4
            // text also allows "]" after it.
            match = IsLineEndChar(next) || (IsM4() && next == ']');
        }
        if (match) {
            while (sc.currentPosition < p)
                sc.Advance();
            sc.SetState(BashHereDelimiter);
            while (sc.currentPosition < after)
                sc.Advance();
            quotes.Pop();
            sc.SetState(BashDefault);
            return Flow::Normal;
        }
    }
    // A plain body bypasses InQuote, so "$" and backticks in it open nothing.
    if (HereBodyPlain()) {
        if (sc.currentChar <= 0x7F && !IsLineEndChar(sc.currentChar))
            SkipRun(BashRunLine);
        return Flow::Normal;
    }
    return InQuote();
}

} // namespace Tessera::Internal
