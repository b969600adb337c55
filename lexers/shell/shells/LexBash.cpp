// The shell-script colouriser's step on the shared scanning loop: the command
// position, words and keywords, numbers with a base, operators, comments and
// the line states it restarts from. Quoting and here-documents are in
// LexBashQuoting.cpp.
#include "lexers/shell/shells/LexBash.h"

#include <cstring>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/shell/shells/LexBashColouriser.h"

namespace Tessera::Internal {

namespace {

// Longest word compared in full, plus the NUL.
constexpr std::size_t BashWordBuffer = 16;

// Whether the NUL-terminated word equals the literal; most words differ in
// their first byte, which is compared before the call.
inline bool IsWord(const char *word, const char *literal) noexcept {
    return word[0] == literal[0] && std::strcmp(word, literal) == 0;
}

// A character after which a word stands at a possible command position.
constexpr bool IsCommandSeparatorBefore(int ch) noexcept {
    return ch <= ' ' || IsCharOneOf(ch, "&();<>|");
}

// The value of a digit of a number in the base; -1 for a character that is no
// digit in any base.
constexpr int BashDigitValue(int ch, int base) noexcept {
    if (IsAsciiDigit(ch))
        return ch - '0';
    if (IsAsciiLower(ch))
        return ch - 'a' + 10;
    // Up to base 36 both cases mean the same digit, so "F" in base 16 is 15. Above it capitals
    // follow the small letters: "A" in base 64 is 36 and "Z" is 61, just below "@".
    if (IsAsciiUpper(ch))
        return ch - 'A' + (base <= 36 ? 10 : 36);
    if (ch == '@')
        return 62;
    if (ch == '_')
        return 63;
    return -1;
}

} // namespace

BashColouriser::BashColouriser(Position start, Position length, TextAccessor &accessor_,
                               const KeywordLists &keywordLists, int dialect_)
    : StateScanner(start, length, BashDefault, accessor_, BashDefault), lists(keywordLists), chars(accessor_),
      dialect(dialect_), documentLength(accessor_.Length()) {}

void BashColouriser::SkipRun(unsigned char kind) {
    // In multi-byte text a byte above 0x7F may be part of a longer character, so the run stops
    // before it; in single-byte text every byte value is looked up in the table.
    const int highLimit = context.multiByte ? 0x7F : 0xFF;
    const TextAccessor &accessor = context.accessor;
    const Position limit = context.endPosition - 1;
    Position p = context.currentPosition;
    while (p < limit) {
        const int next = accessor.CharAt(p + 1);
        if (next > highLimit || !(BashRuns.kinds[next] & kind))
            break;
        p++;
    }
    // Stops on the run's last character, which the loop then passes, so the
    // character after the run sees it as its previous one.
    if (p > context.currentPosition)
        context.JumpTo(p);
}

void BashColouriser::LineStart() {
    lineStateWritten = context.currentLine;
    // Relies on the order of the style numbers from BashHereBody to BashBackticks. Outside
    // quoting, a line starts a new command unless the line before continued into it or "[[" or
    // "((" is still open.
    const bool quoted = context.state >= BashHereBody && context.state <= BashBackticks;
    if (!quoted && !lineContinued && commandState != BashCmdDoubleBracket && commandState != BashCmdArithmetic)
        commandState = BashCmdStart;
    // Lines that begin inside quoting store 0, so LexBash does not choose them as a restart point:
    // the open quotes are not part of the line state and could not be restored from it.
    const int lineState = (quoted || quotes.Open()) ? 0 : commandState;
    context.accessor.Document().SetLineStateOfLine(context.currentLine, lineState);
    lineContinued = false;
}

void BashColouriser::Colour() {
    Run();
    // A body cut off by the range end changes how the rest of the document
    // reads, so the document is asked to colour it again.
    if (context.state == BashHereBody)
        context.accessor.Document().NotifyLexerStateChanged(context.currentPosition, documentLength);
}

// A restarted step begins afresh: the line start, the state it began in and
// the command position to go back to are taken again.
Step BashColouriser::Dispatch() {
    // A restart can dispatch on the same line start twice; the line number kept by LineStart makes
    // the state be written once, before the command position has moved on.
    if (context.atLineStart && context.currentLine != lineStateWritten)
        LineStart();
    stateAtStart = context.state;
    // The command position that follows the current token: variable lists, tests and arithmetic
    // persist, anything else becomes an argument. HandleStyle may replace the value before it is
    // applied below.
    resumeCommandState =
        (commandState >= BashCmdVarList && commandState <= BashCmdArithmetic) ? commandState : BashCmdArgument;
    if (HandleStyle() == Flow::Restart)
        return Restart();
    if (hereDoc.state == 1 && IsLineEndChar(context.currentChar) && context.currentPosition < documentLength)
        HereLineEnd();
    // A handler that ends its token leaves the current character unhandled, so the same step goes
    // on to treat it as default text, once the token's resume position is in force.
    if (context.state == BashDefault) {
        if (stateAtStart != BashDefault)
            commandState = resumeCommandState;
        if (DefaultCharacter() == Flow::Restart)
            return Restart();
    }
    return Step::Done;
}

BashColouriser::Flow BashColouriser::HandleStyle() {
    const int ch = context.currentChar;
    switch (context.state) {
    case BashComment:
        if (IsLineEndChar(ch))
            context.SetState(BashDefault);
        else if (ch <= 0x7F)
            SkipRun(BashRunLine);
        return Flow::Normal;
    case BashOperator:
        context.SetState(BashDefault);
        // After ";" in "a; b" the next word is a command again, so a separator resumes as
        // BashCmdStart. Other operators at a command position make what follows an argument,
        // unless the character just passed is a backslash.
        if (commandState == BashCmdSeparator)
            resumeCommandState = BashCmdStart;
        else if (commandState <= BashCmdStart)
            resumeCommandState = context.previousChar == '\\' ? commandState : BashCmdArgument;
        return Flow::Normal;
    case BashNumber:
        return NumberStep();
    case BashWord:
        if (!(IsAsciiIdentifierChar(ch) || (commandState != BashCmdArithmetic && IsCharOneOf(ch, "-.+"))))
            context.SetState(BashDefault);
        else
            SkipRun(commandState == BashCmdArithmetic ? BashRunArithmeticWord : BashRunWord);
        return Flow::Normal;
    case BashKeyword:
        if (IsAsciiIdentifierChar(ch) || ch == '-') {
            SkipRun(BashRunKeyword);
            return Flow::Normal;
        }
        // One dot or plus belongs to the word, as in "a.b", but "{a..z}" breaks at ".." and "x+=1"
        // before "+=".
        if ((ch == '.' && context.nextChar != '.') || (ch == '+' && context.nextChar != '='))
            return Flow::Normal;
        return WordEnd();
    case BashScalar:
        return Variable();
    case BashHereDelimiter:
        return HereDelimiter();
    case BashHereBody:
        return HereBody();
    case BashSingleQuotedString:
        return SingleQuoted();
    case BashDoubleQuotedString:
    case BashParameterExpansion:
    case BashBackticks:
        return InQuote();
    case BashParsingError:
        // The error after an over-long delimiter ends with its line.
        if (IsLineEndChar(ch))
            context.SetState(BashDefault);
        return Flow::Normal;
    default:
        return Flow::Normal;
    }
}

BashColouriser::Flow BashColouriser::WordEnd() {
    char word[BashWordBuffer];
    context.CopyToken(word, sizeof(word));
    const std::size_t length = std::strlen(word);
    const int ch = context.currentChar;
    const bool delimited = ch <= ' ' || IsCharOneOf(ch, "&();<>|{}") || (IsM4() && (ch == '[' || ch == ']'));
    // A reserved word counts only where a command may start and only when a separator follows, so
    // "for" in "for=1" stays an ordinary word.
    const bool atCommand = commandState == BashCmdStart && delimited;
    int style = -1;
    // After "for", "case" or "select" words are plain until "in" or "do". In "for x in a" the
    // position becomes an argument after "in"; in "for x do" it becomes a command start.
    // resumeCommandState is set again because Dispatch took it before this change.
    if (commandState == BashCmdVarList) {
        if (delimited && IsWord(word, "in")) {
            style = BashKeyword;
            commandState = BashCmdArgument;
        } else if (delimited && IsWord(word, "do")) {
            style = BashKeyword;
            commandState = BashCmdStart;
        } else {
            style = BashWord;
        }
        resumeCommandState = commandState;
    } else if (IsWord(word, "test")) {
        if (atCommand) {
            style = BashKeyword;
            commandState = BashCmdTest;
        }
    } else if (IsWord(word, "for") || IsWord(word, "case") || IsWord(word, "select")) {
        // Tested before the reserved-word list, which may hold these words too.
        if (atCommand) {
            style = BashKeyword;
            commandState = BashCmdVarList;
        }
    } else if (lists[1].Contains(word)) {
        // The position stays BashCmdStart, so the word after one from this list is again read as a
        // command; a word from lists[0] below moves on to its arguments.
        if (atCommand)
            style = BashKeyword;
    } else if (word[0] == '-') {
        const bool testOperator = length == 2 || (length == 3 && IsAsciiLower(word[1]) && IsAsciiLower(word[2]));
        if (commandState >= BashCmdTest && commandState <= BashCmdDoubleBracket && delimited && testOperator)
            style = BashKeyword;
    } else if (lists[0].Contains(word)) {
        if (atCommand) {
            style = BashKeyword;
            commandState = BashCmdArgument;
        }
    }
    if (style == BashKeyword)
        resumeCommandState = commandState;
    // "dnl" comments out the rest of the line in M4 only; in the shells it is
    // an ordinary word.
    if (IsM4() && IsWord(word, "dnl")) {
        context.ChangeState(BashComment);
        if (IsLineEndChar(ch))
            context.SetState(BashDefault);
        return Flow::Normal;
    }
    if (style < 0) {
        const bool call = ch == '(' || (ch <= ' ' && context.nextChar == '(');
        style = call ? BashFunction : BashWord;
    }
    context.ChangeState(style);
    context.SetState(BashDefault);
    return Flow::Normal;
}

void BashColouriser::StartNumber() {
    context.SetState(BashNumber);
    numberBase = 10;
    const int first = context.currentChar;
    const int next = context.nextChar;
    if (first == '0' && (next == 'x' || next == 'X')) {
        numberBase = 16;
        context.Advance();
        return;
    }
    // For "2#101" the base is 2 and one step lands on "#"; for "16#ff" it is 1 * 10 + 6 and two
    // steps do. A base outside 2 to 64 leaves the number decimal, and the "#" then ends it.
    int base = -1;
    int digits = 0;
    if (next == '#') {
        base = first - '0';
        digits = 1;
    } else if (IsAsciiDigit(next) && chars.At(context.currentPosition + 2) == '#') {
        base = (first - '0') * 10 + (next - '0');
        digits = 2;
    }
    if (base >= 2 && base <= 64) {
        numberBase = base;
        context.Advance(digits);
    }
}

BashColouriser::Flow BashColouriser::NumberStep() {
    const int ch = context.currentChar;
    const int value = BashDigitValue(ch, numberBase);
    if (value >= 0 && value < numberBase)
        return Flow::Normal;
    if (IsAsciiIdentifierChar(ch)) {
        // A digit too large for the base makes the whole run a plain word.
        context.ChangeState(BashWord);
        return Flow::Normal;
    }
    context.SetState(BashDefault);
    return Flow::Normal;
}

BashColouriser::Flow BashColouriser::DefaultCharacter() {
    const int ch = context.currentChar;
    if (ch == '\\') {
        context.SetState(BashWord);
        SkipEscape();
        return Flow::Normal;
    }
    if (ch == '$') {
        OpenExpansion();
        return Flow::Restart;
    }
    if (IsAsciiLetter(ch) || ch == '_') {
        // BashKeyword is provisional here: WordEnd decides the final style once the whole word is
        // known. Arithmetic has no command words, so names there are plain words from the start.
        context.SetState(commandState == BashCmdArithmetic ? BashWord : BashKeyword);
        return Flow::Normal;
    }
    if (IsAsciiDigit(ch)) {
        StartNumber();
        return Flow::Normal;
    }
    if (ch == '"') {
        OpenDoubleQuote(BashDefault);
        return Flow::Normal;
    }
    if (ch == '`') {
        OpenBackticks(BashDefault);
        return Flow::Normal;
    }
    if (ch == '\'') {
        const int previous = context.previousChar;
        // In M4 text an apostrophe after a letter or digit, as in "don't", is no quote, unless a
        // variable ended right here.
        if (IsM4() && (IsAsciiLetter(previous) || IsAsciiDigit(previous)) && stateAtStart != BashScalar)
            return Flow::Normal;
        quotes.savedStyle = BashDefault;
        context.SetState(BashSingleQuotedString);
        return Flow::Normal;
    }
    if (ch == '#') {
        const int previous = context.previousChar;
        // A "#" inside arithmetic can belong to the expression, as in "[#16]", "##a" or "#name",
        // so these forms are taken before the comment test.
        if (commandState == BashCmdArithmetic && dialect == BashDialectShell) {
            const int afterNext = chars.At(context.currentPosition + 2);
            if (previous == '[') {
                context.SetState(BashKeyword);
                if (context.nextChar == '#')
                    context.Advance();
                return Flow::Normal;
            }
            if (context.nextChar == '#' && afterNext > ' ') {
                context.SetState(BashWord);
                context.Advance();
                // The current position is now the second "#", so + 2 is the character after "^".
                // For "##^G" the step onto "^" lets the loop go on at "G"; BashWord would
                // otherwise end at the "^".
                if (afterNext == '^' && chars.At(context.currentPosition + 2) >= 'A' &&
                    chars.At(context.currentPosition + 2) <= 'Z')
                    context.Advance();
                return Flow::Normal;
            }
            if (IsAsciiLetter(context.nextChar) || context.nextChar == '_') {
                context.SetState(BashWord);
                return Flow::Normal;
            }
        }
        const bool comment = IsCommandSeparatorBefore(previous) || (IsM4() && previous == '[');
        context.SetState(comment ? BashComment : BashKeyword);
        return Flow::Normal;
    }
    if (IsSpaceOrTab(ch)) {
        SkipRun(BashRunBlank);
        return Flow::Normal;
    }
    return Operator();
}

bool BashColouriser::M4BracketIsQuote() {
    TextAccessor &accessor = context.accessor;
    // The loop reads stored styles, so pending ones are written first. It skips default text and
    // comments back to the last real token: after a word or one of "(,[@" the bracket quotes M4
    // text, at the document's start it does not.
    accessor.Flush();
    for (Position p = context.currentPosition - 1; p >= 0; p--) {
        const int style = accessor.StyleAt(p);
        if (style == BashDefault || style == BashComment)
            continue;
        return style == BashWord || style == BashFunction ||
               (style == BashOperator && IsCharOneOf(accessor.CharAt(p), "(,[@"));
    }
    return false;
}

bool BashColouriser::GlobQualifier() {
    // Without this check the "#" in "(#i)" would open a comment, because "(" counts as a
    // separator. The text must reach its matching ")" without a blank and contain "#"; quote
    // characters are allowed only when "#" comes first.
    const Position open = context.currentPosition;
    Position p = open + 1;
    const bool quotesAllowed = chars.At(p) == '#';
    bool hash = false;
    int depth = 0;
    while (p < documentLength) {
        int width = 1;
        const int ch = chars.At(p, width);
        if (ch <= ' ')
            return false;
        if (ch == '(') {
            depth++;
        } else if (ch == ')') {
            if (depth == 0)
                break;
            depth--;
        } else if (ch == '#') {
            hash = true;
        } else if ((ch == '\'' || ch == '"' || ch == '`') && !quotesAllowed) {
            return false;
        }
        p += width;
    }
    if (p >= documentLength || !hash || p == open + 1)
        return false;
    context.ChangeState(BashWord);
    // Moves past the closing ")", so the caller must restart on the character after it; More stops
    // the walk at the end of the range.
    while (context.currentPosition <= p && context.More())
        context.Advance();
    return true;
}

bool BashColouriser::OperatorClose() {
    BashQuoteEntry &entry = quotes.current;
    entry.count--;
    // With count at 2 and "))" here, the first ")" brings it to 1 and the loop steps onto the
    // second to reach 0. A count still above 0 leaves the substitution open.
    while (entry.count > 0 && context.nextChar == entry.close) {
        context.Advance();
        entry.count--;
    }
    if (entry.count != 0)
        return false;
    commandState = entry.savedCommandState;
    // entry refers to quotes.current, which Pop replaces, so what is needed from it is read first.
    const int returnStyle = entry.returnStyle;
    quotes.Pop();
    context.Advance();
    context.SetState(returnStyle);
    return true;
}

// An operator inside "$(" or "$((": its closing character may close the
// substitution (true), its opening character opens one level more.
bool BashColouriser::SubstitutionOperator(int ch) {
    if (ch == quotes.current.close)
        return OperatorClose();
    if (ch == quotes.current.open)
        quotes.current.count++;
    return false;
}

BashColouriser::Flow BashColouriser::Operator() {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    const bool inSubstitution = quotes.current.kind == BashQuoteCommand || quotes.current.kind == BashQuoteArithmetic;
    if (commandState == BashCmdArithmetic) {
        if (ch < '!' || ch > '~')
            return Flow::Normal;
        context.SetState(BashOperator);
        if (inSubstitution && SubstitutionOperator(ch))
            return Flow::Restart;
        // SubstitutionOperator may have stepped over closing characters, so the context is read
        // again instead of ch and next. A "))" here ends arithmetic and what follows is an
        // argument.
        if (context.currentChar == ')' && context.nextChar == ')') {
            commandState = BashCmdArgument;
            context.Advance();
        }
        return Flow::Normal;
    }
    // Tested after the arithmetic branch, so "<<" in "((1 << 2))" stays a shift.
    if (ch == '<' && next == '<') {
        StartHereDoc();
        return Flow::Normal;
    }
    // In "-f" after a blank the dash starts a token that WordEnd can recognise as a test operator;
    // before a digit, as in "-1", it is an operator of its own.
    if (ch == '-' && context.previousChar != '~' && !IsAsciiDigit(next)) {
        context.SetState(IsCommandSeparatorBefore(context.previousChar) ? BashKeyword : BashWord);
        return Flow::Normal;
    }
    if (ch == '/' || ch < '!' || ch > '~')
        return Flow::Normal;
    context.SetState(BashOperator);
    if (inSubstitution && SubstitutionOperator(ch))
        return Flow::Restart;
    const int c = context.currentChar;
    const int n = context.nextChar;
    // False inside "[[", so in "[[ -f a && -r b ]]" the "&&" does not start a command and "-r" is
    // still read as a test operator.
    const bool early = commandState <= BashCmdSingleBracket;
    switch (c) {
    case '(':
        if (n == '(') {
            if (commandState <= BashCmdVarList) {
                if (IsM4() && M4BracketIsQuote()) {
                    commandState = BashCmdSeparator;
                } else {
                    commandState = BashCmdArithmetic;
                    context.Advance();
                }
            } else if (early) {
                commandState = BashCmdSeparator;
            }
        } else {
            if (GlobQualifier())
                return Flow::Restart;
            if (IsM4() || early)
                commandState = BashCmdSeparator;
        }
        break;
    case '[':
        if (commandState <= BashCmdStart) {
            // Blanks tell a test from a pattern: "[ -f x ]" and "[[ -f x ]]" match, "[a-z]*" does
            // not. The double form needs its blank after the second bracket.
            const bool doubled = n == '[' && IsAsciiWhitespace(chars.At(context.currentPosition + 2));
            if (doubled || IsAsciiWhitespace(n)) {
                if (IsM4() && M4BracketIsQuote()) {
                    commandState = BashCmdSeparator;
                } else if (doubled) {
                    commandState = BashCmdDoubleBracket;
                    context.Advance();
                } else {
                    commandState = BashCmdSingleBracket;
                }
            } else if (IsM4()) {
                commandState = BashCmdSeparator;
            }
        }
        break;
    case ']':
        // Only a bracket after a blank closes the test: in "[ a[1] ]" the one after "1" leaves it
        // open.
        if (IsAsciiWhitespace(context.previousChar)) {
            if (commandState == BashCmdSingleBracket) {
                commandState = BashCmdArgument;
            } else if (commandState == BashCmdDoubleBracket && n == ']') {
                commandState = BashCmdArgument;
                context.Advance();
            }
        }
        break;
    default:
        if (early) {
            if ((c == '&' && n == '&') || (c == '|' && n == '|') || (c == ';' && n == ';') || (c == '|' && n == '&')) {
                commandState = BashCmdSeparator;
                context.Advance();
            } else if (IsCharOneOf(c, "&();{|}")) {
                commandState = BashCmdSeparator;
            }
        }
        break;
    }
    return Flow::Normal;
}

void LexBash(Position start, Position length, int, const KeywordLists &keywordLists, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    // Restart at the nearest earlier line that began outside any quoting at a
    // command position.
    const Line firstLine = document.LineOfPosition(start);
    Line restartLine = 0;
    for (Line line = firstLine - 1; line >= 1; line--) {
        if (document.LineStateOfLine(line) == BashCmdStart) {
            restartLine = line;
            break;
        }
    }
    const Position restart = document.StartOfLine(restartLine);
    const int dialect = accessor.PropertyNumber("lexer.lang", 10, BashDialectShell);
    BashColouriser colouriser(restart, end - restart, accessor, keywordLists, dialect);
    colouriser.Colour();
}

// A const object at namespace scope has internal linkage by default; extern makes this record
// visible to other files.
extern const LexerRecord LexerRecordBash{62, LexBash, FoldBash, nullptr, "bash"};

} // namespace Tessera::Internal
