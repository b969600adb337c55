// The YAML colouriser: comments, directives, document markers, flow
// collections, keys, anchors, aliases, tags, quoted strings with escapes,
// block scalars, plain scalars that run over several lines, and the keyword,
// number and date-time values that a look-ahead confirms. Each line state
// carries the facts the folder needs and those a later call resumes from.
#include "lexers/markup/LexYaml.h"

#include <algorithm>

#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Keywords are looked up by their first 7 characters.
constexpr std::size_t YamlWordBuffer = 8;

// Anything above the space except DEL and the flow punctuation belongs to an anchor or alias name,
// so in `[*a, *b]` the comma and the bracket end the names.
constexpr bool IsAnchorChar(int ch) noexcept {
    return ch > 0x20 && ch != 0x7F && !IsCharOneOf(ch, ",[]{}");
}

// The closing angle bracket is one of the ending characters, so Handle has to look for it before
// asking this when the tag is verbatim.
constexpr bool EndsTag(int ch) noexcept {
    return ch <= 0x20 || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}");
}

// One colourise call over YAML text.
class YamlColouriser : public StateScanner<YamlColouriser> {
public:
    YamlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, YamlFlowLimit), keywords(keywordLists[0]),
          reader(accessor_), documentLength(accessor_.Length()) {
        if (context.currentLine > 0) {
            // The value is held unsigned because the indentation field fills the top bits, 19 to
            // 31: LineStart shifts it down without a mask, which a sign bit would spoil.
            previousLineState = static_cast<unsigned>(accessor.Document().LineStateOfLine(context.currentLine - 1));
            flowDepth = static_cast<int>((previousLineState >> YamlFlowShift) & YamlFlowLimit);
            blockIndent = static_cast<int>((previousLineState >> YamlBlockIndentShift) & YamlBlockIndentLimit);
        }
    }

    // Raises a flag and leaves the work to the next Dispatch, since LineStart needs the first
    // character of the line in the context.
    void StartLine() noexcept { lineStartPending = true; }

    Step Dispatch() {
        Step step = Step::Done;
        if (lineStartPending) {
            lineStartPending = false;
            step = LineStart();
        } else {
            step = Handle();
        }
        // After Step::Again the same character is looked at once more in the new state, so it is
        // counted only when a step answers Done.
        if (step == Step::Done)
            Bookkeep();
        return step;
    }

    void EndLine() {
        const int state = EffectiveState();
        if (state == YamlPlainText && flowDepth == 0) {
            // The next line goes on with plain text only if it is indented deeper than
            // blockIndent. At column 0, `key: a` gives 0 and `- a` gives 0 + 1 = 1; `- key: a` has
            // indentation 1 and gives 2, the column of its key.
            blockIndent = kind == YamlSequenceLine ? (keySeen ? indentation : dashIndent) + 1 : indentation;
        } else {
            // An entry without a key is stored one past its dash, however many spaces follow: `-
            // a` stores 1, not the 4 that were counted.
            if (kind == YamlSequenceLine && !keySeen)
                indentation = dashIndent + 1;
            // Lines of a block scalar or continued plain text are exempt, so an empty one keeps
            // the indentation BlockScalarDecision gave it.
            if (!hasContent && state != YamlTextBlock && state != YamlTextContinuation) {
                kind = YamlBlankLine;
                indentation = 0;
            }
        }
        // The fields hold 9 and 13 bits, and a larger value would spill into its neighbour.
        // flowDepth needs no limit here because Operator keeps it within 0 to 255.
        blockIndent = std::min(blockIndent, YamlBlockIndentLimit);
        indentation = std::min(indentation, YamlIndentLimit);
        const unsigned value = static_cast<unsigned>(kind) | static_cast<unsigned>(flowDepth) << YamlFlowShift |
                               static_cast<unsigned>(blockIndent) << YamlBlockIndentShift |
                               static_cast<unsigned>(indentation) << YamlIndentShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, static_cast<int>(value));
        previousLineState = value;
        // Reset does not touch the kind, so it is put back here; SequenceEntry and CommentStart
        // rely on it to recognise a line that has not been classified yet.
        kind = YamlContentLine;
    }

private:
    // An operator or a doubled quote holds its style for one character and names the state to
    // return to in resumeState. A line that ends right after it must be judged by that state.
    int EffectiveState() const noexcept { return resumeState >= 0 ? resumeState : context.state; }

    // What every character does while the line has no content yet: spaces
    // count as indentation until something else comes.
    void Bookkeep() noexcept {
        if (hasContent)
            return;
        const int ch = context.currentChar;
        if (ch == ' ') {
            if (!countingStopped)
                indentation = std::min(indentation + 1, YamlIndentLimit);
        } else {
            // A tab ends the count without being content itself, so a space, a tab and another
            // space before the text make an indentation of 1.
            countingStopped = true;
            if (ch != '\t' && !(ch >= 10 && ch <= 13) && context.currentPosition < documentLength)
                hasContent = true;
        }
    }

    // PassWithTail alone leaves the indentation fields untouched; tokens passed several characters
    // at a time come through here so that they still count as content.
    void PassOver(int count = 1) {
        for (int i = 0; i < count && context.More(); i++) {
            Bookkeep();
            PassWithTail();
        }
    }

    void Reset() noexcept {
        dashIndent = 0;
        indentation = 0;
        keySeen = false;
        countingStopped = false;
        hasContent = false;
    }

    // Decides how the state left by the line above carries over. Comments, directives and document
    // markers end with their line, quoted strings go on, and plain text outside a flow collection
    // goes on only if the indentation allows it. flowDepth is left alone, so a collection stays
    // open over lines.
    Step LineStart() {
        const int state = context.state;
        switch (state) {
        case YamlTextBlock:
        case YamlTextContinuation:
            return BlockScalarDecision();
        case YamlPlainText:
            if (flowDepth == 0)
                return BlockScalarDecision();
            Reset();
            return PlainText();
        case YamlSingleQuotedString:
        case YamlDoubleQuotedString: {
            const int previousIndent = static_cast<int>(previousLineState >> YamlIndentShift);
            // blockIndent holds the indentation of the line that opened the string. Opened at 2,
            // the next line gets 2 + 1 = 3; the one after sees 3, which differs from 2, and stays
            // at 3, so the continuation lines form one level below the opening line.
            indentation = previousIndent + (previousIndent == blockIndent ? 1 : 0);
            hasContent = true;
            countingStopped = true;
            dashIndent = 0;
            keySeen = false;
            return Handle();
        }
        case YamlComment:
        case YamlDirective:
        case YamlDocument:
            Reset();
            context.SetState(YamlDefault);
            return Default();
        case YamlDefault:
            if (context.currentChar == '%') {
                Reset();
                context.SetState(YamlDirective);
                return Step::Done;
            }
            if (context.currentChar == '#') {
                dashIndent = 0;
                indentation = 0;
                keySeen = false;
                countingStopped = false;
                return CommentStart();
            }
            Reset();
            return Default();
        default:
            Reset();
            return Handle();
        }
    }

    // At the start of a line inside a block scalar or after plain text: does
    // the scalar go on into this line?
    Step BlockScalarDecision() {
        const int state = context.state;
        const Position lineStart = context.currentPosition;
        int spaces = 0;
        while (accessor.CharAt(lineStart + spaces) == ' ')
            spaces++;
        bool continues = false;
        // Each turn examines one line. A further turn is taken when a blank line no deeper than
        // blockIndent leaves the question open: with blockIndent 0, an empty line gives j = 0, the
        // following `  text` gives j = 2, and the empty line therefore belongs to the scalar.
        for (Position p = lineStart;;) {
            int j = 0;
            while (accessor.CharAt(p + j) == ' ')
                j++;
            const int c = accessor.CharAt(p + j);
            // Lines read past here decide this one: a restyle of them begins here.
            context.lookedTo = std::max(context.lookedTo, p + j);
            // A comment ends plain text, while in a block scalar the same character is ordinary
            // text.
            if ((state == YamlPlainText || state == YamlTextContinuation) && c == '#')
                break;
            if (j > 0 && j < blockIndent)
                break;
            if (j > blockIndent) {
                continues = true;
                break;
            }
            // A blank line directly after the first line of plain text ends it. Once the text is
            // in the continuation state, a blank line is decided by what follows, as in a block
            // scalar.
            if (state == YamlPlainText || !IsLineEndChar(c))
                break;
            p = accessor.Document().StartOfLine(accessor.Document().LineOfPosition(p + j) + 1);
            if (p >= documentLength)
                break;
        }
        if (continues) {
            if (state == YamlPlainText)
                context.SetState(YamlTextContinuation);
            PassWithTail(spaces);
            // The scalar's lines are all stored one deeper than the threshold, however deep their
            // own text is, so its inner indentation makes no levels of its own.
            indentation = blockIndent + 1;
            dashIndent = 0;
            keySeen = false;
            hasContent = false;
            countingStopped = true;
            return Step::Done;
        }
        // The spaces were measured above, so they are passed in one go and counting is closed;
        // Default then judges the first character after them as the start of new content.
        context.SetState(YamlDefault);
        PassWithTail(spaces);
        indentation = spaces;
        blockIndent = 0;
        dashIndent = 0;
        keySeen = false;
        hasContent = false;
        countingStopped = true;
        return Default();
    }

    Step Handle() {
        switch (context.state) {
        case YamlDefault:
            return Default();
        case YamlComment:
        case YamlDirective:
        case YamlDocument:
        case YamlTextBlock:
        case YamlTextContinuation:
            return Step::Done;
        case YamlWord:
            // Only letters extend a word. In `utf8` the digit ends the run, and
            // ClassifyYamlScalarEnd, finding text right behind it, makes it plain text.
            if (IsAsciiLetter(context.currentChar))
                return Step::Done;
            return EndRun();
        case YamlNumber:
            return NumberCharacter();
        case YamlDateTime:
            return DateTimeCharacter();
        case YamlAnchor:
        case YamlAlias:
            if (IsAnchorChar(context.currentChar))
                return Step::Done;
            context.SetState(YamlDefault);
            return Step::Again;
        case YamlPlainText:
            return PlainText();
        case YamlSingleQuotedString:
            if (context.currentChar == '\'') {
                if (context.nextChar == '\'') {
                    // The first quote is passed here and the second is taken in the same style by
                    // Done. Passing both keeps the second from being read as the closing quote.
                    context.SetState(YamlEscapeSequence);
                    PassOver();
                    resumeState = YamlSingleQuotedString;
                    return Step::Done;
                }
                return CloseString();
            }
            return Step::Done;
        case YamlDoubleQuotedString:
            // A backslash at the end of a line stays part of the string, so no escape is left open
            // across the line end.
            if (context.currentChar == '\\' && !IsLineEndChar(context.nextChar)) {
                const int kindOfEscape = context.nextChar;
                // The budget is one more than the hex digits allowed, because it is lowered before
                // it is tested. For `\x41` it starts at 3, is 2 at the `4` and 1 at the `1`, and
                // reaches 0 at the next character, which is string text again.
                escapeBudget = kindOfEscape == 'x' ? 3 : kindOfEscape == 'u' ? 5 : kindOfEscape == 'U' ? 9 : 1;
                context.SetState(YamlEscapeSequence);
                PassOver();
                return Step::Done;
            }
            if (context.currentChar == '"')
                return CloseString();
            return Step::Done;
        case YamlEscapeSequence:
            escapeBudget--;
            // A character that is not a hex digit ends the escape early and is looked at again as
            // string text, so a closing quote right after `\x4` still closes the string.
            if (escapeBudget > 0 && IsHexDigit(context.currentChar))
                return Step::Done;
            context.SetState(YamlDoubleQuotedString);
            return Step::Again;
        case YamlTag:
        case YamlVerbatimTag:
            if (context.state == YamlVerbatimTag && context.currentChar == '>')
                return Single(YamlVerbatimTag, YamlDefault);
            if (!EndsTag(context.currentChar))
                return Step::Done;
            context.SetState(YamlDefault);
            return Step::Again;
        default: // an operator, and styles only ever written as finished runs
            context.SetState(YamlDefault);
            return Step::Again;
        }
    }

    Step Operator(int flowChange) {
        context.SetState(YamlOperator);
        // A surplus closing bracket cannot take the depth below 0, and the upper limit is the
        // largest value the line state can hold.
        flowDepth = std::clamp(flowDepth + flowChange, 0, YamlFlowLimit);
        resumeState = YamlDefault;
        return Step::Done;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step CommentStart() {
        context.SetState(YamlComment);
        // A comment behind a dash leaves the line a sequence line, with the indentation of its
        // entry.
        if (kind == YamlContentLine) {
            kind = YamlCommentLine;
            indentation = 0;
        }
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const bool lineStart = context.atLineStart;
        if (ch == '%' && lineStart)
            return Start(YamlDirective);
        if (ch == '#') {
            if (!hasContent)
                return CommentStart();
            // Behind other content a comment needs whitespace before it: `"a" # b` has one, while
            // in `"a"#b` the rest is plain text.
            return Start(IsAsciiWhitespace(context.previousChar) ? YamlComment : YamlPlainText);
        }
        // This has to come before the rules for a single dash or dot, which would take the marker
        // for plain text.
        if (lineStart && (ch == '-' || ch == '.') && next == ch && context.CharAtOffset(2) == ch)
            return DocumentMarker();
        switch (ch) {
        case '\'':
        case '"':
            // LineStart compares against this value when the string runs on to further lines.
            blockIndent = std::min(indentation, YamlBlockIndentLimit);
            return Start(ch == '"' ? YamlDoubleQuotedString : YamlSingleQuotedString);
        case '&':
        case '*':
            if (IsAnchorChar(next))
                return Start(ch == '&' ? YamlAnchor : YamlAlias);
            return AfterBrackets(ch, next);
        case '!':
            if (next == '<') {
                context.SetState(YamlVerbatimTag);
                // The exclamation mark is passed here so that Done takes the opening angle
                // bracket, which EndsTag would otherwise treat as the end of the tag.
                PassOver();
                return Step::Done;
            }
            return Start(YamlTag);
        case '|':
        case '>':
            // The same threshold EndLine computes for plain text: `- |` at column 0 gives 1, so
            // the scalar's lines need two spaces or more.
            blockIndent = std::min(kind == YamlSequenceLine ? (keySeen ? indentation : dashIndent) + 1 : indentation,
                                   YamlBlockIndentLimit);
            return Start(YamlTextBlock);
        case '.':
            // `.5` starts a number, while `.inf` starts a word whose text, dot included, is looked
            // up among the keywords.
            if (IsAsciiDigit(next))
                return Start(YamlNumber);
            return Start(IsAsciiLetter(next) ? YamlWord : YamlPlainText);
        case '[':
        case '{':
            return Operator(1);
        case '@':
        case '`':
            return Operator(0);
        default:
            break;
        }
        if (IsAsciiDigit(ch))
            return Start(YamlNumber);
        if (IsAsciiLetter(ch))
            return Start(YamlWord);
        return AfterBrackets(ch, next);
    }

    // The default rules from the closing brackets of a flow collection on.
    Step AfterBrackets(int ch, int next) {
        // Outside a flow collection these characters have no structural meaning and fall through
        // to plain text.
        if (flowDepth > 0 && (ch == ']' || ch == '}'))
            return Operator(-1);
        if (flowDepth > 0 && ch == ',')
            return Operator(0);
        if (ch == '?')
            return next == ' ' ? Operator(0) : Start(YamlPlainText);
        if (ch == ':')
            return IsAsciiWhitespace(next) ? Operator(0) : Start(YamlPlainText);
        if (ch == '-' && IsAsciiWhitespace(next))
            return SequenceEntry();
        // The sign gets a run of its own, so `-5` is an operator followed by a number.
        if (ch == '+' || ch == '-')
            return IsAsciiDigit(next) || next == '.' ? Operator(0) : Start(YamlPlainText);
        // The position test tells the end of the document from a NUL character inside the text.
        if (IsAsciiWhitespace(ch) || (ch == 0 && context.currentPosition >= documentLength))
            return Step::Done;
        return Start(YamlPlainText);
    }

    Step DocumentMarker() {
        context.SetState(YamlDocument);
        // A marker starts afresh, so collections left open above it do not reach into the lines
        // below.
        flowDepth = 0;
        PassOver(2);
        // With nothing behind it the marker keeps its style to the line end, where LineStart drops
        // it. Otherwise the third character is passed and the rest of the line is scanned as
        // usual.
        if (context.NextNonBlankOnLine(true) != 0) {
            PassOver();
            context.SetState(YamlDefault);
        }
        return Step::Done;
    }

    Step SequenceEntry() {
        // Only a dash that opens the line sets dashIndent; in `- - a` the second one counts as
        // content.
        const bool first = kind == YamlContentLine && !hasContent;
        context.SetState(YamlOperator);
        if (first) {
            dashIndent = indentation;
            kind = YamlSequenceLine;
        } else {
            hasContent = true;
        }
        // The dash is passed without Bookkeep, since counting it as content would stop the
        // indentation count before the entry's text.
        PassWithTail();
        context.SetState(YamlDefault);
        if (first) {
            // For `  -   key` dashIndent is 2 and indentation becomes 3; one space is skipped and
            // two are counted, giving 5. That is one less than the key's column, and the threshold
            // formulas add the one back.
            indentation = std::min(indentation + 1, YamlIndentLimit);
            countingStopped = false;
            // The one space after the dash is part of the entry's indicator.
            if (context.currentChar == ' ')
                PassWithTail();
        }
        return Step::Again;
    }

    Step NumberCharacter() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // The exponent sign must be accepted first: in `1e+5` the rule below would see a sign
        // before a digit and make the run a date-time.
        if (IsAsciiLetterOrDigit(ch) || ch == '_' || (ch == '.' && next != '.') ||
            ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')))
            return Step::Done;
        if (((ch == '+' || ch == '-' || ch == ':') && IsAsciiDigit(next)) ||
            (ch == ' ' && (next == '+' || next == '-' || IsAsciiDigit(next)))) {
            // The whole run changes style, not just the rest: `2024-01-02` is a number up to its
            // first dash and a date-time from its first digit on afterwards.
            context.ChangeState(YamlDateTime);
            return Step::Done;
        }
        return EndRun();
    }

    Step DateTimeCharacter() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Punctuation belongs to the value only before a digit. In `12:30: x` the second colon
        // ends the run, and the look-ahead and PlainText then make `12:30` a key.
        if (IsAsciiLetterOrDigit(ch) || ch == '_' || (IsCharOneOf(ch, "+-.:") && IsAsciiDigit(next)) ||
            (ch == ' ' && (next == '+' || next == '-' || IsAsciiDigit(next))))
            return Step::Done;
        return EndRun();
    }

    Step EndRun() {
        ClassifyYamlScalarEnd(flowDepth > 0);
        return Step::Again;
    }

    // At the character that ends a word, number or date-time run: what
    // follows on the line (in a flow collection: in the document) decides
    // whether the run is a whole value or the start of plain text.
    bool ClassifyYamlScalarEnd(bool inFlow) {
        const Position limit = inFlow ? documentLength : context.nextLineStart;
        int first = -1;
        Position p = context.currentPosition;
        while (p < limit) {
            int width = 1;
            const int ch = reader.At(p, width);
            if (!IsAsciiWhitespace(ch)) {
                first = ch;
                break;
            }
            p += width;
        }
        // Lines read past here decide this one: a restyle of them begins here.
        context.lookedTo = std::max(context.lookedTo, first >= 0 ? p : limit - 1);
        // A colon next means the run is probably a key, which PlainText settles. `5 # note` stays
        // a number but `5#note` does not, and `12 apples` is plain text. In a flow collection a
        // comma or closing bracket may follow a whole value.
        bool plain = false;
        if (first == ':')
            plain = true;
        else if (first == '#')
            plain = !IsAsciiWhitespace(context.currentChar);
        else if (first > 0)
            plain = !inFlow || !IsCharOneOf(first, "]},");
        // Numbers and date-times are accepted by shape, but a word must be in the list, or it
        // becomes plain text.
        if (!plain && context.state == YamlWord) {
            char word[YamlWordBuffer] = {};
            context.CopyTokenLower(word, sizeof(word));
            if (keywords.Contains(word)) {
                context.ChangeState(YamlKeyword);
                context.SetState(YamlDefault);
                return false;
            }
            plain = true;
        }
        if (plain) {
            context.ChangeState(YamlPlainText);
            return true;
        }
        context.SetState(YamlDefault);
        return false;
    }

    Step PlainText() {
        const int ch = context.currentChar;
        if (ch == ':') {
            // Outside flow collections a line has one key: in `a: b: c` the second colon is text.
            // `{a: 1, b: 2}` may hold several.
            if (keySeen && flowDepth == 0)
                return Step::Done;
            if (IsAsciiWhitespace(context.nextChar)) {
                context.ChangeState(YamlProperty);
                keySeen = true;
                return Operator(0);
            }
            return Step::Done;
        }
        if (flowDepth > 0 && IsCharOneOf(ch, ",[]{}"))
            return Operator(ch == '[' || ch == '{' ? 1 : ch == ',' ? 0 : -1);
        if (ch == '#' && IsAsciiWhitespace(context.previousChar))
            return Start(YamlComment);
        return Step::Done;
    }

    Step CloseString() {
        // The closing quote is passed before the look-ahead so that a change to the key style
        // covers it too.
        PassOver();
        if (context.NextNonBlankOnLine(false) == ':') {
            context.ChangeState(YamlProperty);
            keySeen = true;
        }
        // A colon touching the quote is an operator whatever follows it, so `{"a":1}` works
        // without a space. After a gap, Default judges the colon instead.
        if (context.currentChar == ':')
            return Start(YamlOperator);
        context.SetState(YamlDefault);
        return Step::Again;
    }

    const KeywordSet &keywords;
    CharacterReader reader;
    Position documentLength;
    unsigned previousLineState = 0;
    int flowDepth = 0;
    // Serves two purposes: the indentation a scalar's further lines must exceed, and for a quoted
    // string the indentation of its opening line.
    int blockIndent = 0;
    int indentation = 0;
    int dashIndent = 0;
    int kind = YamlContentLine;
    bool hasContent = false;
    bool countingStopped = true;
    bool keySeen = false;
    bool lineStartPending = false;
    int escapeBudget = 0;
};

// Whether a run in the style, open at the end of a line with the state, may
// still change its style where it ends.
bool IsRetypedAtItsEnd(int style, int lineState) noexcept {
    switch (style) {
    case YamlPlainText:
        // Outside a flow collection the style is settled at the line start by BlockScalarDecision,
        // so only text inside a collection can still become a key further down.
        return ((static_cast<unsigned>(lineState) >> YamlFlowShift) & YamlFlowLimit) != 0;
    case YamlSingleQuotedString:
    case YamlDoubleQuotedString:
    // A string already styled as a key counts as well, since an edit may have removed the colon
    // that made it one.
    case YamlProperty:
        return true;
    default:
        return false;
    }
}

} // namespace

void LexYaml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    if (start > 0) {
        LexerDocument &document = accessor.Document();
        const Line first = document.LineOfPosition(start);
        Line line = first;
        // The continuation decision is made again from the line before.
        if (initialStyle == YamlPlainText || initialStyle == YamlTextContinuation)
            line--;
        // A quoted string, or plain text in a flow collection, that goes on
        // over lines may turn into a key where it ends, line ends included:
        // one that runs over the line start is scanned again from the line
        // it begins on.
        while (line > 0 &&
               IsRetypedAtItsEnd(accessor.StyleAt(document.StartOfLine(line) - 1), document.LineStateOfLine(line - 1)))
            line--;
        if (line != first) {
            // The end stays fixed while the start moves back: start 100 and length 50 moved to 80
            // give a length of 70.
            const Position end = start + length;
            start = document.StartOfLine(line);
            length = end - start;
            initialStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
        }
    }
    // Built after the start has been moved, because the constructor takes its flow depth and
    // indentation from the line above the start.
    YamlColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

extern const LexerRecord LexerRecordYaml{48, LexYaml, FoldYaml, nullptr, "yaml"};

} // namespace Tessera::Internal
