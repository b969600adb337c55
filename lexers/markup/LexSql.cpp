// The SQL colouriser: comments, numbers in decimal, hex and binary, the
// string forms (single, double, q'...', x'...' and b'...') with escapes,
// quoted identifiers, variables, one-character operators and names looked up
// in the keyword, type and function lists.
#include "lexers/markup/LexSql.h"

#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Names are looked up by their first 39 bytes.
constexpr std::size_t SqlNameBuffer = 40;

// ClassifyName tries the lists in this order, so a name found in both the keyword and the type
// list is styled as a keyword.
enum SqlKeywordList : int {
    SqlListKeywords = 0,
    SqlListTypes = 1,
    SqlListFunctions = 2,
};

// The closing delimiter of a q'...' string opened by the delimiter.
constexpr int QuoteCloserOf(int delimiter) noexcept {
    // The bracket kinds close with their partner, so q'[a]' ends at ]', while another delimiter
    // closes itself, as in q'!a!'.
    switch (delimiter) {
    case '(':
        return ')';
    case '<':
        return '>';
    case '[':
        return ']';
    case '{':
        return '}';
    default:
        return delimiter;
    }
}

// Block comment text that cannot begin its closer.
constexpr bool IsPlainSqlCommentChar(int ch) noexcept {
    // A star stops the run so that Dispatch can test it together with the character after it.
    return ch != 0 && ch != '*' && !IsLineEndChar(ch);
}

// String text that neither ends the string nor escapes: no quote of either
// kind, no backslash.
constexpr bool IsPlainSqlStringChar(int ch) noexcept {
    // Leaving out both quote kinds lets one predicate serve both string forms; InString passes the
    // quote that does not match as ordinary text.
    return ch != 0 && ch != '\'' && ch != '"' && ch != '\\' && !IsLineEndChar(ch);
}

// One colourise call over SQL text.
class SqlColouriser : public StateScanner<SqlColouriser> {
public:
    SqlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, SqlHashComment), keywordLists(keywordLists_),
          filter(keywordLists_.Filter()), options(accessor_.PropertyNumber("lexer.lang", 10, SqlDefaultOptions)) {
        // The style tells that a q'...' string is open but not which delimiter opened it, so the
        // closer comes from the previous line's state.
        if (context.currentLine > 0)
            quoteCloser = SqlCloserField.Read(accessor.Document().LineStateOfLine(context.currentLine - 1));
        // An escape that took the line end before goes back to its string,
        // the style before the escapes.
        if (start > 0 && initialStyle == SqlEscapeSequence) {
            Position before = start - 1;
            while (before > 0 && accessor.StyleAt(before) == SqlEscapeSequence)
                before--;
            const int string = accessor.StyleAt(before);
            if (string == SqlDoubleString || string == SqlSingleString)
                resumeState = string;
        }
    }

    // The folder's bits of the line stay as the folder wrote them.
    void EndLine() {
        // An open q'...' string leaves its closer in each line's state, where a later call's
        // constructor finds it. The comment mark belongs to one line and is cleared once stored.
        LexerDocument &document = accessor.Document();
        const Line line = context.currentLine;
        const int state = SqlCloserField.Pack(quoteCloser) | (commentLine ? SqlCommentLine : 0);
        document.SetLineStateOfLine(line, (document.LineStateOfLine(line) & ~SqlColouriserBits) | state);
        commentLine = false;
    }

    // Done accepts the current character into the token. Again has it dispatched once more after
    // EndToken has gone back to the default state, so the character that ends one token can start
    // the next. A resumeState set here takes over after the characters just passed.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case SqlDefault:
            return Default();
        case SqlBlockComment:
        case SqlDocComment:
            if (ch == '*' && next == '/') {
                PassWithTail();
                resumeState = SqlDefault;
            } else if (IsPlainSqlCommentChar(ch)) {
                PassRun(IsPlainSqlCommentChar);
            }
            return Step::Done;
        case SqlLineComment:
        case SqlHashComment:
            // The comment ends at the next line's first character, so its own line end keeps the
            // comment style.
            if (context.atLineStart)
                return EndToken();
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case SqlNumber:
            // In 1e+5 the e is taken after a digit and the sign after the e. In 1..5 the second
            // dot ends the number and, with a digit after it, starts another: 1. and .5 are two
            // tokens.
            if (IsAsciiDigit(ch) || (ch == '.' && context.previousChar != '.') ||
                ((ch == 'e' || ch == 'E') && IsAsciiDigit(context.previousChar)) ||
                ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E')))
                return Step::Done;
            return EndToken();
        case SqlQuotedString:
            // The closer counts only with a quote right after it: in q'[a]b]' the first bracket is
            // text. Zeroing quoteCloser keeps the line state from reporting a string still open.
            if (ch == quoteCloser && next == '\'') {
                PassWithTail();
                quoteCloser = 0;
                resumeState = SqlDefault;
            }
            return Step::Done;
        case SqlDoubleString:
        case SqlSingleString:
            return InString(context.state == SqlDoubleString ? '"' : '\'');
        case SqlHexString:
        case SqlBitString:
            return ch == '\'' || ch == '"' ? Single(context.state, SqlDefault) : Step::Done;
        case SqlHexNumber:
            return IsHexDigit(ch) ? Step::Done : EndToken();
        case SqlBitNumber:
            return ch == '0' || ch == '1' ? Step::Done : EndToken();
        case SqlQuotedIdentifier:
            if (ch == '`') {
                // A doubled backtick is part of the name, so `a``b` is one identifier.
                if (next == '`') {
                    PassWithTail();
                    return Step::Done;
                }
                return Single(SqlQuotedIdentifier, SqlDefault);
            }
            return Step::Done;
        case SqlVariable:
            return IsAsciiIdentifierChar(ch) || ch == '@' ? Step::Done : EndToken();
        case SqlIdentifier:
            // PassRun does not take dots; with SqlDottedNames each dot comes through here as a
            // single character and the run goes on after it.
            if (IsNameChar(ch)) {
                PassRun(IsAsciiIdentifierChar);
                return Step::Done;
            }
            // The name must be classified while it is still the current token, before EndToken
            // starts a new one.
            ClassifyName();
            return EndToken();
        default: // an operator, and the classified names
            return EndToken();
        }
    }

private:
    bool IsNameChar(int ch) const noexcept {
        return IsAsciiIdentifierChar(ch) || (ch == '.' && (options & SqlDottedNames));
    }

    Step EndToken() {
        context.SetState(SqlDefault);
        return Step::Again;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // Both characters of a two-character opener belong to the new token.
    Step StartPair(int state) {
        context.SetState(state);
        PassWithTail();
        return Step::Done;
    }

    Step Operator() { return Single(SqlOperator, SqlDefault); }

    Step StartLineComment(int state) {
        // A comment behind other text on the line does not make it a comment line.
        if (visible == 0)
            commentLine = true;
        return Start(state);
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            if (ch == '0' && (next == 'x' || next == 'X'))
                return StartPair(SqlHexNumber);
            if (ch == '0' && (next == 'b' || next == 'B'))
                return StartPair(SqlBitNumber);
            return Start(SqlNumber);
        }
        if (ch == '@')
            return IsAsciiLetter(next) || next == '_' ? Start(SqlVariable) : Operator();
        if (IsAsciiLetter(ch) || ch == '_') {
            // The prefixed strings are tested before plain names, or the q, x or b would start an
            // identifier.
            if (next == '\'' && (ch == 'q' || ch == 'Q')) {
                context.SetState(SqlQuotedString);
                // Two characters on, the current one is the delimiter: for q'(a)' that is the
                // opening parenthesis, which gives the closer.
                PassWithTail(2);
                quoteCloser = QuoteCloserOf(context.currentChar);
                return Step::Done;
            }
            if ((next == '\'' || next == '"') && (ch == 'x' || ch == 'X'))
                return StartPair(SqlHexString);
            if ((next == '\'' || next == '"') && (ch == 'b' || ch == 'B'))
                return StartPair(SqlBitString);
            return Start(SqlIdentifier);
        }
        switch (ch) {
        case '`':
            return options & SqlBacktickIdentifiers ? Start(SqlQuotedIdentifier) : Operator();
        case '/':
            return next == '*' ? StartPair(SqlBlockComment) : Operator();
        case '-':
            return next == '-' ? StartLineComment(SqlLineComment) : Operator();
        case '#':
            return options & SqlHashComments ? StartLineComment(SqlHashComment) : Operator();
        case '\'':
            return Start(SqlSingleString);
        case '"':
            return Start(SqlDoubleString);
        default:
            // Other visible ASCII characters are operators; control characters and bytes above
            // ASCII keep the default style.
            if (ch >= 0x21 && ch <= 0x7E)
                return Operator();
            if (IsSpaceOrTab(ch))
                PassRun(IsSpaceOrTab);
            return Step::Done;
        }
    }

    Step InString(int quote) {
        const int ch = context.currentChar;
        // The doubled quote is tested before the closing one, so 'it''s' stays one string.
        // Backslashes escape only when the option is set.
        const bool escape =
            (ch == '\\' && (options & SqlBackslashEscapes)) || (ch == quote && context.nextChar == quote);
        if (escape) {
            // SetState overwrites context.state, so the string's style is saved first for
            // resumeState.
            const int string = context.state;
            context.SetState(SqlEscapeSequence);
            PassWithTail();
            resumeState = string;
            return Step::Done;
        }
        if (ch == quote)
            return Single(context.state, SqlDefault);
        if (IsPlainSqlStringChar(ch))
            PassRun(IsPlainSqlStringChar);
        return Step::Done;
    }

    void ClassifyName() {
        char name[SqlNameBuffer] = {};
        context.CopyTokenLower(name, sizeof(name));
        // The next character that is not blank decides between readings: repeat before a
        // parenthesis is a function, otherwise a keyword, and names in the function list count
        // only before one.
        const int after = context.NextNonBlank(false);
        int style = SqlIdentifier;
        // The filter narrows the lists worth searching; a candidate list must still confirm the
        // name.
        const unsigned candidates = filter.ListsThatMayContain(name);
        if (InCandidateList(keywordLists, candidates, SqlListKeywords, name))
            style = IsWord(name, "repeat") && after == '(' ? SqlBasicFunction : SqlKeyword;
        else if (InCandidateList(keywordLists, candidates, SqlListTypes, name))
            style = SqlTypeKeyword;
        else if (after == '(' && InCandidateListUpToParenthesis(keywordLists, candidates, SqlListFunctions, name))
            style = SqlBasicFunction;
        context.ChangeState(style);
    }

    const KeywordLists &keywordLists;
    const KeywordListFilter &filter;
    int options;
    // Zero while no q'...' string is open.
    int quoteCloser = 0;
    bool commentLine = false;
};

} // namespace

void LexSql(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // The object lives for one call, so what the next call needs travels in the styles and line
    // states.
    SqlColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

extern const LexerRecord LexerRecordSql{7, LexSql, FoldSql, nullptr, "sql"};

} // namespace Tessera::Internal
