// The Jam colouriser: line and block comments, strings with escapes and
// embedded expansions, numbers, keywords, module, class, rule and constant
// names, the names declared after "rule", "class" and "module", features in
// angle brackets, expansions "$(...)" and operators. Only block comments span
// lines: an expansion a string opened ends with its line, as a call that
// starts on the next line knows nothing of it.
#include "lexers/shell/build/LexJam.h"

#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsJamOperator(int ch) noexcept {
    return IsCharOneOf(ch, "!&()*+.:;<=>?@[]{|}");
}

// Operators inside a feature: those of the language but "+" and ">".
constexpr bool IsFeatureOperator(int ch) noexcept {
    return ch != '+' && ch != '>' && IsJamOperator(ch);
}

constexpr bool IsJamWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '+' || ch == '-';
}

constexpr bool IsJamNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

// Longest identifier the keyword tests look at.
constexpr std::size_t JamWordCapacity = 32;

// One colourise call over Jam text.
class JamColouriser : public StateScanner<JamColouriser> {
public:
    JamColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                  const KeywordLists &keywordLists)
        : StateScanner(start, length, initialStyle, accessor_, JamBlockComment), lists(keywordLists) {}

    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine, lineValue);
        lineValue = 0;
        pendingName = 0;
        expansions.clear();
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case JamDefault:
            return Default();
        case JamComment:
            return context.atLineStart ? Resume(JamDefault) : Step::Done;
        case JamBlockComment:
            if (ch == '|' && context.nextChar == '#') {
                PassWithTail(1);
                return Single(JamBlockComment, JamDefault);
            }
            return Step::Done;
        case JamNumber:
            return NumberGoesOn("eE") ? Step::Done : Resume(JamDefault);
        case JamString:
            return String();
        case JamIdentifier:
            return IsJamWordChar(ch) ? Step::Done : EndIdentifier();
        case JamFeature:
            if (ch == '>')
                return Single(JamFeature, JamDefault);
            if (IsJamWordChar(ch))
                return Step::Done;
            if (IsFeatureOperator(ch))
                return Single(JamOperator, JamFeature);
            context.ChangeState(JamDefault);
            return Step::Again;
        default: // a one-character operator
            return Resume(JamDefault);
        }
    }

private:
    Step Resume(int state) {
        context.SetState(state);
        return Step::Again;
    }

    // The current character and the next one in the style; the state after
    // them is resume.
    Step Pair(int style, int resume) {
        context.SetState(style);
        PassWithTail(1);
        return Single(style, resume);
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            if (next == '|') {
                context.SetState(JamBlockComment);
                PassWithTail(1);
                return Step::Done;
            }
            if (visible == 0)
                lineValue = JamLineComment;
            context.SetState(JamComment);
            return Step::Done;
        }
        if (ch == '\\' && next >= '!' && next <= '~')
            return Pair(JamEscapeSequence, JamDefault);
        if (ch == '"') {
            context.SetState(JamString);
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(JamNumber);
            return Step::Done;
        }
        if (IsJamNameStart(ch)) {
            context.SetState(JamIdentifier);
            return Step::Done;
        }
        if (ch == '$' && next == '(') {
            if (!expansions.empty())
                expansions.push_back(JamDefault);
            return Pair(JamOperator, JamDefault);
        }
        if (ch == '<' && (next == '.' || IsJamNameStart(next))) {
            context.SetState(JamFeature);
            return Step::Done;
        }
        if (IsJamOperator(ch)) {
            if (!expansions.empty()) {
                if (ch == '(') {
                    expansions.push_back(JamDefault);
                } else if (ch == ')') {
                    const int back = expansions.back();
                    expansions.pop_back();
                    return Single(JamOperator, back);
                }
            }
            return Single(JamOperator, JamDefault);
        }
        context.SetState(JamDefault);
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart)
            return Resume(JamDefault);
        if (ch == '\\' && IsCharOneOf(next, "\\bfnrt\"'"))
            return Pair(JamEscapeSequence, JamString);
        if (ch == '$' && next == '(') {
            expansions.push_back(JamString);
            return Pair(JamOperator, JamDefault);
        }
        if (ch == '"')
            return Single(JamString, JamDefault);
        return Step::Done;
    }

    // At the character after an identifier: a keyword (which may mark the
    // line or announce a name), a listed name, an announced name or none.
    Step EndIdentifier() {
        char word[JamWordCapacity];
        context.CopyToken(word, sizeof word);
        int style = JamIdentifier;
        if (lists[0].Contains(word)) {
            style = JamKeyword;
            const bool first = static_cast<int>(std::strlen(word)) == visible;
            if (first && (std::strcmp(word, "import") == 0 || std::strcmp(word, "include") == 0 ||
                          std::strcmp(word, "using") == 0))
                lineValue = JamLineImport;
            if (std::strcmp(word, "rule") == 0)
                pendingName = JamRule;
            else if (std::strcmp(word, "class") == 0)
                pendingName = JamClass;
            else if (std::strcmp(word, "module") == 0)
                pendingName = JamModule;
            if (pendingName != 0 && !IsJamNameStart(context.NextNonBlankOnLine(false)))
                pendingName = 0;
        } else if (const int listed = ListedStyle(word); listed != 0) {
            style = listed;
            pendingName = 0;
        } else if (pendingName != 0) {
            style = pendingName;
            pendingName = 0;
        }
        context.ChangeState(style);
        return Resume(JamDefault);
    }

    int ListedStyle(const char *word) const noexcept {
        constexpr ListStyle Classes[] = {{1, JamModule}, {2, JamClass}, {3, JamRule}, {4, JamConstant}};
        const int style = ListStyleOf(lists, Classes, word);
        return style >= 0 ? style : 0;
    }

    const KeywordLists &lists;
    std::vector<int> expansions; // the state each open expansion or parenthesis returns to
    int lineValue = 0;
    int pendingName = 0; // the style of the name after "rule", "class" or "module"
};

} // namespace

void LexJam(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    JamColouriser colouriser(start, length, initialStyle, accessor, keywordLists);
    colouriser.Run();
}

extern const LexerRecord LexerRecordJam{221, LexJam, FoldJam, nullptr, "jam"};

} // namespace Tessera::Internal
