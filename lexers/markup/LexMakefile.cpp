// The makefile colouriser: GNU make, nmake ('!' directives), BSD make ('.'
// directives), ninja and qmake files. A line's first word is a directive, a
// variable being assigned or a target; references $x, $(...) and ${...},
// function calls $(name args) and operators follow; '#' starts a comment and
// a backslash before a line end continues the logical line. A call begins at
// the start of a logical line, so that a continued line knows whether its
// first word is the line's first. Double-byte characters are read whole and
// count as blanks, so their trail bytes never start a reference or continue a
// line.
#include "lexers/markup/LexMakefile.h"

#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

int MakefileDialect = MakefileDialectGnu;

namespace {

// Blanks, control bytes, DEL and every character beyond ASCII.
constexpr bool IsMakefileBlank(int ch) noexcept {
    return ch <= ' ' || ch >= 0x7F;
}

// The one-character operators (a '!' only where it starts no nmake directive).
constexpr bool IsMakefileOperatorChar(int ch) noexcept {
    return IsCharOneOf(ch, "$%&()*,:;<=>?@^{|}!");
}

// Characters of a variable name after '$'.
constexpr bool IsMakefileVariableChar(int ch) noexcept {
    return ch == '$' || ch == '.' || IsAsciiIdentifierChar(ch);
}

// Word characters that neither end a word nor may continue a line, passed in
// runs (a '+' or '-' ends a word only before '=', so the word rule decides).
constexpr bool IsPlainWordChar(int ch) noexcept {
    return !IsMakefileBlank(ch) && !IsMakefileOperatorChar(ch) && ch != '+' && ch != '-' && ch != '\\';
}

// A byte that ends a name inside $( before its ')'.
constexpr bool EndsReferenceName(int ch) noexcept {
    return IsMakefileBlank(ch) || ch == ',';
}

// What a $( reference holds before its end, as the scan ahead finds it.
enum class ReferenceKind {
    Whole,        // a ')' closes it: one variable reference
    Call,         // a blank or ',' after the name: a function call
    Nested,       // another $( comes first
    Unterminated, // the range ends first
};

// Longest word the first-word and condition tests look at.
constexpr std::size_t WordCapacity = 16;

// One colourise call over makefile text.
class MakefileColouriser : public StateScanner<MakefileColouriser> {
public:
    MakefileColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                       const KeywordLists &keywordLists)
        : StateScanner(start, length, initialStyle, accessor_, MakefileComment), directives(keywordLists[0]),
          conditions(keywordLists[6]), ninjaKeywords(keywordLists[7]) {}

    void EndLine() {
        accessor.Document().SetLineStateOfLine(
            context.currentLine, OnEmptyLastLine() ? 0 : MakefileDialect | (continued ? MakefileLineContinued : 0));
        if (!continued)
            counted = 0;
        continued = false;
    }

    Step Dispatch() {
        const Step step = Handle();
        if (step == Step::Done)
            Count(context.currentChar);
        return step;
    }

private:
    // The non-blank characters of the logical line so far, where leading
    // '-' characters do not count (so "-include" starts its line).
    void Count(int ch) noexcept {
        if (!IsMakefileBlank(ch) && !(ch == '-' && counted == 0))
            counted++;
    }

    // Passes characters of a token that takes several at once.
    void Take(Position count) {
        for (Position i = 0; i < count && context.More(); i++) {
            Count(context.currentChar);
            PassWithTail(1);
        }
    }

    // A backslash before a line end: both go into the current run, the state
    // stays and the next line goes on with this logical line.
    bool Continuation() {
        if (context.currentChar != '\\' || !IsLineEndChar(context.nextChar))
            return false;
        continued = true;
        PassWithTail(1);
        if (context.currentChar == '\r' && context.nextChar == '\n')
            PassWithTail(1);
        PassWithTail(1);
        return true;
    }

    Step Redispatch() {
        context.SetState(MakefileDefault);
        return Step::Again;
    }

    Step Handle() {
        const int ch = context.currentChar;
        switch (context.state) {
        case MakefileDefault:
            return Default();
        case MakefileComment:
            if (context.atLineStart)
                return Redispatch();
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case MakefilePreprocessor:
            return (IsAsciiIdentifierChar(ch) || ch == '.') ? Step::Done : Redispatch();
        case MakefileWord:
        case MakefileTarget:
            if (Continuation())
                return Step::Skipped;
            if (EndsWord(ch, context.nextChar))
                return FinishWord();
            PassRun(IsPlainWordChar);
            return Step::Done;
        case MakefileFunction:
            return (EndsReferenceName(ch) || ch == ')' || StartsParenReference()) ? Redispatch() : Step::Done;
        case MakefileVariable:
            if (Continuation())
                return Step::Skipped;
            if (!IsMakefileVariableChar(ch))
                return Redispatch();
            PassRun(IsMakefileVariableChar);
            return Step::Done;
        case MakefileVariableParen:
            return InParenReference();
        case MakefileVariableBrace:
            if (Continuation())
                return Step::Skipped;
            if (IsLineEndChar(ch))
                return Redispatch();
            return ch == '}' ? Single(MakefileVariableBrace, MakefileDefault) : Step::Done;
        default: // a one-character operator
            return Redispatch();
        }
    }

    bool StartsParenReference() const noexcept { return context.currentChar == '$' && context.nextChar == '('; }

    // Inside $(...): nested references count, the ')' that closes the first
    // ends it; a line end that no backslash continues ends it too.
    Step InParenReference() {
        if (Continuation())
            return Step::Skipped;
        const int ch = context.currentChar;
        if (IsLineEndChar(ch))
            return Redispatch();
        if (StartsParenReference()) {
            depth++;
            Take(1);
            return Step::Done;
        }
        if (ch == ')' && --depth <= 0)
            return Single(MakefileVariableParen, MakefileDefault);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (Continuation())
            return Step::Skipped;
        if (ch == '#') {
            context.SetState(MakefileComment);
            return Step::Done;
        }
        if (ch == '$')
            return Dollar(next);
        if (ch == '!' && counted == 0 && IsAsciiIdentifierChar(next)) {
            context.SetState(MakefilePreprocessor);
            MakefileDialect = MakefileDialectNmake;
            return Step::Done;
        }
        if (IsMakefileOperatorChar(ch) || ((ch == '+' || ch == '-') && next == '=') || (ch == '-' && counted == 0))
            return Single(MakefileOperator, MakefileDefault);
        if (IsMakefileBlank(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        context.SetState(counted == 0 ? MakefileTarget : MakefileWord);
        return Step::Done;
    }

    Step Dollar(int next) {
        if (next == '(')
            return ParenReference(2);
        if (next == '$') {
            if (context.CharAtOffset(2) == '(')
                return ParenReference(3);
            context.SetState(MakefileVariable);
            return Step::Done;
        }
        if (next == '{') {
            context.SetState(MakefileVariableBrace);
            return Step::Done;
        }
        if (IsAsciiIdentifierChar(next)) {
            context.SetState(MakefileVariable);
            return Step::Done;
        }
        return Single(MakefileOperator, MakefileDefault);
    }

    // A "$(" (or "$$(", opening prefix bytes) at the current character.
    Step ParenReference(int prefix) {
        const bool firstWord = counted == 0;
        context.SetState(MakefileDefault);
        Position at = context.currentPosition + prefix;
        const Position nameStart = at;
        const ReferenceKind kind = ScanReference(at);
        switch (kind) {
        case ReferenceKind::Whole:
            context.SetState(MakefileVariableParen);
            Take(at - context.currentPosition);
            return Single(MakefileVariableParen, firstWord ? MakefileTarget : MakefileDefault);
        case ReferenceKind::Nested:
            context.SetState(MakefileVariableParen);
            Take(at - context.currentPosition);
            depth = 1;
            return Step::Again;
        case ReferenceKind::Call:
        case ReferenceKind::Unterminated:
            break;
        }
        context.SetState(MakefileOperator);
        Take(prefix);
        context.SetState(MakefileFunction);
        Take(at - nameStart);
        if (kind == ReferenceKind::Unterminated)
            return Step::Skipped;
        if (context.currentChar == ',')
            return Single(MakefileOperator, MakefileDefault);
        return Redispatch();
    }

    // What a reference whose name starts at the position holds; at is left
    // on the byte that decides it (a ')', a blank or ',', a nested "$(").
    ReferenceKind ScanReference(Position &at) const noexcept {
        for (; at < context.endPosition; at++) {
            const int ch = accessor.CharAt(at);
            if (ch == ')')
                return ReferenceKind::Whole;
            if (EndsReferenceName(ch))
                return ReferenceKind::Call;
            if (ch == '$' && accessor.CharAt(at + 1) == '(')
                return ReferenceKind::Nested;
        }
        return ReferenceKind::Unterminated;
    }

    // The characters that end a word.
    static bool EndsWord(int ch, int next) noexcept {
        return IsMakefileBlank(ch) || IsMakefileOperatorChar(ch) || ((ch == '+' || ch == '-') && next == '=');
    }

    // At the character after a word: its style by where it stands and what
    // follows, then the character is handled in the default state.
    Step FinishWord() {
        char word[WordCapacity];
        context.CopyToken(word, sizeof word);
        const int ch = context.currentChar;
        if (context.state == MakefileTarget) {
            context.ChangeState(FirstWordStyle(word, ch));
        } else if (ch == ':' && context.nextChar == ':') {
            context.ChangeState(MakefileTarget);
        } else if (MakefileDialect == MakefileDialectBsd && conditions.Contains(word)) {
            context.ChangeState(MakefilePreprocessor);
        } else {
            context.ChangeState(MakefileDefault);
        }
        return Redispatch();
    }

    // A line's first word: a directive, a variable being assigned, a target,
    // a BSD directive or plain text.
    int FirstWordStyle(const char *word, int ch) const noexcept {
        if (directives.Contains(word)) {
            MakefileDialect = MakefileDialectGnu;
            return MakefilePreprocessor;
        }
        if (ninjaKeywords.Contains(word)) {
            MakefileDialect = MakefileDialectNinja;
            return MakefilePreprocessor;
        }
        Position at = 0;
        const int after = context.NextNonBlankFrom(context.currentPosition, at);
        if (after == '=' || accessor.CharAt(at + 1) == '=')
            return MakefileVariable;
        if (after == ':')
            return MakefileTarget;
        if (word[0] == '.' && IsMakefileBlank(ch)) {
            MakefileDialect = MakefileDialectBsd;
            return MakefilePreprocessor;
        }
        return MakefileDefault;
    }

    const KeywordSet &directives;
    const KeywordSet &conditions;
    const KeywordSet &ninjaKeywords;
    int counted = 0;        // see Count
    int depth = 0;          // of nested $( references
    bool continued = false; // the current line ends in a continuation
};

} // namespace

void LexMakefile(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor) {
    // A call begins at the start of a logical line, and the dialect is the
    // one in force at the end of the line before it.
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    if (line > 0 && (document.LineStateOfLine(line - 1) & MakefileLineContinued)) {
        while (line > 0 && (document.LineStateOfLine(line - 1) & MakefileLineContinued))
            line--;
        const Position newStart = document.StartOfLine(line);
        length += start - newStart;
        start = newStart;
        initialStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
    }
    MakefileDialect = line > 0 ? document.LineStateOfLine(line - 1) & MakefileLineDialectMask : MakefileDialectGnu;
    MakefileColouriser colouriser(start, length, initialStyle, accessor, keywordLists);
    colouriser.Run();
}

extern const LexerRecord LexerRecordMakefile{11, LexMakefile, FoldMakefile, nullptr, "makefile"};

} // namespace Tessera::Internal
