// The Asymptote colouriser: line and block comments, single- and
// double-quoted strings with their escapes, numbers, one-character
// operators, and identifiers typed from four keyword lists and from what
// surrounds them (structures, calls and function definitions).
#include "lexers/cfamily/LexAsymptote.h"

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 19 bytes.
constexpr std::size_t AsymptoteWordBuffer = 20;

// What the next identifier is expected to be.
enum class Pending {
    None,
    Structure, // after "new" or "struct"
    Call,      // after "return" or "else"
};

// Characters styled as operators and above are significant.
constexpr int LastInsignificantStyle = AsymptoteOperator - 1;

// One colourise call over Asymptote text.
class AsymptoteColouriser : public StateScanner<AsymptoteColouriser> {
public:
    // Holds the keyword lists by reference, so they must outlive the scan. The last argument tells
    // the scanner which styles count as insignificant: blanks and comments lie below
    // AsymptoteOperator.
    AsymptoteColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                        TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LastInsignificantStyle), keywordLists(keywordLists_) {}

    // The per-line values start afresh on every line.
    void EndLine() {
        // The flag is stored before it is cleared, because the folder reads it per line. Clearing
        // the other two means that a "struct" or "return" at the end of a line has no effect on
        // the first name of the next line.
        accessor.Document().SetLineStateOfLine(context.currentLine, lineState);
        lineState = 0;
        previousSignificant = 0;
        pending = Pending::None;
    }

    // A branch that ends a state without consuming the character sets the new state and returns
    // Step::Again, so that the same character is examined again there.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case AsymptoteDefault:
            return Default();
        case AsymptoteLineComment:
            // The comment ends at the start of the next line rather than at the line end, so the
            // line end characters keep the comment style.
            if (!context.atLineStart)
                return Step::Done;
            break;
        case AsymptoteBlockComment:
            if (ch == '*' && context.nextChar == '/') {
                // Moves on to the '/' while still in the comment, so both closing characters get
                // the comment style before resumeState takes effect.
                PassCharacter();
                resumeState = AsymptoteDefault;
            }
            return Step::Done;
        case AsymptoteNumber:
            // A '.' belongs to the number only with a digit after it: "1.5" is one number, while
            // in "1.x" the '.' ends it and is looked at afresh.
            if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(context.nextChar)))
                return Step::Done;
            break;
        case AsymptoteIdentifier:
            if (IsAsciiIdentifierChar(ch))
                return NameText();
            return EndIdentifier();
        case AsymptoteSingleString:
        case AsymptoteDoubleString:
            return StringCharacter();
        case AsymptoteEscapeSequence:
            // Takes the digits left to an escape. In '\x41B' the count goes from 2 to 0 over "41",
            // and the B is string text again. With a count of 0, as after "\n", the state is left
            // at once.
            if (escapeLeft > 0 && (escapeHex ? IsHexDigit(ch) : IsOctalDigit(ch))) {
                escapeLeft--;
                return Step::Done;
            }
            context.SetState(escapeReturn);
            return Step::Again;
        default:
            // Operators are one character; any other style before the range
            // is no scanning state.
            break;
        }
        context.SetState(AsymptoteDefault);
        return Step::Again;
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (ch == '/' && next == '/') {
            // Only a comment with nothing visible before it marks the line; one that trails code
            // must not make the line part of a comment run.
            if (visible == 0)
                lineState = BraceLineComment;
            context.SetState(AsymptoteLineComment);
        } else if (ch == '/' && next == '*') {
            // The '*' is passed so that it cannot also close the comment.
            context.SetState(AsymptoteBlockComment);
            PassCharacter();
        } else if (ch == '"' || ch == '\'') {
            context.SetState(ch == '"' ? AsymptoteDoubleString : AsymptoteSingleString);
        } else if (IsAsciiDigit(ch)) {
            context.SetState(AsymptoteNumber);
        } else if (IsAsciiLetter(ch) || ch == '_') {
            // Kept now because Classify runs after the name has been scanned and still has to know
            // what stood before it.
            characterBeforeIdentifier = previousSignificant;
            context.SetState(AsymptoteIdentifier);
        } else if (ch >= 33 && ch <= 126 && ch != '\\' && ch != '`') {
            context.SetState(AsymptoteOperator);
            resumeState = AsymptoteDefault;
        }
        return Step::Done;
    }

    // Nothing here ends a string at a line end, so an unclosed one carries on into the following
    // lines until its own quote appears.
    Step StringCharacter() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '\\') {
            // The two quotes differ: in double quotes a backslash escapes just another backslash
            // or '"', so the "\n" of "a\nb" is plain string text there, while in single quotes it
            // escapes whatever is not a line end.
            if (state == AsymptoteDoubleString ? (next == '\\' || next == '"') : !IsLineEndChar(next)) {
                escapeReturn = state;
                escapeHex = state == AsymptoteSingleString && (next == 'x' || next == 'X');
                // Digits still to come after the character passed below. For '\x41' that is the x,
                // leaving two hex digits; for '\101' it is the first 1, leaving two octal ones.
                escapeLeft = state == AsymptoteSingleString && (escapeHex || IsOctalDigit(next)) ? 2 : 0;
                context.SetState(AsymptoteEscapeSequence);
                PassCharacter();
            }
            return Step::Done;
        }
        if (ch == (state == AsymptoteDoubleString ? '"' : '\''))
            resumeState = AsymptoteDefault;
        return Step::Done;
    }

    // The word is copied while its token is still open. ChangeState then restyles that token, and
    // SetState starts the next one at the character after it.
    Step EndIdentifier() {
        char word[AsymptoteWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        context.ChangeState(Classify(word));
        context.SetState(AsymptoteDefault);
        return Step::Again;
    }

    // Tests run from the surest to the weakest: keyword, type, pending structure or list 2,
    // constant, then guesses from the neighbouring characters. A name in several lists takes the
    // style of the first test it meets. The current character is already the one after the word.
    int Classify(const char *word) {
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            if (IsWord(word, "import") || IsWord(word, "include"))
                lineState = BraceLineImport;
            // Keywords other than these leave pending as it is, and a later one of these replaces
            // it: in "return new Foo" the "new" overrides the "return", so Foo becomes a
            // structure.
            if (IsWord(word, "new") || IsWord(word, "struct"))
                pending = Pending::Structure;
            else if (IsWord(word, "return") || IsWord(word, "else"))
                pending = Pending::Call;
            return AsymptoteKeyword;
        }
        // The first word that is not a keyword uses up the expectation, even when a list then
        // decides its style.
        const Pending kind = pending;
        pending = Pending::None;
        if (InCandidateList(keywordLists, candidates, 1, word))
            return AsymptoteType;
        if (kind == Pending::Structure || InCandidateList(keywordLists, candidates, 2, word))
            return AsymptoteStructure;
        if (InCandidateList(keywordLists, candidates, 3, word))
            return AsymptoteConstant;
        const int ch = context.currentChar;
        if (ch == '.')
            return AsymptoteIdentifier;
        const int next = context.NextNonBlank(false);
        if (next == '(') {
            // Without this, "return f(x)" would look like a definition, since the character before
            // f is the letter that ends "return".
            if (kind == Pending::Call)
                return AsymptoteFunction;
            const int before = characterBeforeIdentifier;
            // A name or ']' right before the called name is read as its return type: "real f(" and
            // "real[] f(" are definitions, "x = f(" is a call. At the start of a line the
            // character is 0, which gives a call.
            return IsAsciiIdentifierChar(before) || before == ']' ? AsymptoteFunctionDefinition : AsymptoteFunction;
        }
        // A name followed by "[]" or by another name is taken for the type in a declaration, as
        // Foo in "Foo[] a" or "Foo a".
        if ((ch == '[' && context.nextChar == ']') || IsAsciiLetter(next) || next == '_')
            return AsymptoteStructure;
        return AsymptoteIdentifier;
    }

    const KeywordLists &keywordLists;

    int lineState = 0;
    int characterBeforeIdentifier = 0;
    Pending pending = Pending::None;
    // Set again whenever an escape opens; the string state to go back to when it ends.
    int escapeReturn = AsymptoteDoubleString;
    int escapeLeft = 0;
    bool escapeHex = false;
};

} // namespace

void LexAsymptote(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor) {
    AsymptoteColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default, so "extern" is needed for
// other source files to refer to the record.
extern const LexerRecord LexerRecordAsymptote{85, LexAsymptote, FoldAsymptote, nullptr, "asymptote"};

} // namespace Tessera::Internal
