// The Perl colouriser's quoted text: strings and the quote-like words,
// patterns, substitutions and transliterations with their chosen and nested
// delimiters, the variables interpolated inside them, here-documents (their
// delimiters and bodies) and formats. Every delimiter, "\" and sigil is
// tested on a decoded character, so a trail byte never acts as one.
#include <cstring>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/scripting/LexPerlColouriser.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsPerlQuotingHereBodyStyle(int style) noexcept {
    return style == PerlHereSingleQuoted || style == PerlHereDoubleQuoted || style == PerlHereBackticks;
}

} // namespace

// Steps one character at a time instead of jumping, because a line end crossed on the way still
// needs its EndLine call and the mark that the line read ahead. It stops on the first character
// that starts at or after the position, or when the text runs out.
void PerlColouriser::MoveTo(Position position) {
    while (context.currentPosition < position && context.More()) {
        if (context.atLineEnd) {
            EndLine();
            context.MarkLineReadsAhead();
        }
        context.Advance();
    }
}

// On a line that has a successor this is the last byte of its line end, so a move to it leaves
// that byte for the main loop to pass. The last line has no successor, so its full extent is used
// there.
Position PerlColouriser::LineLastPosition() const noexcept {
    return context.currentLine >= context.lastLine ? context.nextLineStart : context.nextLineStart - 1;
}

bool PerlColouriser::Interpolates() const noexcept {
    switch (context.state) {
    case PerlDoubleQuoted:
    case PerlBackticks:
    case PerlQqString:
    case PerlHereDoubleQuoted:
    case PerlHereBackticks:
        return true;
    // These take their delimiter from the text, and a single quote turns interpolation off: qx{$a}
    // shows the variable, while qx'$a' stays plain.
    case PerlQxString:
    case PerlRegex:
    case PerlQrRegex:
    case PerlSubstitution:
        return quote.opening != '\'';
    default:
        return false;
    }
}

void PerlColouriser::Finish() {
    const int state = context.state;
    // The delimiter of a here-document is held in hereDoc, which ends with this call, so a later
    // call that starts inside the body could not recognise its last line. Hence the request for
    // the rest now, unless the document's end is already reached.
    if ((IsPerlQuotingHereBodyStyle(state) || state == PerlFormatBody) && context.currentPosition < documentLength)
        accessor.Document().NotifyLexerStateChanged(context.currentPosition, documentLength);
}

// Measures the text from the current character up to a blank, an escape, the
// closing delimiter that closes the current half, or the range end; the count
// and, for patterns and substitutions, the halves left follow what was passed.
PerlColouriser::SegmentEnd PerlColouriser::MeasureSegment(Position &end, bool pattern, bool substitution) {
    const int opening = quote.opening;
    const int closing = quote.closing;
    int count = quote.count;
    Position p = context.currentPosition;
    SegmentEnd kind = SegmentEnd::Limit;
    while (p < scanLimit) {
        int width = 1;
        const int ch = accessor.CharacterAt(p, width);
        // A blank stops the measurement without closing anything. The count saved at the end lets
        // the next call go on at the same nesting depth.
        if (ch == 0 || IsPerlBlank(ch)) {
            kind = SegmentEnd::Blank;
            break;
        }
        // With "\" itself as the delimiter there are no escapes, so the character falls through to
        // the closing test.
        if (ch == '\\' && opening != '\\') {
            kind = SegmentEnd::Escape;
            break;
        }
        if (ch == closing) {
            if (substitution && opening == '\\' && count != 1) {
                p += width;
                continue;
            }
            // Closing is tested before opening, so with equal delimiters the second one closes
            // instead of nesting. In {a{b}c} the count runs 1, 2, 1, 0, and the half ends at the
            // last brace. The end stays on the delimiter, which the caller has yet to pass.
            if (--count == 0) {
                kind = SegmentEnd::Closing;
                if (substitution) {
                    quote.remaining--;
                    // In s/a/b/ the middle "/" closes the first half and opens the second, so the
                    // count restarts at 1. In s{a}{b} it becomes 0, which tells SubstitutionStep
                    // to look for a new opening delimiter.
                    count = opening == closing ? 1 : 0;
                } else if (pattern) {
                    // With no halves left, QuoteHead treats the characters after the delimiter as
                    // modifiers.
                    quote.remaining = 0;
                }
                break;
            }
        } else if (ch == opening) {
            count++;
        }
        p += width;
    }
    quote.count = count;
    end = p;
    return kind;
}

// The length of the variable at the current position within n bytes, 0 when
// the sigil there is plain text.
Position PerlColouriser::VariableLength(Position n, bool pattern) const {
    const Position at = context.currentPosition;
    // Reads past the n bytes give 0, which matches none of the tests below, so a variable cannot
    // reach beyond the measured segment into its closing delimiter.
    const auto byteAt = [&](Position k) { return k < n ? accessor.CharAt(at + k) : 0; };
    const int sigil = byteAt(0);
    if (n <= 1 || (sigil != '$' && sigil != '@'))
        return 0;
    Position k = 1;
    bool viaSteps = true;
    if (sigil == '$' && byteAt(1) == '#') {
        if (n > 2)
            k = 2;
        else
            viaSteps = false;
    }
    if (viaSteps) {
        // Further "$" signs are dereferences that belong to the variable: $$name has length 6.
        while (k < n && byteAt(k) == '$')
            k++;
        bool brace = false;
        if (byteAt(k) == '{') {
            k++;
            brace = true;
        }
        // A name in braces counts only with its "}": ${name} gives 7. Without it the code goes on
        // to the punctuation variables, where "{" matches nothing and the result is 0.
        if (k < n && IsPerlWordStart(byteAt(k))) {
            while (k < n) {
                int width = 1;
                if (!IsPerlWordChar(accessor.CharacterAt(at + k, width)))
                    break;
                k += width;
            }
            if (!brace)
                return k;
            if (byteAt(k) == '}')
                return k + 1;
        } else if (brace && k == 2 && IsAsciiDigit(byteAt(2)) && byteAt(3) == '}') {
            return 4;
        }
    }
    const int second = byteAt(1);
    if (sigil == '$') {
        if (IsAsciiDigit(second)) {
            k = 2;
            while (IsAsciiDigit(byteAt(k)))
                k++;
            return k;
        }
        if (IsCharOneOf(second, "!\"$%&'+,./:;<=>?@[\\]`~"))
            return 2;
        // In a pattern, "$" before ")" or "|" is the end anchor of a group or an alternative, so
        // it stays plain text there.
        if (!pattern && IsCharOneOf(second, "()|"))
            return 2;
        if (second == '^' && n > 2 && IsCharOneOf(byteAt(2), "ACDEFHILMNOPRSTVWX"))
            return 3;
    } else if (!pattern && (second == '+' || second == '-')) {
        return 2;
    }
    return 0;
}

// Switches to the interpolated style for the length of a variable and then back to the construct's
// own state, which later steps need in order to go on with the same text. A sigil of length 0 is
// passed like other text.
void PerlColouriser::InterpolateSegment(Position end, bool pattern) {
    const int base = context.state;
    while (context.currentPosition < end && context.More()) {
        const int ch = context.currentChar;
        const Position length = (ch == '$' || ch == '@') ? VariableLength(end - context.currentPosition, pattern) : 0;
        if (length == 0) {
            context.Advance();
            continue;
        }
        context.SetState(PerlInterpolated);
        MoveTo(context.currentPosition + length);
        context.SetState(base);
    }
}

bool PerlColouriser::QuoteHead(bool withModifiers) {
    const int ch = context.currentChar;
    // Letters after the last delimiter keep the construct's style; the first other character
    // returns to the default state. This test must precede the one for a delimiter, since a
    // finished construct still has its old delimiters set.
    if (withModifiers && quote.remaining < 1) {
        if (!IsAsciiLetter(ch))
            context.SetState(PerlDefault);
        return true;
    }
    // Blanks between a quote-like word and its delimiter are passed over; the first other
    // character becomes the delimiter.
    if (quote.closing == 0) {
        if (!IsPerlBlank(ch))
            quote.Open(ch);
        return true;
    }
    return false;
}

void PerlColouriser::PassSegment(Position end, bool interpolate, bool pattern) {
    if (end <= context.currentPosition)
        return;
    if (interpolate)
        InterpolateSegment(end, pattern);
    else
        MoveTo(end);
}

void PerlColouriser::StringStep() {
    if (QuoteHead(false))
        return;
    Position end = 0;
    const SegmentEnd kind = MeasureSegment(end, false, false);
    PassSegment(end, Interpolates(), false);
    if (kind == SegmentEnd::Escape) {
        // Steps onto the escaped character, which the main loop then passes untested, so an
        // escaped delimiter cannot close the string.
        context.Advance();
    } else if (kind == SegmentEnd::Closing) {
        context.Advance();
        context.SetState(PerlDefault);
    }
}

// The closing delimiter of a pattern or of a substitution's half stays in
// the construct: the main loop passes it.
void PerlColouriser::PatternStep() {
    if (QuoteHead(true))
        return;
    Position end = 0;
    const SegmentEnd kind = MeasureSegment(end, true, false);
    PassSegment(end, quote.opening != '\'', true);
    if (kind == SegmentEnd::Escape)
        context.Advance();
}

void PerlColouriser::SubstitutionStep() {
    if (QuoteHead(true))
        return;
    const int ch = context.currentChar;
    if (quote.count == 0 && quote.remaining == 1) {
        // The first half closed a bracket pair: the second half chooses its
        // own delimiter, and a "#" after a blank is a comment instead.
        if (IsPerlBlank(ch))
            return;
        if (ch == '#' && IsSpaceOrTab(context.previousChar)) {
            context.SetState(PerlDefault);
            return;
        }
        quote.Open(ch);
        return;
    }
    // Must be read before MeasureSegment, which lowers the halves left when it meets the closing
    // delimiter. The first half is a pattern, the second follows the rules of ordinary strings for
    // "$)" and "$|".
    const bool firstHalf = quote.remaining == 2;
    Position end = 0;
    const SegmentEnd kind = MeasureSegment(end, true, true);
    PassSegment(end, context.state == PerlSubstitution && quote.opening != '\'', firstHalf);
    if (kind == SegmentEnd::Escape)
        context.Advance();
}

void PerlColouriser::HereDocStart() {
    hereDoc.length = 0;
    hereDoc.delimiter[0] = '\0';
    hereDoc.quoted = false;
    hereDoc.indent = false;
    hereDoc.state = 1;
    hereDoc.quote = context.nextChar;
    if (context.nextChar == '~') {
        context.Advance();
        hereDoc.indent = true;
        hereDoc.quote = context.nextChar;
    }
    const int next = context.nextChar;
    bool shift = false;
    // A blank after "<<" starts a here-document only if a quote follows it: << "EOT" is one, while
    // 1 << 3 is a shift.
    if (IsSpaceOrTab(next)) {
        Position p = context.currentPosition + 1;
        while (p < scanLimit && IsSpaceOrTab(accessor.CharAt(p)))
            p++;
        const int ch = accessor.CharAt(p);
        if (p < scanLimit && IsCharOneOf(ch, "'\"`")) {
            MoveTo(p);
            hereDoc.quoted = true;
            hereDoc.quote = ch;
        } else {
            shift = true;
        }
    } else if (IsCharOneOf(next, "'\"`")) {
        context.Advance();
        hereDoc.quoted = true;
        hereDoc.quote = next;
    } else if (next == '$' || next == '=' || next == '@' || IsAsciiDigit(next)) {
        shift = true;
    } else if (next == '\\') {
        // The backslash of <<\EOT is not part of the delimiter. It stays in hereDoc.quote, from
        // which HereBodyTransition chooses a body without interpolation.
        context.Advance();
    }
    if (shift) {
        // The text taken so far becomes an operator, and the back flag records that an operator
        // came last, for the choice between a pattern and an operator.
        context.ChangeState(PerlOperator);
        context.Advance();
        context.SetState(PerlDefault);
        hereDoc.state = 0;
        backFlag = 1;
        backPosition = context.currentPosition;
    }
}

void PerlColouriser::HereDelimiterStep() {
    const int ch = context.currentChar;
    int added = ch;
    if (hereDoc.quoted) {
        if (ch == hereDoc.quote) {
            context.Advance();
            context.SetState(PerlDefault);
            return;
        }
        // Nothing is added at a line end, and the state stays on the delimiter; HereBodyTransition
        // takes that as a sign that the closing quote is absent.
        if (context.atLineEnd || ch == '\r')
            return;
        if (ch == '\\' && context.nextChar == hereDoc.quote) {
            added = hereDoc.quote;
            context.Advance();
        }
    } else if (!IsAsciiIdentifierChar(ch)) {
        context.SetState(PerlDefault);
        return;
    }
    const int width = added == ch ? context.width : 1;
    if (hereDoc.length + width > PerlHereDoc::MaxDelimiter) {
        context.SetState(PerlParsingError);
        hereDoc.state = 0;
        return;
    }
    // A double-byte character is stored lead byte first, as in the document, so that the body's
    // lines can be compared with the delimiter byte by byte.
    if (width == 2) {
        hereDoc.delimiter[hereDoc.length++] = static_cast<char>(added >> 8);
        hereDoc.delimiter[hereDoc.length++] = static_cast<char>(added & 0xFF);
    } else {
        hereDoc.delimiter[hereDoc.length++] = static_cast<char>(added);
    }
    hereDoc.delimiter[hereDoc.length] = '\0';
}

void PerlColouriser::HereBodyTransition() {
    if (hereDoc.state == 3) {
        context.SetState(PerlFormatBody);
        hereDoc.state = 0;
        return;
    }
    hereDoc.state = 2;
    int body = PerlHereDoubleQuoted;
    if (hereDoc.quoted)
        body = hereDoc.quote == '\''  ? PerlHereSingleQuoted
               : hereDoc.quote == '`' ? PerlHereBackticks
                                      : PerlHereDoubleQuoted;
    else if (hereDoc.quote == '\\')
        body = PerlHereSingleQuoted;
    // Restyles the unclosed delimiter before SetState begins the body; in the other order the body
    // would get the error style.
    if (hereDoc.quoted && context.state == PerlHereDelimiter)
        context.ChangeState(PerlParsingError);
    context.SetState(body);
}

// Takes a line at a time: it first tests for the closing delimiter, then styles the line up to its
// last position. Away from a line start there is nothing left to do.
void PerlColouriser::HereBodyStep() {
    if (!context.atLineStart)
        return;
    Position p = context.currentPosition;
    if (hereDoc.indent) {
        while (IsSpaceOrTab(accessor.CharAt(p)))
            p++;
    }
    const Position after = p + hereDoc.length;
    // The delimiter must be followed directly by a line end, so a line "EOT;" does not close
    // <<EOT.
    if (accessor.MatchesAt(p, hereDoc.delimiter) && after < documentLength &&
        (accessor.CharAt(after) == '\r' || accessor.CharAt(after) == '\n')) {
        MoveTo(after);
        context.SetState(PerlDefault);
        hereDoc.state = 0;
        backFlag = 0;
        if (!context.atLineEnd)
            context.Advance();
        return;
    }
    const Position last = LineLastPosition();
    if (context.state == PerlHereSingleQuoted) {
        MoveTo(last);
        return;
    }
    while (context.currentPosition < last && context.More()) {
        const int ch = context.currentChar;
        // Passes the escaped character too, so that \$name is not taken for a variable, but does
        // not go beyond the line's last position.
        if (ch == '\\') {
            context.Advance();
            if (context.currentPosition < last)
                context.Advance();
            continue;
        }
        if (ch == '\r' || ch == '\n' || ch == 0) {
            context.Advance();
            continue;
        }
        Position q = context.currentPosition;
        const Position limit = last < scanLimit ? last : scanLimit;
        while (q < limit) {
            int width = 1;
            const int c = accessor.CharacterAt(q, width);
            if (c == 0 || c == '\n' || c == '\r' || c == '\\')
                break;
            q += width;
        }
        // An empty stretch would leave the position unchanged and the loop without end, so one
        // character is passed.
        if (q == context.currentPosition) {
            context.Advance();
            continue;
        }
        InterpolateSegment(q, false);
    }
}

// Reads the rest of a format's head in one step: an optional name, blanks and "=". State 3 then
// makes HereBodyTransition start the format body. Without the "=" the name was an ordinary
// identifier, and it is restyled as one.
void PerlColouriser::FormatNameStep() {
    backFlag = 0;
    if (IsSpaceOrTab(context.currentChar)) {
        context.SetState(PerlDefault);
        while (IsSpaceOrTab(context.currentChar) && context.More())
            context.Advance();
        context.SetState(PerlFormatIdentifier);
    }
    const int ch = context.currentChar;
    if (IsAsciiLetter(ch) || ch == '_') {
        while (IsAsciiIdentifierChar(context.currentChar) && context.More())
            context.Advance();
        while (IsSpaceOrTab(context.currentChar) && context.More())
            context.Advance();
        if (context.currentChar == '=') {
            context.Advance();
            context.SetState(PerlDefault);
            hereDoc.state = 3;
        } else {
            context.ChangeState(PerlIdentifier);
            context.SetState(PerlDefault);
        }
    } else if (ch == '=') {
        context.Advance();
        context.SetState(PerlDefault);
        hereDoc.state = 3;
    } else {
        context.ChangeState(PerlDefault);
    }
}

void PerlColouriser::FormatBodyStep() {
    if (!context.atLineStart)
        return;
    // A "." alone on its line ends the format. Other lines are passed whole, without
    // interpolation.
    if (context.currentChar == '.' && (context.nextChar == '\n' || context.nextChar == '\r')) {
        context.Advance();
        context.SetState(PerlDefault);
        return;
    }
    MoveTo(LineLastPosition());
}

} // namespace Tessera::Internal
