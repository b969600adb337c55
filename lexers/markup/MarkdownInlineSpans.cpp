// The Markdown inline spans: escapes, entities, code spans, math, emphasis,
// links and images with destinations and titles, reference definitions, task
// boxes, delimiters, emoji, citations, Pandoc's example references,
// superscript and subscript, GitLab's added and removed text and hard line
// breaks. A span that does not close is taken back: the scanner returns to its
// opener (possibly on an earlier line) and styles the text again as plain.
#include <algorithm>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/markup/MarkdownScanContext.h"

namespace Tessera::Internal {

namespace {

// Character classes of the delimiter-run rules.
constexpr int ClassBlank = 0;
// The order matters: comparing up to ClassLineEnd means blank or line end, and up to
// ClassPunctuation means anything but a word character. The values must also agree with those of
// CharacterClassOf, which ClassOfCharacter returns unconverted.
constexpr int ClassLineEnd = 1;
constexpr int ClassPunctuation = 2;
constexpr int ClassWord = 3;
// A link text further than this from its opener is taken back.
constexpr Position LinkTextLimit = 1023;

constexpr bool IsAlphanumeric(int ch) noexcept {
    return IsAsciiLetterOrDigit(ch);
}

// The outcome of a delimiter run inside an emphasis span.
enum class RunOutcome {
    Close,
    Abandon,
    Nest,
    // MdEmphasisState settles the two undecided outcomes by abandonLimit: a run beyond it nests,
    // one at or before it abandons or closes.
    NestOrAbandon,
    NestOrClose
};

// Decides what a run of the span's own delimiter does, from its length and the classes of the
// characters on both sides. A run can close where no blank precedes it, and nest where it could
// open a span. Nest itself is not returned; MdEmphasisState derives it.
RunOutcome EmphasisOutcome(int span, int run, int before, int after) {
    const bool star = span == MarkdownEmphasisStar || span == MarkdownStrongStar;
    if (span == MarkdownEmphasisStar || span == MarkdownEmphasisUnderscore) {
        if (before <= ClassLineEnd)
            return after <= ClassLineEnd ? RunOutcome::Abandon : RunOutcome::NestOrAbandon;
        if (before == ClassPunctuation) {
            if (after == ClassWord)
                return RunOutcome::NestOrAbandon;
            return run == 2 && after == ClassPunctuation ? RunOutcome::NestOrClose : RunOutcome::Close;
        }
        // In *a**b* the double run may open a strong span; in *a*b the single star closes, even in
        // the middle of a word.
        if (star)
            return run == 2 && after == ClassWord ? RunOutcome::NestOrClose : RunOutcome::Close;
        // Underscores are stricter: in _a_b the second one has word characters on both sides and
        // cannot close.
        return after == ClassWord ? RunOutcome::Abandon : RunOutcome::Close;
    }
    if (span == MarkdownStrikethrough) {
        if (before <= ClassLineEnd || (before == ClassPunctuation && after == ClassWord))
            return RunOutcome::Abandon;
        return RunOutcome::Close;
    }
    // Strong: 67 and 68.
    if (run == 1) {
        // One delimiter cannot close a strong span, so it nests or the span is given up. The cases
        // refused here are those in which MdScanInline would not open a span either.
        if (after <= ClassLineEnd || (after == ClassPunctuation && before == ClassWord))
            return RunOutcome::Abandon;
        if (star)
            return RunOutcome::NestOrAbandon;
        return before <= ClassPunctuation ? RunOutcome::NestOrAbandon : RunOutcome::Abandon;
    }
    if (before <= ClassLineEnd)
        return after <= ClassLineEnd ? RunOutcome::Abandon : RunOutcome::NestOrAbandon;
    if (before == ClassPunctuation)
        return after <= ClassPunctuation ? RunOutcome::Close : RunOutcome::NestOrAbandon;
    if (star)
        return RunOutcome::Close;
    return after <= ClassPunctuation ? RunOutcome::Close : RunOutcome::Abandon;
}

} // namespace

// The entry holds the style around the span, not the span's own, and a copy of the line fields.
// Openers therefore push before they change the style or a line field, so that TakeBack can
// restore both.
void MarkdownScanContext::PushSpan(int style, Position position, bool html) {
    spanStack.push_back(SpanStackEntry{.style = style, .position = position, .html = html, .values = line});
}

SpanStackEntry MarkdownScanContext::PopSpan() {
    if (spanStack.empty())
        return SpanStackEntry{};
    SpanStackEntry entry = spanStack.back();
    spanStack.pop_back();
    return entry;
}

// The bottom entry holds the style that surrounded the outermost open span, so a heading style
// there means that the open spans lie in a heading. With no open span the answer is false.
bool MarkdownScanContext::HeadingAtStackBottom() const noexcept {
    return !spanStack.empty() && spanStack.front().style >= MarkdownHeader1 &&
           spanStack.front().style <= MarkdownSetextHeader2;
}

int MarkdownScanContext::ClassOfCharacter(int ch) const {
    // The underscore counts as punctuation whatever class the document gives it; as a word
    // character it would make a neighbouring delimiter look like part of a word.
    if (ch == '_')
        return ClassPunctuation;
    if (IsLineEndChar(ch))
        return ClassLineEnd;
    if (IsSpaceOrTab(ch))
        return ClassBlank;
    return accessor.Document().CharacterClassOf(ch);
}

int MarkdownScanContext::CharacterClassAt(Position position) const {
    if (position >= documentLength)
        return ClassLineEnd;
    return ClassOfCharacter(reader.At(position));
}

int MarkdownScanContext::CharacterClassBefore(Position position) const {
    if (position <= 0)
        return ClassLineEnd;
    return ClassOfCharacter(reader.Before(position));
}

// Measures the run from the current position on. When its first characters have already been used,
// the character before is a delimiter: after *** has opened a strong span, the third star is a run
// of 1 with a star before it.
int MarkdownScanContext::MdDelimiterRun(int &before, int &after) const {
    const Position position = context.currentPosition;
    const int ch = context.currentChar;
    int run = 1;
    while (accessor.CharAt(position + run) == ch)
        run++;
    before = CharacterClassBefore(position);
    after = CharacterClassAt(position + run);
    return run;
}

Step MarkdownScanContext::OpenSpan(int style, int characters) {
    PushSpan(context.state, context.currentPosition);
    context.SetState(style);
    PassOver(characters - 1);
    return Step::Done;
}

// Short spans use returnStyle and shortOpener instead of a stack entry. There is one of each, so a
// short span cannot contain another, and ShortState opens none.
Step MarkdownScanContext::OpenShort(int style, int characters) {
    returnStyle = context.state;
    shortOpener = context.currentPosition;
    context.SetState(style);
    PassOver(characters - 1);
    return Step::Done;
}

Step MarkdownScanContext::CloseSpan(int characters) {
    const SpanStackEntry entry = PopSpan();
    PassOver(characters - 1);
    resumeState = entry.style;
    return Step::Done;
}

// Undoes the innermost span. Outside a link text the scan jumps to the opener, restores the line
// fields saved there and passes the opener's characters, so that the opener is not recognised a
// second time and the text behind it is scanned afresh.
Step MarkdownScanContext::TakeBack(int openerCharacters) {
    const SpanStackEntry entry = PopSpan();
    context.ChangeState(entry.style);
    // Inside a link text the scan goes on; at a line end the link text meets
    // it too, and is taken back there if the paragraph ends.
    if (bracketDepth != 0)
        return context.atLineEnd ? Step::Again : Step::Done;
    // The lines rescanned from the opener were styled by what came after
    // them (the span's end was not found before here, where the next line
    // was read too): a restyle after an edit further on must begin at the
    // opener again.
    context.lookedTo = std::max(context.lookedTo, context.nextLineStart);
    context.JumpTo(entry.position);
    line = entry.values;
    preparedAt = -1;
    resumeState = -1;
    PassOver(openerCharacters);
    return Step::Again;
}

bool MarkdownScanContext::SpanEndsAtLineEnd() {
    return HeadingAtStackBottom() || MdLineInterruptsParagraph(context.nextLineStart, line.lineState);
}

Step MarkdownScanContext::LineEndRule(int openerCharacters) {
    if (!SpanEndsAtLineEnd())
        return Step::Done;
    // Every span still open here meets this line end again and is taken back
    // too; while the text up to it is rescanned, a run that could nest or
    // abandon abandons, or each pair of a long run would nest again behind
    // the one taken back and the rescans would multiply.
    abandonLimit = std::max(abandonLimit, context.currentPosition);
    return TakeBack(openerCharacters);
}

// Looks for an opener at the current character, with the current state as the style around it.
// Step::Done is also the answer when nothing opens, and the character then keeps that style. The
// parameter concerns hard line breaks alone: link texts, destinations and GitLab spans pass false
// and get none.
Step MarkdownScanContext::MdScanInline(bool contentSeenBefore) {
    const int c = context.currentChar;
    const int n = context.nextChar;
    const int p = context.previousChar;
    const int state = context.state;
    const bool gitLab = flavour == MarkdownGitLab;
    const bool pandoc = flavour == MarkdownPandoc;
    switch (c) {
    case '\\':
        if (IsAsciiPunctuation(n))
            return OpenShort(MarkdownEscapeSequence, 2);
        break;
    case '!':
        if (n == '[') {
            bracketDepth = 1;
            return OpenSpan(MarkdownLinkText, 2);
        }
        break;
    case '$':
        if (n == '`')
            return gitLab ? OpenSpan(MarkdownInlineMathBacktick, 2) : OpenSpan(MarkdownInlineMath, 1);
        if (n == '$')
            return OpenSpan(MarkdownInlineMathDouble, 2);
        if (n > ' ')
            return OpenSpan(MarkdownInlineMath, 1);
        break;
    case '&':
        if (IsAsciiLetter(n) || n == '#')
            return OpenShort(MarkdownHtmlEntity, n == '#' ? 2 : 1);
        break;
    case '(':
        if (pandoc && n == '@')
            return OpenShort(MarkdownExampleList, 2);
        break;
    case ':':
        if (IsAlphanumeric(n))
            return OpenShort(MarkdownEmoji, 1);
        if ((n == '+' || n == '-') && IsAsciiDigit(context.CharAtOffset(2)))
            return OpenShort(MarkdownEmoji, n == '+' ? 2 : 1);
        if (n == ':' || p == ':')
            return OpenShort(MarkdownDelimiter, 1);
        break;
    case '<':
        if (MdStartHtml(0))
            return Step::Done;
        break;
    case '@':
        if ((IsAlphanumeric(n) || n == '_') && !(IsAlphanumeric(p) || p == '_'))
            return OpenShort(MarkdownCitation, 1);
        break;
    case '[':
    case '{':
        if (gitLab && state == MarkdownDefault && (n == '+' || n == '-')) {
            const int style = c == '{' ? (n == '+' ? MarkdownAdditionBrace : MarkdownRemovalBrace)
                                       : (n == '+' ? MarkdownAdditionBracket : MarkdownRemovalBracket);
            return OpenSpan(style, 2);
        }
        if (c == '{')
            break;
        if (state == MarkdownDefault && IsSpaceOrTab(p) && (n == ' ' || n == 'x' || n == 'X' || (gitLab && n == '~')) &&
            context.CharAtOffset(2) == ']' && IsAsciiWhitespace(context.CharAtOffset(3)))
            return OpenShort(MarkdownTaskList, 3);
        // When an image is taken back, the scan resumes on its '['. Without this test that bracket
        // would open a link text of its own.
        if (p == '!')
            break;
        if (context.NextNonBlankOnLine(true) != 0) {
            bracketDepth = 1;
            return OpenSpan(MarkdownLinkText, 1);
        }
        break;
    case '^':
        if (pandoc && n > ' ')
            return OpenShort(MarkdownSuperscript, 1);
        break;
    case '`': {
        int run = 1;
        while (context.CharAtOffset(run) == '`')
            run++;
        PushSpan(state, context.currentPosition);
        context.SetState(MarkdownInlineCode);
        // The length is capped at MarkdownFieldMask. CodeAndMathState caps the closing run in the
        // same way, or two equally long runs above the cap would not match.
        line.runLength = std::min(run, MarkdownFieldMask);
        PassOver(run - 1);
        return Step::Done;
    }
    case '|':
        return OpenShort(MarkdownDelimiter, 1);
    case '~':
        if (n != '~') {
            if (pandoc && n > ' ')
                return OpenShort(MarkdownSubscript, 1);
            break;
        }
        [[fallthrough]];
    case '*':
    case '_': {
        int before = 0;
        int after = 0;
        MdDelimiterRun(before, after);
        // A run opens when text follows it, with two exceptions: punctuation after and a word
        // before, as in a*(b), and an underscore between word characters, as in snake_case. The
        // star in 2 * 3 opens nothing because a blank follows.
        const bool opens = !(after <= ClassLineEnd || (after == ClassPunctuation && before == ClassWord) ||
                             (c == '_' && after == ClassWord && before == ClassWord));
        if (!opens) {
            // The second character of a plain pair is passed too, so that it is not tried as a
            // single delimiter.
            if (n == c)
                PassOver();
            return Step::Done;
        }
        // Three stars open a strong span with the first two; the third is then met in
        // MdEmphasisState, where it can nest an emphasis.
        const bool doubled = n == c;
        const int style = c == '~'   ? MarkdownStrikethrough
                          : c == '*' ? (doubled ? MarkdownStrongStar : MarkdownEmphasisStar)
                                     : (doubled ? MarkdownStrongUnderscore : MarkdownEmphasisUnderscore);
        return OpenSpan(style, doubled ? 2 : 1);
    }
    default:
        break;
    }
    // A line without earlier content gets no hard break. Of three spaces at the line end, the
    // first stays plain and the last two form the break.
    if (contentSeenBefore) {
        if (c == '\\' && IsLineEndChar(n))
            return Single(MarkdownHardLineBreak, state);
        if (c == ' ' && n == ' ' && IsLineEndChar(context.CharAtOffset(2))) {
            context.SetState(MarkdownHardLineBreak);
            PassOver();
            resumeState = state;
            return Step::Done;
        }
    }
    return Step::Done;
}

// Picks the handler by style number. The upper bounds rely on the tests above them having
// returned, so the order of the tests and the numbering of the styles belong together.
Step MarkdownScanContext::InlineState() {
    const int state = context.state;
    if (state == MarkdownHtmlEntity || (state >= MarkdownEscapeSequence && state <= MarkdownSubscriptShort))
        return ShortState();
    if (state <= MarkdownStrikethrough)
        return MdEmphasisState();
    if (state == MarkdownLinkText)
        return MdLinkTextState();
    if (state <= MarkdownLinkTitleDoubleQuote)
        return MdLinkDestinationState();
    if (state <= MarkdownInlineMath)
        return CodeAndMathState();
    if (state <= MarkdownRemovalBracket)
        return GitLabSpanState();
    return Step::Done;
}

Step MarkdownScanContext::MdEmphasisState() {
    const int state = context.state;
    const int c = context.currentChar;
    const int delimiter = (state == MarkdownEmphasisStar || state == MarkdownStrongStar) ? '*'
                          : state == MarkdownStrikethrough                               ? '~'
                                                                                         : '_';
    const int openerCharacters = state <= MarkdownEmphasisUnderscore ? 1 : 2;
    if (c != delimiter || (state == MarkdownStrikethrough && context.nextChar != '~')) {
        if (context.atLineEnd)
            return LineEndRule(openerCharacters);
        // Within a link text the brackets must be counted here too, as MdLinkTextState does not
        // run while an emphasis is open. In [a *b](c) the ']' finds depth 1: the emphasis is
        // dropped without a jump, and the link text then takes the bracket.
        if (bracketDepth != 0) {
            if (c == '[') {
                bracketDepth++;
                return Step::Done;
            }
            if (c == ']') {
                if (bracketDepth == 1) {
                    context.ChangeState(PopSpan().style);
                    return Step::Again;
                }
                bracketDepth--;
                return Step::Done;
            }
        }
        return MdScanInline(contentSeenHere);
    }
    int before = 0;
    int after = 0;
    const int run = MdDelimiterRun(before, after);
    RunOutcome outcome = EmphasisOutcome(state, run, before, after);
    const bool nestAllowed = abandonLimit < context.currentPosition;
    if (outcome == RunOutcome::NestOrAbandon)
        outcome = nestAllowed ? RunOutcome::Nest : RunOutcome::Abandon;
    else if (outcome == RunOutcome::NestOrClose)
        outcome = nestAllowed ? RunOutcome::Nest : RunOutcome::Close;
    switch (outcome) {
    case RunOutcome::Close:
        return CloseSpan(openerCharacters);
    case RunOutcome::Abandon:
        if (!spanStack.empty())
            abandonLimit = std::max(abandonLimit, spanStack.back().position);
        return TakeBack(openerCharacters);
    default:
        // Every run that EmphasisOutcome lets nest also passes the opening test of MdScanInline,
        // so a new span is opened inside this one.
        return MdScanInline(contentSeenHere);
    }
}

// Scans a link text or image description until the ']' that matches its opener. What follows then
// decides: '(' or a definition's ':' leads to OpenDestination, anything else returns to the style
// around the link and leaves the bracketed text styled as link text.
Step MarkdownScanContext::MdLinkTextState() {
    const int c = context.currentChar;
    const Position opener = spanStack.empty() ? context.currentPosition : spanStack.back().position;
    if (c == ']') {
        const int depth = bracketDepth;
        bracketDepth = std::max(bracketDepth - 1, 0);
        if (depth != 1)
            return Step::Done;
        const SpanStackEntry entry = PopSpan();
        PassOver();
        context.SetState(entry.style);
        const int after = context.currentChar;
        if (after == '(')
            return OpenDestination();
        if (after == ':' && bracketDepth == 0 && spanStack.empty() && context.state == MarkdownDefault) {
            // A reference definition's label begins its line, at most three spaces in.
            const Position lineStart = accessor.Document().StartOfLine(context.currentLine);
            const bool labelStartsLine =
                entry.position - lineStart <= 3 &&
                accessor.SkipBytesWhile(lineStart, entry.position, [](int ch) { return ch == ' '; }) == entry.position;
            if (labelStartsLine)
                return OpenDestination();
        }
        return Step::Again;
    }
    const auto takeBack = [this] {
        // TakeBack does not jump while bracketDepth is above zero, so the depth must be cleared
        // first.
        bracketDepth = 0;
        return TakeBack(1);
    };
    if (context.currentPosition > opener + LinkTextLimit)
        return takeBack();
    if (context.atLineEnd)
        return SpanEndsAtLineEnd() ? takeBack() : Step::Done;
    if (c == '[') {
        bracketDepth++;
        return Step::Done;
    }
    // An image inside a link text, as in [![a](b)](c), just raises the depth: its ']' lowers it
    // from 2 to 1, and the outer ']' finds 1 and ends the text.
    if (c == '!' && context.nextChar == '[') {
        bracketDepth++;
        PassOver();
        return Step::Done;
    }
    return MdScanInline(false);
}

// Called behind the ']', on the '(' or ':'. When no destination can follow, it returns before
// pushing anything, and the character is examined as ordinary text.
Step MarkdownScanContext::OpenDestination() {
    const int c = context.currentChar;
    Position firstPosition = 0;
    const int first = context.NextNonBlankOnLineAt(firstPosition, true);
    bool nextLine = false;
    if (first == 0) {
        // The destination may begin on the next line.
        bool content = false;
        // Inside brackets or a heading the destination must be on the same line. Otherwise the
        // next line is searched for a character that is not blank; end is where that line stops.
        if (bracketDepth == 0 && !HeadingAtStackBottom()) {
            const Position end = accessor.Document().StartOfLine(context.currentLine + 2);
            for (Position p = context.nextLineStart; p < end; p++) {
                const int ch = accessor.CharAt(p);
                if (ch == 0)
                    break;
                if (!IsAsciiWhitespace(ch)) {
                    content = true;
                    break;
                }
            }
        }
        if (!content)
            return Step::Again;
        nextLine = true;
    }
    // The entry points at the '(' or ':', so taking the destination back leaves the link text
    // before it styled. AfterTitle also reads the character there to tell the two forms apart.
    PushSpan(context.state, context.currentPosition);
    parenDepth = c == '(' ? 1 : 0;
    // 1 marks a destination that begins on the next line, and 2, set in TitleCheck, a title;
    // MdLinkDestinationState clears the mark at that line's start.
    line.pendingConstruct = nextLine ? 1 : 0;
    context.SetState(c == '(' ? MarkdownLinkText : MarkdownDelimiter);
    PassOver();
    const int destination = first == '<' ? MarkdownLinkAngleDestination
                            : c == '('   ? MarkdownLinkDestination
                                         : MarkdownLinkReferenceDestination;
    context.SetState(destination);
    if (nextLine) {
        while (!context.atLineEnd && context.More())
            PassOver();
        return Step::Done;
    }
    while (IsSpaceOrTab(context.currentChar) && context.More())
        PassOver();
    // The '<' is passed because a '<' met in the angle state counts as a failure.
    if (context.currentChar == '<')
        PassOver();
    return Step::Again;
}

Step MarkdownScanContext::DestinationBack() {
    parenDepth = 0;
    return TakeBack(1);
}

Step MarkdownScanContext::DestinationFinish() {
    const SpanStackEntry entry = PopSpan();
    line.pendingConstruct = 0;
    parenDepth = 0;
    context.SetState(entry.style);
    return Step::Again;
}

Step MarkdownScanContext::DestinationLineEndRule() {
    if (HeadingAtStackBottom() || MdLineInterruptsParagraph(context.nextLineStart, line.lineState))
        return DestinationFinish();
    return DestinationBack();
}

// Decides what follows a complete destination: a title, the end of the construct or text that
// refutes it. In [a](b c) the c opens no title, and everything from the '(' is taken back.
Step MarkdownScanContext::TitleCheck() {
    const auto titleStyle = [](int ch) {
        return ch == '\''  ? MarkdownLinkTitleSingleQuote
               : ch == '"' ? MarkdownLinkTitleDoubleQuote
               : ch == '(' ? MarkdownLinkTitleParenthesis
                           : 0;
    };
    if (context.atLineEnd) {
        if (HeadingAtStackBottom())
            return DestinationLineEndRule();
        const Position end = accessor.Document().StartOfLine(context.currentLine + 2);
        Position p = context.nextLineStart;
        while (p < end && IsSpaceOrTab(accessor.CharAt(p)))
            p++;
        const int title = p < end ? accessor.CharAt(p) : 0;
        if (title == 0 || IsLineEndChar(title))
            return DestinationFinish();
        if (const int style = titleStyle(title); style != 0) {
            if (title == '(')
                parenDepth = 1;
            // The title style is set before the title's opening mark is reached. The value 2 has
            // the next line pass that mark, or a quote would close the title at once and a
            // parenthesis would be counted twice.
            line.pendingConstruct = 2;
            context.SetState(style);
            return Step::Done;
        }
        return DestinationLineEndRule();
    }
    if (const int style = titleStyle(context.currentChar); style != 0) {
        if (context.currentChar == '(')
            parenDepth = 1;
        context.SetState(style);
        return Step::Done;
    }
    return DestinationBack();
}

Step MarkdownScanContext::AfterTitle() {
    const SpanStackEntry entry = PopSpan();
    line.pendingConstruct = 0;
    parenDepth = 0;
    PassOver();
    context.SetState(entry.style);
    while (IsSpaceOrTab(context.currentChar) && context.More())
        PassOver();
    // A ')' belongs to the link only if '(' opened it; after a reference definition's title it
    // stays text.
    if (context.currentChar == ')' && accessor.CharAt(entry.position) == '(') {
        context.SetState(MarkdownLinkText);
        PassOver();
        context.SetState(entry.style);
    }
    return Step::Again;
}

Step MarkdownScanContext::MdLinkDestinationState() {
    const int state = context.state;
    const int c = context.currentChar;
    // Leading blanks and the opening '<', quote or parenthesis are passed before normal scanning
    // goes on. The mark is cleared first, so this happens once.
    if (context.atLineStart && line.pendingConstruct != 0) {
        const int pending = line.pendingConstruct;
        line.pendingConstruct = 0;
        while (IsSpaceOrTab(context.currentChar) && context.More())
            PassOver();
        const int ch = context.currentChar;
        if ((state == MarkdownLinkAngleDestination && pending == 1 && ch == '<') ||
            (pending == 2 && ((state == MarkdownLinkTitleDoubleQuote && ch == '"') ||
                              (state == MarkdownLinkTitleSingleQuote && ch == '\'') ||
                              (state == MarkdownLinkTitleParenthesis && ch == '('))))
            PassOver();
        return Step::Again;
    }
    // An escaped ')' or quote is consumed as an escape here and cannot end the link. Titles, whose
    // styles are numbered from MarkdownLinkTitleParenthesis up, may also hold entities and emoji.
    if (c == '\\' || (state >= MarkdownLinkTitleParenthesis && (c == '&' || c == ':')))
        return MdScanInline(false);
    const auto endLink = [this] {
        const SpanStackEntry entry = PopSpan();
        line.pendingConstruct = 0;
        parenDepth = 0;
        context.SetState(MarkdownLinkText);
        resumeState = entry.style;
        return Step::Done;
    };
    switch (state) {
    case MarkdownLinkAngleDestination: {
        if (context.atLineEnd || c == '<')
            return DestinationBack();
        if (c != '>')
            return Step::Done;
        PassOver();
        bool blanks = false;
        while (IsSpaceOrTab(context.currentChar) && context.More()) {
            PassOver();
            blanks = true;
        }
        if (context.currentChar == ')' && parenDepth != 0)
            return endLink();
        if (!blanks && !context.atLineEnd)
            return DestinationBack();
        return TitleCheck();
    }
    case MarkdownLinkReferenceDestination:
    case MarkdownLinkDestination:
    case MarkdownLinkTitleParenthesis:
        // Parentheses balance: in [a](b(c)d) the depth goes 1, 2, 1, and the last ')' finds 1 and
        // ends the link. A reference definition starts at 0 and does not end at a ')'.
        if (c == '(') {
            parenDepth++;
            return Step::Done;
        }
        if (c == ')') {
            const int depth = parenDepth;
            parenDepth = std::max(parenDepth - 1, 0);
            if (depth == 1 && state == MarkdownLinkDestination)
                return endLink();
            if (depth == 1 && state == MarkdownLinkTitleParenthesis)
                return AfterTitle();
            return Step::Done;
        }
        if (state == MarkdownLinkTitleParenthesis || c > ' ')
            return Step::Done;
        if (IsSpaceOrTab(c)) {
            while (IsSpaceOrTab(context.currentChar) && context.More())
                PassOver();
            if (context.currentChar == ')') {
                if (state == MarkdownLinkDestination && parenDepth == 1)
                    return endLink();
                return DestinationBack();
            }
            return TitleCheck();
        }
        if (context.atLineEnd || IsAsciiWhitespace(c))
            return TitleCheck();
        return DestinationBack();
    case MarkdownLinkTitleSingleQuote:
        return c == '\'' ? AfterTitle() : Step::Done;
    default: // MarkdownLinkTitleDoubleQuote
        return c == '"' ? AfterTitle() : Step::Done;
    }
}

Step MarkdownScanContext::CodeAndMathState() {
    const int state = context.state;
    const int c = context.currentChar;
    const int n = context.nextChar;
    if (state == MarkdownInlineCode) {
        if (c == '`') {
            int run = 1;
            while (context.CharAtOffset(run) == '`')
                run++;
            PassOver(run - 1);
            if (std::min(run, MarkdownFieldMask) == line.runLength) {
                resumeState = PopSpan().style;
                line.runLength = 0;
            }
            return Step::Done;
        }
        return context.atLineEnd ? LineEndRule(1) : Step::Done;
    }
    // In math a backslash protects the next character, so '\$' does not close. Code spans have
    // returned above and ignore backslashes. A line end is not passed over, because LineEndRule
    // must see it.
    if (c == '\\' && !IsLineEndChar(n) && n != 0) {
        PassOver();
        return Step::Done;
    }
    if (state == MarkdownInlineMathBacktick && c == '`') {
        if (n != '$')
            return TakeBack(1);
        return CloseSpan(2);
    }
    if (state == MarkdownInlineMathDouble && c == '$' && n == '$')
        return CloseSpan(2);
    // In '$5 and $6' the second '$' follows a blank and precedes a digit; either would keep it
    // from closing.
    if (state == MarkdownInlineMath && c == '$' && context.previousChar > ' ' && !IsAsciiDigit(n))
        return CloseSpan(1);
    return context.atLineEnd ? LineEndRule(1) : Step::Done;
}

Step MarkdownScanContext::ShortState() {
    const int state = context.state;
    const int c = context.currentChar;
    const auto revert = [this](int style) {
        context.ChangeState(style);
        context.JumpTo(shortOpener);
        preparedAt = -1;
        PassOver();
        return Step::Again;
    };
    switch (state) {
    case MarkdownEscapeSequence:
    case MarkdownDelimiter:
    case MarkdownTaskList:
        context.SetState(returnStyle);
        return Step::Again;
    case MarkdownHtmlEntity:
        if (IsAlphanumeric(c))
            return Step::Done;
        if (c == ';')
            return Single(MarkdownHtmlEntity, returnStyle);
        // No jump is needed: only letters and digits have been passed since the opener, and
        // MdScanInline opens nothing at those.
        context.ChangeState(returnStyle);
        return Step::Again;
    case MarkdownEmoji:
    case MarkdownExampleList:
        if (IsAlphanumeric(c) || c == '_' || c == '-')
            return Step::Done;
        if ((state == MarkdownEmoji && c == ':') || (state == MarkdownExampleList && c == ')'))
            return Single(state, returnStyle);
        // The consumed text may contain an underscore that opens an emphasis, so it has to be
        // scanned again.
        return revert(returnStyle);
    case MarkdownCitation:
        if (IsAlphanumeric(c) || c == '_' || c == '-')
            return Step::Done;
        context.SetState(returnStyle);
        return Step::Again;
    case MarkdownSuperscript:
    case MarkdownSubscript:
        // A backslash lets a blank stand inside the span; a bare blank before the closer ends the
        // attempt.
        if (c == '\\' && IsSpaceOrTab(context.nextChar)) {
            PassOver();
            return Step::Done;
        }
        if ((state == MarkdownSuperscript && c == '^') || (state == MarkdownSubscript && c == '~'))
            return Single(state, returnStyle);
        if (c <= ' ') {
            // In 'x^2 y' the span does not close, so the short form is tried: back at the '^', the
            // short style covers it and the letters and digits behind it. With another character
            // behind the opener the text turns plain.
            if (IsAlphanumeric(accessor.CharAt(shortOpener + 1)))
                return revert(state == MarkdownSuperscript ? MarkdownSuperscriptShort : MarkdownSubscriptShort);
            return revert(returnStyle);
        }
        return Step::Done;
    default: // MarkdownSuperscriptShort, MarkdownSubscriptShort
        if (IsAlphanumeric(c))
            return Step::Done;
        context.SetState(returnStyle);
        return Step::Again;
    }
}

Step MarkdownScanContext::GitLabSpanState() {
    const int state = context.state;
    const int c = context.currentChar;
    if (c == '\\' || c == '&' || c == ':')
        return MdScanInline(false);
    // A bracket span that meets a line end or a backtick before its closer could still be a link
    // text; a brace span becomes plain text.
    if (context.atLineEnd || c == '`') {
        if (!spanStack.empty() && accessor.CharAt(spanStack.back().position) == '[') {
            // The bracket opens a link text instead, in the same stack entry.
            const SpanStackEntry &entry = spanStack.back();
            // The entry is not popped, since its style and position serve the link text as they
            // are. bracketDepth is set here because the '[' case of MdScanInline is not run again.
            context.ChangeState(MarkdownLinkText);
            context.JumpTo(entry.position);
            line = entry.values;
            preparedAt = -1;
            bracketDepth = 1;
            PassOver();
            return Step::Again;
        }
        return TakeBack(1);
    }
    const int sign = (state == MarkdownAdditionBrace || state == MarkdownAdditionBracket) ? '+' : '-';
    // Sign and bracket must both match: in an addition opened by '{+', neither '-}' nor '+]'
    // closes.
    const int closer = (state == MarkdownAdditionBrace || state == MarkdownRemovalBrace) ? '}' : ']';
    if (c == sign && context.nextChar == closer)
        return CloseSpan(2);
    return Step::Done;
}

} // namespace Tessera::Internal
