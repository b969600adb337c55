// The GN colouriser: "#" comments, double-quoted strings with escapes, byte
// escapes, "$" variables, expansions "${...}" and placeholders "{{name}}",
// numbers, keywords, built-in and other function calls, predefined variables
// and operators. Nothing spans a line, so a call carries nothing in; the line
// state marks comment lines for the bracket folder.
#include "lexers/shell/build/LexGn.h"

#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByOperatorBrackets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

static_assert(GnOperator == BracketFoldOperatorStyle);

constexpr bool IsGnOperator(int ch) noexcept {
    return IsCharOneOf(ch, "!%&()*+,-./:;<=>?[]^{|}~");
}

// Longest identifier the keyword tests look at.
constexpr std::size_t GnWordCapacity = 32;
// Characters a "$0x" escape may take after its "x": two hex digits.
constexpr int HexEscapeDigits = 2;

// One colourise call over GN text.
class GnColouriser : public StateScanner<GnColouriser> {
public:
    GnColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                 const KeywordLists &keywordLists)
        : StateScanner(start, length, initialStyle, accessor_, GnComment), lists(keywordLists) {}

    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine, commentLine ? BracketFoldCommentLine : 0);
        commentLine = false;
        depth = 0;
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case GnDefault:
            return Default();
        case GnComment:
            return context.atLineStart ? Resume(GnDefault) : Step::Done;
        case GnIdentifier:
            return IsAsciiIdentifierChar(ch) ? Step::Done : EndIdentifier();
        case GnNumber:
            return NumberGoesOn("eE") ? Step::Done : Resume(GnDefault);
        case GnString:
            return String();
        case GnEscapeSequence:
            if (--escapeCount > 0 && IsHexDigit(ch))
                return Step::Done;
            return Resume(GnString);
        case GnVariable:
            return IsAsciiIdentifierChar(ch) ? Step::Done : Resume(GnString);
        case GnPlaceholder:
            return Placeholder();
        default: // a one-character operator
            return Resume(GnDefault);
        }
    }

private:
    Step Resume(int state) {
        context.SetState(state);
        return Step::Again;
    }

    Step Default() {
        const int ch = context.currentChar;
        if (ch == '#') {
            if (visible == 0)
                commentLine = true;
            context.SetState(GnComment);
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(GnString);
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(GnNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(GnIdentifier);
            return Step::Done;
        }
        if (IsGnOperator(ch)) {
            if (depth == 0)
                return Single(GnOperator, GnDefault);
            if (ch == '{')
                depth++;
            else if (ch == '}' && --depth == 0)
                return Single(GnStringOperator, GnString);
            return Single(GnStringOperator, GnDefault);
        }
        context.SetState(GnDefault);
        return Step::Done;
    }

    // Passes the current character and the count - 1 after it in the state;
    // the last of them is left for the loop's tail.
    Step Begin(int state, int count) {
        context.SetState(state);
        for (int i = 1; i < count && context.More(); i++)
            PassWithTail(1);
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart)
            return Resume(GnDefault);
        if (ch == '\\' && IsCharOneOf(next, "\"$\\")) {
            escapeCount = 0;
            return Begin(GnEscapeSequence, 2);
        }
        if (ch == '$') {
            if (next == '0' && context.CharAtOffset(2) == 'x') {
                escapeCount = HexEscapeDigits + 1;
                return Begin(GnEscapeSequence, 3);
            }
            if (next == '{') {
                depth = 1;
                Begin(GnStringOperator, 2);
                resumeState = GnDefault;
                return Step::Done;
            }
            if (IsAsciiLetter(next) || next == '_')
                return Begin(GnVariable, 1);
            return Step::Done;
        }
        if (ch == '*' || ch == ':')
            return Single(GnStringOperator, GnString);
        if (ch == '{' && next == '{')
            return Begin(GnPlaceholder, 2);
        if (ch == '"')
            return Single(GnString, GnDefault);
        return Step::Done;
    }

    // A placeholder's name; a character that cannot belong to one turns the
    // pending text back into string text.
    Step Placeholder() {
        const int ch = context.currentChar;
        if (ch == '}' && context.nextChar == '}') {
            PassWithTail(1);
            return Single(GnPlaceholder, GnString);
        }
        if (IsAsciiIdentifierChar(ch) || ch == '*')
            return Step::Done;
        context.ChangeState(GnString);
        return Step::Again;
    }

    Step EndIdentifier() {
        char word[GnWordCapacity];
        context.CopyToken(word, sizeof word);
        int style = GnIdentifier;
        if (lists[0].Contains(word))
            style = GnKeyword;
        else if (context.NextNonBlank(false) == '(')
            style = lists[1].ContainsUpToMarker(word, '(') ? GnBuiltinFunction : GnFunction;
        else if (lists[2].Contains(word))
            style = GnPredefinedVariable;
        context.ChangeState(style);
        return Resume(GnDefault);
    }

    const KeywordLists &lists;
    int depth = 0;       // open braces of the current expansion
    int escapeCount = 0; // characters the open escape may still take, plus one
    bool commentLine = false;
};

} // namespace

void LexGn(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    GnColouriser colouriser(start, length, initialStyle, accessor, keywordLists);
    colouriser.Run();
}

extern const LexerRecord LexerRecordGn{215, LexGn, FoldByOperatorBrackets, nullptr, "gn"};

} // namespace Tessera::Internal
