// The AviSynth colouriser: block, nestable and line comments (a backslash at
// the end continues a line comment) with task markers, plain, escaped and
// triple-quoted strings, numbers, operators, identifiers classified by the
// keyword lists, and embedded scripts: a triple-quoted argument of "eval",
// "gscript" or "geval" is coloured as script between its two delimiters.
#include "lexers/scripting/LexAvs.h"

#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are classified lower-cased by their first 31 bytes.
constexpr std::size_t AvsWordBuffer = 32;

// Where an embedded-script call stands: after its name, after its "(".
enum AvsCallPhase : int {
    AvsNoCall = 0,
    AvsAfterName = 1,
    AvsAfterParenthesis = 2,
};

// Comment text that no rule looks at: no capital (a possible task marker),
// no delimiter character, backslash or line end.
constexpr bool IsPlainAvsCommentChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsAsciiUpper(ch) && !IsCharOneOf(ch, "*[\\");
}

constexpr bool IsPlainAvsStringChar(int ch) noexcept {
    return ch != 0 && ch != '"' && ch != '\\';
}

// One colourise call over AviSynth text.
class AvsColouriser : public StateScanner<AvsColouriser> {
public:
    AvsColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, AvsTaskMarker), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            script = (previous & AvsScriptFlag) != 0;
            depth = previous >> AvsDepthShift;
            if (depth < 0 || depth > AvsDepthMax)
                depth = AvsDepthMax;
            if (previous & AvsContinuedCommentFlag) {
                continued = true;
                commentLine = (previous & AvsCommentLineFlag) != 0;
            }
        }
        // An escape that took the line end: the escaped string goes on.
        if (initialStyle == AvsEscape)
            context.ChangeState(AvsEscapedString);
    }

    void StartLine() {
        if (context.state == AvsLineComment && !continued)
            context.SetState(AvsDefault);
        continued = false;
    }

    void EndLine() {
        int state = (commentLine ? AvsCommentLineFlag : 0) | (continued ? AvsContinuedCommentFlag : 0) |
                    (script ? AvsScriptFlag : 0) | depth << AvsDepthShift;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        if (!continued)
            commentLine = false;
        markerLimit = 0;
        call = AvsNoCall;
    }

    Step Dispatch() {
        switch (context.state) {
        case AvsDefault:
            return Default();
        case AvsBlockComment:
            if (context.currentChar == '*' && context.nextChar == '/') {
                Uncounted(2);
                resumeState = AvsDefault;
                return Step::Done;
            }
            return Comment();
        case AvsNestedComment:
            return NestedComment();
        case AvsLineComment:
            if (context.currentChar == '\\' && IsLineEndChar(context.nextChar))
                continued = true;
            return Comment();
        case AvsNumber:
            return Number();
        case AvsIdentifier:
            if (IsAsciiIdentifierChar(context.currentChar))
                return NameText();
            return Classify();
        case AvsString:
        case AvsEscapedString:
            return String();
        case AvsEscape:
            if (!IsAsciiWhitespace(context.currentChar))
                visible--;
            resumeState = AvsEscapedString;
            return Step::Done;
        case AvsTripleString:
            if (IsTripleQuote()) {
                Uncounted(3);
                resumeState = AvsDefault;
                return Step::Done;
            }
            if (context.currentChar != '"')
                PassRun([](int ch) { return ch != 0 && ch != '"'; });
            return Step::Done;
        default:
            context.SetState(AvsDefault);
            return Step::Again;
        }
    }

private:
    bool IsTripleQuote() const noexcept {
        return context.currentChar == '"' && context.nextChar == '"' && context.CharAtOffset(2) == '"';
    }

    // Steps over count characters (none a line end) that the visible count
    // leaves out; the last one then takes the loop's tail.
    void Uncounted(int count) {
        context.Advance(count - 1);
        if (!IsAsciiWhitespace(context.currentChar))
            visible--;
    }

    // Steps over the current character without counting it; the next one
    // takes the tail.
    void StepOver() { context.Advance(); }

    Step Default() {
        const int before = call;
        const int ch = context.currentChar;
        bool delimiter = false;
        const Step step = DefaultRules(delimiter);
        if (before != AvsNoCall && !IsAsciiWhitespace(ch) && !delimiter)
            call = before == AvsAfterName && ch == '(' ? AvsAfterParenthesis : AvsNoCall;
        return step;
    }

    Step DefaultRules(bool &delimiter) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            markerLimit = visible;
            if (visible == 0)
                commentLine = true;
            context.SetState(AvsLineComment);
            return Step::Done;
        }
        if ((ch == '/' || ch == '[') && next == '*') {
            markerLimit = visible;
            if (ch == '[')
                depth = 1;
            context.SetState(ch == '/' ? AvsBlockComment : AvsNestedComment);
            StepOver();
            return Step::Done;
        }
        if (ch == '"') {
            if (!IsTripleQuote()) {
                context.SetState(AvsString);
                return Step::Done;
            }
            if (script || call == AvsAfterParenthesis) {
                // An embedded script's delimiter: the opening one after the
                // call's "(", the closing one inside the script.
                script = !script;
                delimiter = true;
                context.SetState(AvsTripleString);
                Uncounted(3);
                resumeState = AvsDefault;
                return Step::Done;
            }
            context.SetState(AvsTripleString);
            context.Advance(2);
            return Step::Done;
        }
        if (ch == 'e' && next == '"') {
            context.SetState(AvsEscapedString);
            StepOver();
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)) || (ch == '$' && IsHexDigit(next))) {
            context.SetState(AvsNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(AvsIdentifier);
            return Step::Done;
        }
        if (IsCharOneOf(ch, "!%&()*+,-./:;<=>?[]^{|}~"))
            return Single(AvsOperator, AvsDefault);
        return Step::Done;
    }

    Step Comment() {
        const int ch = context.currentChar;
        if (IsPlainAvsCommentChar(ch)) {
            PassRun(IsPlainAvsCommentChar);
            return Step::Done;
        }
        return HighlightTaskMarker(context, visible, markerLimit, AvsTaskMarker) ? Step::Skipped : Step::Done;
    }

    Step NestedComment() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '[' && next == '*') {
            if (depth < AvsDepthMax)
                depth++;
            StepOver();
            return Step::Done;
        }
        if (ch == '*' && next == ']') {
            depth--;
            if (depth <= 0) {
                depth = 0;
                Uncounted(2);
                resumeState = AvsDefault;
                return Step::Done;
            }
            StepOver();
            return Step::Done;
        }
        return Comment();
    }

    Step Number() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (context.previousChar | 0x20) == 'e') ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(AvsDefault);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        if (ch == '"') {
            visible--;
            resumeState = AvsDefault;
            return Step::Done;
        }
        if (ch == '\\' && context.state == AvsEscapedString) {
            // The backslash and the character after it, whatever it is (a
            // line end too), form the escape; neither counts as visible.
            visible--;
            context.SetState(AvsEscape);
            return Step::Done;
        }
        if (IsPlainAvsStringChar(ch) && !IsLineEndChar(ch))
            PassRun([](int c) { return IsPlainAvsStringChar(c) && !IsLineEndChar(c); });
        return Step::Done;
    }

    Step Classify() {
        char word[AvsWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        call = AvsNoCall;
        int style = AvsIdentifier;
        if (keywordLists[0].Contains(word)) {
            style = AvsKeyword;
        } else if (context.NextNonBlankOnLine(false) == '(') {
            if (keywordLists[1].ContainsUpToMarker(word, '(')) {
                style = AvsBuiltinFunction;
                if (!script && (std::strcmp(word, "eval") == 0 || std::strcmp(word, "gscript") == 0 ||
                                std::strcmp(word, "geval") == 0))
                    call = AvsAfterName;
            } else if (keywordLists[2].ContainsUpToMarker(word, '(')) {
                style = AvsInternalFilter;
            } else if (keywordLists[3].ContainsUpToMarker(word, '(')) {
                style = AvsExternalFilter;
            } else {
                style = AvsFunction;
            }
        } else if (keywordLists[4].Contains(word)) {
            style = AvsProperty;
        }
        context.ChangeState(style);
        context.SetState(AvsDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
    bool commentLine = false; // a line comment began the line, or continues one that did
    bool continued = false;   // the line comment goes on over the line end
    bool script = false;      // inside an embedded script
    int depth = 0;            // of nestable comments
    int call = AvsNoCall;
    int markerLimit = 0; // the visible count where the comment began
};

constexpr BraceFoldParameters AvsFoldParameters{
    .operatorStyles = {AvsOperator, -1},
    .ignorableLimit = AvsTaskMarker,
    .runStyles = {AvsBlockComment, AvsTripleString, -1},
    .runRule = BraceRunRule::OneSided,
    .nestedCommentStyles = {AvsNestedComment, -1},
    .nestedOpen = {'[', '*'},
    .nestedClose = {'*', ']'},
    .lineFlags = BraceLineComment,
};

} // namespace

void LexAvs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    AvsColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

void FoldAvs(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    FoldBraces(start, length, initialStyle, accessor, AvsFoldParameters);
}

extern const LexerRecord LexerRecordAvs{104, LexAvs, FoldAvs, nullptr, "avs"};

} // namespace Tessera::Internal
