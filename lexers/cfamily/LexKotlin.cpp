// The Kotlin colouriser: nested block comments with doc tags and task
// markers, strings and raw strings with $name and ${...} templates under
// multi-dollar prefixes, escapes, character literals, numbers, labels,
// annotations, backtick names, and names typed from the keyword lists, the
// keyword before them and what follows them.
#include "lexers/cfamily/LexKotlin.h"

#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/NameChainStart.h"
#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/BraceFolder.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 31 bytes.
constexpr std::size_t KotlinWordBuffer = 32;
// Locates the packed character before a name chain inside the line state. The constructor and
// EndLine both go through this one field, so reading and writing can't drift apart.
constexpr LineStateField KotlinChainStartField{.shift = KotlinChainStartShift, .bits = NameChainStartBits};

// Pending word kinds besides the styles a keyword hands to the next name.
constexpr int KotlinPendingAfterThis = 15; // "this@", "super@": the name after '@' is a class
// Lies just above KotlinLastStylePending, so StyleOfName never hands it out as a style. It only
// makes a name before '(' a call.
constexpr int KotlinPendingAfterReturn = 64;
constexpr int KotlinFirstCheckedPending = 16;
constexpr int KotlinLastStylePending = 63;

// One open ${...}: the string to return to, its open braces and the dollar
// count of that string.
struct KotlinTemplate {
    // The state to resume after the closing brace, KotlinString or KotlinRawString. It is kept per
    // template because an expression can hold further strings with templates of their own.
    int stringState;
    // Starts at 1 for the brace of "${" itself. In "${ run { x } }" it goes 1, 2, 1, 0, and the
    // brace that brings it to 0 ends the template.
    int depth;
    int dollars;
};

// Keywords that hand a style to the next name.
constexpr PendingWord KotlinPendingWords[] = {
    {.word = "class", .kind = KotlinClass},
    {.word = "typealias", .kind = KotlinClass},
    {.word = "throw", .kind = KotlinClass},
    {.word = "is", .kind = KotlinClass},
    {.word = "as", .kind = KotlinClass},
    {.word = "enum", .kind = KotlinEnumeration},
    {.word = "fun", .kind = KotlinFunctionDefinition},
    {.word = "annotation", .kind = KotlinAnnotation},
    {.word = "interface", .kind = KotlinInterface},
};

// Each list number indexes the keyword lists. List 0 is absent because it holds the keywords,
// which EndIdentifier tests first.
constexpr ListStyle KotlinListStyles[] = {
    {.list = 1, .style = KotlinClass},       {.list = 2, .style = KotlinClass},
    {.list = 3, .style = KotlinInterface},   {.list = 4, .style = KotlinInterface},
    {.list = 5, .style = KotlinEnumeration},
};

// One colourise call over Kotlin text.
class KotlinColouriser : public StateScanner<KotlinColouriser> {
public:
    // Rebuilds what a style number alone can't tell when scanning starts in mid document: the
    // comment nesting, the dollar count of an open string and the character before a name chain
    // all come from the state of the line above.
    KotlinColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, KotlinTaskMarker), keywordLists(keywordLists_) {
        LexerDocument &document = accessor.Document();
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!') {
            context.ChangeState(KotlinLineComment);
            lineType = BraceLineComment;
            shebang = true;
        }
        if (context.currentLine > 0) {
            const int previous = document.LineStateOfLine(context.currentLine - 1);
            commentDepth = (previous >> KotlinCommentDepthShift) & KotlinMaxCommentDepth;
            dollars = (previous >> KotlinDollarShift) & KotlinMaxDollarCount;
            characterBeforeChain = ReadNameChainStart(KotlinChainStartField, previous);
        }
        // Looks back for the last token before the start, since the style of the first name can
        // depend on it, as after '.' or ':'.
        if (start > 0)
            FindPreviousToken(accessor, start, KotlinTaskMarker, previousSignificant, previousStyle);
    }

    // A keyword's hold on the next name ends with its line. The pending kind is not part of the
    // line state, so carrying it over would make a restart at this line style names differently
    // from a full pass.
    void StartLine() noexcept {
        commentStart = 0;
        pending = 0;
        lineType = 0;
    }

    // Packs what the constructor reads back for the next line. Anything that must survive a line
    // end has to be stored here or be covered by the backtracking in LexKotlin.
    void EndLine() {
        int lineState = lineType;
        // Records just that a template is open, not the stack itself. LexKotlin uses the flag to
        // move the start back past such lines.
        if (!templates.empty())
            lineState |= KotlinLineTemplateOpen;
        lineState |= commentDepth << KotlinCommentDepthShift;
        // The dollar count matters only while a string is open. It is capped so that it can't
        // spill into the neighbouring bits.
        const int state = context.state;
        if (state == KotlinString || state == KotlinRawString)
            lineState |= (dollars > KotlinMaxDollarCount ? KotlinMaxDollarCount : dollars) << KotlinDollarShift;
        lineState |= PackNameChainStart(KotlinChainStartField, characterBeforeChain);
        accessor.Document().SetLineStateOfLine(context.currentLine, lineState);
    }

    // Handles the current character under the current state. Step::Done moves on past it, while
    // Step::Again has the same character examined under the state just set, so a character that
    // ends one token can begin the next.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case KotlinDefault:
            return Default();
        case KotlinLineComment:
        case KotlinLineDocComment:
        case KotlinBlockComment:
        case KotlinBlockDocComment:
            return InComment();
        case KotlinDocTag:
            if (IsAsciiLower(ch))
                return Step::Done;
            context.SetState(KotlinBlockDocComment);
            return Step::Again;
        // A sign belongs to the number only after 'e' or 'E', as in 1e-5. A dot followed by
        // another dot does not, so 1..10 gives the number 1, two operators and the number 10.
        case KotlinNumber:
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eE")) ||
                (ch == '.' && context.nextChar != '.'))
                return Step::Done;
            context.SetState(KotlinDefault);
            return Step::Again;
        // An operator token is one character long. The state to resume is used once and then
        // reset, so a later operator falls back to default text unless its own branch sets it
        // again.
        case KotlinOperator:
        case KotlinTemplateOperator:
            context.SetState(operatorReturn);
            operatorReturn = KotlinDefault;
            return Step::Again;
        case KotlinCharacter:
        case KotlinString:
        case KotlinRawString:
            return InString();
        case KotlinEscapeSequence:
            if (escapeLeft > 0 && IsHexDigit(ch)) {
                escapeLeft--;
                return Step::Done;
            }
            context.SetState(escapeReturn);
            return Step::Again;
        case KotlinAnnotation:
            if (IsIdentifierOrHighChar(ch))
                return Step::Done;
            // The separator is styled as an operator and the annotation then resumes, so both
            // names in "@file:JvmName" get the annotation style.
            if (ch == '.' || ch == ':') {
                context.SetState(KotlinOperator);
                operatorReturn = KotlinAnnotation;
                return Step::Done;
            }
            context.SetState(KotlinDefault);
            return Step::Again;
        // These states are scanned only for names after '@'. A label or class name recognised
        // elsewhere is read as an identifier and restyled once it has ended.
        case KotlinLabel:
        case KotlinClass:
            if (IsIdentifierOrHighChar(ch))
                return Step::Done;
            context.SetState(KotlinDefault);
            return Step::Again;
        case KotlinIdentifier:
            if (IsIdentifierOrHighChar(ch))
                return NameText();
            return EndIdentifier();
        case KotlinBacktickName:
            // A backtick name can't span lines, so an unclosed one stops at the line end instead
            // of swallowing the text below.
            if (context.atLineStart) {
                context.SetState(KotlinDefault);
                return Step::Again;
            }
            if (ch == '`') {
                NoteSignificant(ch, KotlinBacktickName);
                context.AdvanceAndSetState(KotlinDefault);
                return Step::Again;
            }
            return Step::Done;
        // A pass may begin in a style that is no scanning state, such as a keyword's. It is
        // treated as default text.
        default:
            context.SetState(KotlinDefault);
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
            // The number of visible characters before the comment, passed on to the task marker
            // search.
            commentStart = visible;
            int state = next == '/' ? KotlinLineComment : KotlinBlockComment;
            if (next == '/' && visible == 0)
                lineType = BraceLineComment;
            if (next == '*')
                commentDepth = 1;
            const int third = context.CharAtOffset(2);
            if (third == '!' || (third == next && context.CharAtOffset(3) != next))
                state++;
            context.SetState(state);
            context.Advance(2);
            return Step::Again;
        }
        if (ch == '"' || ch == '$') {
            // Counts the dollars before a possible opening quote. For $$""" the run is 2, so
            // inside that string a template needs two dollars.
            Position run = 0;
            while (accessor.CharAt(context.currentPosition + run) == '$')
                run++;
            const Position quote = context.currentPosition + run;
            if (accessor.CharAt(quote) != '"')
                return Step::Done; // a run of '$' that opens no string is plain text
            const bool raw = accessor.CharAt(quote + 1) == '"' && accessor.CharAt(quote + 2) == '"';
            // A string without a prefix counts as having one dollar, the usual "$name" form.
            dollars = run == 0 ? 1 : static_cast<int>(run > KotlinMaxDollarCount ? KotlinMaxDollarCount : run);
            context.SetState(raw ? KotlinRawString : KotlinString);
            // Stops on the last opening quote, which Step::Done then passes. For $$""" that is 2 +
            // 2 = 4 characters on, the third quote.
            context.Advance(static_cast<int>(run) + (raw ? 2 : 0));
            return Step::Done;
        }
        if (ch == '\'') {
            // The check on the previous character keeps the second dot of "a..5" out of the
            // number, while ".5" on its own is one.
            context.SetState(KotlinCharacter);
        } else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next) && context.previousChar != '.')) {
            context.SetState(KotlinNumber);
        } else if (ch == '@' && IsIdentifierStartOrHighChar(next)) {
            // In "this@Outer" and "super<Base>@Outer" the '@' is an operator and the name after it
            // a class. In "return@loop" the '@' starts a label, and elsewhere it starts an
            // annotation.
            if (pending == KotlinPendingAfterThis || previousSignificant == '>') {
                context.SetState(KotlinOperator);
                operatorReturn = KotlinClass;
            } else {
                context.SetState(pending == KotlinLabel ? KotlinLabel : KotlinAnnotation);
            }
            pending = 0;
        } else if (ch == '`') {
            context.SetState(KotlinBacktickName);
        } else if (IsIdentifierStartOrHighChar(ch)) {
            StartName(KotlinDefault);
        } else if (ch >= 33 && ch <= 126) {
            if (templates.empty()) {
                context.SetState(KotlinOperator);
                return Step::Done;
            }
            // Inside a template every operator takes the nested style, and braces are counted to
            // find the one that ends the expression.
            context.SetState(KotlinTemplateOperator);
            KotlinTemplate &top = templates.back();
            if (ch == '{') {
                top.depth++;
            } else if (ch == '}' && --top.depth == 0) {
                // Resumes the enclosing string after this brace. Its dollar count has to be
                // restored too, because a string within the expression overwrites it and clears it
                // on closing.
                operatorReturn = top.stringState;
                dollars = top.dollars;
                templates.pop_back();
            }
        }
        return Step::Done;
    }

    // Notes the context that EndIdentifier needs once the whole name is read. A name after '.'
    // keeps the character before the chain, so in ": a.b.C?" the name C still sees the ':'.
    void StartName(int returnState) {
        characterBeforeName = previousSignificant;
        if (previousSignificant != '.')
            characterBeforeChain = previousSignificant;
        nameReturn = returnState;
        context.SetState(KotlinIdentifier);
    }

    Step InComment() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Relies on both line comment styles being numbered below the block comment ones.
        if (state <= KotlinLineDocComment) {
            // A "#!" comment begins at a line start, so without the exception for position 0 it
            // would end before its first character.
            if (context.atLineStart && !(shebang && context.currentPosition == 0)) {
                context.SetState(KotlinDefault);
                return Step::Again;
            }
        } else {
            if (ch == '/' && next == '*') {
                // Stops at the largest depth the line state can hold.
                if (commentDepth < KotlinMaxCommentDepth)
                    commentDepth++;
                context.Advance();
                return Step::Done;
            }
            if (ch == '*' && next == '/') {
                if (commentDepth > 0)
                    commentDepth--;
                context.Advance();
                if (commentDepth > 0)
                    return Step::Done;
                context.AdvanceAndSetState(KotlinDefault);
                return Step::Again;
            }
            // A tag needs white space or comment punctuation before its '@', so an address-like
            // "a@b" stays plain comment text.
            const int previous = context.previousChar;
            if (state == KotlinBlockDocComment && ch == '@' && IsAsciiLower(next) &&
                (previous <= 32 || previous == '!' || previous == '*' || previous == '/')) {
                context.SetState(KotlinDocTag);
                return Step::Done;
            }
        }
        return HighlightTaskMarker(context, visible, commentStart, KotlinTaskMarker) ? Step::Skipped : Step::Done;
    }

    Step InString() {
        const int state = context.state;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (context.atLineStart && state != KotlinRawString) {
            context.SetState(KotlinDefault);
            return Step::Again;
        }
        if (ch == '\\' && state != KotlinRawString) {
            // A backslash at the line end starts no escape, since the escape would take in the
            // line end character.
            if (IsLineEndChar(next))
                return Step::Done;
            escapeReturn = state;
            escapeLeft = next == 'u' ? 4 : 0;
            context.SetState(KotlinEscapeSequence);
            context.Advance();
            return Step::Done;
        }
        if (state == KotlinCharacter) {
            if (ch == '\'') {
                NoteSignificant(ch, KotlinCharacter);
                context.AdvanceAndSetState(KotlinDefault);
                return Step::Again;
            }
            return Step::Done;
        }
        if (ch == '"') {
            // The closing quote is the token before what follows, as a
            // restart at the next line finds it.
            NoteSignificant(ch, state);
            if (state == KotlinString) {
                dollars = 0;
                context.AdvanceAndSetState(KotlinDefault);
                return Step::Again;
            }
            // Three or more quotes close a raw string, and the whole run is consumed. In """a""""
            // the first of the four closing quotes is content, yet all four keep the string style.
            Position run = 1;
            while (accessor.CharAt(context.currentPosition + run) == '"')
                run++;
            if (run < 3)
                return Step::Done;
            dollars = 0;
            context.Advance(static_cast<int>(run));
            context.SetState(KotlinDefault);
            return Step::Again;
        }
        if (ch == '$')
            return Dollar(state);
        return Step::Done;
    }

    // A '$' inside a string: a template when the run of '$' is at least the
    // string's dollar count and a brace or a name follows it.
    Step Dollar(int state) {
        // With a dollar count of 2, "$$$name" has a run of 3: one dollar stays string text, the
        // next two become the template operator and the name follows.
        int more = 0;
        while (accessor.CharAt(context.currentPosition + 1 + more) == '$')
            more++;
        const int after = accessor.CharAt(context.currentPosition + 1 + more);
        if (more + 1 < dollars || !(after == '{' || IsIdentifierStartOrHighChar(after))) {
            // Skips the rest of a run that opens nothing, so its dollars are not counted again
            // from the middle.
            context.Advance(more);
            return Step::Done;
        }
        context.Advance(more + 1 - dollars);
        context.SetState(KotlinTemplateOperator);
        context.Advance(dollars);
        if (context.currentChar == '{') {
            templates.push_back({.stringState = state, .depth = 1, .dollars = dollars});
            return Step::Done;
        }
        // The return state marks this as a template name, which EndIdentifier styles by a shorter
        // route.
        StartName(state);
        return Step::Done;
    }

    // The first character from the position that is not white, across lines
    // (0 at the end).
    int NextNonBlankFrom(Position position) const {
        Position at = 0;
        return context.NextNonBlankFrom(position, at);
    }

    // Runs on the first character after a name. ChangeState restyles the text just read, and
    // SetState then closes it and begins the next token, so the order of the two calls matters.
    Step EndIdentifier() {
        char word[KotlinWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        // A "$name" is styled from the lists alone and goes straight back to its string, leaving
        // the pending kind untouched. The first matching list wins.
        if (nameReturn != KotlinDefault) {
            int style = keywordLists[0].Contains(word) ? KotlinKeyword : KotlinIdentifier;
            for (const ListStyle &entry : KotlinListStyles) {
                if (style == KotlinIdentifier && keywordLists[static_cast<std::size_t>(entry.list)].Contains(word))
                    style = entry.style;
            }
            context.ChangeState(style);
            context.SetState(nameReturn);
            nameReturn = KotlinDefault;
            return Step::Again;
        }
        const int ch = context.currentChar;
        const unsigned candidates = CandidateListsOf(keywordLists, word);
        if (InCandidateList(keywordLists, candidates, 0, word)) {
            Keyword(word);
            context.ChangeState(KotlinKeyword);
            context.SetState(KotlinDefault);
            return Step::Again;
        }
        // A name directly followed by '@', as in "loop@", defines a label, and the '@' is part of
        // the token.
        if (ch == '@') {
            context.ChangeState(KotlinLabel);
            NoteSignificant(ch, KotlinLabel);
            context.AdvanceAndSetState(KotlinDefault);
            pending = 0;
            return Step::Again;
        }
        const int style = StyleOfName(word, candidates);
        // A dot keeps the pending kind for the rest of the chain. In "fun Foo.bar()" Foo becomes a
        // class and bar still gets the function definition style.
        if (ch != '.')
            pending = 0;
        context.ChangeState(style);
        context.SetState(KotlinDefault);
        return Step::Again;
    }

    // Decides what a keyword means for the name after it, by setting, keeping or clearing the
    // pending kind.
    void Keyword(const char *word) {
        const bool import = IsWord(word, "import");
        // Six visible characters is the length of "import" itself, so the word is the first thing
        // on its line.
        if (import && visible == 6)
            lineType = BraceLineImport;
        if (context.currentChar == '@') {
            if (IsWord(word, "break") || IsWord(word, "continue") || IsWord(word, "return"))
                pending = KotlinLabel;
            else if (IsWord(word, "this") || IsWord(word, "super"))
                pending = KotlinPendingAfterThis;
            return;
        }
        if (IsWord(word, "return") || IsWord(word, "else")) {
            pending = KotlinPendingAfterReturn;
            return;
        }
        bool check = import || (pending >= KotlinFirstCheckedPending && pending <= KotlinLastStylePending);
        for (const PendingWord &entry : KotlinPendingWords) {
            if (std::strcmp(word, entry.word) == 0) {
                // In "enum class Color" and "annotation class Mark" the word "class" must not
                // replace the kind set before it, so Color becomes an enumeration and Mark an
                // annotation. In "fun interface Task" the later word does replace it.
                const bool keepsKind =
                    entry.kind == KotlinClass && (pending == KotlinAnnotation || pending == KotlinEnumeration);
                if (!keepsKind)
                    pending = entry.kind;
                check = true;
                break;
            }
        }
        if (!check)
            return;
        // The kind survives only if a name or '?' comes next. "as? Foo" keeps it, while the '(' of
        // an anonymous "fun(x: Int)" drops it, so that x is not styled as a function.
        const int n = NextNonBlankFrom(context.currentPosition);
        if (!(n == '?' || IsIdentifierStartOrHighChar(n)))
            pending = 0;
    }

    // Tries the evidence from strongest to weakest: the keyword lists, the pending kind, then the
    // characters around the name. The order matters, since an earlier match hides the later ones.
    int StyleOfName(const char *word, unsigned candidates) {
        if (const int style = ListStyleOf(keywordLists, KotlinListStyles, word, candidates); style >= 0)
            return style;
        const int ch = context.currentChar;
        if (ch == '.')
            return pending == KotlinFunctionDefinition ? KotlinClass : KotlinIdentifier;
        if (pending > 0 && pending <= KotlinLastStylePending) {
            const int style = pending;
            pending = 0;
            return style;
        }
        // For "Foo?" the search for what follows starts behind the '?'.
        const bool nullable = ch == '?';
        const int n = NextNonBlankFrom(context.currentPosition + (nullable ? 1 : 0));
        if (n == '(') {
            if (nullable)
                return characterBeforeChain == ':' ? KotlinClass : KotlinIdentifier;
            // A name before '(' that itself follows a word or ']' reads as a definition, while
            // after '=' or '(' it is a call. "return foo()" would look like a definition too,
            // which is why "return" and "else" leave a pending kind.
            const int before = characterBeforeName;
            const bool definition =
                IsAsciiLetter(before) || IsAsciiDigit(before) || before == ']' || before == '_' || before > 0x7F;
            return pending == KotlinPendingAfterReturn || !definition ? KotlinFunction : KotlinFunctionDefinition;
        }
        if (ch == ':' && context.nextChar == ':')
            return KotlinClass;
        // Catches a type argument such as Foo in "List<Foo>", or in "List<a.Foo>" through the
        // chain's first character.
        if (characterBeforeChain == '<' && (n == '<' || n == '>'))
            return KotlinClass;
        if (characterBeforeChain == ':' && nullable && n != '.')
            return KotlinClass;
        return KotlinIdentifier;
    }

    // Held by reference, so the lists must outlive the scan. LexKotlin uses the colouriser within
    // a single call.
    const KeywordLists &keywordLists;

    // Innermost template last. Empty means that braces and operators are ordinary code.
    std::vector<KotlinTemplate> templates;
    int characterBeforeName = 0;
    int characterBeforeChain = 0;
    int commentStart = 0;
    int commentDepth = 0;
    // Belongs to the string being scanned. While a template's expression runs, the enclosing
    // string's count waits in the stack.
    int dollars = 0;
    int lineType = 0;
    // Either a style for the next name or one of the special kinds above, with 0 for none.
    int pending = 0;
    int operatorReturn = KotlinDefault;
    int nameReturn = KotlinDefault; // the string a template's $name returns to
    int escapeReturn = KotlinString;
    int escapeLeft = 0;
    bool shebang = false; // a "#!" line comment opens the document
};

} // namespace

void LexKotlin(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    // Templates are not kept in the line state: styling starts after a line
    // at whose end none was open.
    if (start > 0)
        BacktrackToSafeLine(accessor, KotlinLineTemplateOpen, start, length, initialStyle);
    KotlinColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default, so "extern" is what lets
// other source files refer to this record.
extern const LexerRecord LexerRecordKotlin{210, LexKotlin, FoldKotlin, nullptr, "kotlin"};

} // namespace Tessera::Internal
