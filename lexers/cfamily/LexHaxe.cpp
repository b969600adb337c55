// The Haxe colouriser: comments with doc tags and task markers, strings
// (single-quoted ones interpolating $name and ${...}), escapes, ~/.../
// regular expressions, numbers, metadata, $name variables, conditional
// compilation words and names typed from the keyword lists, the word before
// them and what follows them.
#include "lexers/cfamily/LexHaxe.h"

#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/NameChainStart.h"
#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 15 bytes.
constexpr std::size_t HaxeWordBuffer = 16;
// One bit is enough because the only thing NameStyle asks of characterBeforeChain is whether it is
// '<'.
constexpr LineStateField HaxeChainStartField{.shift = HaxeChainStartShift, .bits = 1};

// Each word makes its kind the pending style, which Classify gives to the next name that no list
// knows and no '.' follows.
constexpr PendingWord HaxePendingWords[] = {
    {.word = "class", .kind = HaxeClass},
    {.word = "new", .kind = HaxeClass},
    {.word = "extends", .kind = HaxeClass},
    {.word = "abstract", .kind = HaxeClass},
    {.word = "typedef", .kind = HaxeClass},
    {.word = "interface", .kind = HaxeInterface},
    {.word = "implements", .kind = HaxeInterface},
    {.word = "enum", .kind = HaxeEnumeration},
    {.word = "function", .kind = HaxeFunctionDefinition},
};

// Lists 0 and 1 are missing here because Classify tests them itself: 0 for keywords, 1 for the
// words after '#'.
constexpr ListStyle HaxeListStyles[] = {
    {.list = 2, .style = HaxeClass},
    {.list = 3, .style = HaxeInterface},
    {.list = 4, .style = HaxeEnumeration},
    {.list = 5, .style = HaxeConstant},
};

// Digits do not count, so the '$' of "$5" in a single-quoted string is coloured alone and starts
// no variable.
constexpr bool IsHaxeWordStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch > 0x7F;
}

// One colourise call over Haxe text.
class HaxeColouriser : public StateScanner<HaxeColouriser> {
public:
    HaxeColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, HaxeTaskMarker), keywordLists(keywordLists_) {
        // Lexing may begin at any line, so what EndLine packed into the line before is unpacked
        // here. The first line has no predecessor and keeps the empty defaults.
        if (context.currentLine > 0) {
            const int previousState = accessor.Document().LineStateOfLine(context.currentLine - 1);
            UnpackStateStack(previousState >> HaxeInterpolationShift, stack);
            characterBeforeChain = ReadNameChainStart(HaxeChainStartField, previousState);
            ResumeRegexClass(initialStyle == HaxeRegex && (previousState & HaxeRegexClassOpen) != 0);
        }
        // What a whole pass would hold at this line start, so that a name
        // right at the start is typed alike after an edit.
        if (start > 0)
            FindPreviousToken(accessor, start, HaxeTaskMarker, previousSignificant, previousStyle);
    }

    // Whatever the next line needs from this one must be packed here, as a later pass may start
    // there. The word fields below are not packed. Clearing them makes a whole pass agree with a
    // restarted one, so a "class" at a line's end does not type a name on the next line.
    void EndLine() {
        accessor.Document().SetLineStateOfLine(
            context.currentLine, lineType | PackInnermost(stack, HaxeInterpolationShift) |
                                     PackNameChainStart(HaxeChainStartField, characterBeforeChain) |
                                     (context.state == HaxeRegex && InRegexClass() ? HaxeRegexClassOpen : 0));
        commentStart = 0;
        pending = 0;
        lineType = 0;
    }

    // Step::Again has the same character handled once more under the state just set, while
    // Step::Done finishes with it. A state that ends on a character it does not own must therefore
    // return Again, or that character would miss its own handling.
    Step Dispatch() {
        switch (context.state) {
        case HaxeDefault:
            return Default();
        case HaxeLineComment:
            // The comment is left at the start of the next line rather than at the line end, so
            // the line end characters still belong to it.
            if (context.atLineStart) {
                context.SetState(HaxeDefault);
                return Step::Again;
            }
            return TaskMarker();
        case HaxeBlockComment:
        case HaxeDocComment:
            return BlockComment();
        case HaxeDocTag:
            if (IsAsciiLetter(context.currentChar))
                return Step::Done;
            context.SetState(HaxeDocComment);
            return Step::Again;
        case HaxeNumber:
            return NumberCharacter();
        case HaxeDoubleString:
        case HaxeSingleString:
            return StringCharacter();
        case HaxeEscapeSequence:
            return Escape();
        case HaxeRegex:
            return RegexCharacter();
        case HaxeStringVariable:
        case HaxeVariable:
        case HaxeMetadata:
        case HaxeIdentifier:
            return Name();
        // Styles without a scanner of their own, such as an operator's as the initial style, fall
        // back to default text.
        default:
            context.SetState(HaxeDefault);
            return Step::Again;
        }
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
            StartLineComment(HaxeLineComment, commentStart, lineType);
            return Step::Done;
        }
        if (ch == '/' && next == '*')
            return StartBlockComment(HaxeBlockComment, HaxeDocComment, commentStart);
        // The '/' is passed together with the '~', so RegexCharacter begins with the first
        // character of the pattern.
        if (ch == '~' && next == '/') {
            StartRegex();
            context.SetState(HaxeRegex);
            PassCharacter();
            return Step::Done;
        }
        if (ch == '\'' || ch == '"') {
            context.SetState(ch == '\'' ? HaxeSingleString : HaxeDoubleString);
            return Step::Done;
        }
        // A '.' starts a number only if no other '.' precedes it. In "a...5" the third dot is
        // followed by a digit but stays an operator, and the number starts at the 5.
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next) && context.previousChar != '.')) {
            context.SetState(HaxeNumber);
            return Step::Done;
        }
        // The '#' becomes part of the word, and Classify decides later whether it is a
        // conditional. Before other letters it is a plain operator.
        if (IsHaxeWordStart(ch) || (ch == '#' && (next == 'e' || next == 'i'))) {
            StartName();
            return Step::Done;
        }
        if (ch == '@' && (next == ':' || IsHaxeWordStart(next))) {
            context.SetState(HaxeMetadata);
            // The ':' is passed here because Name would take it as the end of the metadata.
            if (next == ':')
                PassCharacter();
            return Step::Done;
        }
        if (ch == '$' && IsHaxeWordStart(next)) {
            context.SetState(HaxeVariable);
            return Step::Done;
        }
        if (ch >= 33 && ch <= 126)
            return Operator(ch);
        return Step::Done;
    }

    // Braces are counted only inside an interpolation, to find the '}' that closes it. In "${ {a:
    // 1} }" the stack gets HaxeSingleString and then 0. The first '}' pops 0 and default text goes
    // on, the second pops HaxeSingleString and the string resumes.
    Step Operator(int ch) {
        if (stack.empty())
            return Single(HaxeOperator, HaxeDefault);
        if (ch == '{') {
            stack.push_back(0);
        } else if (ch == '}') {
            const int popped = stack.back();
            stack.pop_back();
            return Single(HaxeInterpolationOperator, popped);
        }
        return Single(HaxeInterpolationOperator, HaxeDefault);
    }

    void StartName() {
        visibleAtName = visible;
        // A name after '.' keeps the character found before the first name of its chain. In
        // "<a.b.Foo>" the '<' seen at a is still there when NameStyle types Foo.
        characterBeforeChain = previousSignificant != '.' ? previousSignificant : characterBeforeChain;
        context.SetState(HaxeIdentifier);
    }

    Step Name() {
        const int state = context.state;
        const int ch = context.currentChar;
        if (IsIdentifierOrHighChar(ch))
            return NameText();
        // A dotted path stays metadata on both sides of the dot, as in "@:a.b".
        if (state == HaxeMetadata && ch == '.')
            return Single(HaxeOperator, HaxeMetadata);
        if (state == HaxeIdentifier)
            return EndIdentifier();
        // The character that ended the name is handled again, so a quote right after "$name" still
        // closes the string.
        context.SetState(state == HaxeStringVariable ? HaxeSingleString : HaxeDefault);
        return Step::Again;
    }

    Step EndIdentifier() {
        char word[HaxeWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        // ChangeState restyles the word already scanned, and SetState then ends it. Classify must
        // run before either, while the current character is the one just after the word.
        context.ChangeState(Classify(word));
        context.SetState(HaxeDefault);
        return Step::Again;
    }

    // The order decides: keywords come first, then the lists, then the pending style, and the
    // guess from the surroundings last.
    int Classify(const char *word) {
        if (word[0] == '#')
            return keywordLists[1].Contains(word + 1) ? HaxeConditional : HaxeIdentifier;
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            Keyword(word);
            return HaxeKeyword;
        }
        const int after = context.currentChar;
        int style = ListStyleOf(keywordLists, HaxeListStyles, word, candidates);
        if (style < 0) {
            // A leading part of a path leaves pending alone. In "new a.b.Foo()" with no part
            // listed, a and b become identifiers and Foo takes the class style, although a '('
            // follows it.
            if (after == '.')
                return HaxeIdentifier;
            if (pending != 0) {
                style = pending;
                pending = 0;
                return style;
            }
            style = NameStyle();
        }
        // A listed name uses up the pending style too, unless a '.' shows that the path goes on.
        if (after != '.')
            pending = 0;
        return style;
    }

    void Keyword(const char *word) {
        if (IsWord(word, "import") && visibleAtName == 0)
            lineType = BraceLineImport;
        // A keyword that follows a pending one is checked as well, even if it has no kind itself.
        bool check = pending != 0;
        if (const int kind = PendingKindOf(HaxePendingWords, word); kind != 0) {
            // "enum abstract X" keeps X an enumeration.
            if (!(kind == HaxeClass && pending == HaxeEnumeration))
                pending = kind;
            check = true;
        }
        if (check) {
            // The pending style is dropped when no name can follow. In "function new(a)" the word
            // "new" replaces the function style by the class style, and the '(' then clears it, so
            // that a is not coloured as a class.
            const int next = context.NextNonBlank(false);
            if (next < 0x80 && next != '_' && !IsAsciiLetter(next))
                pending = 0;
        }
    }

    int NameStyle() const {
        const int next = context.NextNonBlank(false);
        if (next == '(')
            return HaxeFunction;
        // An empty "[]" must follow the name directly, whereas '(' and the angle brackets may come
        // after blanks. In "Array<Map<Int" an unlisted Map has '<' on both sides and becomes a
        // class.
        if ((context.currentChar == '[' && context.nextChar == ']') ||
            (characterBeforeChain == '<' && (next == '<' || next == '>')))
            return HaxeClass;
        return HaxeIdentifier;
    }

    Step StringCharacter() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsPlainStringChar(ch)) {
            PassRun(IsPlainStringChar);
            return Step::Done;
        }
        if (ch == '\\') {
            // A backslash at the line end stays string text, because StartEscape would pass the
            // line end character along with it.
            if (IsLineEndChar(next))
                return Step::Done;
            StartEscape(next);
            return Step::Done;
        }
        if (ch == (state == HaxeSingleString ? '\'' : '"')) {
            // resumeState takes effect after this character, so the closing quote keeps the
            // string's style.
            resumeState = HaxeDefault;
            return Step::Done;
        }
        if (state == HaxeSingleString && ch == '$') {
            if (next == '$') {
                context.SetState(HaxeEscapeSequence);
                PassCharacter();
                resumeState = HaxeSingleString;
                return Step::Done;
            }
            if (next == '{') {
                // The matching '}' pops this value in Operator and so returns to the string.
                stack.push_back(HaxeSingleString);
                context.SetState(HaxeInterpolationOperator);
                PassCharacter();
                resumeState = HaxeDefault;
                return Step::Done;
            }
            if (IsHaxeWordStart(next)) {
                context.SetState(HaxeStringVariable);
                return Step::Done;
            }
            return Single(HaxeInterpolationOperator, HaxeSingleString);
        }
        return Step::Done;
    }

    // An escape at the current backslash; the character after it is passed
    // with it and the digits that may follow are counted.
    void StartEscape(int next) {
        escapeReturn = context.state;
        context.SetState(HaxeEscapeSequence);
        escapeBraced = false;
        escapeHex = next == 'u' || next == 'x';
        if (next == 'u' && context.CharAtOffset(2) == '{') {
            escapeBraced = true;
            escapeLeft = 7;
            PassCharacter();
        } else {
            // The count is one more than the digits still to come, as Escape lowers it before
            // testing. "\x41" starts at 3, takes 4 at 2 and 1 at 1, and ends at 0 on the next
            // character. For an octal escape the first digit is already passed, so 3 allows two
            // more.
            escapeLeft = next == 'u' ? 5 : next == 'x' ? 3 : IsOctalDigit(next) ? 3 : 1;
        }
        PassCharacter();
    }

    Step Escape() {
        const int ch = context.currentChar;
        escapeLeft--;
        if (escapeLeft > 0 && (escapeHex ? IsHexDigit(ch) : IsOctalDigit(ch)))
            return Step::Done;
        // The closing brace belongs to the escape. After six digits the count is 0 at the '}',
        // which is still accepted here.
        if (escapeBraced && ch == '}') {
            resumeState = escapeReturn;
            return Step::Done;
        }
        context.SetState(escapeReturn);
        return Step::Again;
    }

    Step BlockComment() {
        const int ch = context.currentChar;
        if (ch == '*' && context.nextChar == '/') {
            PassCharacter();
            resumeState = HaxeDefault;
            return Step::Done;
        }
        const int previous = context.previousChar;
        if (context.state == HaxeDocComment && ch == '@' && IsAsciiLetter(context.nextChar) &&
            (previous <= 32 || IsCharOneOf(previous, "!*/"))) {
            context.SetState(HaxeDocTag);
            return Step::Done;
        }
        return TaskMarker();
    }

    Step TaskMarker() { return CommentText(commentStart, HaxeTaskMarker); }

    const KeywordLists &keywordLists;

    std::vector<int> stack; // 11 per open "${", 0 per '{' inside one
    int characterBeforeChain = 0;
    // Taken at the start of the name, since Keyword runs only after its end. Zero lets "import"
    // mark the line for the folder.
    int visibleAtName = 0;
    int commentStart = 0;
    int lineType = 0;
    // The style for the next name, with 0 for none.
    int pending = 0;
    int escapeReturn = HaxeDoubleString;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool escapeBraced = false;
};

} // namespace

void LexHaxe(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    HaxeColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordHaxe{219, LexHaxe, FoldHaxe, nullptr, "haxe"};

} // namespace Tessera::Internal
