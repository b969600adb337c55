// The WinHex colouriser: comments, strings, numbers, operators, and words of
// the template keyword, type and command lists; with "fold" set, braces and
// the block words that begin a line ("if...", "begin", "section" and the
// "end..." words) fold.
#include "lexers/shell/applications/LexWinhex.h"

#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up lower-cased by their first 23 bytes.
constexpr std::size_t WinhexWordBuffer = 24;

// A hyphen continues a word but cannot start one, since Default() begins a word only at a letter
// or "_": "read-only" is one word, while a leading "-" is an operator.
constexpr bool IsWinhexWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '-';
}

// The quote is excluded for the string state's sake. In a comment it only keeps a run from
// starting on it, as the comment's own predicate lets a run pass over quotes.
constexpr bool IsPlainText(int ch) noexcept {
    return ch != 0 && ch != '"' && !IsLineEndChar(ch);
}

// The change a block word that begins its line makes to the level.
int WinhexBlockChange(const char *word) noexcept {
    // "if" is matched as a prefix, so every listed word starting with it opens a block, while
    // "begin" and "section" must match whole. Classify() asks only about words found in a keyword
    // list, which keeps a plain word such as "iffy" from folding.
    if (std::strncmp(word, "if", 2) == 0 || std::strcmp(word, "begin") == 0 || std::strcmp(word, "section") == 0)
        return 1;
    if (std::strncmp(word, "end", 3) == 0)
        return -1;
    return 0;
}

// One colourise call over WinHex text.
class WinhexColouriser : public StateScanner<WinhexColouriser> {
public:
    WinhexColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, WinhexComment), keywordLists(keywordLists_),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0), end(start + length) {
        // Folding continues from the next-line level stored for the line before the range, so that
        // line's level must already be set. The first line starts at the base level.
        if (context.currentLine > 0)
            level = LimitFoldLevel(FoldLevelNext(accessor.Document().FoldLevelOfLine(context.currentLine - 1)));
        levelAtLineStart = level;
    }

    void Finish() {
        Run();
        if (folding)
            ResetEmptyLastLineFold(accessor, end);
    }

    void StartLine() {
        // Comments and strings end at their line end.
        if (context.state == WinhexComment || context.state == WinhexString)
            context.SetState(WinhexDefault);
    }

    void EndLine() {
        if (!folding)
            return;
        // The level is limited before it is both stored and carried on, so a later call that
        // starts on the next line reads back the value this pass goes on with. A line holding only
        // "{" at level n stores n and n + 1.
        level = LimitFoldLevel(level);
        accessor.Document().SetFoldLevelOfLine(context.currentLine, PackFoldLevels(levelAtLineStart, level));
        levelAtLineStart = level;
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case WinhexDefault:
            return Default();
        case WinhexComment:
            if (IsPlainText(ch))
                PassRun([](int c) { return c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        case WinhexString:
            // The opening quote was passed in Default(), so a quote met here closes the string. A
            // backslash has no special meaning and does not keep a quote from closing it.
            if (ch == '"')
                resumeState = WinhexDefault;
            else if (IsPlainText(ch))
                PassRun(IsPlainText);
            return Step::Done;
        case WinhexNumber:
            // Letters continue a number, so "0x1F" is one token, but "1.5" becomes a number, an
            // operator and a number.
            if (IsAsciiLetterOrDigit(ch))
                return Step::Done;
            context.SetState(WinhexDefault);
            return Step::Again;
        case WinhexWord:
            if (IsWinhexWordChar(ch))
                return Step::Done;
            return Classify();
        default:
            context.SetState(WinhexDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        if (ch == '/' && context.nextChar == '/') {
            context.SetState(WinhexComment);
        } else if (ch == '"') {
            context.SetState(WinhexString);
        } else if (IsAsciiDigit(ch)) {
            context.SetState(WinhexNumber);
        } else if (IsAsciiLetter(ch) || ch == '_') {
            // Taken before the word is scanned, because its own characters would otherwise count
            // by the time Classify() tests for zero.
            wordStartVisible = visible;
            context.SetState(WinhexWord);
        } else if (ch >= '!' && ch <= '~') {
            // Braces count anywhere on a line, unlike block words, but those in comments and
            // strings never get here. "{ }" on one line leaves the level unchanged.
            if (ch == '{')
                level++;
            else if (ch == '}')
                level--;
            return Single(WinhexOperator, WinhexDefault);
        }
        return Step::Done;
    }

    Step Classify() {
        char word[WinhexWordBuffer] = {};
        context.CopyTokenLower(word, sizeof(word));
        int style = WinhexWord;
        // The first list that holds the word decides its style.
        if (keywordLists[0].Contains(word))
            style = WinhexKeyword;
        else if (keywordLists[1].Contains(word))
            style = WinhexType;
        else if (keywordLists[2].Contains(word))
            style = WinhexCommand;
        if (style != WinhexWord && wordStartVisible == 0)
            level += WinhexBlockChange(word);
        // The open token is restyled first and then closed; in the other order the word would keep
        // the plain style.
        context.ChangeState(style);
        context.SetState(WinhexDefault);
        return Step::Again;
    }

    const KeywordLists &keywordLists;
    const bool folding;
    const Position end;
    int level = FoldLevelBase;
    int levelAtLineStart = FoldLevelBase;
    int wordStartVisible = 0;
};

} // namespace

void LexWinhex(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    WinhexColouriser(start, length, initialStyle, keywordLists, accessor).Finish();
}

extern const LexerRecord LexerRecordWinhex{226, LexWinhex, nullptr, nullptr, "winhex"};

} // namespace Tessera::Internal
