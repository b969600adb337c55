// The Ruby colouriser's quoted states: strings in three quotes, the nine
// %-literals with nesting delimiters, regular expressions with their options
// and "#" comments, here-documents (whether "<<" opens one, the delimiter,
// the body and its closing line) and interpolation: "#{...}" on a stack of
// five, "#@name", "#@@name" and "#$name".
#include <algorithm>
#include <cstring>

#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/scripting/LexRubyColouriser.h"

namespace Tessera::Internal {

namespace {

// A here-document is looked for this many lines ahead of an ambiguous "<<".
constexpr Line HereDocLookAhead = 50;

// The style of a typed %-literal's letter, or 0.
constexpr int PercentLiteralStyle(int letter) noexcept {
    // 0 doubles as RubyDefault's number, so Percent() reads it as "no typed literal" and goes on
    // to the rule for a bare "%". Case matters: 'w' and 'W' open different literals, and of the
    // two IsInterpolating() lists just the upper-case one.
    switch (letter) {
    case 'q':
        return RubyPercentQ;
    case 'Q':
        return RubyPercentUpperQ;
    case 'r':
        return RubyPercentR;
    case 'w':
        return RubyPercentW;
    case 'W':
        return RubyPercentUpperW;
    case 'x':
        return RubyPercentX;
    case 'i':
        return RubyPercentI;
    case 'I':
        return RubyPercentUpperI;
    case 's':
        return RubyPercentS;
    default:
        return 0;
    }
}

// The quote picks the body's style in StartHereBody(): a single quote gives a body without
// interpolation, a backtick its own style, and a double quote the same style as no quote.
constexpr bool IsHereDocQuote(int ch) noexcept {
    return ch == '\'' || ch == '"' || ch == '`';
}

// The styles of a word that may start an operand before an ambiguous "<<":
// identifiers, variables and built-in names.
constexpr bool IsOperandStyle(int style) noexcept {
    // Keywords are left out, so HereDocAfterOperand() turns down a statement that begins with one.
    return style == RubyIdentifier || style == RubyGlobalVariable || style == RubyInstanceVariable ||
           style == RubyClassVariable || IsRubyBuiltinNameStyle(style);
}

} // namespace

// Style numbers serve as scanner states too, so this takes the current state directly. In a state
// missing from the list, Quoted() reads "#{" as two plain characters.
bool RubyColouriser::IsInterpolating(int state) noexcept {
    switch (state) {
    case RubyDoubleQuotedString:
    case RubyRegex:
    case RubyBackticks:
    case RubyHereDoubleQuoted:
    case RubyHereBackticks:
    case RubyPercentUpperQ:
    case RubyPercentX:
    case RubyPercentR:
    case RubyPercentUpperW:
    case RubyPercentUpperI:
        return true;
    default:
        return false;
    }
}

Step RubyColouriser::OpenQuote(int state, int opening) {
    // Done leaves the opening delimiter to be passed in the new state. It is already counted by
    // Start(), so it must not come back through Quoted(), where a '"' would close the string at
    // once.
    context.SetState(state);
    quote.Start(opening);
    afterDef = false;
    return Step::Done;
}

Step RubyColouriser::Percent() {
    const int next = context.nextChar;
    const int after = CharAfterNext();
    const int typed = PercentLiteralStyle(next);
    // The character after the letter decides. "%q(a)" opens a literal, while in "%quux" the 'u' is
    // a word character, so the letter counts as the start of a name and the rule below makes "%"
    // an operator.
    if (typed != 0 && !IsRubyWordChar(after)) {
        // %q(...), %w[...]: the character after the letter is the delimiter.
        context.SetState(typed);
        // The three characters passed include the opening delimiter, which Start() has counted as
        // 1. In "%w[a [b] c]" the count then goes 1, 2, 1, 0 and the last bracket ends the
        // literal.
        quote.Start(after);
        afterDef = false;
        PassWithTail(3);
        return Step::Again;
    }
    // Where an operand may start, just a word character after "%" makes it an operator, so even a
    // blank can be the delimiter. After an operand the test is stricter: "x % 3" and "x %= 3" are
    // operators, but "x %(y)" still opens a literal.
    bool isOperator = false;
    if (regexAllowed)
        isOperator = next >= 0x80 || IsAsciiIdentifierChar(next);
    else
        isOperator = next < '!' || next > '~' || next == '=' || IsAsciiIdentifierChar(next);
    if (isOperator) {
        // An operand follows an operator, so a '/' after it may open a regular expression.
        regexAllowed = true;
        return StyleRun(RubyOperator, 1);
    }
    // A bare "%" shares the style of %Q and with it the interpolation. The two characters passed
    // are the percent sign and the delimiter.
    context.SetState(RubyPercentUpperQ);
    quote.Start(next);
    afterDef = false;
    PassWithTail(2);
    return Step::Again;
}

// The backslash of a quoted state: it escapes the next character, unless
// the backslash is itself the delimiter.
Step RubyColouriser::Escape() {
    // In "%q\a\" the backslash is the delimiter and escapes nothing, so the second one closes the
    // literal.
    if (quote.open == '\\') {
        if (quote.close != '\\') {
            quote.count++;
            return Step::Done;
        }
        return CloseQuote();
    }
    // The backslash is passed here and Done lets the character after it pass unseen by the
    // delimiter tests, so "\"" does not end a string.
    PassWithTail();
    return Step::Done;
}

Step RubyColouriser::CloseQuote() {
    // An inner closing bracket just lowers the count and stays text: "%(a(b)c)" runs through 1, 2,
    // 1 and 0. For a delimiter that is its own partner the count is 1 here, so the first one
    // closes.
    if (--quote.count > 0)
        return Step::Done;
    // The closing delimiter is passed before the state changes, so it is styled with the literal.
    PassWithTail();
    if (context.state == RubyRegex || context.state == RubyPercentR) {
        // The options after the closing delimiter: /a/imx.
        while (context.More() && (IsAsciiLetter(context.currentChar) || context.currentChar == '_'))
            PassWithTail();
        quote.count = 0;
    }
    // A finished literal is an operand: a '/' after it divides, and a "<<" has to pass the checks
    // for an ambiguous here-document. Again hands the next character to the code rules.
    context.SetState(RubyDefault);
    regexAllowed = false;
    return Step::Again;
}

Step RubyColouriser::Quoted() {
    const int ch = context.currentChar;
    if (quote.close == 0) {
        // A NUL delimiter: the first visible character takes its place.
        if (!IsAsciiWhitespace(ch)) {
            quote.open = ch;
            quote.close = RubyClosingDelimiter(ch);
            quote.count++;
        }
        return Step::Done;
    }
    // Delimiters are tested before '#', because '#' can itself be one: in "%Q#a#" the second '#'
    // must close the literal, not be tried as an interpolation.
    if (Step step = Step::Done; DelimiterStep(step))
        return step;
    if (ch == '#' && IsInterpolating(context.state))
        return Hash();
    PassPlainQuoted();
    return Step::Done;
}

// The escape and the delimiters every quoted state shares: false for any
// other character.
bool RubyColouriser::DelimiterStep(Step &step) {
    // The order of the tests matters. The backslash comes first so that it can hide a delimiter,
    // and the closing delimiter comes before the opening one, since for quotes such as '"' both
    // are equal and the character must close, not nest.
    const int ch = context.currentChar;
    if (ch == '\\') {
        step = Escape();
    } else if (ch == quote.close) {
        step = CloseQuote();
    } else if (ch == quote.open) {
        quote.count++;
        step = Step::Done;
    } else {
        return false;
    }
    return true;
}

// Text of a quoted state that no rule looks at passes in one run.
void RubyColouriser::PassPlainQuoted() {
    // The predicate serves strings and regular expressions alike, so it stops at '#' even where
    // that turns out to be plain text. It also stops at line ends, so that they reach the main
    // loop one by one.
    const int open = quote.open;
    const int close = quote.close;
    PassRun([open, close](int ch) {
        return ch != 0 && ch != '\\' && ch != '#' && ch != open && ch != close && !IsLineEndChar(ch);
    });
}

// "#" in an interpolating state: "#{", "#@" and "#$" interpolate.
Step RubyColouriser::Hash() {
    // The caller has made sure that the state interpolates. With five interpolations open, a
    // further "#{" is left as text of the literal and nothing is pushed, which keeps the index
    // inside the array.
    const int next = context.nextChar;
    if (next == '{')
        return depth < MaxInterpolation ? StartInterpolation() : Step::Done;
    if (next == '@' || next == '$')
        return InterpolatedVariable();
    return Step::Done;
}

Step RubyColouriser::StartInterpolation() {
    // The quote is saved because the code inside the braces may open strings of its own, which
    // overwrite the single quote member. The brace counter restarts at 0 so that inner braces are
    // counted apart from those outside. The depth must be below MaxInterpolation on entry.
    interpolations[depth++] = {.state = context.state, .braces = braceCounter, .quote = quote};
    context.SetState(RubyOperator);
    PassWithTail(2);
    braceCounter = 0;
    // The embedded code begins where an operand may stand, so "#{/a/}" holds a regular expression.
    regexAllowed = true;
    context.SetState(RubyDefault);
    return Step::Again;
}

void RubyColouriser::EndInterpolation() {
    // The depth must be above 0. The entry is the one pushed last, and with its quote restored the
    // nesting count goes on where "#{" broke off. The here-document's fields are not on the stack,
    // as StartInterpolation() leaves them alone.
    const RubyInterpolation &saved = interpolations[--depth];
    braceCounter = saved.braces;
    quote = saved.quote;
    afterDef = false;
    context.SetState(saved.state);
}

Step RubyColouriser::InterpolatedVariable() {
    // The state, the sigil and the character after it are read before anything is passed, because
    // passing moves the context on. The '#' becomes an operator and the sigil belongs to the
    // variable's style.
    const int quotedState = context.state;
    const int sigil = context.nextChar;
    const int after = CharAfterNext();
    context.SetState(RubyOperator);
    PassWithTail();
    bool wordFollows = true;
    if (sigil == '$') {
        context.SetState(RubyGlobalVariable);
        PassWithTail();
        // Globals named by punctuation have a fixed length: "$-w" takes one word character after
        // the dash, and "$!" ends with its mark, so in "#$!x" the 'x' is string text again.
        if (after == '-') {
            PassWithTail();
            if (IsRubyWordChar(context.currentChar))
                PassWithTail();
            wordFollows = false;
        } else if (IsCharOneOf(after, "~!\"$&'*+,./:;<=>?@\\`")) {
            PassWithTail();
            wordFollows = false;
        }
    } else if (after == '@') {
        context.SetState(RubyClassVariable);
        PassWithTail(2);
    } else {
        context.SetState(RubyInstanceVariable);
        PassWithTail();
    }
    while (wordFollows && context.More() && IsRubyWordChar(context.currentChar))
        PassWithTail();
    // Again is needed because the character after the name has not been judged yet: in "#@a" it
    // may be the quote that closes the string.
    context.SetState(quotedState);
    return Step::Again;
}

Step RubyColouriser::Regex() {
    const int ch = context.currentChar;
    if (Step step = Step::Done; DelimiterStep(step))
        return step;
    if (ch == '#') {
        const int next = context.nextChar;
        // These three forms have to be sorted out first, or the rest of the line after "#{" would
        // be taken for a comment.
        if (next == '{' || next == '@' || next == '$')
            return Hash();
        return RegexComment();
    }
    PassPlainQuoted();
    return Step::Done;
}

// "#" in a regular expression starts a comment that runs to the line end,
// unless an unescaped closing delimiter comes first.
Step RubyColouriser::RegexComment() {
    // The text is first scanned with p alone, while the context stays at the '#'. Whether this is
    // a comment is known only at the end of the scan, and the bytes passed then take the style
    // that was settled.
    const int regexState = context.state;
    Position p = context.currentPosition + 1;
    for (;;) {
        // The range ended before a line end or a delimiter was found, so the bytes keep the
        // regular expression's style.
        if (p >= rangeEnd) {
            PassBytes(rangeEnd);
            return Step::Done;
        }
        int width = 1;
        const int ch = accessor.CharacterAt(p, width);
        // The backslash and the character after it are skipped together, two bytes for a
        // double-byte character, so "\/" does not count as the end. This can carry p past the
        // range, which the test at the top of the loop catches.
        if (ch == '\\') {
            int escapedWidth = 1;
            accessor.CharacterAt(p + 1, escapedWidth);
            p += 1 + escapedWidth;
            continue;
        }
        // In "/a#b/" the delimiter comes before the line end, so "#b" stays part of the
        // expression, and Again lets the delimiter close it.
        if (ch == quote.close) {
            PassBytes(p);
            return Step::Again;
        }
        if (IsLineEndChar(ch)) {
            // The comment state is set before the bytes pass so that it covers the '#'. The
            // expression's state is back before the line end, and the next line goes on inside the
            // literal.
            context.SetState(RubyComment);
            PassBytes(p);
            context.SetState(regexState);
            return Step::Done;
        }
        p += width;
    }
}

Step RubyColouriser::HereDocStart() {
    const Position at = context.currentPosition;
    const int first = accessor.CharAt(at + 2);
    // In "def <<(x)" the operator is the method's name, so the remembered keyword is dropped here.
    if (afterDef)
        lastKeyword[0] = '\0';
    bool isHereDoc = false;
    // A blank or a digit after "<<" settles the matter: "a << b" and "a <<2" are shifts and need
    // no further look.
    if (IsCharOneOf(first, "\"'-_`~") || IsAsciiLetter(first) || first >= 0x80) {
        if (regexAllowed) {
            const Position lineStart = accessor.Document().StartOfLine(context.currentLine);
            const Position firstVisible = accessor.SkipBytesWhile(lineStart, at, IsSpaceOrTab);
            // With at most two characters between the first visible one and "<<", none of the
            // three keywords below can fit, so the here-document is accepted without reading
            // styles.
            isHereDoc = firstVisible + 2 >= at || accessor.AssignedStyleAt(firstVisible) != RubyKeyword;
            if (!isHereDoc) {
                // "def x = <<EOS" defines no here-document; "undef <<" and
                // "alias << x" neither.
                char keyword[8];
                // Up to seven bytes and the terminator fit. A longer keyword is cut at seven,
                // which cannot make it equal to one of the compared words, as those have at most
                // five letters.
                std::size_t length = 0;
                for (Position p = firstVisible;
                     p < at && length + 1 < sizeof(keyword) && accessor.AssignedStyleAt(p) == RubyKeyword; p++)
                    keyword[length++] = static_cast<char>(accessor.CharAt(p));
                keyword[length] = '\0';
                isHereDoc = std::strcmp(keyword, "def") != 0 && std::strcmp(keyword, "undef") != 0 &&
                            std::strcmp(keyword, "alias") != 0;
            }
        } else {
            // The check of the current line runs first, because the second one reads following
            // lines and marks them as looked at. Thus an ordinary shift that fails the first check
            // adds no such marks.
            isHereDoc = HereDocAfterOperand(at) && HereDocDelimiterFollows(at);
        }
    }
    afterDef = false;
    context.SetState(RubyOperator);
    PassWithTail(2);
    // After a shift an operand follows. After a here-document's "<<" comes its delimiter instead,
    // and state 0 tells HereDelimiter() to start a new one.
    regexAllowed = !isHereDoc;
    if (isHereDoc) {
        hereDoc.state = 0;
        context.SetState(RubyHereDelimiter);
    } else {
        context.SetState(RubyDefault);
    }
    return Step::Again;
}

// After an operand ("foo <<EOS", "obj.call :sym, <<EOS"), "<<" opens a
// here-document only when the statement so far is one call with arguments.
bool RubyColouriser::HereDocAfterOperand(Position at) const {
    LexerDocument &document = accessor.Document();
    const Position lineStart = document.StartOfLine(context.currentLine);
    Position statement = lineStart;
    int nesting = 0;
    // The statement's start is searched backwards. Brackets inside strings or comments are passed
    // over since they lack the operator style. In "foo(a); bar <<EOS" the ';' is met at nesting 0,
    // so the statement begins at "bar"; an unmatched opening bracket ends the search likewise.
    for (Position p = at - 1; p >= lineStart; p--) {
        if (accessor.AssignedStyleAt(p) != RubyOperator)
            continue;
        const int ch = accessor.CharAt(p);
        if (IsCharOneOf(ch, ")]}")) {
            nesting++;
        } else if (IsCharOneOf(ch, "([{") || ch == ';') {
            if (nesting == 0) {
                statement = p + 1;
                break;
            }
            if (ch != ';')
                nesting--;
        }
    }
    const Position first = SkipWhitespace(accessor, statement, at);
    if (first >= at)
        return false;
    // The statement must be a name, optionally chained by '.' or "::", as in "obj.call" or "A::B".
    // After a link an identifier is expected, whatever style the first name had. A single ':'
    // rules the here-document out.
    int expected = accessor.AssignedStyleAt(first);
    if (!IsOperandStyle(expected))
        return false;
    Position p = first + 1;
    while (p < at) {
        const int style = accessor.AssignedStyleAt(p);
        const int ch = accessor.CharAt(p);
        if (style == expected) {
            p++;
        } else if (style == RubyOperator && ch == '.') {
            p++;
            expected = RubyIdentifier;
        } else if (style == RubyOperator && ch == ':') {
            if (accessor.AssignedStyleAt(p + 1) != RubyOperator || accessor.CharAt(p + 1) != ':')
                return false;
            p += 2;
            expected = RubyIdentifier;
        } else {
            break;
        }
    }
    // What follows the name may be blanks and a symbol. "a = b <<c" fails here, since '=' is no
    // symbol, and remains a shift.
    p = accessor.SkipBytesWhile(p, at, IsSpaceOrTab);
    if (p < at) {
        if (accessor.AssignedStyleAt(p) != RubySymbol)
            return false;
        while (p < at && accessor.AssignedStyleAt(p) == RubySymbol)
            p++;
        p = SkipWhitespace(accessor, p, at);
    }
    // The whole stretch up to "<<" must have been used up, and a following line must exist to hold
    // the body.
    return p == at && document.StartOfLine(context.currentLine + 1) < documentLength;
}

// After "<<": a delimiter word and a line within the look-ahead that begins
// with it. The lines read are marked as read ahead for restyling.
bool RubyColouriser::HereDocDelimiterFollows(Position at) {
    LexerDocument &document = accessor.Document();
    const Position lineEnd = document.StartOfLine(context.currentLine + 1);
    Position p = accessor.SkipBytesWhile(at + 2, lineEnd, IsSpaceOrTab);
    const bool indentable = IsCharOneOf(accessor.CharAt(p), "-~");
    if (indentable)
        p++;
    const int quoteChar = IsHereDocQuote(accessor.CharAt(p)) ? accessor.CharAt(p) : 0;
    if (quoteChar != 0)
        p++;
    const Position wordStart = p;
    while (p < lineEnd) {
        int width = 1;
        if (!IsRubyWordChar(accessor.CharacterAt(p, width)))
            break;
        p += width;
    }
    const Position wordLength = p - wordStart;
    if (wordLength == 0)
        return false;
    if (quoteChar != 0) {
        // The word stops at the first character that is no word character, so a quoted delimiter
        // with a blank in it, such as "END OF", fails here and is not accepted after an operand.
        if (accessor.CharAt(p) != quoteChar)
            return false;
        p++;
    }
    p = accessor.SkipBytesWhile(p, lineEnd, IsSpaceOrTab);
    if (p >= documentLength)
        return false;
    const int follower = accessor.CharAt(p);
    // After the delimiter the line may end or go on with a comment, another argument, a method
    // call or a lower-case word such as a modifier. In "a <<B * 2" the '*' shows that B is a
    // shift's operand.
    if (!(IsLineEndChar(follower) || IsCharOneOf(follower, "#,.") || IsAsciiLower(follower)))
        return false;
    const Line last = std::min(context.currentLine + HereDocLookAhead, context.lastLine);
    for (Line line = context.currentLine + 1; line <= last; line++) {
        Position s = document.StartOfLine(line);
        if (indentable)
            s = accessor.SkipBytesWhile(s, documentLength, IsSpaceOrTab);
        // The mark is set before the length test, so a line too close to the document's end to
        // hold the delimiter still counts as read.
        context.lookedTo = std::max(context.lookedTo, s + wordLength);
        if (s + wordLength > documentLength)
            continue;
        Position k = 0;
        while (k < wordLength && accessor.CharAt(s + k) == accessor.CharAt(wordStart + k))
            k++;
        // A matching beginning is enough for this guess: "EOSX" satisfies a search for "EOS",
        // although HereBody() would not end the body there.
        if (k == wordLength)
            return true;
    }
    return false;
}

Step RubyColouriser::HereDelimiter() {
    int ch = context.currentChar;
    // Called again for successive characters of the delimiter. State 0 marks the first call, which
    // clears what an earlier here-document left in these fields and moves to state 1, so that the
    // body begins at the line end.
    if (hereDoc.state == 0) {
        hereDoc.state = 1;
        hereDoc.length = 0;
        hereDoc.quote = 0;
        hereDoc.quoted = false;
        hereDoc.indentable = ch == '-' || ch == '~';
        if (hereDoc.indentable) {
            PassWithTail();
            ch = context.currentChar;
        }
        if (IsLineEndChar(ch) || !context.More()) {
            // An empty delimiter: the body still starts at the line end.
            context.SetState(RubyDefault);
            regexAllowed = false;
            return Step::Again;
        }
        // Done passes the quote without adding it to the delimiter, and later calls take the
        // quoted branch.
        if (IsHereDocQuote(ch)) {
            hereDoc.quote = ch;
            hereDoc.quoted = true;
            return Step::Done;
        }
        return AddDelimiterChar();
    }
    if (hereDoc.quoted) {
        if (ch == hereDoc.quote) {
            PassWithTail();
            context.SetState(RubyDefault);
            regexAllowed = false;
            return Step::Again;
        }
        // The backslash is passed but not stored. AddDelimiterChar() reads the context instead of
        // ch, so it adds the escaped character, even if that is the quote.
        if (ch == '\\' && !IsLineEndChar(context.nextChar))
            PassWithTail();
        return AddDelimiterChar();
    }
    if (IsRubyWordChar(ch))
        return AddDelimiterChar();
    // The character that ends an unquoted delimiter belongs to the code after it: in "<<EOS.strip"
    // the '.' goes to the code rules. The here-document counts as an operand there.
    context.SetState(RubyDefault);
    regexAllowed = false;
    return Step::Again;
}

// Adds the current character to the delimiter; one that would make it longer
// than the limit ends the call, the rest of the range in the error style.
Step RubyColouriser::AddDelimiterChar() {
    const int width = context.width;
    // Lengths are in bytes: with 61 stored, a double-byte character makes 63 and is refused. At
    // the limit of 62 the terminator still fits in the array.
    if (hereDoc.length + width > RubyHereDoc::MaxDelimiter) {
        context.SetState(RubyError);
        failed = true;
        return Step::Done;
    }
    // The raw bytes are kept, because the closing line is compared with the delimiter byte by
    // byte.
    for (int i = 0; i < width; i++)
        hereDoc.delimiter[hereDoc.length++] = static_cast<char>(accessor.CharAt(context.currentPosition + i));
    hereDoc.delimiter[hereDoc.length] = '\0';
    return Step::Done;
}

void RubyColouriser::StartHereBody() {
    hereDoc.state = 2;
    const int body = !hereDoc.quoted         ? RubyHereDoubleQuoted
                     : hereDoc.quote == '\'' ? RubyHereSingleQuoted
                     : hereDoc.quote == '`'  ? RubyHereBackticks
                                             : RubyHereDoubleQuoted;
    // A word still being read at the line end must be classified before the body's state replaces
    // its own, or it would be styled as body text.
    if (context.state == RubyKeyword) {
        ClassifyWord(context.currentPosition, context.currentChar, context.nextChar);
        context.ChangeState(body);
    } else {
        context.SetState(body);
    }
}

Step RubyColouriser::HereBody() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    // An escaped '#' does not interpolate. A backslash at the line end is left out of this rule,
    // so that the line end passes normally and the next line is tested for the delimiter from its
    // start.
    if (ch == '\\' && !IsLineEndChar(next)) {
        PassWithTail();
        return Step::Done;
    }
    if (ch == '#' && context.state != RubyHereSingleQuoted && (next == '{' || next == '@' || next == '$')) {
        // With the interpolation stack full, "#{" falls through as text, so the tests for the
        // closing line still see it.
        if (next != '{' || depth < MaxInterpolation)
            return Hash();
    }
    if (!hereDoc.indentable) {
        // Without "-" or "~" the delimiter must stand at the line's start with the line end right
        // after it: "EOS" closes the body, " EOS" and "EOSX" do not.
        if (context.atLineStart && accessor.MatchesAt(context.currentPosition, hereDoc.delimiter)) {
            const Position delimiterEnd = context.currentPosition + hereDoc.length;
            const int after = accessor.CharAt(delimiterEnd);
            if (IsLineEndChar(after)) {
                context.SetState(RubyHereDelimiter);
                PassBytes(delimiterEnd);
                return EndHereDoc();
            }
            // The matching beginning of a longer line is skipped as text. An empty delimiter must
            // not come this way: no byte would pass, and Again would bring back the same character
            // for ever.
            if (hereDoc.length > 0) {
                PassBytes(delimiterEnd);
                return Step::Again;
            }
        }
        // Runs are limited to this form. The indented form is tested at the last character of a
        // line, which a run would carry past.
        PassRun([](int c) { return c != 0 && c != '\\' && c != '#' && !IsLineEndChar(c); });
        return Step::Done;
    }
    // The indented form looks back from the line's last character. For "  EOS" the end is at
    // offset 5 and the delimiter starts at 2; the blanks from the line start reach just there, so
    // the body closes. In "x EOS" they stop at 0 and it goes on.
    if (IsLineEndChar(next)) {
        const Position end = context.currentPosition + context.width;
        const Position delimiterStart = end - hereDoc.length;
        const Position lineStart = accessor.Document().StartOfLine(context.currentLine);
        // The first comparison keeps a line shorter than the delimiter from matching across the
        // previous line's end.
        if (delimiterStart >= lineStart && accessor.MatchesAt(delimiterStart, hereDoc.delimiter) &&
            accessor.SkipBytesWhile(lineStart, delimiterStart, IsSpaceOrTab) == delimiterStart) {
            // By now most of the delimiter has been passed as body text. Styling up to its start
            // leaves just the delimiter pending, and that is then given its own style.
            accessor.StyleUpTo(delimiterStart, context.state);
            PassWithTail();
            context.ChangeState(RubyHereDelimiter);
            return EndHereDoc();
        }
    }
    return Step::Done;
}

// The closing delimiter has been passed: back to code at the line end.
Step RubyColouriser::EndHereDoc() {
    // The line end after the delimiter is read as code again. State 0 shows that no here-document
    // is waiting, so no new body starts there.
    context.SetState(RubyDefault);
    hereDoc.state = 0;
    regexAllowed = false;
    return Step::Again;
}

} // namespace Tessera::Internal
