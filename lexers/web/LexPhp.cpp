// The PHP colouriser: one state machine over markup (states 0-29), script
// content (47-93), style content (94-125) and PHP code (126-161). Nested
// contexts (interpolations, template substitutions, PHP blocks opened inside
// markup or script) live on a stack for one call; lines after which the stack
// or another unstored context is needed carry the context bit, so a later call
// never starts there.
#include "lexers/web/LexPhp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/lexing/LexerDocument.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {
namespace {

// Keyword list roles.
constexpr int PhpKeywordList = 0;
constexpr int PhpTypeList = 1;
constexpr int PhpClassList = 2;
constexpr int PhpInterfaceList = 3;
constexpr int PhpPredefinedVariableList = 4;
constexpr int PhpMagicConstantList = 5;
constexpr int PhpMagicMethodList = 6;
constexpr int VoidElementList = 10;
constexpr int JsKeywordList = 11;
constexpr int JsModuleList = 12;
constexpr int JsBuiltInClassList = 13;

// Line-state layout.
constexpr int PhpLineCommentFlag = 0x1;
// Set when the word "use" is the first thing on its line: ClassifyIdentifier tests that exactly
// three visible characters have passed by the end of the word.
constexpr int PhpUseLineFlag = 0x2;
// Marks a line after which scanning can't resume, because something needed there is held only in
// memory. EndLine writes it and LexPhp hands it to BacktrackToSafeLine.
constexpr int ContextFlag = 0x4;
constexpr int BracketFlag = 0x8;
constexpr int JsContinuationFlag = 0x10;
constexpr int CssDeclarationFlag = 0x20;
// The two parenthesis counts sit above the flag bits, one in bits 8 to 15 and one from bit 16 up.
// With cssParens 2 and pseudoParens 1 the stored value is 0x10200, and the constructor's shifts
// and masks give back 2 and 1. A new flag has to stay below bit 8 or it would be read as part of a
// count.
constexpr int CssParenShift = 8;
constexpr int CssParenMax = 0xFF;
constexpr int PseudoParenShift = 16;
constexpr int PseudoParenMax = 0xFFFF;
// UnicodeRangeState takes digits while its counter is at least 2, so the counter starts at this
// number plus one: from 7 it allows six digits.
constexpr int UnicodeRangeDigits = 6;

// Kinds of stack entries.
constexpr int EntryVariable = 1;    // "$name" interpolated in a string
constexpr int EntryBraces = 2;      // "{$" or "${" interpolation
constexpr int EntryTemplate = 3;    // "${" substitution of a script template
constexpr int EntryNestedBlock = 4; // PHP block opened from a non-zero state

// Tag modes.
constexpr int TagUnclassified = 0;
constexpr int TagOrdinary = 1;
// The order of these values matters. EndLine treats modes from TagVoid up as context that a later
// call could not recover. An ordinary tag needs no such mark, because a call that resumes inside
// it has TagUnclassified, which TagEnd handles just like TagOrdinary.
constexpr int TagVoid = 2;
constexpr int TagInstruction = 3;
constexpr int TagScript = 4;
constexpr int TagStyle = 5;

constexpr std::size_t PhpWordCapacity = 40;
constexpr std::size_t TagNameCapacity = 16;
constexpr std::size_t ScriptWordCapacity = 32;

// One suspended context. The returnState is the state to resume when the entry is popped. The
// meaning of depth follows the kind: open braces for EntryBraces and EntryTemplate, and for
// EntryVariable 0 right after a name and 1 inside its "[...]" index. EntryNestedBlock leaves it at
// 0.
struct StackEntry {
    int returnState;
    int kind;
    int depth;
};

// The range 9 to 13 takes in carriage return and line feed, so a line end counts as a blank
// wherever this is asked. That is how a tag name or an SGML word ends at the end of its line.
constexpr bool IsBlank(int ch) noexcept {
    return ch == ' ' || (ch >= 9 && ch <= 13);
}

constexpr bool IsNameStart(int ch) noexcept {
    return IsIdentifierStartOrHighChar(ch);
}

constexpr bool IsNameChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

// Comment bytes that need no look at the rules of a comment: no end, tag,
// task marker or PHP close tag can start there.
constexpr bool IsPlainCommentByte(int ch) noexcept {
    // Capitals are left out because a task marker may start with one, and "*", "/", "@", "{", "}"
    // and "?" because they can end the comment or belong to a tag. A byte added here is no longer
    // seen by the rules in PhpState.
    return IsAsciiLower(ch) || IsAsciiDigit(ch) || ch == ' ' || ch == '\t' || ch == ',' || ch == '.' || ch == '\'' ||
           ch == '(' || ch == ')' || ch == '$' || ch == '-' || ch == '_' || ch == '=';
}

// String bytes that need no look at the rules of a string.
constexpr bool IsPlainStringByte(int ch) noexcept {
    // The colon is missing on purpose of the URL test in StringCharacter, which has to see the ":"
    // of "://". The slash can be here because that test reads the slashes ahead from the colon.
    // Space is included, so the caller has to ask StepRun whether one was passed.
    return IsAsciiIdentifierChar(ch) || ch == ' ' || ch == ',' || ch == '.' || ch == '(' || ch == ')' || ch == '-' ||
           ch == '=' || ch == ';' || ch == '/';
}

// Line comment bytes that need no look at the rules of a line comment: no
// close tag, task marker capital or line end.
constexpr bool IsPlainLineCommentByte(int ch) noexcept {
    return ch != 0 && ch != '?' && !IsAsciiUpper(ch) && !IsLineEndChar(ch);
}

// Bytes whose last-significant bookkeeping is skipped: blanks and comments
// of each language. A call that starts later finds the same character by
// walking back over these styles.
constexpr bool IsQuietState(int state) noexcept {
    // The three ranges must stay equal to those the constructor passes to FindPreviousSignificant.
    // Otherwise a call that starts in the middle of the document would find another last character
    // than a scan from the top, and names, regular expressions and labels would be classified
    // differently.
    return (state >= 47 && state <= 55) || (state >= 94 && state <= 99) || (state >= 126 && state <= 131);
}

// Bytes that a markup state's rule passes over with no more than the
// per-character book-keeping, as bit flags: never a line end nor '<' (which
// may open a PHP block), so the loop may pass a run of them at once.
enum PhpPlainClass : unsigned char {
    PhpPlainText = 1,
    PhpPlainDoubleString = 2,
    PhpPlainSingleString = 4,
    PhpPlainComment = 8,
    PhpPlainCdata = 16,
    PhpPlainValue = 32,
    PhpPlainAttribute = 64,
};

// Each bit is cleared for the bytes that the matching case in MarkupState or TextStart must
// examine. For example "-" gets 1 + 2 + 4 + 16 + 32 + 64 = 119: it is plain in every class but the
// comment's, where it may begin the closing "-->". A rule that starts to look at another byte has
// to remove that byte here too, or PassPlainMarkup will run over it.
constexpr std::array<unsigned char, 256> PhpPlainClasses = ByteFlagsOf([](int ch) {
    if (ch == '<' || IsLineEndChar(ch))
        return 0;
    int bits = 0;
    if (ch != '&')
        bits |= PhpPlainText;
    if (ch != '"')
        bits |= PhpPlainDoubleString;
    if (ch != '\'')
        bits |= PhpPlainSingleString;
    if (ch != '-')
        bits |= PhpPlainComment;
    if (ch != ']')
        bits |= PhpPlainCdata;
    if (!IsBlank(ch) && !IsCharOneOf(ch, "\"'=>\\`"))
        bits |= PhpPlainValue;
    if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-' || ch == '.')
        bits |= PhpPlainAttribute;
    return bits;
});

// The plain-byte class of a markup state, 0 for the others.
constexpr unsigned PhpPlainClassOf(int state) noexcept {
    switch (state) {
    case PhpHtmlText:
        return PhpPlainText;
    case PhpHtmlDoubleString:
        return PhpPlainDoubleString;
    case PhpHtmlSingleString:
        return PhpPlainSingleString;
    case PhpHtmlComment:
        return PhpPlainComment;
    case PhpCdata:
        return PhpPlainCdata;
    case PhpHtmlValue:
        return PhpPlainValue;
    case PhpHtmlAttribute:
        return PhpPlainAttribute;
    default:
        return 0;
    }
}

// In these four states no token is open. ProcessCharacter leaves its loop on them and lets the
// matching start function decide what the character begins.
constexpr bool IsDefaultState(int state) noexcept {
    return state == PhpHtmlText || state == PhpJsDefault || state == PhpCssDefault || state == PhpDefault;
}

constexpr bool IsLowerLetter(int ch) noexcept {
    return ch >= 'a' && ch <= 'z';
}

// Tells a constant from other bare names in ClassifyIdentifier: "MAX_SIZE" has no lower-case
// letter and becomes a constant, "maxSize" has one and stays an identifier.
constexpr bool HasLowerLetter(const char *word) noexcept {
    for (; *word; word++)
        if (IsLowerLetter(static_cast<unsigned char>(*word)))
            return true;
    return false;
}

// The test for 0 is needed because strchr also finds the terminating null of the string it
// searches. Without it a null byte would pass as a conversion letter.
constexpr bool IsConversionLetter(int ch) noexcept {
    return ch != 0 && std::strchr("bcdefghosuxXEFGH", ch) != nullptr;
}

// One colourise call over PHP text and the markup around it.
class PhpColouriser : public StateScanner<PhpColouriser> {
public:
    PhpColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor)
        : StateScanner(start, length, initialStyle, accessor, NoneSignificant), keywords(keywordLists),
          filter(keywordLists.Filter()), document(accessor.Document()) {
        const Line line = context.currentLine;
        if (line > 0) {
            // Takes up what the line before left open. The counts and flags come from the value
            // EndLine stored there, so the shifts and masks must match the ones used in that
            // method.
            const int previous = document.LineStateOfLine(line - 1);
            bracket = (previous & BracketFlag) != 0;
            jsContinuation = (previous & JsContinuationFlag) != 0;
            cssDeclaration = (previous & CssDeclarationFlag) != 0;
            cssParens = (previous >> CssParenShift) & CssParenMax;
            pseudoParens = (previous >> PseudoParenShift) & PseudoParenMax;
        }
        if (start > 0) {
            int lower = -1;
            int upper = -1;
            if (initialStyle >= 47 && initialStyle <= 55) {
                lower = 47;
                upper = 55;
            } else if (initialStyle >= 94 && initialStyle <= 99) {
                lower = 94;
                upper = 99;
            } else if (initialStyle >= 126 && initialStyle <= 131) {
                lower = 126;
                upper = 131;
            }
            // Only when the call starts in one of the quiet ranges is there a need to look back
            // for the last significant character. Both bounds travel in one argument, the lower
            // one in the second byte. In other start states lastChar and lastStyle stay 0, which
            // the rules read as nothing before.
            if (lower >= 0)
                FindPreviousSignificant(accessor, start, upper | lower << 8, lastChar, lastStyle);
        } else if (accessor.CharAt(0) == '#' && accessor.CharAt(1) == '!') {
            // A "#!" line is scanned as a PHP line comment although no PHP block is open. The
            // shebang flag makes the end of that line lead to markup instead of PHP code.
            context.state = PhpLineComment;
            shebang = true;
        }
    }

    // Every rule moves the context on by itself, each character through
    // Pass (the tail with this lexer's own book-keeping: its quiet states
    // above are no single range, so the tail notes nothing itself).
    Step Dispatch() {
        // Takes a plain run first and leaves the context on the last byte of that run, which
        // ProcessCharacter then handles by the state's own rule. At least one character is
        // therefore consumed per call, even when no run was found.
        PassPlainMarkup();
        ProcessCharacter();
        return Step::Skipped;
    }

    void EndLine() {
        int lineState = lineFlags;
        // These contexts have no place in the stored line state: the tag mode, the stack, and the
        // label of a heredoc or nowdoc, which is kept in delimiter alone. The heredoc test relies
        // on the string and label states being neighbours in the numbering.
        if ((lineFlags & ContextFlag) != 0 || tagMode >= TagVoid || !stack.empty() ||
            (context.state >= PhpHeredocString && context.state <= PhpNowdocLabel))
            lineState |= ContextFlag;
        if (bracket)
            lineState |= BracketFlag;
        if (jsContinuation)
            lineState |= JsContinuationFlag;
        if (cssDeclaration)
            lineState |= CssDeclarationFlag;
        lineState |= std::min(cssParens, CssParenMax) << CssParenShift;
        lineState |= std::min(pseudoParens, PseudoParenMax) << PseudoParenShift;
        document.SetLineStateOfLine(context.currentLine, lineState);
        // What follows belongs to one line and has to be cleared after the state is stored.
        // Clearing pending means that a keyword at a line end does not colour the first name of
        // the next line. The bracket, continuation and CSS fields are left alone, since they do
        // carry over.
        lineFlags = 0;
        pending = 0;
        commentStart = 0;
        inlineTag = false;
    }

private:
    int Ch() const noexcept { return context.currentChar; }
    int Next() const noexcept { return context.nextChar; }
    // Looks ahead from the current character without moving, so At(0) is the current one. Rules
    // that may still refuse a token use it to decide before they change any state.
    int At(Position offset) const noexcept { return context.CharAtOffset(offset); }
    Position StyledEnd() const noexcept { return accessor.StyledEnd(); }

    // One character through this lexer's own book-keeping (its last
    // significant character), then forward with the shared tail, which
    // counts it as visible and ends its line.
    void Pass() {
        // The character and state are recorded before the move, so lastStyle is the state in which
        // the character was passed. Code that renames a finished token with ChangeState has to
        // correct lastStyle itself if later rules depend on it, as ClassifyScriptWord and
        // StyleState do.
        const int ch = Ch();
        if (!IsBlank(ch) && !IsQuietState(context.state)) {
            lastChar = ch;
            lastStyle = context.state;
        }
        PassWithTail();
    }
    // Stops early at the end of the range, so a token whose length was found by looking ahead can
    // be asked for in full without running past it.
    void Steps(int count) {
        for (int i = 0; i < count && context.More(); i++)
            Pass();
    }
    // The current character and the plain bytes of its markup state after it
    // (PhpPlainClasses), short of the line's last byte and the range's last
    // position, each with what Step does for it; the character where this
    // stops is left to the state's rule. Only where a character is one byte.
    void PassPlainMarkup() {
        const unsigned plain = PhpPlainClassOf(context.state);
        const auto isPlain = [plain](int ch) { return (PhpPlainClasses[static_cast<std::size_t>(ch)] & plain) != 0; };
        if (plain == 0 || context.multiByte || context.atLineEnd || !isPlain(Ch() & 0xFF))
            return;
        const Position last = context.LastOfRunOnLine(isPlain);
        if (last == context.currentPosition)
            return;
        // The run has to be noted before the move, because its first position is read from the
        // context. The byte at last is not included; ProcessCharacter passes and notes it.
        NotePassedBytes(context.currentPosition, last);
        context.MoveOnLine(last);
    }
    // The per-character step's book-keeping for the bytes of [first, last)
    // passed at once: its blanks are the white bytes.
    void NotePassedBytes(Position first, Position last) {
        if (const VisibleBytes passed = CountVisibleBytes(accessor, first, last); passed.count > 0) {
            visible += passed.count;
            if (!IsQuietState(context.state)) {
                lastChar = passed.last;
                lastStyle = context.state;
            }
        }
    }
    // Steps the current character, then those after it while the test
    // holds for them, within the line and the range and, when
    // shortOfLineEnd, short of the line's last byte: what a loop of Step
    // does, with the bytes counted at once where a character is one byte.
    // With NotesSpace, true when a space was among the characters stepped
    // (only a string asks: the others are spared a second look at the run).
    template <bool NotesSpace = false, typename Test>
    [[gnu::always_inline]] bool StepRun(Test test, bool shortOfLineEnd) {
        // With double-byte characters a position is not a character, so this path goes one Pass at
        // a time. It must give the same result as the faster path below, including the rule for
        // the line's last byte.
        if (context.multiByte) {
            bool space = false;
            do {
                space = space || (NotesSpace && Ch() == ' ');
                Pass();
            } while (test(Ch()) && (!shortOfLineEnd || !context.atLineEnd) && context.More());
            return space;
        }
        const Position first = context.currentPosition;
        Position last = context.LastOfRunOnLine(test);
        if (last > first) {
            context.MoveOnLine(last);
            // Gives the line's last byte back to the state's rule, which may have to end a comment
            // there. If the run covers 20 to 25 and 25 ends the line, last becomes 24: 20 to 23
            // are noted at once, 24 goes through Pass, and 25 is the next current character.
            if (shortOfLineEnd && context.atLineEnd) {
                last--;
                context.MoveOnLine(last);
            }
        }
        // Looks for the first space from first up to and including last; finding one gives a
        // position no greater than last. This has to come after last was corrected above, so that
        // a byte that is not stepped is not searched either.
        const bool space =
            NotesSpace && accessor.SkipBytesWhile(first, last + 1, [](int ch) { return ch != ' '; }) <= last;
        if (last > first)
            NotePassedBytes(first, last);
        Pass();
        return space;
    }

    // Forward over a number of bytes (which may hold double-byte characters).
    void StepBytes(Position count) {
        // Compares positions instead of counting passes, because one Pass may cover two bytes.
        const Position end = context.currentPosition + count;
        while (context.currentPosition < end && context.More())
            Pass();
    }

    void ProcessCharacter() {
        // A PHP block may open anywhere outside PHP code.
        if (context.state < PhpDefault && Ch() == '<' && Next() == '?' && OpenPhpBlock())
            return;
        // A handler that returns false has switched state without consuming, so the same character
        // is offered to the new state. In a string such as "$x", the closing quote first ends the
        // variable, which restores the string state, and the second round then closes the string.
        // The bound stops handlers from handing a character round for ever, and the switch below
        // still passes it.
        for (int guard = 0; guard < 8; guard++) {
            if (HandleState())
                return;
            if (IsDefaultState(context.state))
                break;
        }
        switch (context.state) {
        case PhpHtmlText:
            TextStart();
            break;
        case PhpJsDefault:
            ScriptStart();
            break;
        case PhpCssDefault:
            StyleStart();
            break;
        case PhpDefault:
            PhpStart();
            break;
        default:
            Pass();
            break;
        }
    }

    // The handler of the current state: true when it consumed the character,
    // false when it switched state and leaves the character to the new one.
    bool HandleState() {
        // The tests have only a lower bound each, so they must run from the highest group of
        // states down to the lowest.
        const int s = context.state;
        if (s >= PhpDefault)
            return PhpState(s);
        if (s >= PhpCssDefault)
            return StyleState(s);
        if (s >= PhpJsDefault)
            return ScriptState(s);
        return MarkupState(s);
    }

    // ---- Opening and closing PHP ----

    bool OpenPhpBlock() {
        // The opening is "<?php" with five bytes or "<?=" with three. In a double-quoted attribute
        // value such as "<?= $u ?>" the string state is pushed, and ClosePhpBlock resumes it. The
        // tag mode is left untouched, so a script tag with such an attribute still leads to script
        // content at its ">".
        const bool php = At(2) == 'p' && At(3) == 'h' && At(4) == 'p';
        if (php || At(2) == '=') {
            const int before = context.state;
            context.SetState(PhpTag);
            Steps(php ? 5 : 3);
            context.SetState(PhpDefault);
            if (before != PhpHtmlText)
                stack.push_back({before, EntryNestedBlock, 0});
            return true;
        }
        // Any other "<?" opens an instruction such as "<?xml", but only from text or between
        // attributes. Elsewhere false is returned and the two characters stay part of the string,
        // comment or script. The mode is set here, so ClassifyTagName is not needed for the name
        // that follows.
        if (context.state == PhpHtmlText || context.state == PhpHtmlOtherTag) {
            context.SetState(PhpTag);
            tagMode = TagInstruction;
            Steps(2);
            return true;
        }
        return false;
    }

    // Unwinds down to the nearest script template, which lies outside the PHP block. For PHP
    // inside a template substitution the stack holds the template and then the nested block: the
    // block's return state is script code, its entry is dropped, and the template entry stays to
    // match its own "}".
    void ClosePhpBlock() {
        pending = 0;
        lineFlags &= ContextFlag;
        int back = PhpHtmlText;
        if (!stack.empty() && stack.back().kind != EntryTemplate) {
            back = stack.back().returnState;
            // The entries are gone by the time EndLine looks at the stack, so a line that closed a
            // nested block has to be marked here.
            lineFlags |= ContextFlag;
            while (!stack.empty() && stack.back().kind != EntryTemplate)
                stack.pop_back();
        }
        context.SetState(PhpTag);
        Steps(2);
        context.SetState(back);
    }

    // "</" in script (kind 2, "script") or style content (kind 3, "style").
    bool CloseScriptOrStyle(const char *name) {
        const std::size_t length = std::strlen(name);
        // Setting bit 0x20 folds capitals to lower case, so "</SCRIPT" matches as well. A mismatch
        // returns false before anything has changed, and the "<" is then treated as ordinary
        // script or style content.
        for (std::size_t i = 0; i < length; i++)
            if ((At(static_cast<Position>(i) + 2) | 0x20) != name[i])
                return false;
        // Markup ends script and style content whatever is still open in it, so open templates,
        // brackets and parentheses are dropped here. The line is marked first if there were any,
        // since the test reads the values that are cleared next.
        if (!stack.empty() || cssDeclaration || cssParens != 0 || pseudoParens != 0 || bracket)
            lineFlags |= ContextFlag;
        stack.clear();
        cssDeclaration = false;
        cssParens = 0;
        pseudoParens = 0;
        bracket = false;
        pending = 0;
        // The name will be read as "</script" or "</style", which ClassifyTagName does not take
        // for an opening tag, so text follows the ">".
        tagMode = TagUnclassified;
        context.SetState(PhpHtmlTag);
        Steps(2);
        return true;
    }

    // ---- Markup ----

    void TextStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '<') {
            // The longer openings are tested before the general "<!" with a letter. After the four
            // bytes of a comment opening the previous character is "-", so in "<!--->" the next
            // "-" already finds "->" complete and ends the comment.
            if (next == '!' && At(2) == '-' && At(3) == '-') {
                context.SetState(PhpHtmlComment);
                Steps(4); // the second "-" is the previous byte of the next one
                return;
            }
            if (next == '!' && context.StartsWith("<![CDATA[")) {
                context.SetState(PhpCdata);
                Steps(9);
                return;
            }
            if (next == '!' && IsAsciiLetter(At(2))) {
                context.SetState(PhpXmlIdentifier);
                Steps(2);
                return;
            }
            if (IsAsciiLetter(next) || (next == '/' && IsAsciiLetter(At(2)))) {
                context.SetState(PhpHtmlTag);
                tagMode = TagUnclassified;
                Steps(next == '/' ? 2 : 1);
                return;
            }
        } else if (ch == '&' && (IsAsciiLetter(next) || next == '#')) {
            context.SetState(PhpHtmlEntity);
            Steps(next == '#' ? 2 : 1);
            return;
        }
        Pass();
    }

    void ClassifyTagName() {
        char name[TagNameCapacity];
        // Works on the token still open, so it must be called before SetState starts a new one.
        // The copy includes the "<", which is how "<script" is told from "</script". For void
        // elements the "<" and "/" are skipped, so "<br" and "</br" are both looked up as "br",
        // and ChangeState restyles the name already passed.
        context.CopyTokenLower(name, sizeof name);
        if (context.state == PhpTag) {
            tagMode = TagInstruction;
            return;
        }
        if (std::strcmp(name, "<script") == 0) {
            tagMode = TagScript;
            return;
        }
        if (std::strcmp(name, "<style") == 0) {
            tagMode = TagStyle;
            return;
        }
        tagMode = TagOrdinary;
        const char *bare = name[0] == '<' ? name + 1 : name;
        if (*bare == '/')
            bare++;
        if (keywords[VoidElementList].Contains(bare)) {
            tagMode = TagVoid;
            context.ChangeState(PhpHtmlVoidTag);
        }
    }

    bool AtTagEnd() const noexcept {
        const int ch = Ch();
        return ch == '>' || ((ch == '/' || ch == '?') && Next() == '>');
    }

    // The tag-end bytes in the tag's own state; the content that follows.
    void TagEnd() {
        // Both "/>" and "?>" count as self-closing here. A script or style tag that ends this way
        // has no content, so text follows it instead of script or style states.
        const bool selfClosing = Ch() != '>';
        // The end takes the style of the tag's name: a void element's "/>"
        // styled as an ordinary tag would close a fold it never opened.
        if (context.state == PhpHtmlOtherTag)
            context.SetState(tagMode == TagInstruction ? PhpTag : tagMode == TagVoid ? PhpHtmlVoidTag : PhpHtmlTag);
        Steps(selfClosing ? 2 : 1);
        int after = PhpHtmlText;
        if (!selfClosing && tagMode == TagScript)
            after = PhpJsDefault;
        else if (!selfClosing && tagMode == TagStyle)
            after = PhpCssDefault;
        context.SetState(after);
        // The mode is cleared only after it has chosen the closing style and the following state.
        // Leaving it set would also make EndLine mark lines that need no mark.
        tagMode = TagUnclassified;
    }

    bool MarkupState(int s) {
        const int ch = Ch();
        switch (s) {
        case PhpHtmlTag:
        case PhpHtmlVoidTag:
        case PhpTag:
            if (AtTagEnd()) {
                if (tagMode == TagUnclassified)
                    ClassifyTagName();
                TagEnd();
                return true;
            }
            if (IsBlank(ch)) {
                // The name ends at this blank, so it is classified while it is still the open
                // token. The test matters because an instruction had its mode set when it was
                // opened.
                if (tagMode == TagUnclassified)
                    ClassifyTagName();
                context.SetState(PhpHtmlOtherTag);
            }
            Pass();
            return true;
        case PhpHtmlOtherTag:
            if (AtTagEnd()) {
                TagEnd();
                return true;
            }
            // A new "<" means the tag was never closed. Text takes over and sees the same
            // character, so in "<a <b>" the second tag is recognised.
            if (ch == '<') {
                context.SetState(PhpHtmlText);
                tagMode = TagUnclassified;
                return false;
            }
            if (ch == '"' || ch == '\'') {
                context.SetState(ch == '"' ? PhpHtmlDoubleString : PhpHtmlSingleString);
            } else if (ch == ':' || ch == '_' || IsAsciiLetter(ch)) {
                context.SetState(PhpHtmlAttribute);
            } else if (!(ch == '=' || ch == '\\' || ch == '`' || IsBlank(ch))) {
                context.SetState(PhpHtmlValue);
            }
            Pass();
            return true;
        case PhpHtmlAttribute:
            if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-' || ch == '.') {
                Pass();
                return true;
            }
            context.SetState(PhpHtmlOtherTag);
            return false;
        case PhpHtmlDoubleString:
        case PhpHtmlSingleString:
            if (ch == (s == PhpHtmlDoubleString ? '"' : '\'')) {
                Pass();
                context.SetState(PhpHtmlOtherTag);
                return true;
            }
            Pass();
            return true;
        case PhpHtmlValue:
            if (IsBlank(ch) || ch == '"' || ch == '\'' || ch == '<' || ch == '=' || ch == '>' || ch == '\\' ||
                ch == '`') {
                context.SetState(PhpHtmlOtherTag);
                return false;
            }
            Pass();
            return true;
        case PhpHtmlComment:
            if (ch == '-' && context.previousChar == '-' && Next() == '>') {
                Steps(2);
                context.SetState(PhpHtmlText);
                return true;
            }
            // A comment also ends at "--!>". The first "-" has been passed already, so three bytes
            // are left to take.
            if (ch == '-' && context.previousChar == '-' && Next() == '!' && At(2) == '>') {
                Steps(3);
                context.SetState(PhpHtmlText);
                return true;
            }
            Pass();
            return true;
        case PhpHtmlEntity:
            if (IsAsciiLetter(ch) || IsAsciiDigit(ch)) {
                Pass();
                return true;
            }
            if (ch == ';') {
                Pass();
                context.SetState(PhpHtmlText);
                return true;
            }
            // An entity that breaks off before its ";" is restyled as unknown, and the character
            // that broke it goes back to text. In "R&D team" the "&" opens an entity, "D" is
            // taken, and the blank turns "&D" into an unknown one.
            context.ChangeState(PhpHtmlUnknownTag);
            context.SetState(PhpHtmlText);
            return false;
        case PhpCdata:
            if (ch == ']' && context.previousChar == ']' && Next() == '>') {
                Steps(2);
                context.SetState(PhpHtmlText);
                return true;
            }
            Pass();
            return true;
        default:
            return SgmlState(s);
        }
    }

    // Scans a declaration such as <!DOCTYPE html PUBLIC "x">. TextStart begins it as an
    // identifier, the blank leads to PhpSgml, "html" becomes an other tag, "PUBLIC" an identifier
    // and the quoted part a string. The final ">" takes the identifier style, as the opening "<!"
    // did, and text follows.
    bool SgmlState(int s) {
        const int ch = Ch();
        const int prev = context.previousChar;
        switch (s) {
        case PhpSgml:
            if (ch == '>') {
                context.SetState(PhpXmlIdentifier);
                Pass();
                context.SetState(PhpHtmlText);
                return true;
            }
            if (ch == '"' || ch == '\'') {
                context.SetState(ch == '"' ? PhpSgmlDoubleString : PhpSgmlSingleString);
                Pass();
                return true;
            }
            if (ch == '-' && Next() == '-') {
                context.SetState(PhpSgmlComment);
                Steps(2);
                return true;
            }
            // A word is judged by its first character only, and the test of the previous one makes
            // sure that this is where the word starts. Capitals, or "#" and a capital, give an
            // identifier; other characters give an other tag.
            if (IsBlank(prev)) {
                if (IsAsciiUpper(ch) || (ch == '#' && IsAsciiUpper(Next()))) {
                    context.SetState(PhpXmlIdentifier);
                } else if (!(IsBlank(ch) || ch == '<' || ch == '=' || ch == '\\' || ch == '`')) {
                    context.SetState(PhpSgmlOtherTag);
                }
            }
            Pass();
            return true;
        case PhpXmlIdentifier:
            if (ch == '>') {
                Pass();
                context.SetState(PhpHtmlText);
                return true;
            }
            if (IsBlank(ch))
                context.SetState(PhpSgml);
            Pass();
            return true;
        case PhpSgmlOtherTag:
            if (IsBlank(ch) || ch == '"' || ch == '\'' || ch == '<' || ch == '=' || ch == '>' || ch == '\\' ||
                ch == '`') {
                context.SetState(PhpSgml);
                return false;
            }
            Pass();
            return true;
        case PhpSgmlDoubleString:
        case PhpSgmlSingleString:
            Pass();
            if (ch == (s == PhpSgmlDoubleString ? '"' : '\''))
                context.SetState(PhpSgml);
            return true;
        case PhpSgmlComment:
            if (ch == '-' && Next() == '-') {
                Steps(2);
                context.SetState(PhpSgml);
                return true;
            }
            Pass();
            return true;
        // Plain text arrives here too, since neither markup switch has a case for it. It keeps its
        // state, and the false return lets ProcessCharacter go on to TextStart.
        default:
            // A style no state of the markup scans (a restart after a
            // style the lexer never leaves at a line end): text again.
            context.ChangeState(PhpHtmlText);
            return false;
        }
    }

    // ---- Shared rules: numbers, escapes, doc-comment tags ----

    // A number of PHP (back 126), script (47) or style content (94).
    bool NumberState(int back) {
        const int ch = Ch();
        const int prev = context.previousChar;
        // A style number can still turn into something else. A "%" is its last character, while
        // "-" before a name, as in "2x-large", or a high character turns the whole token into a
        // dimension, which then takes name characters and "-".
        if (context.state == PhpCssNumber) {
            if (ch == '%') {
                Pass();
                context.SetState(back);
                return true;
            }
            if ((ch == '-' && (Next() == '-' || IsNameStart(Next()))) || ch > 0x7F) {
                context.ChangeState(PhpCssDimension);
                return false;
            }
        }
        // Letters are accepted, so "0x1F" and "10px" are one token. A sign belongs to the number
        // only after an exponent letter: "1e-5" is one token, but in "1-5" the "-" ends it. A dot
        // followed by another dot is refused, which keeps range and spread dots out of the number.
        if (IsAsciiIdentifierChar(ch) ||
            ((ch == '+' || ch == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) ||
            (ch == '.' && Next() != '.')) {
            Pass();
            return true;
        }
        context.SetState(back);
        return false;
    }

    void StartEscape(int escapeState, int returnState) {
        context.SetState(escapeState);
        escapeReturn = returnState;
        // Looks at the character after the backslash to decide how many more digits may follow; it
        // has to be read before Steps moves on. For "\x41" the count is 2, for "\101" also 2 since
        // the first octal digit is taken with the backslash, and for "\n" it is 0.
        const int kind = Next();
        hexAllowed = false;
        braceEscape = false;
        if (kind == 'x') {
            escapeCount = 2;
            hexAllowed = true;
        } else if (IsOctalDigit(kind)) {
            escapeCount = 2;
        } else if (kind == 'u' && At(2) == '{') {
            escapeCount = 8;
            hexAllowed = true;
            braceEscape = true;
        } else if (kind == 'u') {
            escapeCount = 4;
            hexAllowed = true;
        } else {
            escapeCount = 0;
        }
        Steps(braceEscape ? 3 : 2);
        // The counter counts the bytes after the escape's leading part.
        escapeCount++;
    }

    bool EscapeState() {
        const int ch = Ch();
        escapeCount--;
        if (escapeCount > 0 && (IsOctalDigit(ch) || (hexAllowed && IsHexDigit(ch)))) {
            Pass();
            return true;
        }
        const bool closesBrace = braceEscape && ch == '}';
        if (closesBrace)
            Pass();
        braceEscape = false;
        context.SetState(escapeReturn);
        return closesBrace;
    }

    // Doc-comment tags: true when the character started one.
    bool DocCommentTag(int tagState) {
        const int ch = Ch();
        const int prev = context.previousChar;
        // The character before the "@" must be a blank or part of the comment's frame, so the "@"
        // of a mail address in running text does not start a tag.
        if (ch == '@' && IsAsciiLetter(Next()) && (IsBlank(prev) || prev == '!' || prev == '*' || prev == '/')) {
            docReturn = context.state;
            context.SetState(tagState);
            Pass();
            return true;
        }
        // For "{@link X}" the brace and "@" open the tag and DocTagState takes "link". The comment
        // style then returns for " X", and the "}" gets the tag style again because inlineTag is
        // still set. EndLine clears that flag, so a "}" on a later line is ordinary comment text.
        if (ch == '{' && Next() == '@' && IsAsciiLetter(At(2))) {
            docReturn = context.state;
            context.SetState(tagState);
            inlineTag = true;
            Steps(2);
            return true;
        }
        if (ch == '}' && inlineTag) {
            inlineTag = false;
            context.SetState(tagState);
            Pass();
            context.SetState(docReturn);
            return true;
        }
        return false;
    }

    bool DocTagState() {
        const int ch = Ch();
        // The hyphen keeps tags such as "@property-read" in one piece.
        if (IsAsciiIdentifierChar(ch) || ch == '-') {
            Pass();
            return true;
        }
        context.SetState(docReturn);
        return false;
    }

    // ---- PHP ----

    void PhpStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == ' ' || ch == '\t') {
            StepRun(IsSpaceOrTab, false);
            return;
        }
        if (ch == '?' && next == '>') {
            ClosePhpBlock();
            return;
        }
        // Has to come before the test for "#", which would take the rest of the line as a comment.
        // The "#" gets the attribute style and the "[" goes through StyleOperator. The bracket
        // flag makes ClassifyIdentifier look for attribute names until a "]" clears it.
        if (ch == '#' && next == '[') {
            bracket = true;
            context.SetState(PhpAttribute);
            Pass();
            context.SetState(PhpDefault);
            StyleOperator();
            return;
        }
        if (ch == '#' || (ch == '/' && next == '/')) {
            StartLineComment(PhpLineComment);
            return;
        }
        if (ch == '/' && next == '*') {
            context.SetState(At(2) == '*' && At(3) != '*' ? PhpDocComment : PhpComment);
            commentStart = visible;
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"' || ch == '`') {
            charBefore = lastChar;
            url = false;
            context.SetState(ch == '\'' ? PhpSingleString : ch == '"' ? PhpDoubleString : PhpBackticks);
            Pass();
            return;
        }
        if (ch == '<' && next == '<') {
            // Three "<" and a quote or name character open a heredoc, or a nowdoc when the quote
            // is single. The opening bytes take the string style, then the label state collects
            // the name, which ClassifyWord stores for AtClosingLabel. Other "<<" sequences are
            // passed as a two-byte operator.
            if (At(2) == '<') {
                const int quote = At(3);
                if (quote == '\'' || quote == '"' || IsNameStart(quote)) {
                    const bool nowdoc = quote == '\'';
                    context.SetState(nowdoc ? PhpNowdocString : PhpHeredocString);
                    Steps(quote == '\'' || quote == '"' ? 4 : 3);
                    context.SetState(nowdoc ? PhpNowdocLabel : PhpHeredocLabel);
                    return;
                }
            }
            context.SetState(PhpOperator);
            Steps(2);
            context.SetState(PhpDefault);
            pending = 0;
            return;
        }
        if (ch == '$') {
            // A "$" before anything but a name is an operator, so in "$$name" the first "$" is an
            // operator and the second starts the variable.
            if (IsNameStart(next)) {
                charBefore = lastChar;
                context.SetState(PhpVariable);
                Pass();
                return;
            }
            StyleOperator();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(PhpNumber);
            Pass();
            return;
        }
        if (IsNameStart(ch)) {
            charBefore = lastChar;
            context.SetState(PhpIdentifier);
            Pass();
            return;
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            StyleOperator();
            return;
        }
        Pass();
    }

    void StartLineComment(int commentState) {
        // Must be tested before Pass, which counts the comment's first character as visible. The
        // flag therefore marks lines with nothing but blanks before the comment. Script comments
        // use this method too and set the same flag.
        if (visible == 0)
            lineFlags |= PhpLineCommentFlag;
        commentStart = visible;
        context.SetState(commentState);
        Pass();
    }

    void StyleOperator() {
        const int ch = Ch();
        pending = 0;
        // The style is picked while the stack still holds the interpolation, so the bracket that
        // closes it is styled like the one that opened it. The state to go back to is worked out
        // separately below.
        context.SetState(stack.empty() ? PhpOperator : PhpInterpolationOperator);
        int back = PhpDefault;
        if (ch == ']') {
            if (bracket) {
                bracket = false;
            } else if (!stack.empty() && stack.back().kind == EntryVariable) {
                back = stack.back().returnState;
                stack.pop_back();
            }
        } else if ((ch == '{' || ch == '}') && !stack.empty() && stack.back().kind == EntryBraces) {
            StackEntry &top = stack.back();
            // For "{$a}" the entry starts at depth 1 and the "}" brings it to 0, which returns to
            // the string. For "${a}" it starts at 0, because the "{" still comes through here and
            // raises it to 1. The return state has to be read before pop_back, which ends the life
            // of top.
            top.depth += ch == '{' ? 1 : -1;
            if (top.depth <= 0) {
                back = top.returnState;
                stack.pop_back();
            }
        }
        Pass();
        context.SetState(back);
    }

    bool PhpState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpDefault:
            return false;
        case PhpLineComment:
            // A close tag ends a PHP line comment in the middle of the line, so this comes before
            // the rules that pass comment text.
            if (ch == '?' && next == '>') {
                ClosePhpBlock();
                return true;
            }
            // The state changes before the line's last character is passed, so the next line
            // starts as code. StepRun is told to stop short of that character, or this test would
            // be missed.
            if (context.atLineEnd) {
                // The "#!" line of a script file precedes its first PHP
                // block: markup follows it, as it followed the file start.
                context.SetState(shebang ? PhpHtmlText : PhpDefault);
                shebang = false;
                Pass();
                return true;
            }
            if (IsAsciiUpper(ch) && HighlightTaskMarker(context, visible, commentStart, PhpTaskMarker))
                return true;
            if (IsPlainLineCommentByte(ch))
                StepRun(IsPlainLineCommentByte, true);
            else
                Pass();
            return true;
        case PhpComment:
        case PhpDocComment:
            if (IsPlainCommentByte(ch)) {
                // Most of a comment: bytes that end nothing and start no tag.
                StepRun(IsPlainCommentByte, true);
                return true;
            }
            if (ch == '*' && next == '/') {
                inlineTag = false;
                Steps(2);
                context.SetState(PhpDefault);
                return true;
            }
            if (s == PhpDocComment && DocCommentTag(PhpDocCommentTag))
                return true;
            if (IsAsciiUpper(ch) && HighlightTaskMarker(context, visible, commentStart, PhpTaskMarker))
                return true;
            Pass();
            return true;
        case PhpDocCommentTag:
            return DocTagState();
        case PhpNumber:
            return NumberState(PhpDefault);
        case PhpOperator:
        case PhpInterpolationOperator:
            context.SetState(PhpDefault);
            return false;
        case PhpEscapeSequence:
            return EscapeState();
        case PhpSingleString:
        case PhpBackticks:
        case PhpDoubleString: {
            // Closing quotes are tested first and plain runs second, leaving the slower checks of
            // StringCharacter for the few bytes that need them. These strings may span lines, so
            // the run need not stop short of the line end.
            const int quote = s == PhpSingleString ? '\'' : s == PhpBackticks ? '`' : '"';
            if (ch == quote) {
                Pass();
                context.SetState(PhpDefault);
                return true;
            }
            if (IsPlainStringByte(ch)) {
                // Most of a string: bytes that start no escape, specifier or
                // interpolation; a blank among them ends a URL.
                if (StepRun<true>(IsPlainStringByte, false))
                    url = false;
                return true;
            }
            if (!StringCharacter(s))
                Pass();
            return true;
        }
        case PhpHeredocString:
        case PhpNowdocString:
            // The label is looked for ahead of any string rule. Heredoc text is not passed in
            // runs, so that each character at the start of a line gets this test.
            if (AtClosingLabel()) {
                StepBytes(static_cast<Position>(delimiter.size()));
                context.SetState(PhpDefault);
                return true;
            }
            if (!StringCharacter(s))
                Pass();
            return true;
        case PhpHeredocLabel:
        case PhpNowdocLabel:
        case PhpInterpolatedVariable:
        case PhpInterpolatedProperty:
        case PhpVariable:
        case PhpIdentifier:
            if (IsNameChar(ch)) {
                StepRun(IsNameChar, false);
                return true;
            }
            return ClassifyWord(s);
        default:
            // Styles only written as whole tokens (classified words): PHP
            // code goes on.
            context.ChangeState(PhpDefault);
            return false;
        }
    }

    // The label is compared byte by byte: it may hold double-byte
    // characters, which the context reads whole.
    bool AtClosingLabel() const {
        // With no visible character before it on the line, the label may be indented. The test for
        // an empty label matters as well, because the loop below would then compare nothing and
        // match anywhere.
        if (visible != 0 || delimiter.empty())
            return false;
        for (std::size_t i = 0; i < delimiter.size(); i++)
            if (At(static_cast<Position>(i)) != static_cast<unsigned char>(delimiter[i]))
                return false;
        // The label must not run on into a longer name: with the label EOT, "EOT;" closes the
        // string and "EOTX" does not. The character is read whole from the document, so a
        // double-byte one is judged correctly.
        const Position after = context.currentPosition + static_cast<Position>(delimiter.size());
        int width = 1;
        return !IsNameChar(accessor.CharacterAt(after, width));
    }

    // A byte of a PHP string that is not its closing quote or label: true when
    // it consumed bytes or switched into an interpolation or escape.
    bool StringCharacter(int s) {
        const int ch = Ch();
        const int next = Next();
        const bool interpolates = s == PhpBackticks || s == PhpDoubleString || s == PhpHeredocString;
        if (interpolates && ((ch == '$' && next == '{') || (ch == '{' && next == '$'))) {
            // The state to resume is pushed along with the braces counted so far: 1 for "{$",
            // whose brace is passed here, and 0 for "${", where only the "$" is. Backticks, double
            // quotes and heredocs interpolate; single quotes and nowdocs do not.
            stack.push_back({s, EntryBraces, ch == '{' ? 1 : 0});
            context.SetState(PhpInterpolationOperator);
            Pass();
            return true;
        }
        if (interpolates && ch == '$' && IsNameStart(next)) {
            stack.push_back({s, EntryVariable, 0});
            context.SetState(PhpInterpolatedVariable);
            Pass();
            return true;
        }
        if (ch == '\\') {
            if (s == PhpDoubleString || s == PhpHeredocString) {
                // A backslash at the end of a line, or before a null, is plain text. Starting an
                // escape would take the line end into it.
                if (next == '\r' || next == '\n' || next == 0)
                    return false;
                StartEscape(PhpEscapeSequence, s);
                return true;
            }
            // Single quotes and backticks know two escapes here: the backslash itself and their
            // own quote. Both bytes are passed at once and the count of 1 makes EscapeState return
            // to the string on the next character. In a nowdoc a backslash means nothing.
            if ((s == PhpSingleString || s == PhpBackticks) &&
                (next == '\\' || next == (s == PhpSingleString ? '\'' : '`'))) {
                escapeCount = 0;
                escapeReturn = s;
                context.SetState(PhpEscapeSequence);
                Steps(2);
                escapeCount = 1;
                hexAllowed = false;
                return true;
            }
            return false;
        }
        if (ch == '%' && s != PhpBackticks)
            return FormatSpecifier(s);
        if (ch == ':' && next == '/' && At(2) == '/' && IsLowerLetter(context.previousChar))
            url = true;
        else if (ch <= ' ' || ch == '"' || ch == '<' || ch == '>' || ch == '^' || ch == '`' || ch == '{' || ch == '|' ||
                 ch == '}' || ch == 0x7F)
            url = false;
        return false;
    }

    bool FormatSpecifier(int s) {
        const int next = Next();
        if (next == '%') {
            context.SetState(PhpFormatSpecifier);
            Steps(2);
            context.SetState(s);
            return true;
        }
        // Refuses percent codes of URLs and percentages in prose. Since a space is also a valid
        // flag, "50% off" would otherwise give the specifier "% o"; the digit before the "%" rules
        // that out.
        if ((url && IsHexDigit(next)) || ((next == ' ' || next == '\t') && IsAsciiDigit(context.previousChar)))
            return false;
        // Looks ahead without moving, so returning false leaves the "%" as plain text. For
        // "%1$05.2f" the argument number moves i to 3, the flag "0" to 4, the width "5" to 5, and
        // the precision ".2" to 7. There "f" is a conversion letter, and all 8 bytes are styled.
        Position i = 1;
        Position digits = i;
        while (IsAsciiDigit(At(digits)))
            digits++;
        if (digits > i && At(digits) == '$')
            i = digits + 1;
        for (;;) {
            const int c = At(i);
            if (c == ' ' || c == '+' || c == '-' || c == '0') {
                i++;
            } else if (c == '\'') {
                // A quote names a padding character, as in "%'*10d", where the "*" fills the
                // width. In a single-quoted string the quote would end the string, so the
                // specifier is refused. So is a fill that is a control character, the closing
                // double quote, or part of a double-byte character.
                if (s == PhpSingleString)
                    return false;
                const int fill = At(i + 1);
                if (fill < 0x20 || (s == PhpDoubleString && fill == '"') || (context.multiByte && fill > 0x7F))
                    return false;
                i += 2;
            } else {
                break;
            }
        }
        while (IsAsciiDigit(At(i)))
            i++;
        if (At(i) == '.') {
            i++;
            while (IsAsciiDigit(At(i)))
                i++;
        }
        if (!IsConversionLetter(At(i)))
            return false;
        context.SetState(PhpFormatSpecifier);
        StepBytes(i + 1);
        context.SetState(s);
        return true;
    }

    // The end of a label, variable or identifier: classified and styled.
    // False when the current byte must be examined by another state.
    bool ClassifyWord(int s) {
        const int ch = Ch();
        if (s == PhpHeredocLabel || s == PhpNowdocLabel) {
            // Must be copied before SetState, which starts a new token and moves the styled end
            // past the label.
            accessor.CopyRangeToString(StyledEnd(), context.currentPosition, delimiter);
            context.SetState(s == PhpHeredocLabel ? PhpHeredocString : PhpNowdocString);
            return false;
        }
        // A variable inside a string with no index open. In "$user->name" the arrow leads to PHP
        // code with the entry still on the stack, so the operators are styled there and "name"
        // comes back here as a property. A "[" sets depth to 1, which has the index classified as
        // ordinary code until StyleOperator meets the "]". Anything else pops the entry and
        // resumes the string.
        if (!stack.empty() && stack.back().kind == EntryVariable && stack.back().depth == 0) {
            context.ChangeState(s == PhpInterpolatedVariable ? PhpInterpolatedVariable : PhpInterpolatedProperty);
            if (ch == '[') {
                stack.back().depth = 1;
                context.SetState(PhpDefault);
            } else if (ch == '-' && Next() == '>') {
                context.SetState(PhpDefault);
            } else {
                const int back = stack.back().returnState;
                stack.pop_back();
                context.SetState(back);
            }
            return false;
        }
        char word[PhpWordCapacity];
        context.CopyToken(word, sizeof word);
        int style = s;
        if (s == PhpVariable || s == PhpInterpolatedVariable) {
            // The lookup skips the "$", so the list holds bare names. The filter narrows the lists
            // down before the real comparison.
            style = InCandidateList(keywords, filter.ListsThatMayContain(word + 1), PhpPredefinedVariableList, word + 1)
                        ? PhpPredefinedVariable
                        : PhpVariable;
        } else if (InCandidateList(keywords, filter.ListsThatMayContain(word), PhpMagicConstantList, word)) {
            style = PhpMagicConstant;
        } else {
            style = ClassifyIdentifier(word, ch);
        }
        // An expectation lasts for one name. It survives a keyword, which has just set it, and the
        // constant kind, which ClassifyIdentifier sets after the type in a typed constant so that
        // it reaches the name.
        if (ch != '\\' && pending != PhpConstant && style != PhpKeyword)
            pending = 0;
        context.ChangeState(style);
        context.SetState(PhpDefault);
        return false;
    }

    int ClassifyIdentifier(const char *asWritten, int ch) {
        char word[PhpWordCapacity];
        std::size_t n = 0;
        // Keywords and the listed names are compared in lower case, at most 39 characters of them.
        // The spelling as written is kept apart because HasLowerLetter needs it to recognise
        // constants.
        for (; asWritten[n] && n + 1 < sizeof word; n++)
            word[n] = static_cast<char>(IsAsciiUpper(static_cast<unsigned char>(asWritten[n])) ? asWritten[n] | 0x20
                                                                                               : asWritten[n]);
        word[n] = '\0';
        const unsigned candidates = filter.ListsThatMayContain(word, n);
        // The order of the tests is the priority: listed words win over what the surroundings
        // suggest, and the characters after the name win over the expectation left by a keyword.
        // Moving a test changes the style of words that satisfy several of them.
        if (InCandidateListUpToParenthesis(keywords, candidates, PhpKeywordList, word)) {
            if (IsWord(word, "use") && visible == 3)
                lineFlags |= PhpUseLineFlag;
            pending = PendingAfterKeyword(word);
            // The expectation is dropped unless a name follows on the same line. In "function
            // ($x)" the parenthesis comes next, so no later call is taken for the definition.
            if (!IsNameStart(context.NextNonBlankOnLine(false)))
                pending = 0;
            return PhpKeyword;
        }
        if (InCandidateList(keywords, candidates, PhpTypeList, word))
            return PhpTypeKeyword;
        if (InCandidateList(keywords, candidates, PhpInterfaceList, word))
            return PhpInterface;
        if (ch == ':' && Next() == ':')
            return PhpClass;
        if (InCandidateList(keywords, candidates, PhpClassList, word))
            return PhpClass;
        const int b = context.NextNonBlank(false);
        // Inside "#[...]" a name before "(" or "]" is an attribute, as in "#[Route("/x")]" or
        // "#[Pure]". This has to precede the function test below, which would claim the first of
        // these.
        if (bracket) {
            if (b == '$')
                return PhpClass;
            if (b == '(' || b == ']')
                return PhpAttribute;
        }
        if (b == '(') {
            if (InCandidateListUpToParenthesis(keywords, candidates, PhpMagicMethodList, word))
                return PhpMagicMethod;
            return pending == PhpFunctionDefinition ? PhpFunctionDefinition : PhpFunction;
        }
        // A name standing before a variable is a type, as in the parameter "Foo $x".
        if (b == '$')
            return PhpClass;
        // The colon must touch the name and the name must begin a statement. In "case FOO:" the
        // character before the name is "e", so it is not taken for a label.
        if (ch == ':' && (charBefore == ';' || charBefore == '{' || charBefore == '}'))
            return PhpLabel;
        if (pending == 0)
            return HasLowerLetter(asWritten) ? PhpIdentifier : PhpConstant;
        // After "const" either the name or its type may come. In "const bar = 1" the "=" shows
        // that it is the name. In "const Suit bar = 1" another name follows "Suit", so the
        // expectation becomes a constant and "bar" is styled as one in spite of its lower-case
        // letters.
        if (pending == PhpTypeKeyword) {
            if (b == '=')
                return PhpConstant;
            if (IsNameStart(b))
                pending = PhpConstant;
            return PhpIdentifier;
        }
        const int style = pending;
        pending = 0;
        return style;
    }

    static int PendingAfterKeyword(const char *word) noexcept {
        struct Pending {
            const char *word;
            int kind;
        };
        // Maps a keyword to the style of the name after it. The entry for "const" is a marker
        // instead of a final style: ClassifyIdentifier resolves it by what follows the name.
        static constexpr Pending table[] = {
            {.word = "class", .kind = PhpClass},         {.word = "new", .kind = PhpClass},
            {.word = "extends", .kind = PhpClass},       {.word = "instanceof", .kind = PhpClass},
            {.word = "interface", .kind = PhpInterface}, {.word = "implements", .kind = PhpInterface},
            {.word = "enum", .kind = PhpEnumeration},    {.word = "const", .kind = PhpTypeKeyword},
            {.word = "trait", .kind = PhpTrait},         {.word = "function", .kind = PhpFunctionDefinition},
            {.word = "goto", .kind = PhpLabel},
        };
        for (const Pending &entry : table)
            if (IsWord(word, entry.word))
                return entry.kind;
        return 0;
    }

    // ---- Script content ----

    void ScriptStart() {
        const int ch = Ch();
        const int next = Next();
        // Comes first so that the closing tag is recognised in script code whatever token might
        // otherwise begin with "<".
        if (ch == '<' && next == '/' && CloseScriptOrStyle("script"))
            return;
        if (ch == '/' && next == '/') {
            StartLineComment(PhpJsLineComment);
            return;
        }
        // Script engines treat "<!--" and "-->" as starting a comment that runs to the line end, a
        // habit kept for pages in markup.
        if ((ch == '<' && next == '!' && At(2) == '-' && At(3) == '-') || (ch == '-' && next == '-' && At(2) == '>')) {
            StartLineComment(PhpJsLineComment);
            return;
        }
        if (ch == '/' && next != '*' && StartsRegex()) {
            regexClass = false;
            context.SetState(PhpJsRegex);
            Pass();
            return;
        }
        if (ch == '/' && next == '*') {
            context.SetState(At(2) == '*' && At(3) != '*' ? PhpJsDocComment : PhpJsComment);
            commentStart = visible;
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"') {
            charBefore = lastChar;
            context.SetState(ch == '"' ? PhpJsDoubleString : PhpJsSingleString);
            Pass();
            return;
        }
        if (ch == '`') {
            context.SetState(PhpJsTemplateLiteral);
            Pass();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(PhpJsNumber);
            Pass();
            return;
        }
        if (IsNameStart(ch) || ch == '$') {
            charBefore = lastChar;
            context.SetState(PhpJsIdentifier);
            Pass();
            return;
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            pending = 0;
            int style = PhpJsOperator;
            int back = PhpJsDefault;
            if ((ch == '{' || ch == '}') && !stack.empty() && stack.back().kind == EntryTemplate) {
                style = PhpJsTemplateOperator;
                StackEntry &top = stack.back();
                // The substitution was pushed at depth 1. In "${ {a:1}.a }" the inner braces take
                // it to 2 and back to 1, and the last "}" to 0, which returns to the template
                // text. Braces met with no template entry on top are plain operators.
                top.depth += ch == '{' ? 1 : -1;
                if (top.depth <= 0) {
                    back = top.returnState;
                    stack.pop_back();
                }
            }
            // The two characters get a style of their own, which StartsRegex reads: in "i++ / 2"
            // the slash divides, whereas after a single "+" it could open an expression.
            const bool pair = (ch == '+' || ch == '-') && next == ch;
            context.SetState(pair ? PhpJsOperatorPair : style);
            Steps(pair ? 2 : 1);
            context.SetState(back);
            return;
        }
        Pass();
    }

    // A "/" after a keyword, an operator other than ")" and "]", or at the
    // start of the script begins a regular expression; after a number,
    // string or name it divides.
    bool StartsRegex() const noexcept {
        // Depends on ClassifyScriptWord storing the final style of a word, so that "return /x/" is
        // seen to follow a keyword. The next test relies on the numbering of the script styles.
        // With nothing before it, lastChar is 0 and the slash opens an expression.
        if (lastStyle == PhpJsKeyword)
            return true;
        if ((lastStyle >= PhpJsNumber && lastStyle <= PhpJsOperatorPair) || lastStyle > PhpJsTemplateOperator)
            return false;
        return lastChar != ')' && lastChar != ']';
    }

    bool RegexState() {
        const int ch = Ch();
        // A regular expression cannot span lines, so an unfinished one is given up here and the
        // line end goes to the script rules.
        if (context.atLineEnd) {
            context.SetState(PhpJsDefault);
            return false;
        }
        if (ch == '\\' && Next() >= 0x21 && Next() <= 0x7E) {
            Steps(2);
            return true;
        }
        // A slash inside a character class does not end the expression. In "/[/]/g" the "[" sets
        // the flag, the inner "/" is passed, the "]" clears it, and the next "/" ends it, with the
        // flag letter "g" taken along.
        if (ch == '[')
            regexClass = true;
        else if (ch == ']')
            regexClass = false;
        Pass();
        if (ch == '/' && !regexClass) {
            while (IsAsciiLower(Ch()) && context.More())
                Pass();
            context.SetState(PhpJsDefault);
        }
        return true;
    }

    bool ScriptState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpJsDefault:
            return false;
        case PhpJsLineComment:
            // The closing tag ends the script even inside a line comment, as it does for an HTML
            // parser.
            if (ch == '<' && next == '/' && CloseScriptOrStyle("script"))
                return true;
            if (context.atLineEnd) {
                context.SetState(PhpJsDefault);
                Pass();
                return true;
            }
            if (IsAsciiUpper(ch) && HighlightTaskMarker(context, visible, commentStart, PhpJsTaskMarker))
                return true;
            Pass();
            return true;
        case PhpJsComment:
        case PhpJsDocComment:
            if (ch == '*' && next == '/') {
                inlineTag = false;
                Steps(2);
                context.SetState(PhpJsDefault);
                return true;
            }
            if (s == PhpJsDocComment && DocCommentTag(PhpJsDocCommentTag))
                return true;
            if (IsAsciiUpper(ch) && HighlightTaskMarker(context, visible, commentStart, PhpJsTaskMarker))
                return true;
            Pass();
            return true;
        case PhpJsDocCommentTag:
            return DocTagState();
        case PhpJsNumber:
            if (ch > 0x7F) {
                context.SetState(PhpJsDefault);
                return false;
            }
            return NumberState(PhpJsDefault);
        case PhpJsEscapeSequence:
            return EscapeState();
        case PhpJsRegex:
            return RegexState();
        case PhpJsSingleString:
        case PhpJsDoubleString:
            return ScriptStringCharacter(s);
        case PhpJsTemplateLiteral:
            if (ch == '\\') {
                if (next == '\r' || next == '\n') {
                    Steps(2);
                    return true;
                }
                StartEscape(PhpJsEscapeSequence, s);
                return true;
            }
            if (ch == '`') {
                Pass();
                context.SetState(PhpJsDefault);
                return true;
            }
            if (ch == '$' && next == '{') {
                stack.push_back({PhpJsTemplateLiteral, EntryTemplate, 1});
                context.SetState(PhpJsTemplateOperator);
                Steps(2);
                context.SetState(PhpJsDefault);
                return true;
            }
            Pass();
            return true;
        case PhpJsIdentifier:
            if (IsNameChar(ch) || ch == '$') {
                Pass();
                return true;
            }
            ClassifyScriptWord();
            return false;
        default:
            context.ChangeState(PhpJsDefault);
            return false;
        }
    }

    bool ScriptStringCharacter(int s) {
        const int ch = Ch();
        const int next = Next();
        // A string still open at a line start continues only if the line before ended in a
        // backslash. The flag is used up here, so each further line needs its own, and EndLine
        // stores it for calls that begin on the next line. Without it the string is given up and
        // the character is read as code.
        if (context.atLineStart) {
            if (jsContinuation) {
                jsContinuation = false;
            } else {
                context.SetState(PhpJsDefault);
                return false;
            }
        }
        if (ch == '\\') {
            if (next == '\r' || next == '\n') {
                jsContinuation = true;
                Pass();
                return true;
            }
            StartEscape(PhpJsEscapeSequence, s);
            return true;
        }
        if (ch == (s == PhpJsDoubleString ? '"' : '\'')) {
            Pass();
            // A quoted key of an object literal, as in {"a": 1}. The string is still the open
            // token, so ChangeState restyles all of it; after SetState it would be too late.
            if ((charBefore == '{' || charBefore == ',') && context.NextNonBlankOnLine(false) == ':')
                context.ChangeState(PhpJsProperty);
            context.SetState(PhpJsDefault);
            return true;
        }
        Pass();
        return true;
    }

    void ClassifyScriptWord() {
        char word[ScriptWordCapacity];
        context.CopyToken(word, sizeof word);
        int style = PhpJsIdentifier;
        int newPending = 0;
        if (keywords[JsModuleList].Contains(word)) {
            style = PhpJsDirective;
        } else if (keywords[JsKeywordList].Contains(word)) {
            // After a dot a keyword is only a member name, as in "map.delete", so it gets another
            // style and raises no expectation.
            if (charBefore == '.') {
                style = PhpJsReservedWord;
            } else {
                style = PhpJsKeyword;
                if (std::strcmp(word, "function") == 0)
                    newPending = PhpJsFunctionDefinition;
                else if (std::strcmp(word, "new") == 0)
                    newPending = PhpJsClass;
            }
        } else if (keywords[JsBuiltInClassList].Contains(word)) {
            style = PhpJsClass;
        } else if (Ch() == ':') {
            // The character before the word tells the two uses of "name:" apart: after "{" or ","
            // it is a property, after the end of a statement or block a label. In "x ? y:z" it is
            // neither and stays an identifier.
            if (charBefore == ',' || charBefore == '{')
                style = PhpJsProperty;
            else if (charBefore == ';' || charBefore == ']' || charBefore == '}' || charBefore == ')')
                style = PhpJsLabel;
        } else if (context.NextNonBlank(false) == '(') {
            // The expectation counts only when the character before the name is a lower-case
            // letter, the end of "function" or "new". An operator in between has already cleared
            // pending.
            style = pending != 0 && IsLowerLetter(charBefore) ? pending : PhpJsFunction;
        }
        pending = newPending;
        // Pass recorded the provisional identifier style for these characters. StartsRegex needs
        // the real one to tell a keyword from a name.
        lastStyle = style;
        context.ChangeState(style);
        context.SetState(PhpJsDefault);
    }

    // ---- Style content ----

    void StyleStart() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '<' && next == '/' && CloseScriptOrStyle("style"))
            return;
        if (ch == '/' && next == '*') {
            context.SetState(PhpCssComment);
            Steps(2);
            return;
        }
        if (ch == '\'' || ch == '"') {
            context.SetState(ch == '"' ? PhpCssDoubleString : PhpCssSingleString);
            Pass();
            return;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(PhpCssNumber);
            Pass();
            return;
        }
        // "<!--" and "-->" hide a style sheet from very old browsers.
        const int delimiter = ch == '<' && context.StartsWith("<!--")  ? 4
                              : ch == '-' && context.StartsWith("-->") ? 3
                                                                       : 0;
        if (delimiter != 0) {
            context.SetState(PhpCssMarkupComment);
            Steps(delimiter);
            context.SetState(PhpCssDefault);
            return;
        }
        // A colour in a value: "#" and hexadecimal digits.
        if (ch == '#' && IsHexDigit(next) && (cssDeclaration || cssParens > pseudoParens)) {
            context.SetState(PhpCssNumber);
            Pass();
            return;
        }
        if ((ch == 'u' || ch == 'U') && next == '+' && cssDeclaration && (lastChar == ':' || lastChar == ',') &&
            (IsHexDigit(At(2)) || At(2) == '?')) {
            context.SetState(PhpCssUnicodeRange);
            unicodeCount = UnicodeRangeDigits + 1;
            Steps(2);
            return;
        }
        if (IsNameStart(ch) || (ch == '-' && (IsNameStart(next) || next == '-')) || (ch == '@' && IsNameStart(next))) {
            charBefore = lastChar;
            context.SetState(ch == '@' ? PhpCssAtRule : PhpCssName);
            Pass();
            return;
        }
        if (ch == ':') {
            // A pseudo-class (":hover") or pseudo-element ("::before") of a
            // selector, styled with its colons.
            const bool element = next == ':';
            const int first = element ? At(2) : next;
            // A single colon after a property separates it from its value, so "color:red" must not
            // give a pseudo-class ":red". This works because StyleState stores the classified
            // style in lastStyle. A double colon has no such second reading.
            if ((IsNameStart(first) || first == '-') && (element || lastStyle != PhpCssProperty)) {
                context.SetState(element ? PhpCssPseudoElement : PhpCssPseudoClass);
                Steps(element ? 2 : 1);
                while ((IsNameChar(Ch()) || Ch() == '-') && context.More())
                    Pass();
                // ":not(" and its kind: names inside are still selectors.
                if (!element && Ch() == '(' && pseudoParens < PseudoParenMax)
                    pseudoParens++;
                context.SetState(PhpCssDefault);
                return;
            }
        }
        if (ch >= 0x21 && ch <= 0x7E) {
            switch (ch) {
            case '{':
            case '}':
                // A rule body starts or ends: nothing inside a selector or a
                // value runs on past it.
                cssDeclaration = false;
                bracket = false;
                cssParens = 0;
                pseudoParens = 0;
                break;
            case '(':
                cssParens = std::min(cssParens + 1, CssParenMax);
                break;
            case ')':
                // Both counts go down together, matching ":not(" and its kind, which raised both.
                // For ":not(:is(a))" they climb to 2 and 2 and return to 0 and 0. The lower bound
                // keeps a stray ")" from making them negative.
                cssParens = std::max(cssParens - 1, 0);
                pseudoParens = std::max(pseudoParens - 1, 0);
                break;
            case '[':
                bracket = true;
                break;
            case ']':
                bracket = false;
                break;
            case ':':
                // A colon after no property still starts a value ("{ x :").
                if (cssParens == 0 && lastStyle != PhpCssProperty)
                    cssDeclaration = true;
                break;
            case ';':
                // A semicolon inside parentheses or "[...]" is part of the value and does not end
                // the declaration.
                if (cssParens == 0 && !bracket)
                    cssDeclaration = false;
                break;
            default:
                break;
            }
            context.SetState(PhpCssOperator);
            Pass();
            context.SetState(PhpCssDefault);
            return;
        }
        Pass();
    }

    bool StyleState(int s) {
        const int ch = Ch();
        const int next = Next();
        switch (s) {
        case PhpCssDefault:
            return false;
        case PhpCssComment:
            if (ch == '*' && next == '/') {
                Steps(2);
                context.SetState(PhpCssDefault);
                return true;
            }
            Pass();
            return true;
        case PhpCssNumber:
            return NumberState(PhpCssDefault);
        case PhpCssEscapeSequence:
            return EscapeState();
        case PhpCssSingleString:
        case PhpCssDoubleString:
            if (ch == '\\' && next != '\r' && next != '\n' && next != 0) {
                StartEscape(PhpCssEscapeSequence, s);
                return true;
            }
            Pass();
            if (ch == (s == PhpCssDoubleString ? '"' : '\''))
                context.SetState(PhpCssDefault);
            return true;
        case PhpCssUnicodeRange:
            return UnicodeRangeState();
        case PhpCssUrl:
            if (ch == '\\' && next >= 0x20) {
                StartEscape(PhpCssEscapeSequence, s);
                return true;
            }
            // The ")" is left to StyleStart, which lowers cssParens and so balances the step that
            // FunctionName took for the "(".
            if (ch == ')') {
                context.SetState(PhpCssDefault);
                return false;
            }
            Pass();
            return true;
        case PhpCssValue:
        case PhpCssDimension:
        case PhpCssAtRule:
        case PhpCssName:
            if (IsNameChar(ch) || ch == '-') {
                Pass();
                return true;
            }
            if (s == PhpCssName && ch == '(')
                return FunctionName();
            if (s == PhpCssName) {
                // The next colon is judged by lastStyle, so it must hold the final style of the
                // name, not the provisional one that Pass recorded.
                lastStyle = ClassifyCssName(ch);
                context.ChangeState(lastStyle);
            }
            context.SetState(PhpCssDefault);
            return false;
        default:
            context.ChangeState(PhpCssDefault);
            return false;
        }
    }

    // A range such as "U+0025-00FF" or "u+4??": up to six digits or "?" on
    // each side of one "-".
    bool UnicodeRangeState() {
        const int ch = Ch();
        const int next = Next();
        if (ch == '-' && (IsHexDigit(next) || next == '?')) {
            // The count starts afresh for the second half of the range. In "U+0025-00FF" four
            // digits bring it from 7 to 3, the "-" sets it to 7 again, and four more leave 3.
            unicodeCount = UnicodeRangeDigits + 1;
            Pass();
            return true;
        }
        if (ch != '-' && (IsHexDigit(ch) || ch == '?') && unicodeCount >= 2) {
            unicodeCount--;
            Pass();
            return true;
        }
        context.SetState(PhpCssDefault);
        return false;
    }

    // A name directly followed by "(": a function, and for "url(" with a bare
    // argument the argument is a string of its own up to the ")".
    bool FunctionName() {
        char name[4] = {};
        const bool url =
            context.TokenLength() == 3 && (context.CopyTokenLower(name, sizeof name), std::string_view(name) == "url");
        context.ChangeState(PhpCssFunction);
        lastStyle = PhpCssFunction;
        const int argument = url ? context.NextNonBlank(true) : 0;
        // With a quoted or empty argument the "(" is left unconsumed for StyleStart, which counts
        // it as usual. Only a bare argument is entered here, and then this method has to count the
        // "(" itself.
        if (!url || argument == '"' || argument == '\'' || argument == ')') {
            context.SetState(PhpCssDefault);
            return false;
        }
        context.SetState(PhpCssOperator);
        cssParens = std::min(cssParens + 1, CssParenMax);
        Pass();
        context.SetState(PhpCssUrl);
        return true;
    }

    // The class of a name from the bytes around it: the character before it
    // and the first non-blank after it, inside or outside a declaration, a
    // "[...]" or parentheses.
    int ClassifyCssName(int ch) {
        // The order of tests decides. In "a { color: red }" the "a" matches none and is a selector
        // name, "color" stands between "{" and ":" and becomes a property that opens the
        // declaration, and "red" follows ":" and is a value. In "[type=text]" the bracket makes
        // "type" an attribute and the "=" makes "text" a value.
        const int after = IsBlank(ch) ? context.NextNonBlank(false) : ch;
        const int before = charBefore;
        if (before == '!') {
            char name[16] = {};
            context.CopyTokenLower(name, sizeof name);
            if (std::string_view(name) == "important")
                return PhpCssImportant;
        }
        // A feature inside parentheses, as in "@media (min-width: 2em)".
        if (after == ':' && cssParens > 0)
            return PhpCssProperty;
        if (before == '!' && after == ':') {
            if (cssDeclaration)
                return PhpCssValue;
            if (bracket)
                return PhpCssAttribute;
            return SelectorName();
        }
        if (before == ':' || before == '=')
            return PhpCssValue;
        if (cssDeclaration)
            return cssParens == 0 ? PhpCssValue : PhpCssName;
        if (bracket)
            return PhpCssAttribute;
        if (before == '.')
            return PhpCssTagClass;
        if (before == '#')
            return PhpCssTagId;
        if (after == '(')
            return PhpCssName;
        if (after == ':' && (before == ';' || before == '{')) {
            // Opened here and not at the colon, because the colon rule in StyleStart deliberately
            // skips a colon that follows a property. A property inside parentheses returns earlier
            // and opens no declaration.
            cssDeclaration = true;
            return PhpCssProperty;
        }
        return SelectorName();
    }

    // Inside ":not(...)" names are still elements; inside other parentheses
    // of a selector they are plain names.
    int SelectorName() const noexcept { return cssParens == pseudoParens ? PhpCssHtmlTag : PhpCssName; }

    // These refer to objects of the caller. They stay valid because the colouriser is built, run
    // and destroyed within one call of LexPhp.
    const KeywordLists &keywords;
    const KeywordListFilter &filter;
    LexerDocument &document;

    // Not stored between calls. Lines that end while it holds entries are marked by EndLine
    // instead.
    std::vector<StackEntry> stack;
    int lineFlags = 0;
    // The number of visible characters on the line when the comment began, passed to
    // HighlightTaskMarker. It goes back to 0 at each line end, so on later lines of a block
    // comment it stands for the line's start.
    int commentStart = 0;
    // The last character that was neither blank nor in a quiet state, and in lastStyle the state
    // it was passed in.
    int lastChar = 0;
    int lastStyle = 0;
    // A copy of lastChar taken when a name or string begins. By the time the token is classified,
    // lastChar is already its own last character.
    int charBefore = 0;
    // The style expected for the next name, 0 for none. It is a style number and not a flag, and
    // both PHP and script code use it.
    int pending = 0;
    int tagMode = TagUnclassified;
    // Shared by PHP attributes and CSS "[...]" selectors, and stored in one line-state bit for
    // both.
    bool bracket = false;
    bool jsContinuation = false;
    bool cssDeclaration = false;
    int cssParens = 0;
    // Of the parentheses in cssParens, how many belong to pseudo-classes. When the two are equal
    // the scan is still among selectors, which SelectorName and the colour rule test.
    int pseudoParens = 0;
    int unicodeCount = 0;
    std::string delimiter;
    int escapeCount = 0;
    int escapeReturn = PhpDoubleString;
    bool hexAllowed = false;
    bool braceEscape = false;
    bool url = false;
    bool inlineTag = false;
    int docReturn = PhpDocComment;
    bool shebang = false;
    bool regexClass = false;
};

} // namespace

void LexPhp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // Has to run before the colouriser is built, because the constructor reads the line state and
    // the text before the start position. At position 0 there is no earlier line to go back to.
    if (start > 0)
        BacktrackToSafeLine(accessor, ContextFlag, start, length, initialStyle);
    PhpColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

// Ties the colouriser and the folder to the name "php". A const object at namespace scope would
// have internal linkage by default, so extern is what lets other source files refer to it.
extern const LexerRecord LexerRecordPhp{69, LexPhp, FoldPhp, nullptr, "php"};

} // namespace Tessera::Internal
