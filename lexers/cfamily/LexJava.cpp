// The Java colouriser: comments with doc tags, markup and task markers,
// strings, text blocks and string templates with nested \{...}
// interpolations, escapes, format specifiers and {0} placeholders, character
// literals, numbers, annotations and @interface, non-sealed, and names typed
// from the keyword lists, the word before them and what follows them.
#include "lexers/cfamily/LexJava.h"

#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/NameChainStart.h"
#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 23 bytes.
constexpr std::size_t JavaWordBuffer = 24;

// Pending word kinds beyond the styles a keyword hands to the next name.
constexpr int JavaPendingAfterReturn = 64; // "return", "yield", "else"
// A parenthesised name after these is a condition rather than a cast, so in "if (done) run" the
// word done stays a plain identifier.
constexpr int JavaPendingAfterIf = 65;     // "if", "while"
// Kinds from 1 to 63 are style numbers the next name takes as they are; 64 and 65 lie above them
// so that the two ranges cannot mix.
constexpr int JavaLastStylePending = 63;
constexpr LineStateField JavaChainStartField{.shift = JavaChainStartShift, .bits = NameChainStartBits};

constexpr bool IsTemplateState(int state) noexcept {
    return state == JavaTemplate || state == JavaTextBlockTemplate;
}

constexpr bool IsTextBlockState(int state) noexcept {
    return state == JavaTextBlock || state == JavaTextBlockTemplate;
}

constexpr bool IsJavaDocTagNameChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '-' || ch == ':';
}

// Keywords that hand a style to the next name.
constexpr PendingWord JavaPendingWords[] = {
    {.word = "class", .kind = JavaClass},          {.word = "new", .kind = JavaClass},
    {.word = "extends", .kind = JavaClass},        {.word = "instanceof", .kind = JavaClass},
    {.word = "throws", .kind = JavaClass},         {.word = "interface", .kind = JavaInterface},
    {.word = "implements", .kind = JavaInterface}, {.word = "enum", .kind = JavaEnumeration},
    {.word = "record", .kind = JavaRecord},        {.word = "break", .kind = JavaLabel},
    {.word = "continue", .kind = JavaLabel},
};

// List 0 is left out because EndIdentifier tests the keywords itself before it asks for any of
// these.
constexpr ListStyle JavaListStyles[] = {
    {.list = 1, .style = JavaTypeKeyword}, {.list = 2, .style = JavaDirective},   {.list = 3, .style = JavaClass},
    {.list = 4, .style = JavaInterface},   {.list = 5, .style = JavaEnumeration}, {.list = 6, .style = JavaConstant},
};

// One colourise call over Java text.
class JavaColouriser : public StateScanner<JavaColouriser> {
public:
    // Takes up the scan where earlier text left it: open interpolations and the start of a name
    // chain come from the state of the line before, the last token from the text itself.
    JavaColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, JavaTaskMarker), keywordLists(keywordLists_) {
        LexerDocument &document = accessor.Document();
        if (context.currentLine > 0) {
            const int previousState = document.LineStateOfLine(context.currentLine - 1);
            UnpackStateStack(previousState >> JavaInterpolationShift, stack);
            characterBeforeChain = ReadNameChainStart(JavaChainStartField, previousState);
        }
        // At the very start the state is relabelled to a line comment at once, since Default would
        // style '#' as an operator. The shebang flag then keeps InComment from ending it at the
        // line start it stands on.
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!') {
            context.ChangeState(JavaLineComment);
            lineType = BraceLineComment;
            shebang = true;
        } else if (start > 0) {
            // Also inside a text block or comment: what a whole pass would hold.
            FindPreviousToken(accessor, start, JavaTaskMarker, previousSignificant, previousStyle);
        }
    }

    // None of these four values is read back from a line state, so they must start fresh on each
    // line for a partial pass to agree with a whole one. A keyword at a line end therefore hands
    // nothing to a name on the next line.
    void StartLine() noexcept {
        docTag = DocNone;
        commentStart = 0;
        pending = 0;
        lineType = 0;
    }

    // The interpolation and chain fields written here are what the constructor reads back when a
    // later call starts on the next line; both sides must use the same shifts. The line type in
    // the low bits is there for the folder.
    void EndLine() {
        accessor.Document().SetLineStateOfLine(context.currentLine,
                                               lineType | PackInnermost(stack, JavaInterpolationShift) |
                                                   PackNameChainStart(JavaChainStartField, characterBeforeChain));
    }

    // Done means the current character is dealt with; Again sends the character that is now
    // current through the switch once more, in the state just set.
    Step Dispatch() {
        const int state = context.state;
        switch (state) {
        case JavaDefault:
            return Default();
        case JavaLineComment:
        case JavaLineDocComment:
        case JavaBlockComment:
        case JavaBlockDocComment:
            return InComment();
        case JavaDocTag:
        case JavaDocMarkup:
            if (IsJavaDocTagNameChar(context.currentChar))
                return Step::Done;
            // docReturn is the comment state that StartDocTag saved, so the text after the tag
            // name goes on in the same kind of comment.
            context.SetState(docReturn);
            return Step::Again;
        case JavaOperator:
        case JavaInterpolationOperator:
            // An operator is one character long, so the state ends at the character after it. The
            // return state serves once and is reset, or the next ordinary operator would also lead
            // back into a template or an annotation.
            context.SetState(operatorReturn);
            operatorReturn = JavaDefault;
            return Step::Again;
        case JavaString:
        case JavaTemplate:
        case JavaTextBlock:
        case JavaTextBlockTemplate:
        case JavaCharacter:
            return InString();
        case JavaEscapeSequence:
            if (escapeLeft > 0 && (escapeHex ? IsHexDigit(context.currentChar) : IsOctalDigit(context.currentChar))) {
                escapeLeft--;
                return Step::Done;
            }
            context.SetState(escapeReturn);
            return Step::Again;
        case JavaPlaceholder:
            if (IsAsciiDigit(context.currentChar))
                return Step::Done;
            // In "{0}" the closing brace still belongs to the placeholder, and the string state
            // saved in placeholderReturn goes on after it.
            if (context.currentChar == '}')
                return PassAndContinue(JavaPlaceholder, 1, placeholderReturn);
            // Not a placeholder after all: the brace and digits are string text.
            context.ChangeState(placeholderReturn);
            return Step::Again;
        case JavaNumber:
            return InNumber();
        case JavaAnnotation:
            if (IsIdentifierOrHighChar(context.currentChar))
                return Step::Done;
            if (context.currentChar == '.' || context.currentChar == '$') {
                context.SetState(JavaOperator);
                // In a qualified annotation such as @a.B the dot is styled as an operator, then
                // the part after it goes on as annotation.
                operatorReturn = JavaAnnotation;
                return Step::Done;
            }
            context.SetState(JavaDefault);
            return Step::Again;
        case JavaIdentifier:
            if (IsIdentifierOrHighChar(context.currentChar))
                return NameText();
            return EndIdentifier();
        default:
            // The styles left over are put on finished tokens and are not scanned in, so one
            // carried over from before the range means ordinary code.
            context.SetState(JavaDefault);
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
        if (ch == '/' && (next == '/' || next == '*')) {
            // Notes how many visible characters came before the comment. When there were none, a
            // "//" comment has the line to itself and the folder is told so.
            commentStart = visible;
            int state = next == '/' ? JavaLineComment : JavaBlockComment;
            if (next == '/' && visible == 0)
                lineType = BraceLineComment;
            if (context.CharAtOffset(2) == next && context.CharAtOffset(3) != next)
                state++;
            context.SetState(state);
            context.Advance(2);
            // The third character is examined in the comment state.
            return Step::Again;
        }
        if (ch == '"') {
            // A quote right after a dot, as in STR."...", opens a template, where \{ starts an
            // interpolation.
            int state = previousSignificant == '.' ? JavaTemplate : JavaString;
            inUrl = false;
            if (next == '"' && context.CharAtOffset(2) == '"') {
                // The text block styles lie two above their one-line forms, so 10 becomes 12 and
                // 11 becomes 13. All three quotes are passed here, or the second and third would
                // be read as text of the block.
                context.SetState(state + (JavaTextBlock - JavaString));
                context.Advance(2);
            } else {
                context.SetState(state);
            }
        } else if (ch == '\'') {
            context.SetState(JavaCharacter);
        } else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(JavaNumber);
        } else if (IsIdentifierStartOrHighChar(ch) || (ch == '@' && next == 'i')) {
            // "@i" may begin @interface, so the whole word is gathered as a name first and
            // EndIdentifier decides. StartName has to run before the name's own characters replace
            // the previous significant one.
            StartName();
            context.SetState(JavaIdentifier);
        } else if (ch == '@' && IsIdentifierStartOrHighChar(next)) {
            context.SetState(JavaAnnotation);
        } else if (ch >= 33 && ch <= 126) {
            if (stack.empty()) {
                context.SetState(JavaOperator);
                return Step::Done;
            }
            context.SetState(JavaInterpolationOperator);
            // Braces inside an interpolation are stacked so that the right one closes it. In \{new
            // int[]{1}} the stack grows from [11] to [11, 0]; the first '}' pops 0 and code goes
            // on, the second pops 11 and the template text resumes.
            if (ch == '{') {
                stack.push_back(0);
            } else if (ch == '}') {
                operatorReturn = stack.back();
                stack.pop_back();
            }
        }
        return Step::Done;
    }

    void StartName() {
        characterBeforeName = previousSignificant;
        // The chain start survives dots: for C in "(a.b.C)" the character before the name is '.',
        // but the one before the chain is still '(', which lets StyleOfName see a cast.
        if (previousSignificant != '.')
            characterBeforeChain = previousSignificant;
    }

    Step InComment() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (state <= JavaLineDocComment) {
            // A line comment lasts until the next line begins. The "#!" line already stands at a
            // line start at position 0 and must not end there.
            if (context.atLineStart && !(shebang && context.currentPosition == 0)) {
                context.SetState(JavaDefault);
                return Step::Again;
            }
        } else if (ch == '*' && next == '/') {
            docTag = DocNone;
            context.Advance();
            context.AdvanceAndSetState(JavaDefault);
            return Step::Again;
        }
        if (state == JavaLineDocComment || state == JavaBlockDocComment) {
            // The brace that ends an inline tag such as {@link Foo} takes the tag style, although
            // the text between the tag name and the brace has the comment style.
            if (docTag == DocInlineTag && ch == '}') {
                docTag = DocNone;
                context.SetState(JavaDocTag);
                context.AdvanceAndSetState(state);
                return Step::Again;
            }
            // Closes markup with '>' or "/>", passing one or two characters. Attributes before it
            // remain comment text, as only the name and the delimiters are styled.
            if ((docTag == DocMarkupOpen || docTag == DocMarkupClose) && (ch == '>' || (ch == '/' && next == '>'))) {
                docTag = DocNone;
                context.SetState(JavaDocMarkup);
                context.Advance(ch == '/' ? 2 : 1);
                context.SetState(state);
                return Step::Again;
            }
            const int previous = context.previousChar;
            // Requires a blank, a line start or comment punctuation before the '@', so that one in
            // the middle of a word is not taken for a tag.
            if (ch == '@' && IsAsciiLetter(next) &&
                (previous <= 32 || previous == '!' || previous == '*' || previous == '/')) {
                return StartDocTag(JavaDocTag, DocAfterTag, 1);
            }
            if (ch == '{' && next == '@' && IsAsciiLetter(context.CharAtOffset(2)))
                return StartDocTag(JavaDocTag, DocInlineTag, 2);
            if (ch == '<' && IsAsciiLetter(next))
                return StartDocTag(JavaDocMarkup, DocMarkupOpen, 1);
            if (ch == '<' && next == '/' && IsAsciiLetter(context.CharAtOffset(2)))
                return StartDocTag(JavaDocMarkup, DocMarkupClose, 2);
        }
        return HighlightTaskMarker(context, visible, commentStart, JavaTaskMarker) ? Step::Skipped : Step::Done;
    }

    // Styles the tag's leading punctuation with the tag style; its name goes
    // on in that style. The punctuation is passed without the per-character
    // tail except its last character.
    Step StartDocTag(int style, int tagState, int punctuation) {
        // The comment state has to be saved before SetState replaces it.
        docReturn = context.state;
        docTag = tagState;
        context.SetState(style);
        context.Advance(punctuation - 1);
        return Step::Done;
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // One-line strings end with their line even when the closing quote is absent, while text
        // blocks run on.
        if (context.atLineStart && (state == JavaString || state == JavaTemplate)) {
            context.SetState(JavaDefault);
            return Step::Again;
        }
        if (ch == '\\') {
            if (next == '{' && IsTemplateState(state)) {
                // The template state is pushed so that the matching '}' in Default can return to
                // it; until then the contents are scanned as ordinary code.
                stack.push_back(state);
                context.SetState(JavaInterpolationOperator);
                context.Advance();
                return Step::Done;
            }
            // A backslash before the line end stays string text, so the line end does not become
            // part of an escape.
            if (IsLineEndChar(next))
                return Step::Done;
            escapeReturn = state;
            escapeHex = next == 'u';
            // Counts the digits after the character that follows the backslash: four after 'u', up
            // to two more after a first octal digit, none for the likes of \n.
            escapeLeft = next == 'u' ? 4 : IsOctalDigit(next) ? 2 : 0;
            context.SetState(JavaEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        // A closing quote is the token before what follows, as a restart
        // after it finds it.
        if (state == JavaCharacter)
            return ch == '\'' ? PassAndContinue(state, 1, JavaDefault) : Step::Done;
        if (ch == '"') {
            // In a text block a quote is text unless three stand together; elsewhere a single one
            // closes the string.
            if (!IsTextBlockState(state))
                return PassAndContinue(state, 1, JavaDefault);
            if (next == '"' && context.CharAtOffset(2) == '"')
                return PassAndContinue(state, 3, JavaDefault);
            inUrl = false;
            return Step::Done;
        }
        if (ch == '{' && IsAsciiDigit(next)) {
            placeholderReturn = state;
            context.SetState(JavaPlaceholder);
            return Step::Done;
        }
        if (ch == '%') {
            const Position length = FormatSpecifierLength();
            if (length > 0) {
                context.SetState(JavaFormatSpecifier);
                // The specifier is passed whole, and the character after it is then looked at as
                // string text, so "%d%s" gives two specifiers.
                context.Advance(static_cast<int>(length));
                context.SetState(state);
                return Step::Again;
            }
            return Step::Done;
        }
        if (ch == ':' && next == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar))
            inUrl = true;
        else if (inUrl && (ch <= 32 || ch == 0x7F || IsCharOneOf(ch, "<>|}^`")))
            inUrl = false;
        return Step::Done;
    }

    // The length of the format specifier at the current '%', or 0 when the
    // '%' is text.
    Position FormatSpecifierLength() const {
        // Looks ahead from the '%' without moving the scan, taking the parts in their fixed order:
        // argument index, flags, width, precision, conversion. For "%1$08.2f" that gives 8.
        const Position percent = context.currentPosition;
        Position p = percent + 1;
        int ch = accessor.CharAt(p);
        if (ch == '%')
            return 2;
        // Inside a URL a '%' before a hexadecimal digit is percent-encoding, as in "%20".
        if (inUrl && IsHexDigit(ch))
            return 0;
        // Keeps "100% done" as text: a space is a valid flag, so "% d" would otherwise be read as
        // a specifier.
        if (IsSpaceOrTab(ch) && IsAsciiDigit(context.previousChar))
            return 0;
        const auto skipDigits = [&] {
            while (IsAsciiDigit(accessor.CharAt(p)))
                p++;
        };
        if (ch == '<')
            p++;
        skipDigits();
        // The digits just skipped are an argument index only if a '$' follows; without it they
        // were the width, and the later steps find nothing more to skip.
        if (accessor.CharAt(p) == '$' && IsAsciiDigit(accessor.CharAt(percent + 1)))
            p++;
        while (IsCharOneOf(accessor.CharAt(p), " #(+,-0"))
            p++;
        skipDigits();
        if (accessor.CharAt(p) == '.') {
            p++;
            skipDigits();
        }
        ch = accessor.CharAt(p);
        // Date and time conversions need a second letter, so "%tY" has length 3 and a 't' without
        // a known letter after it is text.
        if (ch == 't' || ch == 'T') {
            if (!IsCharOneOf(accessor.CharAt(p + 1), "ABCDFHILMNQRSTYZabcdehjklmprsyz"))
                return 0;
            return p + 2 - percent;
        }
        if (ch == 0 || !IsCharOneOf(ch, "aAbBcCdeEfgGhHnosSxX"))
            return 0;
        return p + 1 - percent;
    }

    Step InNumber() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return Step::Done;
        if ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP"))
            return Step::Done;
        // A dot belongs to the number as in 1.5, but two dots in a row end it before the first.
        if (ch == '.' && context.nextChar != '.')
            return Step::Done;
        context.SetState(JavaDefault);
        return Step::Again;
    }

    // Runs at the first character after the name, once the whole word is known, and relabels the
    // word from there. Keywords are tried before the other lists and before any guess from the
    // surroundings.
    Step EndIdentifier() {
        char word[JavaWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        if (word[0] == '@') {
            if (std::strcmp(word, "@interface") != 0) {
                // Any other word after '@' is an annotation after all.
                context.ChangeState(JavaAnnotation);
                return Step::Again;
            }
            // The name declared by @interface takes the annotation style, while @interface itself
            // is a keyword.
            pending = JavaAnnotation;
            context.ChangeState(JavaKeyword);
            context.SetState(JavaDefault);
            return Step::Again;
        }
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            Keyword(word);
            context.ChangeState(JavaKeyword);
            context.SetState(JavaDefault);
            return Step::Again;
        }
        // The name scan stops at '-', so the rest of non-sealed is matched in the text ahead. The
        // character after it is checked to keep an expression like non-sealedCount a subtraction.
        if (IsWord(word, "non") && accessor.MatchesAt(context.currentPosition, "-sealed")) {
            const int after = context.CharAtOffset(7);
            if (after <= 32 || after == '/') {
                // Advance passes the characters without noting them, so the final 'd' is noted by
                // hand, and before moving, while offset 6 still points to it.
                NoteSignificant(context.CharAtOffset(6), JavaKeyword);
                context.Advance(7);
                context.ChangeState(JavaKeyword);
                context.SetState(JavaDefault);
                return Step::Again;
            }
        }
        const int style = StyleOfName(word, candidates);
        // Cleared only after StyleOfName has used it. Before a dot it is kept, so in "new
        // java.util.List" the class style waits for List.
        if (context.currentChar != '.')
            pending = 0;
        context.ChangeState(style);
        context.SetState(JavaDefault);
        return Step::Again;
    }

    void Keyword(const char *word) {
        // A count of six visible characters means the word import is the first thing on the line.
        if (IsWord(word, "import") && visible == 6)
            lineType = BraceLineImport;
        if (IsWord(word, "return") || IsWord(word, "yield") || IsWord(word, "else")) {
            pending = JavaPendingAfterReturn;
            return;
        }
        if (IsWord(word, "if") || IsWord(word, "while")) {
            pending = JavaPendingAfterIf;
            return;
        }
        // A style is handed on only if a name comes next. In "Foo.class)" the word class sets the
        // class style, but the ')' after it clears it again. The check also covers a style left by
        // an earlier keyword.
        bool check = pending > 0 && pending <= JavaLastStylePending;
        if (const int kind = PendingKindOf(JavaPendingWords, word); kind != 0) {
            pending = kind;
            check = true;
        }
        Position at = 0;
        if (check && !IsIdentifierStartOrHighChar(context.NextNonBlankFrom(context.currentPosition, at)))
            pending = 0;
    }

    // The tests run from certain to guessed: word lists, then the character right after the name,
    // then the pending keyword, then the next non-blank character. Moving one changes which rule
    // wins.
    int StyleOfName(const char *word, unsigned candidates) {
        if (const int style = ListStyleOf(keywordLists, JavaListStyles, word, candidates); style >= 0)
            return style;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == ':') {
            pending = 0;
            // The name before "::" is taken for a class, as in String::valueOf. Before a single
            // colon it is a label only where a statement may start, which leaves the middle of "a
            // ? b: c" an identifier.
            if (next == ':')
                return JavaClass;
            return IsCharOneOf(characterBeforeName, ";{}") ? JavaLabel : JavaIdentifier;
        }
        // A name followed by a dot and a quote is a template processor and is styled as a method;
        // other names before a dot stay plain.
        if (ch == '.')
            return next == '"' ? JavaMethod : JavaIdentifier;
        if (pending > 0 && pending <= JavaLastStylePending)
            return pending;
        Position at = 0;
        int n = context.NextNonBlankFrom(context.currentPosition, at);
        // Tells a cast from a parenthesised name. "(Foo) bar" makes Foo a class because its chain
        // began after '(' and a name follows the ')'. After if or while only a following '(' still
        // counts as a cast.
        if (n == ')') {
            n = context.NextNonBlankFrom(at + 1, at);
            if (characterBeforeChain == '(' &&
                (n == '(' || (pending != JavaPendingAfterIf && IsIdentifierOrHighChar(n))))
                return JavaClass;
            return JavaIdentifier;
        }
        if (n == '(') {
            // A type in front marks a definition, as in "int size()" or "int[] sizes()". In
            // "return size()" a word also stands in front, which is why the pending kind is tested
            // first.
            if (pending != JavaPendingAfterReturn &&
                (characterBeforeName == ']' || IsIdentifierOrHighChar(characterBeforeName)))
                return JavaMethodDefinition;
            return JavaMethod;
        }
        // Takes a name for a type from what follows it: Foo[], Foo<>, Foo<?, a type argument such
        // as Foo in List<Foo>, or another name as in "Foo bar".
        if ((ch == '[' && next == ']') || (ch == '<' && (next == '>' || next == '?')) ||
            (characterBeforeChain == '<' && (n == '<' || n == '>')) || IsIdentifierStartOrHighChar(n))
            return JavaClass;
        return JavaIdentifier;
    }

    // Held by reference, so the caller's lists must outlive the scan.
    const KeywordLists &keywordLists;

    std::vector<int> stack; // per open \{ its template state, 0 per { inside it
    int characterBeforeName = 0;
    int characterBeforeChain = 0;
    int commentStart = 0;
    int lineType = 0;
    // 0 for nothing, 1 to 63 for the style of the next name, or one of the two kinds above that.
    int pending = 0;
    int docTag = DocNone;
    int docReturn = JavaBlockDocComment;
    int operatorReturn = JavaDefault;
    int escapeReturn = JavaString;
    int escapeLeft = 0;
    bool escapeHex = false;
    int placeholderReturn = JavaString;
    // True from "://" until a character that cannot be part of a URL; only FormatSpecifierLength
    // reads it.
    bool inUrl = false;
    bool shebang = false; // a "#!" line comment opens the document
};

} // namespace

// Open interpolations are kept in the line states, so a call can begin inside one without
// colouring earlier lines again.
void LexJava(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    JavaColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope is local to its source file by default; extern makes the
// record visible to others.
extern const LexerRecord LexerRecordJava{208, LexJava, FoldJava, nullptr, "java"};

} // namespace Tessera::Internal
