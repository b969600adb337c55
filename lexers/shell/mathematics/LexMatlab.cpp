// The MATLAB, Octave and Scilab colouriser: line and nested block comments,
// single- and double-quoted strings, the quote as transpose operator after an
// operand, "!" shell commands, "@name" handles, Octave test lines lexed as
// code, and names typed from the keyword lists.
#include "lexers/shell/mathematics/LexMatlab.h"

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are classified by their first 63 bytes.
constexpr std::size_t MatlabWordBuffer = 64;

constexpr bool IsBlank(int ch) noexcept {
    // The range from 0x09 to 0x0D includes the line ends, so they too end a shell command and
    // count as blank in Default().
    return ch == ' ' || (ch >= 0x09 && ch <= 0x0D);
}

constexpr bool EndsCommand(int ch) noexcept {
    // In "!ls -l" the blank ends the command word, and "-l" is then lexed as code.
    return IsBlank(ch) || IsCharOneOf(ch, "\"'*/<>?\\|");
}

constexpr bool IsMatlabPlainStringChar(int ch) noexcept {
    // Both quotes and the backslash stop the run whatever the kind of string; String() decides
    // which of them matters in its state.
    return ch != 0 && !IsLineEndChar(ch) && ch != '\'' && ch != '"' && ch != '\\';
}

constexpr bool IsPlainLineCommentChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

constexpr bool IsPlainBlockCommentChar(int ch) noexcept {
    // The characters left out are those around which a nested opener or a closer is recognised.
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "%#*}{");
}

// What follows "%!" on a line that opens an Octave test block.
constexpr const char *TestLineWords[] = {"test", "demo", "assert", "error", "warning", "fail", "shared", "function"};

bool IsBlockCommentLine(int dialect, int ch, int next, int visible, const TextAccessor &accessor, Position position,
                        int brace) {
    // The colouriser and the folder both come through this test, so they agree on which lines
    // nest. "%{" with text after it fails the last check and is an ordinary line comment.
    if (dialect == MatlabDialectScilab || visible != 0 || next != brace)
        return false;
    if (ch != '%' && !(dialect == MatlabDialectOctave && ch == '#'))
        return false;
    return IsRestOfLineBlank(accessor, position + 2);
}

// One colourise call over MATLAB, Octave or Scilab text.
class MatlabColouriser : public StateScanner<MatlabColouriser> {
public:
    MatlabColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, MatlabBlockComment), keywordLists(keywordLists_),
          dialect(accessor_.PropertyNumber("lexer.lang", 10, MatlabDialectMatlab)) {
        // Unpacks what EndLine() packed for the line before. A state of 9, binary 1001, means a
        // depth of 2, a continued string and no test line.
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            continuation = (previousState & MatlabContinuationFlag) != 0;
            previousTestLine = (previousState & MatlabTestLineFlag) != 0;
            depth = previousState >> MatlabDepthShift;
        }
    }

    void StartLine() noexcept {
        // Each line starts without a transpose mark, so that a restyle from
        // any line start reads a leading quote as a whole pass does.
        transpose = false;
    }

    void EndLine() {
        int state = depth << MatlabDepthShift;
        if (continuation)
            state |= MatlabContinuationFlag;
        if (testLine)
            state |= MatlabTestLineFlag;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        // The flag moves on to the next line, because a "%!" line without an opening word is lexed
        // as code when it follows a test line.
        previousTestLine = testLine;
        testLine = false;
    }

    Step Dispatch() {
        switch (context.state) {
        case MatlabDefault:
            return Default();
        case MatlabLineComment:
            // The comment lasts over the line end and is left at the start of the next line, where
            // the character is examined again as code.
            if (context.atLineStart) {
                context.SetState(MatlabDefault);
                return Step::Again;
            }
            PassRun(IsPlainLineCommentChar);
            return Step::Done;
        case MatlabBlockComment:
            return BlockComment();
        case MatlabCommand:
            if (EndsCommand(context.currentChar)) {
                context.SetState(MatlabDefault);
                return Step::Again;
            }
            return Step::Done;
        case MatlabNumber:
            return Number();
        case MatlabIdentifier:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            return Classify();
        case MatlabSingleString:
        case MatlabDoubleString:
            return String();
        case MatlabCallback:
            return Callback();
        default:
            context.SetState(MatlabDefault);
            return Step::Again;
        }
    }

private:
    bool Opener() const {
        return MatlabIsBlockCommentOpener(dialect, context.currentChar, context.nextChar, visible, accessor,
                                          context.currentPosition);
    }
    bool Closer() const {
        return MatlabIsBlockCommentCloser(dialect, context.currentChar, context.nextChar, visible, accessor,
                                          context.currentPosition);
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        if (Closer() || (ch == '*' && context.nextChar == '/')) {
            // Scilab comments do not nest: the depth stays 0 and the first closer ends the
            // comment. Elsewhere the lines "%{", "%{", "%}", "%}" take the depth through 1, 2, 1
            // and 0, and the comment ends at the last.
            if (depth > 0 && dialect != MatlabDialectScilab)
                depth--;
            if (depth == 0) {
                PassCharacter();
                resumeState = MatlabDefault;
            }
            return Step::Done;
        }
        if (Opener()) {
            if (depth < MatlabDepthMax)
                depth++;
            return Step::Done;
        }
        if (IsPlainBlockCommentChar(ch))
            PassRun(IsPlainBlockCommentChar);
        return Step::Done;
    }

    Step StartBlockComment() {
        transpose = false;
        if (dialect != MatlabDialectScilab && depth < MatlabDepthMax)
            depth++;
        context.SetState(MatlabBlockComment);
        PassCharacter();
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (transpose) {
            // Right after an operand a quote is the transpose operator, as in "a'", and must be
            // caught before Common() would start a string with it.
            if (ch == '\'') {
                transpose = false;
                return Single(MatlabOperator, MatlabDefault);
            }
            if (dialect == MatlabDialectOctave) {
                // In Octave the mark outlives blanks, so the quote in "a '" is still an operator;
                // in the other dialects a blank clears it and the quote starts a string. It is set
                // before the tests below because Common() may set it again for a new operand.
                transpose = IsBlank(ch);
                if (Opener() || (ch == '/' && next == '*'))
                    return StartBlockComment();
                if (ch == '#')
                    return LineComment();
                return ClassicTests(ch, next);
            }
        }
        if (Opener() || (ch == '/' && next == '*'))
            return StartBlockComment();
        if (ch == '#') {
            transpose = false;
            return LineComment();
        }
        transpose = false;
        // Scilab has "//" as its comment opener here; a '%' goes on to Common() and is styled as
        // an operator.
        if (dialect == MatlabDialectScilab)
            return ch == '/' && next == '/' ? LineComment() : Common();
        return ClassicTests(ch, next);
    }

    // The MATLAB and Octave tests before the common ones.
    Step ClassicTests(int ch, int next) {
        // A lone "%{" has been taken as a block comment by Default() already, so the order of the
        // tests matters.
        if (ch == '%')
            return LineComment();
        if (visible == 0 && ch == '.')
            return LeadingDot();
        if (ch == '/' && next == '/')
            return LineComment();
        // A '!' further along the line falls through to Common() and becomes an operator.
        if (visible == 0 && ch == '!')
            return Start(MatlabCommand);
        return Common();
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // A '.' as the first visible character: "..." makes the line a comment.
    Step LeadingDot() {
        if (context.nextChar == '.' && context.CharAtOffset(2) == '.')
            return LineComment();
        return Common();
    }

    Step LineComment() {
        const int ch = context.currentChar;
        context.SetState(MatlabLineComment);
        if (ch == '.') {
            // Passes two of the three dots, and Done passes the third. The comment state stays set
            // for the rest of the line.
            PassCharacter();
            PassCharacter();
            return Step::Done;
        }
        // At a line start, "%!" keeps the comment style and the rest is lexed as code. In
        // "%!assert (x)" the scan resumes in the identifier state, so "assert" is collected and
        // classified like any other name. A line such as "%! x = 1;" qualifies when the line
        // before it was a test line.
        if (dialect == MatlabDialectOctave && ch == '%' && context.atLineStart && context.nextChar == '!' &&
            (previousTestLine || OpensTestBlock())) {
            testLine = true;
            PassCharacter();
            const bool word = IsAsciiIdentifierChar(context.nextChar);
            resumeState = word ? MatlabIdentifier : MatlabDefault;
            return Step::Done;
        }
        return Step::Done;
    }

    bool OpensTestBlock() const {
        for (const char *word : TestLineWords) {
            // The offset of 2 skips the "%!" itself.
            if (accessor.MatchesAt(context.currentPosition + 2, word))
                return true;
        }
        return false;
    }

    Step Common() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // A quote after an operand never gets here, since Default() takes it while the mark is
        // set.
        if (ch == '\'')
            return Start(MatlabSingleString);
        if (ch == '"')
            return Start(MatlabDoubleString);
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            transpose = true;
            return Start(MatlabNumber);
        }
        // "@name" becomes a handle; in "@(x)" the '@' is a plain operator.
        if (ch == '@' && (IsAsciiLetter(next) || next == '_')) {
            context.SetState(MatlabCallback);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            // A name is taken for an operand at first; Classify() withdraws the mark if it proves
            // to be a keyword.
            transpose = true;
            return Start(MatlabIdentifier);
        }
        if (ch >= '!' && ch <= '~')
            return Operator(ch);
        return Step::Done;
    }

    Step Operator(int ch) {
        // A quote after a closing bracket or a dot is a transpose, as in "(a+b)'" and "x.'". After
        // another operator, such as '=', it opens a string.
        transpose = IsCharOneOf(ch, ").]}");
        return Single(MatlabOperator, MatlabDefault);
    }

    Step Number() {
        const int ch = context.currentChar;
        // In "3.'" the dot belongs to the number because no second dot follows. The quote then
        // ends the number, and with the mark still set from Common() it becomes the transpose
        // operator.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(MatlabDefault);
        return Step::Again;
    }

    Step Classify() {
        char word[MatlabWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        int style = MatlabIdentifier;
        // The lists are tried in order and the first match decides, so a word in several lists
        // takes the style of the earliest. A following '(' counts just for names found in none of
        // them.
        if (keywordLists[0].Contains(word)) {
            style = MatlabKeyword;
            // A keyword is no operand: the quote in "case 'a'" has to open a string, even in
            // Octave where the mark would outlive the blank.
            transpose = false;
        } else if (keywordLists[1].Contains(word)) {
            style = MatlabAttribute;
        } else if (keywordLists[2].Contains(word)) {
            style = MatlabCommandWord;
        } else if (keywordLists[3].ContainsUpToMarker(word, '(')) {
            style = MatlabBasicFunction;
        } else if (keywordLists[4].ContainsUpToMarker(word, '(')) {
            style = MatlabGraphicsFunction;
        } else if (context.NextNonBlank(false) == '(') {
            style = MatlabFunction;
        }
        context.ChangeState(style);
        // An '@' joined to a name is used up here as an operator. In "f@g" this makes "g" an
        // ordinary name, where Default() would have read "@g" as a handle.
        if (context.currentChar == '@')
            return Single(MatlabOperator, MatlabDefault);
        context.SetState(MatlabDefault);
        return Step::Again;
    }

    Step Callback() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return NameText();
        if (ch == '@')
            return Single(MatlabOperator, MatlabDefault);
        context.SetState(MatlabDefault);
        return Step::Again;
    }

    Step String() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (context.atLineStart) {
            // A string ends at the line end unless a backslash continued it. The flag is used up
            // on arrival, so each further line needs a backslash of its own.
            if (state == MatlabDoubleString && continuation) {
                continuation = false;
            } else {
                context.SetState(MatlabDefault);
                return Step::Again;
            }
        }
        if (IsMatlabPlainStringChar(ch)) {
            PassRun(IsMatlabPlainStringChar);
            return Step::Done;
        }
        // Backslash escapes exist for double quotes in Octave and Scilab. In the MATLAB dialect a
        // backslash is plain text, so the string "C:\" ends at its second quote.
        if (ch == '\\' && state == MatlabDoubleString && dialect != MatlabDialectMatlab) {
            if (IsLineEndChar(context.nextChar))
                continuation = true;
            PassCharacter();
            return Step::Done;
        }
        const int quote = state == MatlabSingleString ? '\'' : '"';
        if (ch == quote) {
            // A doubled quote stands for one quote inside the string, as in 'it''s'; both are
            // passed and the string goes on.
            if (context.nextChar == quote) {
                PassCharacter();
                return Step::Done;
            }
            resumeState = MatlabDefault;
        }
        return Step::Done;
    }

    const KeywordLists &keywordLists;
    const int dialect;
    // Nesting of block comments, kept in the line state; it stays 0 when a Scilab comment is
    // opened.
    int depth = 0;
    bool continuation = false;
    // Set while the text just read can be an operand, which makes a following quote the transpose
    // operator.
    bool transpose = false;
    bool testLine = false;         // the current line is a test line lexed as code
    bool previousTestLine = false; // and the line before it was
};

} // namespace

bool MatlabIsBlockCommentOpener(int dialect, int ch, int next, int visible, const TextAccessor &accessor,
                                Position position) {
    return IsBlockCommentLine(dialect, ch, next, visible, accessor, position, '{');
}

bool MatlabIsBlockCommentCloser(int dialect, int ch, int next, int visible, const TextAccessor &accessor,
                                Position position) {
    return IsBlockCommentLine(dialect, ch, next, visible, accessor, position, '}');
}

void LexMatlab(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    MatlabColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// The folder works from the styles the colouriser writes, so the two belong together and a change
// to one style number's use affects both.
extern const LexerRecord LexerRecordMatlab{32, LexMatlab, FoldMatlab, nullptr, "matlab"};

} // namespace Tessera::Internal
