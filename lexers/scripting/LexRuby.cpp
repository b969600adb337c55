// The Ruby colouriser's main loop: words and their classes (keywords,
// modifiers, the names after "class", "module" and "def", built-in names),
// numbers, character literals, variables, symbols, comments, =begin blocks and
// the data section. An operand flag tells a regular expression, a %-literal
// or a here-document from an operator. Strings and here-documents are in
// LexRubyQuoting.cpp.
#include <algorithm>
#include <cstring>

#include "lexers/framework/TextAccessor.h"
#include "lexers/scripting/LexRubyColouriser.h"

namespace Tessera::Internal {

namespace {

// The position of the last byte of the line's text (its CR of CR LF, or its
// only line-end byte) and whether a backslash stands before it.
bool LineEndsWithBackslash(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const Position lineStart = document.StartOfLine(line);
    // On the last line, text without a line end fails the test below, and an empty last line puts
    // end before lineStart, so both give false.
    Position end = document.StartOfLine(line + 1) - 1;
    if (end < lineStart || !IsLineEndChar(accessor.CharAt(end)))
        return false;
    if (accessor.CharAt(end) == '\n' && end > lineStart && accessor.CharAt(end - 1) == '\r')
        end--;
    return accessor.CharacterBefore(lineStart, end) == '\\';
}

// The start of the logical line holding the position: lines that end with a
// backslash continue into the next.
Position LogicalLineStart(const TextAccessor &accessor, Position position) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(position);
    while (line > 0 && LineEndsWithBackslash(accessor, line - 1))
        line--;
    return document.StartOfLine(line);
}

} // namespace

// Moves the start back to a line start where the colouriser can begin in the default state with
// nothing remembered. The line above must not end with a backslash, must have its line end in the
// default style, and must hold no here-document delimiter. Strings, =begin blocks and the data
// section fail the second test on their inner lines, so the walk passes over them.
void RubyFindSafeStart(Position &start, Position &length, int &initialStyle, const TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    // A start within the first few bytes is taken back to the document start.
    constexpr Position NearStart = 10;
    while (line > 0) {
        const Position lineStart = document.StartOfLine(line);
        // A line starting at 11 gives 10 and falls back to the document start, while one starting
        // at 12 is examined. Past this test, last is at least 11, so reading the byte before it
        // stays inside the document.
        if (lineStart - 1 <= NearStart) {
            line = 0;
            break;
        }
        Position last = lineStart - 1;
        if (accessor.CharAt(last) == '\n' && accessor.CharAt(last - 1) == '\r')
            last--;
        if (LineEndsWithBackslash(accessor, line - 1) || accessor.StyleAt(last) != RubyDefault) {
            line--;
            continue;
        }
        // A line holding a here-document delimiter opens a body below it.
        bool holdsDelimiter = false;
        // The scan begins left of the line end and stops at the end of the line before, so it sees
        // the text of one line only.
        for (Position p = last - 1; p >= 0 && !IsLineEndChar(accessor.CharAt(p)); p--) {
            if (accessor.StyleAt(p) == RubyHereDelimiter) {
                holdsDelimiter = true;
                break;
            }
        }
        if (!holdsDelimiter)
            break;
        // The delimiter's own line becomes the candidate start, because its here-document has to
        // be read again from the delimiter. The loop then tests the line above that one.
        line--;
    }
    const Position newStart = document.StartOfLine(line);
    // The length grows by as much as the start moves back, so the end of the range stays where the
    // caller put it.
    length += start - newStart;
    start = newStart;
    initialStyle = RubyDefault;
}

// The position is the one just after "=end". The block needs a line end and four characters before
// it, five bytes in all, hence the lower limit. The document's end serves as well as a blank,
// while "=ending" closes nothing.
bool RubyClosesBeginBlock(const TextAccessor &accessor, Position position) {
    if (position < 5 || !IsLineEndChar(accessor.CharAt(position - 5)) || !accessor.MatchesAt(position - 4, "=end"))
        return false;
    return position >= accessor.Length() || IsAsciiWhitespace(accessor.CharAt(position));
}

RubyColouriser::RubyColouriser(Position start, Position length, const KeywordLists &keywordLists,
                               TextAccessor &accessor_)
    : StateScanner(start, length, RubyDefault, accessor_, 0xFF), lists(keywordLists), rangeEnd(start + length),
      documentLength(accessor_.Length()) {}

// The handlers share the state, the operand flag and the pending keyword. A handler that ends a
// token returns Step::Again, so that the character which ended it is looked at once more in the
// new state.
Step RubyColouriser::Dispatch() {
    if (!context.More())
        return Step::Skipped;
    if (failed) {
        PassRun([](int) { return true; });
        return Step::Done;
    }
    // The loop header ("for", "while", "until" before "do") and the keyword
    // that names the next word ("class", "module", "def") end with their line,
    // as a restart at the next line start has neither.
    if (context.atLineStart) {
        loopHeader = false;
        lastKeyword[0] = '\0';
    }
    // This stands before the switch so that the line end is handled in the state StartHereBody
    // leaves. Until then the rest of the delimiter's line is scanned as ordinary code.
    if (hereDoc.state == 1 && IsLineEndChar(context.currentChar))
        StartHereBody();
    switch (context.state) {
    case RubyDefault:
        return Default();
    case RubyKeyword:
        return Word();
    case RubyNumber:
        return Number();
    case RubyComment:
        return Comment();
    case RubyGlobalVariable:
    case RubyInstanceVariable:
    case RubyClassVariable:
        return Variable();
    case RubySymbol:
        return Symbol();
    case RubyPod:
        return BeginBlock();
    case RubyHereDelimiter:
        return HereDelimiter();
    case RubyRegex:
    case RubyPercentR:
        return Regex();
    case RubyHereSingleQuoted:
    case RubyHereDoubleQuoted:
    case RubyHereBackticks:
        return HereBody();
    case RubyDoubleQuotedString:
    case RubySingleQuotedString:
    case RubyBackticks:
    case RubyPercentQ:
    case RubyPercentUpperQ:
    case RubyPercentX:
    case RubyPercentUpperW:
    case RubyPercentW:
    case RubyPercentI:
    case RubyPercentUpperI:
    case RubyPercentS:
        return Quoted();
    case RubyDataSection:
        return SkipToEnd();
    default:
        return Step::Done;
    }
}

// The offset adds up the widths of the current and the next character, so a double-byte character
// before the one wanted is stepped over whole.
int RubyColouriser::CharAfterNext() const {
    int width = 1;
    return accessor.CharacterAt(context.currentPosition + context.width + context.nextWidth, width);
}

void RubyColouriser::SetLastKeyword(const char *word) noexcept {
    // A longer word is cut to KeywordCapacity - 1 characters, which leaves room for the
    // terminating zero.
    std::size_t i = 0;
    for (; i + 1 < KeywordCapacity && word[i]; i++)
        lastKeyword[i] = word[i];
    lastKeyword[i] = '\0';
}

bool RubyColouriser::LastKeywordIs(const char *word) const noexcept {
    return std::strcmp(lastKeyword, word) == 0;
}

// Styles the current character and the count - 1 after it, then goes on in
// the default state.
Step RubyColouriser::StyleRun(int style, int count) {
    context.SetState(style);
    PassWithTail(count);
    context.SetState(RubyDefault);
    return Step::Again;
}

// Picks the next token from its first character. regexAllowed tells whether an operand may come
// next, and afterDef stays set from "def" until the method name or its operator has been met.
// Tokens opened here are continued by the handler of the state that is set.
Step RubyColouriser::Default() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    // A double-byte character neither starts nor ends anything.
    if (ch > 0xFF)
        return Step::Done;
    if (IsAsciiDigit(ch)) {
        context.SetState(RubyNumber);
        afterDef = false;
        return Step::Done;
    }
    if (IsRubyWordChar(ch)) {
        // RubyKeyword stands for "inside a word" until the word has ended. ClassifyWord then gives
        // the text its real style.
        context.SetState(RubyKeyword);
        afterDef = false;
        return Step::Done;
    }
    switch (ch) {
    case ' ':
    case '\t':
        // Blanks change neither flag, so an operator after "def" and several spaces is still taken
        // for a method name.
        PassRun(IsSpaceOrTab);
        return Step::Done;
    case '#':
        context.SetState(RubyComment);
        afterDef = false;
        return Step::Done;
    case '"':
        return OpenQuote(RubyDoubleQuotedString, ch);
    case '\'':
        return OpenQuote(RubySingleQuotedString, ch);
    case '`':
        return OpenQuote(RubyBackticks, ch);
    case '/':
        // In "x = /a/" the "=" has set the flag and the slash opens a regular expression. In "a /
        // b" the word has cleared it and the slash divides.
        return regexAllowed ? OpenQuote(RubyRegex, ch) : GenericOperator();
    case '$':
        context.SetState(RubyGlobalVariable);
        afterDef = false;
        return Step::Done;
    case '@':
        afterDef = false;
        if (next == '@') {
            context.SetState(RubyClassVariable);
            PassWithTail();
        } else {
            context.SetState(RubyInstanceVariable);
        }
        return Step::Done;
    case '=':
        // The block opens only in the first column and only when "begin" is a whole word, so
        // "=beginner" starts with a plain operator.
        if ((context.currentPosition == 0 || IsLineEndChar(context.previousChar)) &&
            accessor.MatchesAt(context.currentPosition + 1, "begin") &&
            !IsRubyWordChar(accessor.CharAt(context.currentPosition + 6))) {
            context.SetState(RubyPod);
            afterDef = false;
            return Step::Done;
        }
        // afterDef is left as it is. In "def ==(o)" both "=" pass here, and the "(" then reaches
        // GenericOperator, which drops the pending "def" so that "o" is not styled as the method's
        // name.
        regexAllowed = true;
        return StyleRun(RubyOperator, 1);
    case '<':
        // "<<=" is the shift assignment and cannot open a here-document.
        if (next == '<' && CharAfterNext() != '=')
            return HereDocStart();
        return GenericOperator();
    case ':':
        return Colon();
    case '%':
        // In "def %(x)" the sign names the method, so it must not open a %-literal that would
        // swallow the parameter list.
        if (afterDef) {
            lastKeyword[0] = '\0';
            regexAllowed = true;
            afterDef = false;
            return StyleRun(RubyOperator, 1);
        }
        return Percent();
    case '?':
        return CharacterLiteral();
    case '.':
    case '~':
        if (afterDef) {
            if (ch == '~')
                return GenericOperator();
            // "def self.name": the word after the dot is still the method name.
            regexAllowed = false;
            return StyleRun(RubyOperator, 1);
        }
        // After a dot a method name follows, even an operator such as "/", so no regular
        // expression may start there.
        regexAllowed = ch == '~';
        return StyleRun(RubyOperator, 1);
    case '\r':
    case '\n':
        afterDef = false;
        // After a backslash the statement goes on and the flag keeps its value. The LF of a CR LF
        // pair is left out because its previous character is the CR, which would hide the
        // backslash from the second test.
        if (!(ch == '\n' && context.previousChar == '\r') && context.previousChar != '\\')
            regexAllowed = true;
        // A line end inside "#{...}" takes the style of the text around it,
        // so that a restart never begins inside an interpolation.
        if (depth > 0)
            return StyleRun(interpolations[depth - 1].state, 1);
        return Step::Done;
    default:
        if (IsCharOneOf(ch, "!&()*+,-;>[]^{|}"))
            return GenericOperator();
        return Step::Done;
    }
}

Step RubyColouriser::GenericOperator() {
    const int ch = context.currentChar;
    // The operator itself is the method's name, as in "def +(x)", so the pending "def" is dropped
    // before "x" is read.
    if (afterDef) {
        lastKeyword[0] = '\0';
        // The unary operator methods "+@", "-@" and "!@".
        if (context.nextChar == '@' && IsCharOneOf(ch, "!+-")) {
            afterDef = false;
            regexAllowed = true;
            return StyleRun(RubyOperator, 2);
        }
    }
    afterDef = false;
    switch (ch) {
    case '{':
        braceCounter++;
        regexAllowed = true;
        break;
    case '}':
        // With the count at 0 on entering "#{a.map { 1 }}", the inner "{" raises it to 1, its "}"
        // brings it back to 0, and the last "}" takes it to -1 and ends the interpolation.
        braceCounter--;
        if (braceCounter < 0 && depth > 0) {
            // The brace is styled and passed before EndInterpolation, since the character after it
            // already belongs to the surrounding text.
            context.SetState(RubyOperator);
            PassWithTail();
            EndInterpolation();
            return Step::Again;
        }
        regexAllowed = false;
        break;
    case ')':
    case ']':
        regexAllowed = false;
        break;
    default:
        regexAllowed = true;
        break;
    }
    return StyleRun(RubyOperator, 1);
}

// Runs through a word and decides at the first other character whether that still belongs to the
// name, turns the word into a label, or ends it. afterWordChar allows one suffix at most: after
// "value=" the previous character is "=", so nothing more is added.
Step RubyColouriser::Word() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    if (IsRubyWordChar(ch)) {
        PassRun(IsAsciiIdentifierChar);
        return Step::Done;
    }
    const bool afterWordChar = IsRubyWordChar(context.previousChar);
    switch (ch) {
    case '.':
        return Classify(ch);
    case '=':
        // A setter's name: "def value=(v)", "obj.value= v".
        if (afterWordChar && (next == '(' || IsAsciiWhitespace(next)) &&
            (LastKeywordIs("def") || FollowsDotOperator(accessor.StyledEnd())))
            return Step::Done;
        break;
    case ':':
        // A label: "key: value".
        if (afterWordChar && IsAsciiWhitespace(next)) {
            context.ChangeState(RubySymbol);
            PassWithTail();
            context.SetState(RubyDefault);
            regexAllowed = true;
            return Step::Again;
        }
        break;
    case '?':
    case '!':
        // "empty? " keeps its mark, while in "x?y:z" the mark is followed by a word character and
        // is left to be read as an operator.
        if (afterWordChar && !IsRubyWordChar(next))
            return Step::Done;
        break;
    case '\r':
    case '\n':
        // This test comes before Classify, which would style the marker as an ordinary word and go
        // on scanning code.
        if (TokenIsDataMarker())
            return StartDataSection();
        regexAllowed = true;
        return Classify(ch);
    default:
        break;
    }
    // The flag is set before Classify, which leaves it alone for an identifier not followed by a
    // dot. The "/" in "a / b" therefore divides.
    regexAllowed = false;
    return Classify(ch);
}

// The word before a line end is "__END__" alone at the start of its line.
bool RubyColouriser::TokenIsDataMarker() const {
    const Position wordStart = accessor.StyledEnd();
    return context.TokenLength() == 7 && wordStart == accessor.Document().StartOfLine(context.currentLine) &&
           accessor.MatchesAt(wordStart, "__END__");
}

Step RubyColouriser::StartDataSection() {
    // The open token is relabelled, not closed, so the marker itself takes the data section's
    // style.
    context.ChangeState(RubyDataSection);
    regexAllowed = false;
    return Step::Done;
}

// Nothing ends the data section. Its line ends carry its style too, so RubyFindSafeStart goes back
// to the marker's line when a restart falls inside it.
Step RubyColouriser::SkipToEnd() {
    PassRun([](int) { return true; });
    return Step::Done;
}

Step RubyColouriser::Classify(int terminator) {
    // ClassifyWord styles the text up to the current position and fills word, which the cases
    // below read. It must run before the state is changed back to the default.
    const int result = ClassifyWord(context.currentPosition, terminator, context.nextChar);
    context.ChangeState(RubyDefault);
    switch (result) {
    case RubyKeyword:
        regexAllowed = lists[RubyListOperandKeywords].Contains(word);
        // afterDef follows only a real "def" keyword, so that an operator coming next is taken as
        // the method's name.
        afterDef = terminator != '.' && std::strcmp(word, "def") == 0;
        break;
    case RubyFunctionDefinition:
        regexAllowed = true;
        // After "def self" the dot keeps afterDef set, and Default() then passes the dot without
        // dropping the pending "def".
        afterDef = terminator == '.';
        break;
    case RubyIdentifier:
        if (terminator == '.')
            regexAllowed = false;
        afterDef = false;
        break;
    case RubyKeywordNoBlock:
    case RubyBuiltinFunction:
        // An operand may follow these words, so in "return if /x/" the slash opens a regular
        // expression.
        regexAllowed = true;
        afterDef = false;
        break;
    default:
        regexAllowed = false;
        afterDef = false;
        break;
    }
    return Step::Again;
}

int RubyColouriser::ClassifyWord(Position end, int terminator, int next) {
    // A token is styled only once it has ended, so the end of the styled text is the word's start.
    // StyleUpTo below moves that mark, so it has to be read first.
    const Position wordStart = accessor.StyledEnd();
    accessor.CopyRange(wordStart, end, word, sizeof(word));
    int style = RubyIdentifier;
    int result = 0;
    const bool qualifierFollows = terminator == '.' || (terminator == ':' && next == ':');
    // The pending keyword is tested before the keyword list, so a name spelled like a keyword is
    // still styled as a name: in "def end" the second word is a function definition.
    if (LastKeywordIs("class")) {
        style = RubyClass;
        lastKeyword[0] = '\0';
    } else if (LastKeywordIs("module")) {
        style = RubyModule;
        lastKeyword[0] = '\0';
    } else if (LastKeywordIs("def")) {
        // While a qualifier follows, lastKeyword stays "def". In "def self.run" the first word is
        // styled as a keyword, and "run" then comes through here again, takes the definition style
        // and clears it.
        if (qualifierFollows) {
            // "def self.name", "def Foo.name": the method name comes next.
            style = std::strcmp(word, "self") == 0 ? RubyKeywordNoBlock
                    : IsAsciiUpper(word[0])        ? RubyClassName
                                                   : RubyIdentifier;
        } else {
            style = RubyFunctionDefinition;
            lastKeyword[0] = '\0';
        }
        // The result differs from the style for a qualifier such as "self", so that Classify
        // treats each part of the definition's name alike.
        result = RubyFunctionDefinition;
    } else if (lists[RubyListKeywords].Contains(word) && !(wordStart >= 2 && FollowsDotOperator(wordStart))) {
        const bool isIf = std::strcmp(word, "if") == 0;
        const bool isLoop = std::strcmp(word, "while") == 0 || std::strcmp(word, "until") == 0;
        // In "while x do" the "do" belongs to the loop already opened and does not start a block
        // of its own.
        if (loopHeader && std::strcmp(word, "do") == 0) {
            style = RubyKeywordNoBlock;
            lastKeyword[0] = '\0';
        } else if ((isIf || isLoop || std::strcmp(word, "unless") == 0) && IsModifier(wordStart, isIf)) {
            style = RubyKeywordNoBlock;
            lastKeyword[0] = '\0';
        } else {
            // Only the block form of a loop reaches this point, so a trailing "while" does not
            // claim a later "do" on its line.
            if (isLoop || std::strcmp(word, "for") == 0)
                loopHeader = true;
            style = RubyKeyword;
            SetLastKeyword(word);
        }
    } else {
        lastKeyword[0] = '\0';
        style = terminator == '(' ? RubyFunction : RubyIdentifier;
        // The first match wins: a listed constant, then a word before "::" or a listed module,
        // then a word before ".n", as in "Foo.new", or a listed class. With no match the word
        // keeps the style chosen from the "(".
        if (IsAsciiUpper(word[0])) {
            if (lists[RubyListConstants].Contains(word))
                style = RubyBuiltinConstant;
            else if ((terminator == ':' && next == ':') || lists[RubyListModules].Contains(word))
                style = RubyModuleName;
            else if ((terminator == '.' && next == 'n') || lists[RubyListClasses].Contains(word))
                style = RubyClassName;
        } else if ((IsAsciiLower(word[0]) || word[0] == '_') && lists[RubyListFunctions].Contains(word)) {
            // A listed function keeps this style before "(" as well, overriding the call style set
            // above.
            style = RubyBuiltinFunction;
        }
    }
    accessor.StyleUpTo(end, style);
    return result != 0 ? result : style;
}

// Walks back from the word to the first character that is not a plain blank and judges by its
// style. In "x = 1 if y" it meets the number and answers true, in "x = if y" the operator "=" and
// answers false. Reaching the start of the logical line means the word opens the statement, which
// is also false.
bool RubyColouriser::IsModifier(Position wordStart, bool isIf) const {
    const Position lineStart = LogicalLineStart(accessor, wordStart);
    for (Position p = wordStart - 1; p >= lineStart; p--) {
        const int ch = accessor.CharAt(p);
        switch (accessor.AssignedStyleAt(p)) {
        case RubyDefault:
            if (IsLineEndChar(ch)) {
                // Only a continued line's end lies inside the logical line.
                Position before = p;
                if (ch == '\n' && before > lineStart && accessor.CharAt(before - 1) == '\r')
                    before--;
                if (before <= lineStart || accessor.CharAt(before - 1) != '\\')
                    return false;
                // This puts p on the backslash, and the loop's own step then moves past it into
                // the continued line.
                p = before - 1;
            }
            break;
        case RubyOperator:
            // A closing bracket ends a value, so the word qualifies what stands before it. After
            // another operator, such as ";" or "=", a new expression begins.
            return IsCharOneOf(ch, ")]}");
        case RubyKeyword:
            // "else if" opens a block.
            if (isIf)
                return !(p - lineStart > 2 && accessor.MatchesAt(p - 3, "else"));
            return true;
        case RubyComment:
        case RubyClass:
        case RubyFunctionDefinition:
        case RubyModule:
        case RubyPod:
            return false;
        default:
            return true;
        }
    }
    return false;
}

// Blanks are skipped, and the nearest other character must be a dot styled as an operator. A dot
// inside a string or number has another style and does not count. This is how "obj.class" avoids
// being styled as a keyword.
bool RubyColouriser::FollowsDotOperator(Position position) const {
    while (position > 1) {
        position--;
        const int style = accessor.AssignedStyleAt(position);
        const int ch = accessor.CharAt(position);
        if (style == RubyOperator)
            return ch == '.';
        if (style != RubyDefault || !IsSpaceOrTab(ch))
            return false;
    }
    return false;
}

Step RubyColouriser::Number() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    // Letters and underscores are passed like digits, which covers "0xFF", "1_000" and the "e" of
    // an exponent.
    if (IsRubyWordChar(ch)) {
        PassRun(IsAsciiIdentifierChar);
        return Step::Done;
    }
    // A dot needs a digit after it: "1.5" goes on, while "1.times" and "1..5" end the number after
    // "1".
    if (ch == '.' && IsAsciiDigit(next))
        return Step::Done;
    // An exponent's sign: 1e+5, 2.5E-3 (in hexadecimal, 'e' is a digit).
    if ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eE") && IsAsciiDigit(next)) {
        // Nothing of the number is styled yet, so its start can be read back. "0xe+1" is found to
        // be hexadecimal, and the "+" ends the number and becomes an operator.
        const Position numberStart = accessor.StyledEnd();
        if (!(accessor.CharAt(numberStart) == '0' && AsciiLowerOf(accessor.CharAt(numberStart + 1)) == 'x'))
            return Step::Done;
    }
    regexAllowed = false;
    context.SetState(RubyDefault);
    return Step::Again;
}

// Decides whether "?" is the conditional operator or opens a literal. "?a" followed by a blank is
// a literal. "?ab" is an operator before a word, and "? a" an operator before an operand.
Step RubyColouriser::CharacterLiteral() {
    const int next = context.nextChar;
    const Position afterQuestion = context.currentPosition + 1;
    afterDef = false;
    if (next >= 0x80) {
        int width = 1;
        regexAllowed = false;
        if (IsRubyWordChar(accessor.CharacterAt(afterQuestion + context.nextWidth, width))) {
            context.SetState(RubyOperator);
            PassWithTail();
            // The word state is entered directly because Default() starts no token on a
            // double-byte character.
            context.SetState(RubyKeyword);
            return Step::Again;
        }
        context.SetState(RubyNumber);
        PassWithTail(2);
        context.SetState(RubyDefault);
        return Step::Again;
    }
    if (IsAsciiIdentifierChar(next) && IsRubyWordChar(CharAfterNext())) {
        regexAllowed = false;
        return StyleRun(RubyOperator, 1);
    }
    if (IsAsciiWhitespace(next)) {
        regexAllowed = true;
        return StyleRun(RubyOperator, 1);
    }
    // The literal may reach beyond the range being styled, since its end is looked for up to the
    // document's end. The limit keeps styling inside the range.
    const Position end = std::min(CharacterLiteralEnd(afterQuestion), rangeEnd);
    context.SetState(RubyNumber);
    PassBytes(end);
    context.SetState(RubyDefault);
    regexAllowed = false;
    return Step::Again;
}

// The end of a character literal's body from the position after "?":
// escapes such as \C-x, \M-\C-x, \u{1F600}, \x41 and \123 are one character.
Position RubyColouriser::CharacterLiteralEnd(Position position) const {
    const auto countWhile = [this](Position from, int most, bool (*test)(int)) {
        while (most-- > 0 && from < documentLength && test(accessor.CharAt(from)))
            from++;
        return from;
    };
    // Each round takes one modifier prefix or returns. For \M-\C-x at position p the prefixes move
    // it to p + 3 and p + 6, and the plain "x" then gives the end, p + 7.
    for (;;) {
        int width = 1;
        const int ch = accessor.CharacterAt(position, width);
        if (ch != '\\')
            return position + width;
        const int escaped = accessor.CharacterAt(position + 1, width);
        // A backslash before a line end stands alone as the body, so the line end stays outside
        // the literal.
        if (IsLineEndChar(escaped) || escaped == 0)
            return position + 1;
        switch (escaped) {
        case 'C':
        case 'M':
            if (accessor.CharAt(position + 2) != '-')
                return position + 2;
            position += 3;
            continue;
        case 'c':
            position += 2;
            continue;
        case 'u':
            if (accessor.CharAt(position + 2) == '{') {
                const Position end = countWhile(position + 3, 7, IsHexDigit);
                return accessor.CharAt(end) == '}' ? end + 1 : end;
            }
            return countWhile(position + 2, 4, IsHexDigit);
        case 'x':
            return countWhile(position + 2, 2, IsHexDigit);
        default:
            if (IsOctalDigit(escaped))
                return countWhile(position + 1, 3, IsOctalDigit);
            // width is that of the escaped character, so a double-byte one is not cut in half.
            return position + 1 + width;
        }
    }
}

Step RubyColouriser::Comment() {
    if (IsLineEndChar(context.currentChar)) {
        // A comment's line end ends the statement as any other line end does.
        context.SetState(RubyDefault);
        regexAllowed = true;
        return Step::Again;
    }
    PassRun([](int ch) { return ch != 0 && !IsLineEndChar(ch); });
    return Step::Done;
}

Step RubyColouriser::Variable() {
    const int ch = context.currentChar;
    if (IsRubyWordChar(ch)) {
        PassRun(IsAsciiIdentifierChar);
        return Step::Done;
    }
    regexAllowed = false;
    // Right after "$": "$!", "$/" and "$-w" are whole names; a line end is
    // never part of one.
    if (context.state == RubyGlobalVariable && context.TokenLength() == 1 && ch != 0 && !IsLineEndChar(ch)) {
        const int next = context.nextChar;
        PassWithTail(ch == '-' && next != 0 && !IsLineEndChar(next) ? 2 : 1);
    }
    context.SetState(RubyDefault);
    return Step::Again;
}

Step RubyColouriser::Symbol() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    if (IsRubyWordChar(ch)) {
        PassRun(IsAsciiIdentifierChar);
        return Step::Done;
    }
    bool included = false;
    if (ch == '?' || ch == '!')
        included = next != '=';
    else if (ch == '=')
        included = !(next == '>' || next == '~' || (next == '=' && CharAfterNext() != '>'));
    if (included)
        PassWithTail();
    regexAllowed = false;
    context.SetState(RubyDefault);
    return Step::Again;
}

// Tries the longer forms before the shorter ones, so that ":<=>" is not cut to ":<". Names go on
// in Symbol(), while operator symbols are styled whole here.
Step RubyColouriser::Colon() {
    const int next = context.nextChar;
    const int after = CharAfterNext();
    // Only read once the two characters before it are known to be ASCII.
    const auto third = [this] { return accessor.CharAt(context.currentPosition + 3); };
    afterDef = false;
    if (next == ':') {
        // A name follows "::", not an operand, so a "/" there is not taken for a regular
        // expression.
        regexAllowed = false;
        return StyleRun(RubyOperator, 2);
    }
    if (IsRubyWordChar(next)) {
        context.SetState(RubySymbol);
        return Step::Done;
    }
    if ((next == '@' || next == '$') && IsRubyWordChar(after)) {
        context.SetState(RubySymbol);
        PassWithTail();
        return Step::Done;
    }
    if (next == '@' && after == '@' && IsRubyWordChar(third())) {
        context.SetState(RubySymbol);
        PassWithTail(2);
        return Step::Done;
    }
    if (next == '$' && after == '-' && IsRubyWordChar(third()))
        return StyleRun(RubySymbol, 4);
    if (next == '$' && IsCharOneOf(after, "!\"&'+,./:;<=>$*?~@`\\"))
        return StyleRun(RubySymbol, 3);
    switch (next) {
    case '[':
        if (after == ']')
            return StyleRun(RubySymbol, third() == '=' ? 4 : 3);
        // The ':' stays in the default run.
        return Step::Done;
    case '*':
        return StyleRun(RubySymbol, after == '*' ? 3 : 2);
    case '<':
        if (after == '<')
            return StyleRun(RubySymbol, 3);
        if (after == '=')
            return StyleRun(RubySymbol, third() == '>' ? 4 : 3);
        return StyleRun(RubySymbol, 2);
    case '!':
        return StyleRun(RubySymbol, after == '=' || after == '~' ? 3 : 2);
    default:
        break;
    }
    if (IsCharOneOf(next, "~+-^|%&/=>"))
        return StyleRun(RubySymbol, 2);
    // This is the ":" of "a ? b : c", reached only after the symbol forms have been ruled out. The
    // other branch of the conditional follows, so an operand is allowed.
    if (regexAllowed || IsAsciiWhitespace(next)) {
        regexAllowed = true;
        return StyleRun(RubyOperator, 1);
    }
    return StyleRun(RubySymbol, 1);
}

Step RubyColouriser::BeginBlock() {
    const int ch = context.currentChar;
    if ((IsAsciiWhitespace(ch) || context.currentPosition >= documentLength) &&
        RubyClosesBeginBlock(accessor, context.currentPosition)) {
        // The blank or line end after "=end" is handled in the default state.
        context.SetState(RubyDefault);
        regexAllowed = false;
        return Step::Again;
    }
    // The run must stop at each blank and line end, because only there does the test above look
    // back for "=end".
    PassRun([](int next) { return next != 0 && !IsAsciiWhitespace(next); });
    return Step::Done;
}

void RubyColouriser::PassBytes(Position end) {
    // Whole characters are passed, so the position can step over an end that lies inside one; the
    // test is therefore "<" and not equality.
    while (context.currentPosition < end && context.More())
        PassWithTail();
}

void LexRuby(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    // This must come first: the colouriser starts in RubyDefault whatever style the caller gave,
    // which holds only at the start found here.
    RubyFindSafeStart(start, length, initialStyle, accessor);
    RubyColouriser(start, length, keywordLists, accessor).Run();
}

// A const at namespace scope has internal linkage by default; extern makes the record visible to
// other source files.
extern const LexerRecord LexerRecordRuby{22, LexRuby, FoldRuby, nullptr, "ruby"};

} // namespace Tessera::Internal
