// The shell-script colouriser's quoting: "$" expansions and variables,
// single- and double-quoted strings, backticks with their escaping depth,
// parameter expansions, command and arithmetic substitutions, backslash
// escapes and here-documents.
#include <cstdint>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/shell/shells/LexBashColouriser.h"

namespace Tessera::Internal {

namespace {

// Escaping inside nested backticks doubles the backslashes per level; the
// arithmetic on run lengths stays in 64 bits for any depth below this.
constexpr int MaxBacktickShift = 62;

// The cap at 2^62 lets SkipEscape double the result without overflow: 2^63 still fits in 64
// unsigned bits.
constexpr std::uint64_t Power2(int exponent) noexcept {
    return exponent >= MaxBacktickShift ? std::uint64_t{1} << MaxBacktickShift : std::uint64_t{1} << exponent;
}

} // namespace

// Starts on the "$", styles it as a scalar and relabels it once the next character shows what it
// opens. Bracketed and quoted forms push an entry that remembers the old style; a simple variable
// pushes none and relies on savedStyle. The position has already moved past the "$" on return, so
// InQuote follows the call with Flow::Restart.
void BashColouriser::OpenExpansion() {
    const int oldStyle = context.state;
    const int oldCommandState = commandState;
    quotes.savedStyle = oldStyle;
    context.SetState(BashScalar);
    context.Advance();
    if (!context.More()) {
        context.ChangeState(oldStyle);
        return;
    }
    const int c = context.currentChar;
    // The entry takes oldCommandState, because the bracket cases change commandState before they
    // push; CloseEntry then brings back the state from before the "$".
    auto push = [&](BashQuoteKind kind, int style, int open, int close) {
        context.ChangeState(style);
        quotes.Push(kind, open, close, oldStyle, oldCommandState);
        context.Advance();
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
        // Only the first parenthesis of "$((" is consumed; the second is still the current
        // character when the next step begins.
        if (context.nextChar == '(') {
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
        // The character is not consumed here. Its position lets Variable accept one special
        // character as the whole name: in "$?x" the "?" is taken and the old style returns at "x".
        variableFirst = context.currentPosition;
        return;
    }
    // No expansion: the "$" belongs to the text around it.
    context.ChangeState(oldStyle);
}

BashColouriser::Flow BashColouriser::Variable() {
    if (IsAsciiIdentifierChar(context.currentChar))
        return Flow::Normal;
    // A special character right after the "$" is the variable's name.
    if (context.currentPosition == variableFirst)
        context.Advance();
    context.SetState(quotes.savedStyle);
    // Default dispatch can handle the current character within this step. Under another style it
    // needs a step of its own, as with the closing quote in "$x", which would otherwise not be
    // seen by InQuote.
    return quotes.savedStyle == BashDefault ? Flow::Normal : Flow::Restart;
}

// Consumes a whole run of backslashes, since its length decides whether the next character is
// escaped. The position ends on the last backslash, or on the escaped character when that is taken
// too, so that no other rule sees it.
void BashColouriser::SkipEscape() {
    int run = 1;
    while (context.nextChar == '\\' && context.currentPosition + 1 < context.endPosition) {
        context.Advance();
        run++;
    }
    const int c = context.nextChar;
    const bool odd = (run & 1) != 0;
    // The line end is left unconsumed; only the flag records that the line continues.
    if (odd && IsLineEndChar(c)) {
        lineContinued = true;
        if (context.state == BashWord) {
            // A continuation that began a word is styled as an operator.
            context.SetState(BashOperator);
        }
        return;
    }
    const int depth = quotes.backtickDepth;
    bool take = odd;
    if (depth > 0 && dialect != BashDialectCShell && !IsLineEndChar(c)) {
        const std::uint64_t n = static_cast<std::uint64_t>(run);
        const int d = depth < MaxBacktickShift ? depth : MaxBacktickShift;
        if (c == '$') {
            // Each backtick level halves the run, so bit d of its length tells whether a backslash
            // is left for the "$". At depth 1, one backslash gives 1 >> 1 = 0 and the "$" still
            // expands; two or three give 1 and it is escaped; four give 2, an even number, and it
            // expands again.
            take = ((n >> d) & 1) != 0;
        } else if (c == '\'' || c == '"') {
            // At depth 1, runs of one and two give 0 and escape the quote, while runs of three and
            // four give 1 and leave it active.
            take = (((n - 1) >> d) & 1) == 0;
        } else if (c == '`') {
            take = false;
            if (odd) {
                // An escaped backtick may be literal, open a deeper level or close one. At depth 1
                // (level 2), one backslash gives m = 2 and opens depth 2, while three give m = 4
                // and a literal. At depth 2 (level 4), one backslash gives m = 2 = level / 2 and
                // goes back to depth 1. These levels change only backtickDepth and push no entry.
                // A backtick that is not taken is left for InQuote.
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
    if (take && context.currentPosition + context.width < context.endPosition)
        context.Advance();
}

BashColouriser::Flow BashColouriser::SingleQuoted() {
    if (context.currentChar != '\'') {
        if (context.currentChar <= 0x7F && !IsLineEndChar(context.currentChar))
            SkipRun(BashRunSingleQuoted);
        return Flow::Normal;
    }
    context.Advance();
    // One savedStyle serves both variables and single-quoted strings because nothing can open
    // inside either of them.
    context.SetState(quotes.savedStyle);
    return Flow::Restart;
}

BashColouriser::Flow BashColouriser::CloseEntry() {
    BashQuoteEntry &entry = quotes.current;
    commandState = entry.savedCommandState;
    if (entry.kind == BashQuoteBackticks && quotes.backtickDepth > 0)
        quotes.backtickDepth--;
    // The style is copied out before Pop, which overwrites the entry that the reference points to.
    // Advancing before SetState keeps the closing character in the construct's own style.
    const int returnStyle = entry.returnStyle;
    quotes.Pop();
    context.Advance();
    context.SetState(returnStyle);
    return Flow::Restart;
}

void BashColouriser::OpenBackticks(int returnStyle) {
    // The depth grows only if the entry was recorded, because CloseEntry lowers it only for a
    // recorded entry.
    if (quotes.Push(BashQuoteBackticks, '`', '`', returnStyle, commandState))
        quotes.backtickDepth++;
    context.SetState(BashBackticks);
}

void BashColouriser::OpenDoubleQuote(int returnStyle) {
    quotes.Push(BashQuoteDouble, '"', '"', returnStyle, commandState);
    context.SetState(BashDoubleQuotedString);
}

// Handles one character inside the current entry; the order of tests matters. Escapes come first,
// so an escaped closer does not close. The closer is tested before the opener, because for quotes
// and backticks the two are the same character. A here-document body has -1 for both and so is
// never closed or counted here.
BashColouriser::Flow BashColouriser::InQuote() {
    const int ch = context.currentChar;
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
    // M4 quotes as `text', so an apostrophe closes only at the end of a word: the one in `name',
    // does, the one in "it's" does not.
    const bool m4Close = IsM4() && kind == BashQuoteBackticks && ch == '\'' && context.previousChar > ' ' &&
                         (context.nextChar <= ' ' || IsCharOneOf(context.nextChar, "],."));
    if (entry.open != 0 && (ch == entry.close || m4Close)) {
        // Adjacent closers are taken together: with a count of 2, "))" drops it to 1, steps to the
        // second parenthesis and closes there.
        entry.count--;
        while (entry.count > 0 && context.nextChar == ch) {
            context.Advance();
            entry.count--;
        }
        if (entry.count == 0)
            return CloseEntry();
        return Flow::Normal;
    }
    // Braces inside "${" are not counted, so the first unescaped "}" at this level closes it.
    if (entry.open != 0 && ch == entry.open && kind != BashQuoteParameter) {
        entry.count++;
        return Flow::Normal;
    }
    switch (kind) {
    case BashQuoteDouble:
    case BashQuoteDollarDouble:
    case BashQuoteHereBody:
        // In "cost $" the "$" stands before the closing quote and must stay text, or it would open
        // a $"..." string.
        if (ch == '`') {
            OpenBackticks(context.state);
        } else if (ch == '$' && context.nextChar != '"' && context.nextChar != '\'') {
            OpenExpansion();
            return Flow::Restart;
        }
        return Flow::Normal;
    case BashQuoteBackticks:
    case BashQuoteParameter:
    case BashQuoteCommand:
        if (ch == '\'') {
            quotes.savedStyle = context.state;
            context.SetState(BashSingleQuotedString);
        } else if (ch == '"') {
            OpenDoubleQuote(context.state);
        } else if (ch == '`') {
            OpenBackticks(context.state);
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
    context.SetState(BashHereDelimiter);
    hereDoc = {};
    // The dash is looked up from the first "<", and the position is left on the operator's last
    // character.
    hereDoc.indent = chars.At(context.currentPosition + 2) == '-';
    context.Advance();
    if (hereDoc.indent)
        context.Advance();
}

BashColouriser::Flow BashColouriser::HereDelimiter() {
    if (hereDoc.state == 1)
        return ReadDelimiter();
    // After "<<": the record starts afresh at each step until the delimiter.
    const bool indent = hereDoc.indent;
    hereDoc = {};
    hereDoc.indent = indent;
    const int c = context.currentChar;
    if (IsLineEndChar(c) || context.currentPosition >= documentLength) {
        // "<<" with nothing after it on its line has no delimiter.
        context.ChangeState(BashParsingError);
        context.SetState(BashDefault);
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
    // These characters mark a shift or similar operator, as in "1 << 2", so the "<<" is
    // relabelled.
    if (c == '$' || IsAsciiDigit(c) || c == '=' || (IsM4() && c == ',')) {
        context.ChangeState(BashOperator);
        context.SetState(BashDefault);
        return Flow::Normal;
    }
    if (c == '<') {
        context.Advance();
        context.SetState(BashDefault);
        return Flow::Restart;
    }
    hereDoc.state = 1;
    return ReadDelimiter();
}

void BashColouriser::AppendDelimiter(bool resetBackslashes) {
    if (resetBackslashes)
        hereDoc.backslashCount = 0;
    // Copies all bytes of a wide character. A delimiter of 62 bytes is accepted; the 63rd is not
    // stored but raises the length past the limit.
    for (int i = 0; i < context.width && hereDoc.length <= BashHereDoc::MaxDelimiter; i++) {
        if (hereDoc.length < BashHereDoc::MaxDelimiter)
            hereDoc.delimiter[hereDoc.length] = static_cast<char>(context.accessor.CharAt(context.currentPosition + i));
        hereDoc.length++;
    }
    if (hereDoc.length > BashHereDoc::MaxDelimiter) {
        // Too long to be a delimiter: the rest of the line is an error.
        hereDoc.state = 0;
        hereDoc.length = 0;
        context.SetState(BashParsingError);
        return;
    }
    hereDoc.delimiter[hereDoc.length] = '\0';
}

BashColouriser::Flow BashColouriser::ReadDelimiter() {
    const int c = context.currentChar;
    if (hereDoc.quoted) {
        if (c == hereDoc.quoteChar && (hereDoc.backslashCount & 1) == 0) {
            context.Advance();
            context.SetState(BashDefault);
            return Flow::Restart;
        }
        if (c == '\\' && hereDoc.quoteChar == '"') {
            hereDoc.backslashCount++;
            hereDoc.escaped = true;
            // A backslash that escapes is dropped: "a\"b" gives a"b. Before other characters it is
            // kept, so "\x" stays as written.
            if ((hereDoc.backslashCount & 1) && (context.nextChar == '\\' || context.nextChar == '"'))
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
        // An unquoted backslash is dropped but sets escaped, so "<<\EOF" looks for EOF and its
        // body is plain.
        if ((hereDoc.backslashCount & 1) == 0)
            AppendDelimiter(false);
        return Flow::Normal;
    }
    if ((hereDoc.backslashCount & 1) == 0 && (c <= ' ' || IsCharOneOf(c, "|\"#$&'();<>"))) {
        context.SetState(BashDefault);
        return Flow::Normal;
    }
    AppendDelimiter(true);
    return Flow::Normal;
}

void BashColouriser::HereLineEnd() {
    hereDoc.state = 2;
    // An unclosed quote or a missing name is an error and starts no body. A closed empty pair is
    // valid: its body ends at the first empty line.
    if ((hereDoc.quoted && context.state == BashHereDelimiter) || (!hereDoc.quoted && hereDoc.length == 0)) {
        context.ChangeState(BashParsingError);
        context.SetState(BashDefault);
        return;
    }
    context.SetState(BashHereBody);
    quotes.Push(BashQuoteHereBody, -1, -1, BashDefault, commandState);
}

BashColouriser::Flow BashColouriser::HereBody() {
    if (context.atLineStart) {
        Position p = context.currentPosition;
        if (hereDoc.indent) {
            while (context.accessor.CharAt(p) == '\t')
                p++;
        }
        const Position after = p + hereDoc.length;
        bool match = after < documentLength;
        // The cast undoes the narrowing in AppendDelimiter, where bytes from 0x80 turn negative if
        // char is signed.
        for (int i = 0; match && i < hereDoc.length; i++)
            match = context.accessor.CharAt(p + i) == static_cast<unsigned char>(hereDoc.delimiter[i]);
        if (match) {
            const int next = context.accessor.CharAt(after);
            // The delimiter must fill the line: "EOFX" does not end a body that waits for EOF.
            match = IsLineEndChar(next) || (IsM4() && next == ']');
        }
        if (match) {
            // The range may end before the delimiter does: the next one
            // starts again at this line's start.
            while (context.currentPosition < p && context.More())
                context.Advance();
            context.SetState(BashHereDelimiter);
            while (context.currentPosition < after && context.More())
                context.Advance();
            quotes.Pop();
            context.SetState(BashDefault);
            return Flow::Normal;
        }
    }
    if (HereBodyPlain()) {
        if (context.currentChar <= 0x7F && !IsLineEndChar(context.currentChar))
            SkipRun(BashRunLine);
        return Flow::Normal;
    }
    return InQuote();
}

} // namespace Tessera::Internal
