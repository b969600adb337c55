// The Tcl colouriser: commands by their position (a line start, after "[",
// "{", "}" or ";"), substitutions with array subscripts and "${...}" names,
// options, numbers, strings with substitutions and brackets, and four kinds
// of comment. It also folds: brace depth and a fold over runs of comment
// lines, kept in each line's fold word, which the next call reads back from
// one line before its start.
#include "lexers/scripting/LexTcl.h"

#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are compared by their first 63 bytes.
constexpr std::size_t TclWordBuffer = 64;

// Continuation kinds.
enum TclContinuation : int {
    // LineEnd() combines a kind with flag bits in one line state, so these values must fit
    // TclContinuationMask and stay clear of the flags.
    TclContinueNone = 0,
    TclContinueComment = 1, // a comment ended with a backslash
    TclContinueString = 2,
    TclContinueCommentBox = 3,
};

// ':' and '.' belong to words, so "ns::cmd" and ".frame.button" are each read as one.
constexpr bool IsTclWordChar(int ch) noexcept {
    return ch >= 0x80 || IsAsciiIdentifierChar(ch) || ch == ':' || ch == '.';
}

constexpr bool IsTclNameChar(int ch) noexcept {
    return IsTclWordChar(ch);
}

constexpr bool IsCommentState(int state) noexcept {
    // Relies on the comment styles having neighbouring numbers, with TclComment the lowest and
    // TclBlockComment the highest.
    return state >= TclComment && state <= TclBlockComment;
}

// Scans characters and folds in the same pass. What must outlive a line is written by LineEnd()
// into the line state and the fold word, and the constructor reads it back; a new field that
// matters across lines needs a place in one of them.
class TclColouriser : public StateScanner<TclColouriser> {
public:
    TclColouriser(Position start, Position length, const KeywordLists &keywordLists_, TextAccessor &accessor_,
                  Line before)
        : StateScanner(start, length, TclDefault, accessor_, TclBlockComment), keywordLists(keywordLists_) {
        LexerDocument &document = accessor.Document();
        // A negative line means the document's start, where the fields keep their defaults.
        // Otherwise the state after that line is rebuilt, so a call that starts midway continues
        // as a whole pass would.
        if (before >= 0) {
            const int lineState = document.LineStateOfLine(before);
            continuation = lineState & TclContinuationMask;
            commandPosition = (lineState & TclCommandPositionFlag) != 0;
            bracedVariable = (lineState & TclBracedVariableFlag) != 0;
            const int fold = document.FoldLevelOfLine(before);
            depth = fold >> TclDepthShift;
            // A depth outside the accepted range is not used as a fold depth; counting restarts at
            // 0.
            if (depth < 0 || depth > TclMaxDepth + 1)
                depth = 0;
            commentFold = ((fold >> TclCommentFoldBit) & 1) != 0;
        }
        startDepth = depth;
    }

    void EndLine() noexcept {}

    // The order of the tests carries meaning: a finished word is classified before the line end is
    // handled, and the line end comes before the escape flag is cleared, because LineEnd() needs
    // that flag to see a trailing backslash.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // The continuation applies at the line's first character, also when
        // that is the CR of an empty line, so that a restart one line back
        // finds the state a whole pass has.
        if (context.atLineStart && continuation != TclContinueNone) {
            // The kind is cleared before use so that it acts on one line start. A comment box goes
            // on just when the new line starts with "#" or " #"; otherwise the line begins as
            // code.
            const int kind = continuation;
            continuation = TclContinueNone;
            context.SetState(TclDefault);
            if (kind == TclContinueComment)
                context.SetState(TclCommentLine);
            else if (kind == TclContinueString)
                context.SetState(TclInString);
            else if (ch == '#' || (ch == ' ' && next == '#'))
                context.SetState(TclCommentBox);
        }
        // The line end's work is done once, at the LF.
        if (ch == '\r' && next == '\n')
            return Step::Done;
        // Between "${" and "}" quotes, '$' and brackets are parts of the name, so this comes
        // before the other rules. The flag survives the line end, and a name may span lines.
        if (bracedVariable) {
            if (ch == '}') {
                bracedVariable = false;
                context.SetState(TclOperator);
                return Single(TclOperator, TclDefault);
            }
            if (context.state != TclSubBrace)
                context.SetState(TclSubBrace);
            if (context.atLineEnd)
                return LineEnd();
            return Step::Done;
        }
        // An ASCII character that cannot begin a word, such as a digit or a quote, ends the
        // command position. For "{", "}", "[" and ";" OperatorRules() sets it again further on.
        if ((context.state == TclDefault || context.state == TclOperator) && ch < 0x80 && !IsAsciiWhitespace(ch) &&
            ch != ':' && !(ch == '#' || ch == '_' || IsAsciiLetter(ch)))
            commandPosition = false;
        // In "$a+1" the '+' ends the substitution and then goes through the rules below as
        // ordinary code.
        if (context.state == TclSubstitution) {
            const Step step = Substitution();
            if (step != Step::Again)
                return step;
        }
        // In "puts hello" the first word is looked up in the lists and uses up the command
        // position, so "hello" is not. A non-ASCII character does not end a word.
        if ((context.state == TclIdentifier || context.state == TclModifier) && ch < 0x80 && !IsTclWordChar(ch)) {
            if (context.state == TclModifier || commandPosition)
                Classify();
            else
                context.SetState(TclDefault);
            commandPosition = false;
            context.SetState(TclDefault);
        }
        if (context.atLineEnd)
            return LineEnd();
        if (escaped) {
            escaped = false;
            // A "\#" before a digit or a sign starts a number in code only:
            // in strings and comments it is just an escaped character.
            if (ch == '#' && (IsHexDigit(next) || IsCharOneOf(next, "+-.")) && context.state != TclInString &&
                !IsCommentState(context.state))
                return Single(context.state, TclNumber);
            return Step::Done;
        }
        if (IsCommentState(context.state)) {
            // The flag is kept for LineEnd(), which continues the comment on the next line if the
            // backslash was the last character. The run stops at a backslash so that this is
            // noticed.
            escaped = ch == '\\';
            if (ch != '\\')
                PassRun([](int c) { return c != '\\' && c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        }
        // Apart from strings and comments, handled before, a line begins afresh as code. A leading
        // blank grants the command position, so an indented "puts" is looked up too.
        if (context.atLineStart && context.state != TclInString) {
            context.SetState(TclDefault);
            if (ch == ':' || ch >= 0x80 || IsAsciiLetter(ch) || ch == '_') {
                commandPosition = true;
                content = true;
                context.SetState(TclIdentifier);
                return Step::Done;
            }
            commandPosition = IsAsciiWhitespace(ch);
            return DefaultRules();
        }
        switch (context.state) {
        case TclNumber:
            // 'e' is a hex digit and the signs are accepted anywhere, so "1e-5" stays one number.
            if (IsHexDigit(ch) || IsCharOneOf(ch, "+-."))
                return Step::Done;
            context.SetState(TclDefault);
            return DefaultRules();
        case TclInString:
            return StringCharacter();
        // An operator covers a single character; the next one is judged as plain code.
        case TclOperator:
            context.SetState(TclDefault);
            return DefaultRules();
        default:
            return DefaultRules();
        }
    }

private:
    // The substitution's next character; Again when it ended and the
    // character goes on through the other rules.
    Step Substitution() {
        // "$a(i,j)" takes this path: '(' is an operator and opens the index, 'i' continues the
        // substitution, ',' is an operator that returns to it, and ')' closes the index. Outside
        // an index a ',' ends the substitution.
        const int ch = context.currentChar;
        if (IsTclNameChar(ch) || ch == '$')
            return Step::Done;
        if (ch == '(') {
            inIndex = true;
            context.SetState(TclOperator);
            return Single(TclOperator, TclSubstitution);
        }
        if (ch == ')') {
            inIndex = false;
            bracedVariable = false;
            context.SetState(TclOperator);
            return Step::Done;
        }
        if (ch == ',') {
            context.SetState(TclOperator);
            if (inIndex)
                return Single(TclOperator, TclSubstitution);
            return Step::Done;
        }
        context.SetState(TclDefault);
        inIndex = false;
        return Step::Again;
    }

    // A word or option that ends at the current character takes the style
    // of the list that holds it.
    void Classify() {
        const int state = context.state;
        if (!commandPosition && !commentFold)
            return;
        char word[TclWordBuffer];
        context.CopyToken(word, sizeof(word));
        std::size_t length = std::strlen(word);
        if (length > 0 && word[length - 1] == '\r')
            word[--length] = '\0';
        // Leading colons do not take part in the lookup: for "::puts" two are skipped and "puts"
        // is searched. The terminator stops the loop in a word made of colons alone.
        std::size_t skipped = 0;
        while (word[skipped] == ':')
            skipped++;
        const char *name = word + skipped;
        // The token begins where styling has ended so far, so this is the document position of the
        // name behind its colons. It is needed to look at the character before the name: list 4
        // applies just to a word directly between '{' and '}'.
        const Position nameStart = accessor.StyledEnd() + static_cast<Position>(skipped);
        int style = state;
        if (keywordLists[0].Contains(name))
            style = TclWord0;
        else if (keywordLists[1].Contains(name))
            style = TclWord1;
        else if (keywordLists[2].Contains(name))
            style = TclWord2;
        else if (keywordLists[3].Contains(name))
            style = TclWord3;
        else if (accessor.CharAt(nameStart - 1) == '{' && keywordLists[4].Contains(name) && context.currentChar == '}')
            style = TclExpand;
        // This second chain runs whatever the first one found and overrides it: a word in both
        // list 0 and list 5 gets TclWord5. Within a chain the earlier list wins, and a word in no
        // list keeps its state.
        if (keywordLists[5].Contains(name))
            style = TclWord5;
        else if (keywordLists[6].Contains(name))
            style = TclWord6;
        else if (keywordLists[7].Contains(name))
            style = TclWord7;
        else if (keywordLists[8].Contains(name))
            style = TclWord8;
        context.ChangeState(style);
    }

    Step StringCharacter() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // The closing quote still has the string's style, and code follows it.
        if (ch == '"') {
            content = true;
            return Single(TclInString, TclDefault);
        }
        // A '$' without a name start after it, as in "$5", is plain text. The name is read to its
        // end here instead of through Substitution(), which would return to code and lose the
        // string.
        if (ch == '$' && (next == ':' || next == '_' || IsAsciiLetter(next) || next >= 0x80)) {
            context.SetState(TclSubstitution);
            while (IsTclNameChar(context.nextChar))
                PassCharacter();
            return Single(TclSubstitution, TclInString);
        }
        if (ch == '[' || ch == ']') {
            // The bracket is an operator for one character and the string goes on behind it; the
            // words between the brackets keep the string's style.
            commandPosition = ch == '[';
            context.SetState(TclOperator);
            return Single(TclOperator, TclInString);
        }
        // The flag makes Dispatch() pass the next character unexamined, so "\"" does not close the
        // string. At a line end it is cleared there instead.
        if (ch == '\\')
            escaped = true;
        else
            PassRun([](int c) { return c > ' ' && c < 0x7F && !IsCharOneOf(c, "\"$[]\\"); });
        return Step::Done;
    }

    Step DefaultRules() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        escaped = ch == '\\';
        if (ch == '#') {
            // Nothing but blanks stood before the '#', so the line is a comment. "#~" gives a
            // block comment, and "##" or "#-" a box, but the box just in the first column.
            if (!content) {
                int state = next == '~' ? TclBlockComment : TclCommentLine;
                if (context.atLineStart && (next == '#' || next == '-'))
                    state = TclCommentBox;
                context.SetState(state);
                return Step::Done;
            }
            // After other content a '#' begins a comment just where a command could stand, as in
            // "puts a ;# note", where the ';' has restored that position. In "puts #a" it does
            // not.
            if (commandPosition && context.state != TclInString) {
                context.SetState(TclComment);
                return Step::Done;
            }
        }
        // Blanks return before content is set, so an indented comment still counts as a line
        // comment, and the command position stays as it is.
        if (IsAsciiWhitespace(ch))
            return Step::Done;
        if (ch == '\\') {
            content = true;
            return Step::Done;
        }
        content = true;
        if (context.state != TclDefault)
            return Step::Done;
        if (ch == ':' || ch >= 0x80 || IsAsciiLetter(ch) || ch == '_') {
            context.SetState(TclIdentifier);
            return Step::Done;
        }
        return OperatorRules();
    }

    Step OperatorRules() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int previous = context.previousChar;
        if (IsAsciiDigit(ch)) {
            // A digit right after a word character belongs to that word and starts no number.
            if (previous < 0x80 && !(IsAsciiIdentifierChar(previous) || previous == ':' || previous == '.'))
                context.SetState(TclNumber);
            return Step::Done;
        }
        switch (ch) {
        case '"':
            context.SetState(TclInString);
            break;
        case '$':
            // The index flag may be left over from an unfinished subscript, so it is cleared for
            // the new variable. For "${" both characters are operators, and bracedVariable makes
            // Dispatch() read the name up to the "}".
            inIndex = false;
            if (next == '{') {
                context.SetState(TclOperator);
                PassCharacter();
                bracedVariable = true;
                return Single(TclOperator, TclSubBrace);
            }
            context.SetState(TclSubstitution);
            break;
        case '-':
            // "-5" is a number, "-text" an option.
            context.SetState(IsAsciiDigit(next) ? TclNumber : TclModifier);
            break;
        case '{':
        case '}':
        case ';':
        case '[':
            context.SetState(TclOperator);
            commandPosition = true;
            // The depth stays between 0 and TclMaxDepth, so a surplus '}' is ignored. Brackets and
            // semicolons change the command position but not the folding.
            if (ch == '{' && depth < TclMaxDepth)
                depth++;
            else if (ch == '}' && depth > 0)
                depth--;
            break;
        case '#':
            // "#ff" is a number when a blank or one of these marks stands before it; after a
            // letter it is not.
            if (IsHexDigit(next) && (IsAsciiWhitespace(previous) || IsCharOneOf(previous, "*%&!()+,-./:;<=>?[]^{|}~")))
                context.SetState(TclNumber);
            break;
        default:
            if (IsCharOneOf(ch, "!%&()*+,./<=>?]^|~"))
                context.SetState(TclOperator);
            break;
        }
        return Step::Done;
    }

    // The line's last character: its fold word and line state, then the line
    // end in the current state.
    Step LineEnd() {
        const int state = context.state;
        // A comment line at depth 0 opens a fold: depth becomes 1 while startDepth is 0, which
        // makes it a header. Further comment lines stay at 1. The first line with content lowers
        // both values, so it is itself outside the fold; for "proc a {" depth goes from 2 to 1 and
        // startDepth from 1 to 0. Blank lines leave the fold open.
        if (IsCommentState(state) && state != TclComment && depth == 0) {
            commentFold = true;
            depth = 1;
        } else if (content && commentFold) {
            depth = depth > 0 ? depth - 1 : 0;
            startDepth = startDepth > 0 ? startDepth - 1 : 0;
            commentFold = false;
        }
        const Line line = context.currentLine;
        LexerDocument &document = accessor.Document();
        // The level is the depth at the line's start, and a deeper end makes the line a header.
        // The depth at the end and the comment fold are packed in as well, because the constructor
        // needs them to resume after this line.
        const int word = (FoldLevelBase + startDepth) | (depth > startDepth ? FoldLevelHeaderFlag : 0) |
                         (commentFold ? 1 << TclCommentFoldBit : 0) | depth << TclDepthShift;
        document.SetFoldLevelOfLine(line, word);
        int kind = TclContinueNone;
        // An open string comes first. A box that ends with a backslash continues as a line
        // comment, whatever the next line starts with; without one it is kept as a box.
        if (state == TclInString)
            kind = TclContinueString;
        else if (escaped && IsCommentState(state))
            kind = TclContinueComment;
        else if (state == TclCommentBox)
            kind = TclContinueCommentBox;
        document.SetLineStateOfLine(line, kind | (commandPosition ? TclCommandPositionFlag : 0) |
                                              (bracedVariable ? TclBracedVariableFlag : 0));
        // The resets follow the writing of both words, which still need the old values. The next
        // line starts at the depth where this one ended.
        startDepth = depth;
        content = false;
        escaped = false;
        continuation = kind;
        // The line end takes the style of its line. A comment ended by a backslash goes to the
        // default state here too, and the continuation restores it at the next line's first
        // character.
        return Single(state, kind == TclContinueString       ? TclInString
                             : kind == TclContinueCommentBox ? TclCommentBox
                                                             : TclDefault);
    }

    const KeywordLists &keywordLists;
    int continuation = TclContinueNone;
    // True while a word read next would be a command name. It is kept in the line state.
    bool commandPosition = false;
    bool bracedVariable = false;
    int depth = 0;
    bool commentFold = false;
    // The depth at the start of the current line, compared with depth at its end to find fold
    // headers.
    int startDepth = 0;
    bool escaped = false;
    // Whether the current line has held something other than blanks and comments. It tells a line
    // comment from a trailing one and ends a comment fold.
    bool content = false;
    // Whether a subscript's '(' is open. It is stored for no line, so a restart begins with it
    // off.
    bool inIndex = false;
};

} // namespace

void LexTcl(Position start, Position length, int, const KeywordLists &keywordLists, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Line line = document.LineOfPosition(start);
    // Scanning restarts one line early, and the length grows by the same distance so that the end
    // stays put: with start 50, length 10 and restart 30 it becomes 30.
    const Line restartLine = line > 0 ? line - 1 : 0;
    const Position restart = document.StartOfLine(restartLine);
    length += start - restart;
    if (restartLine == 0)
        document.SetFoldLevelOfLine(0, FoldLevelBase | FoldLevelHeaderFlag);
    TclColouriser(restart, length, keywordLists, accessor, restartLine - 1).Run();
}

extern const LexerRecord LexerRecordTcl{25, LexTcl, nullptr, nullptr, "tcl"};

} // namespace Tessera::Internal
