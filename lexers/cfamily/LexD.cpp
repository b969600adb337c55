// The D colouriser: one pass with a ScanContext. Besides comments, strings,
// numbers and names it handles nesting comments, the D string forms (wysiwyg,
// backquoted, hexadecimal and delimited, each with an optional postfix),
// escapes and format specifiers in strings, doc-comment section names and
// inline assembler blocks. A delimited string's delimiter is not kept in the
// line state: a call starts at a line before which none was open.
#include "lexers/cfamily/LexD.h"

#include <cstring>
#include <string>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Keyword lists.
constexpr int DListKeywords = 0;
constexpr int DListTypes = 1;
constexpr int DListClasses = 4;
constexpr int DListStructures = 5;
constexpr int ListUnions = 6;
constexpr int DListInterfaces = 7;
constexpr int ListTraits = 8;
constexpr int DListEnumerations = 9;
constexpr int DListConstants = 10;
constexpr int ListAsmKeywords = 11;
constexpr int DListAsmRegisters = 12;

// Line-state layout; the depth is capped at its field's maximum.
constexpr int DLineTypeComment = 1;
constexpr int DLineTypeImport = 2;
// Bit 2, just above the two-bit line type. EndLine sets it and LexD hands it to
// BacktrackToSafeLine, so both must keep using the same bit.
constexpr int DelimitedOpenFlag = 0x4;
// The assembler state fills bits 3 and 4, which leaves room for the values 0 to 3 only; a fifth
// state would need a wider mask.
constexpr int AsmShift = 3;
constexpr int AsmMask = 0x3;
// The depth starts at bit 8 and is eight bits wide. Depth 3 inside an assembler block (state 2)
// packs as 768 + 16 = 784.
constexpr int DDepthShift = 8;
constexpr int DDepthMax = 0xFF;

// Assembler states.
constexpr int AsmNone = 0;
// The keyword has been read and its opening brace is still awaited.
constexpr int AsmAfterKeyword = 1;
// The two block states must stay above AsmAfterKeyword, since a closing brace is matched with a
// test for AsmBlock or more.
constexpr int AsmBlock = 2;
constexpr int AsmStringBlock = 3;

// Pending kind after "return" and "else".
constexpr int DPendingAfterReturn = 45;

constexpr int DWordCapacity = 24;
constexpr int DLastCommentStyle = DTaskMarker;

// The letters that may follow a closing quote and fix the character width, as in "abc"w. They are
// styled as part of the string.
bool IsPostfix(int ch) noexcept {
    return ch == 'c' || ch == 'w' || ch == 'd';
}

// One colourise call over D text.
class DColouriser : public StateScanner<DColouriser> {
public:
    DColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_, TextAccessor &accessor_);

    // Packs what the next line, or a later call starting there, needs to go on: line type,
    // assembler state and depth. The fields reset below hold for one line only, so a kind
    // announced by a keyword at the end of a line is not applied to a name on the next.
    void EndLine() {
        int state = lineType | (asmState << AsmShift) | ((depth > DDepthMax ? DDepthMax : depth) << DDepthShift);
        // A delimiter name still being read counts as an open string too, since a restart there
        // would know neither the name nor its string.
        if (context.state == DDelimitedString || context.state == DDelimiterName)
            state |= DelimitedOpenFlag;
        document.SetLineStateOfLine(context.currentLine, state);
        insideAddress = false;
        visibleAtComment = 0;
        pending = 0;
        lineType = 0;
    }

    // Runs the handler for the current state. Step::Again means that the current character has to
    // be looked at once more under the new state; Step::Done means that it is dealt with and the
    // scan may move on.
    Step Dispatch();

private:
    // Closes a string: passes the closing text and a postfix, then state 0.
    void CloseString(int closingLength) {
        // The length covers the whole closing text: 1 for a plain quote, 2 for a delimiter and its
        // quote, and the name's length plus 1 for a named delimiter. The state changes only after
        // the postfix, so that the postfix keeps the string's style.
        PassWithTail(closingLength);
        if (IsPostfix(context.currentChar))
            PassWithTail();
        context.SetState(DDefault);
    }

    Step Default();
    Step Comment();
    bool DocSection();
    Step Literal();
    Step Delimited();
    bool EscapeOrFormat();
    Position FormatSpecifierEnd() const;
    Step Escape();
    void ClassifyWord(const char *word, int after);
    void StyleWord(int style) {
        // ChangeState restyles the word just passed, and SetState then ends it at the current
        // character. In the other order the word would keep its old style.
        context.ChangeState(style);
        context.SetState(DDefault);
    }
    // Stops at the largest value the line state can hold, so that a pass restarted from the line
    // state counts from the same depth as one that ran through.
    void RaiseDepth() {
        if (depth < DDepthMax)
            depth++;
    }

    const KeywordLists &lists;
    LexerDocument &document;

    // The value of visible when the comment opened, which HighlightTaskMarker takes along with the
    // current one.
    int visibleAtComment = 0;
    // The last significant character before the current name. It tells a label from other uses of
    // ':' and a definition from a call.
    int beforeName = 0;
    int lineType = 0;
    int asmState = AsmNone;
    int depth = 0;
    // What the last keyword announced for the next name: 0 for nothing, a style number up to
    // DLabel to give to that name, or DPendingAfterReturn.
    int pending = 0;
    // True after "://" within a string, where '%' followed by a hexadecimal digit is part of the
    // address and not a format specifier.
    bool insideAddress = false;
    // Escape sequence being styled.
    int escapeReturn = 0;
    // One more than the number of digits that may still follow; see Escape for the count.
    int escapeDigits = 0;
    bool escapeHex = false;
    // Delimiter of the open delimited string.
    int delimiterOpen = 0;
    // Equal to delimiterOpen when one character serves on both sides, and 0 when the delimiter is
    // a name.
    int delimiterClose = 0;
    std::string delimiterName;
};

DColouriser::DColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                         TextAccessor &accessor_)
    : StateScanner(start, length, initialStyle, accessor_, DLastCommentStyle), lists(lists_),
      document(accessor_.Document()) {
    const Line line = context.currentLine;
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        depth = (state >> DDepthShift) & DDepthMax;
        asmState = (state >> AsmShift) & AsmMask;
    }
    // A script line is possible only at the very start of the document. It is styled as a line
    // comment and gives its line the comment type.
    if (start == 0 && context.StartsWith("#!")) {
        context.SetState(DCommentLine);
        lineType = DLineTypeComment;
        PassWithTail();
    } else if (start > 0) {
        // What a pass from the top would hold at the start.
        FindPreviousToken(accessor, start, DLastCommentStyle, previousSignificant, previousStyle);
    }
    // Escapes, sections and markers never outlive their line.
    if (initialStyle == DEscape || initialStyle == DDocSection || initialStyle == DTaskMarker ||
        initialStyle == DFormatSpecifier || initialStyle > DDelimitedString)
        context.ChangeState(DDefault);
}

Step DColouriser::Dispatch() {
    Step next = Step::Done;
    switch (context.state) {
    case DDefault:
        next = Default();
        break;
    case DOperator:
        // An operator is a single character, so the state ends at the next one, which is then read
        // as ordinary code.
        context.SetState(DDefault);
        next = Step::Again;
        break;
    case DNumber:
        // A sign belongs to the number only right after an exponent letter, as in 1e+5 or 0x1p-3.
        // A dot followed by another dot ends it, so the range 1..5 is read as a number, two
        // operators and a number.
        if (IsAsciiIdentifierChar(context.currentChar) ||
            ((context.currentChar == '+' || context.currentChar == '-') && IsCharOneOf(context.previousChar, "eEpP")) ||
            (context.currentChar == '.' && context.nextChar != '.'))
            break;
        context.SetState(DDefault);
        next = Step::Again;
        break;
    case DCommentLine:
    case DCommentLineDoc:
    case DCommentBlock:
    case DCommentBlockDoc:
    case DCommentNested:
    case DCommentNestedDoc:
        next = Comment();
        break;
    case DCharacter:
    case DString:
    case DHexString:
    case DWysiwygString:
    case DBackquotedString:
        next = Literal();
        break;
    case DDelimiterName:
    case DDelimitedString:
        next = Delimited();
        break;
    case DEscape:
        next = Escape();
        break;
    case DPreprocessor:
    case DAttribute:
        if (!IsIdentifierOrHighChar(context.currentChar)) {
            context.SetState(DDefault);
            next = Step::Again;
        }
        break;
    case DIdentifier:
        if (!IsIdentifierOrHighChar(context.currentChar)) {
            char word[DWordCapacity];
            // The name ends before the current character, which goes to ClassifyWord as the
            // character after the word.
            context.CopyToken(word, sizeof(word));
            ClassifyWord(word, context.currentChar);
            next = Step::Again;
        } else {
            next = NameText();
        }
        break;
    default:
        context.SetState(DDefault);
        next = Step::Again;
        break;
    }
    return next;
}

// Reads the start of a token in ordinary code. The order of the tests matters: comment openers
// come before operators, and the prefixed strings r", x" and q" before names, or their first
// letter would begin an identifier.
Step DColouriser::Default() {
    const int ch = context.currentChar;
    const int after = context.nextChar;
    if (IsSpaceOrTab(ch)) {
        PassRun(IsSpaceOrTab);
        return Step::Done;
    }
    if (ch == '/' && (after == '/' || after == '*')) {
        // Kept before the opener is passed, so that it describes the code in front of the comment.
        visibleAtComment = visible;
        // Only a line comment with nothing visible before it makes the line a comment line; one
        // that trails code leaves the type alone.
        if (after == '/' && visible == 0)
            lineType = DLineTypeComment;
        context.SetState(after == '/' ? DCommentLine : DCommentBlock);
        context.Advance(2); // the opening characters count as nothing visible
        if (context.currentChar == after)
            context.ChangeState(after == '/' ? DCommentLineDoc : DCommentBlockDoc);
        return Step::Again;
    }
    if (ch == '/' && after == '+') {
        visibleAtComment = visible;
        context.SetState(DCommentNested);
        // Moves on to the '+', which is passed on return. Comment therefore does not see it, and
        // the text "/+/" opens a comment without closing it again.
        context.Advance();
        if (context.nextChar == '+')
            context.ChangeState(DCommentNestedDoc);
        depth = 1;
        return Step::Done;
    }
    if (ch == '"' || ch == '`' || ((ch == 'r' || ch == 'x') && after == '"')) {
        context.SetState(ch == '"' ? DString : ch == '`' ? DBackquotedString : ch == 'r' ? DWysiwygString : DHexString);
        insideAddress = false;
        // Steps over the prefix letter so that the opening quote is the character passed on
        // return. Otherwise Literal would meet that quote first and take it for the closing one.
        if (ch == 'r' || ch == 'x')
            PassWithTail();
        return Step::Done;
    }
    if (ch == '\'') {
        context.SetState(DCharacter);
        return Step::Done;
    }
    if (ch == 'q' && after == '"') {
        context.SetState(DDelimitedString);
        // Passes q and the quote, which leaves the first character of the delimiter current; that
        // character selects one of the three forms below.
        PassWithTail(2);
        insideAddress = false;
        delimiterName.clear();
        const int open = context.currentChar;
        if (IsCharOneOf(open, "(<[{")) {
            delimiterOpen = open;
            delimiterClose = open == '(' ? ')' : open == '<' ? '>' : open == '[' ? ']' : '}';
            // The opening bracket counts as the first level. In q"(a(b)c)" the depth goes 1, 2, 1,
            // 0, and the string ends at the last bracket because a quote follows it.
            depth = 1;
        } else if (IsIdentifierOrHighChar(open)) {
            // With both delimiters at 0 the character tests in Delimited cannot match; the name
            // alone closes the string.
            delimiterOpen = delimiterClose = 0;
            context.SetState(DDelimiterName);
        } else {
            // Another character closes the string itself when a quote follows, as in q"/abc/", so
            // no depth is counted.
            delimiterOpen = delimiterClose = open;
            depth = 0;
        }
        return Step::Done;
    }
    if ((ch == '#' || ch == '@') && IsIdentifierStartOrHighChar(after)) {
        context.SetState(ch == '#' ? DPreprocessor : DAttribute);
        return Step::Done;
    }
    // A leading dot starts a number only when a digit follows, as in .5; otherwise it is an
    // operator.
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(after))) {
        context.SetState(DNumber);
        return Step::Done;
    }
    if (IsIdentifierStartOrHighChar(ch)) {
        context.SetState(DIdentifier);
        // Taken when the name starts, because ClassifyWord needs it only once the whole name has
        // been passed.
        beforeName = previousSignificant;
        return Step::Done;
    }
    if (ch >= 33 && ch <= 126) {
        context.SetState(DOperator);
        // The first non-blank character after the brace decides: a quote means a block of strings,
        // anything else instructions. A later closing brace ends either kind, without counting
        // braces in between.
        if (ch == '{' && asmState == AsmAfterKeyword)
            asmState = context.NextNonBlank(true) == '"' ? AsmStringBlock : AsmBlock;
        else if (ch == '}' && asmState >= AsmBlock)
            asmState = AsmNone;
    }
    return Step::Done;
}

// Handles the six comment states. Line comments end at the start of the next line, block comments
// at the first closer, and nesting comments when their depth is back at 0.
Step DColouriser::Comment() {
    const int state = context.state;
    const int ch = context.currentChar;
    if (state == DCommentLine || state == DCommentLineDoc) {
        if (context.atLineStart) {
            context.SetState(DDefault);
            return Step::Again;
        }
    } else if (state == DCommentBlock || state == DCommentBlockDoc) {
        if (ch == '*' && context.nextChar == '/') {
            context.Advance(2);
            context.SetState(DDefault);
            return Step::Again;
        }
    } else if (ch == '+' && context.nextChar == '/') {
        // For "/+ a /+ b +/ c +/" the depth runs 1, 2, 1, 0, and only the last closer ends the
        // comment.
        depth--;
        if (depth <= 0) {
            depth = 0;
            context.Advance(2);
            context.SetState(DDefault);
            return Step::Again;
        }
        // Moves on to the '/', which is passed on return, so it cannot be read with a following
        // '+' as a new opener. In "+/+/" this gives two closers.
        context.Advance();
        return Step::Done;
    } else if (ch == '/' && context.nextChar == '+') {
        RaiseDepth();
        // Passes the opener as a pair in the same way, so that the '+' in "/+/" does not close the
        // level just opened.
        context.Advance();
        return Step::Done;
    }
    if (HighlightTaskMarker(context, visible, visibleAtComment, DTaskMarker))
        return Step::Again;
    if ((state == DCommentLineDoc || state == DCommentBlockDoc || state == DCommentNestedDoc) && DocSection())
        return Step::Again;
    return Step::Done;
}

// A section name at the start of a doc-comment line, such as "Params:" or
// "NAME=": styled with its ':' or '='; true when styled.
bool DColouriser::DocSection() {
    // A section name may have at most three visible characters before it on its line, which leaves
    // room for the leading star in " * Params:".
    if (visible > 3)
        return false;
    // Keeps a match from starting in the middle of a word: the name must follow a blank or one of
    // the comment characters.
    if (visible > 0 && !IsCharOneOf(context.previousChar, " *+/"))
        return false;
    if (!IsAsciiLetter(context.currentChar))
        return false;
    // Looks ahead without moving the scan, so a word that turns out not to be a section name
    // leaves nothing to undo.
    Position at = context.currentPosition + 1;
    for (;; at++) {
        const int ch = accessor.CharAt(at);
        if (ch == ':' || ch == '=')
            break;
        if (!IsAsciiLetter(ch) && ch != '_')
            return false;
    }
    // Remembered because the comment goes on in the same state after the name.
    const int state = context.state;
    context.SetState(DDocSection);
    // The length includes the ':' or '='. For "Params:" at position 10 the loop stops at 16, and
    // 16 + 1 - 10 = 7 characters are passed.
    PassWithTail(static_cast<int>(at + 1 - context.currentPosition));
    context.SetState(state);
    return true;
}

// Handles character literals and the strings that end at a plain quote character. A character
// literal left open ends with its line and takes no postfix, whereas the strings run on over line
// ends.
Step DColouriser::Literal() {
    const int state = context.state;
    const int ch = context.currentChar;
    if (state == DCharacter) {
        if (context.atLineStart) {
            context.SetState(DDefault);
            return Step::Again;
        }
        if (ch == '\'') {
            PassWithTail();
            context.SetState(DDefault);
            return Step::Again;
        }
    } else if (ch == (state == DBackquotedString ? '`' : '"')) {
        CloseString(1);
        return Step::Again;
    }
    return EscapeOrFormat() ? Step::Again : Step::Done;
}

Step DColouriser::Delimited() {
    const int ch = context.currentChar;
    if (context.state == DDelimiterName) {
        if (IsIdentifierOrHighChar(ch))
            return Step::Done;
        // The text from the last styled position up to here is the name, since entering
        // DDelimiterName styled everything before it.
        accessor.CopyRangeToString(accessor.StyledEnd(), context.currentPosition, delimiterName);
        // Turns the name into string text, so that the scanning-only state is not written as its
        // style.
        context.ChangeState(DDelimitedString);
        return Step::Done;
    }
    if (!delimiterName.empty()) {
        // A named string closes only where the name starts a line and a quote follows directly.
        // For the name EOS the text EOS" closes it, and 3 + 1 characters are passed.
        if (context.atLineStart && context.StartsWith(delimiterName.c_str()) &&
            context.CharAtOffset(static_cast<Position>(delimiterName.size())) == '"') {
            CloseString(static_cast<int>(delimiterName.size()) + 1);
            return Step::Again;
        }
    } else if (ch == delimiterClose && ch != 0) {
        bool closes = context.nextChar == '"';
        // Brackets pair up, so the quote counts only once the depth is 0. The guard keeps the
        // depth from going negative: in q"(a)b)" the first ')' brings it to 0 without a quote, and
        // the second one still closes the string.
        if (delimiterOpen != delimiterClose) {
            if (depth > 0)
                depth--;
            closes = closes && depth == 0;
        }
        if (closes) {
            CloseString(2);
            return Step::Again;
        }
        return Step::Done;
    } else if (ch == delimiterOpen && ch != 0) {
        RaiseDepth();
        return Step::Done;
    }
    return EscapeOrFormat() ? Step::Again : Step::Done;
}

// Escapes and format specifiers inside literals: true when a format specifier
// was styled and passed; an escape leaves the state 12 after the backslash.
bool DColouriser::EscapeOrFormat() {
    const int state = context.state;
    const int ch = context.currentChar;
    const int after = context.nextChar;
    if (ch == '\\') {
        // Wysiwyg and backquoted strings take the backslash literally. One at the end of a line is
        // not an escape either, because the escape state must not run into the next line.
        if (state == DWysiwygString || state == DBackquotedString || IsLineEndChar(after))
            return false;
        escapeReturn = state;
        escapeDigits = 1;
        escapeHex = true;
        if (after == 'U')
            escapeDigits = 9;
        else if (after == 'u')
            escapeDigits = 5;
        else if (after == 'x')
            escapeDigits = 3;
        else if (IsOctalDigit(after)) {
            // The first octal digit is the character right after the backslash, so two more may
            // follow: \101 is passed whole.
            escapeDigits = 3;
            escapeHex = false;
        }
        context.SetState(DEscape);
        // Moves on to the character after the backslash, which the caller's Step::Done then passes
        // unexamined. This is why an escaped quote does not close the string.
        context.Advance();
        return false;
    }
    // Character literals take escapes but no format specifiers.
    if (state == DCharacter)
        return false;
    // An address is recognised by "://" after a lower-case letter, as in the scheme "http".
    if (ch == ':' && after == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar)) {
        insideAddress = true;
        return false;
    }
    if (ch == '%') {
        const Position end = FormatSpecifierEnd();
        if (end == 0)
            return false;
        context.SetState(DFormatSpecifier);
        // The scan then stands on the character after the specifier, and returning true has it
        // looked at again, since it may be the closing quote.
        PassWithTail(static_cast<int>(end - context.currentPosition));
        context.SetState(state);
        return true;
    }
    // A blank, a control character or one of these marks ends the address, and '%' is read as a
    // specifier again.
    if (insideAddress && (ch <= 32 || IsCharOneOf(ch, "\"<>{|}^`") || ch == 127))
        insideAddress = false;
    return false;
}

// The position after the format specifier that starts at the current '%', or
// 0 when there is none. Only ASCII bytes are read, so a double-byte
// character's trail byte is never reached.
Position DColouriser::FormatSpecifierEnd() const {
    const TextAccessor &text = accessor;
    Position at = context.currentPosition + 1;
    const int first = text.CharAt(at);
    // These are complete with two characters, such as "%%" or the compound marks "%(" and "%)".
    if (IsCharOneOf(first, "%|()"))
        return at + 1;
    if (first == '-' && text.CharAt(at + 1) == '(')
        return at + 2;
    // In an address "%2F" is an encoded character, not a width followed by a conversion letter.
    if (insideAddress && IsHexDigit(first))
        return 0;
    // Keeps "100% sure" plain text. The blank would otherwise pass as a flag and the s as the
    // conversion letter.
    if (IsSpaceOrTab(first) && IsAsciiDigit(context.previousChar))
        return 0;
    // Moves the position over any digits there are; finding none is fine.
    const auto digits = [&text](Position &p) {
        while (IsAsciiDigit(text.CharAt(p)))
            p++;
    };
    // Passes one expected character if it is there and tells whether it was, which makes each part
    // of the grammar optional.
    const auto skip = [&text](Position &p, int ch) {
        if (text.CharAt(p) != ch)
            return false;
        p++;
        return true;
    };
    // The width form: '*' or digits, an optional second '*', digits and '$'.
    const auto width = [&](Position &p) {
        if (IsAsciiDigit(text.CharAt(p)) || text.CharAt(p) == '*') {
            if (!skip(p, '*'))
                digits(p);
            skip(p, '*');
            digits(p);
        }
        skip(p, '$');
    };
    // Position: digits, then ':' and digits, then '$'.
    if (IsAsciiDigit(text.CharAt(at))) {
        // The digits may turn out to be the width instead of a position. No value is kept, so it
        // is enough that they are passed: in "%10.3f" this step takes the 10, the precision takes
        // the 3, and the f ends it after six characters.
        digits(at);
        if (skip(at, ':'))
            digits(at);
        skip(at, '$');
    }
    while (IsCharOneOf(text.CharAt(at), " #+-0="))
        at++;
    width(at);
    if (skip(at, '.'))
        width(at);
    // The separator part: a comma, then '*' or digits, then an optional '?', as in "%,3d".
    if (skip(at, ',')) {
        if (!skip(at, '*'))
            digits(at);
        skip(at, '?');
    }
    // Without a conversion letter at the end, nothing read so far counts and the '%' stays plain
    // text.
    if (IsCharOneOf(text.CharAt(at), "abcdefgiorsuAEFGxX"))
        return at + 1;
    return 0;
}

Step DColouriser::Escape() {
    const int ch = context.currentChar;
    // The character after the backslash has already been passed. For \x41 the count starts at 3:
    // the 4 is accepted at 3, the 1 at 2, and at 1 the string resumes. A character that is not a
    // fitting digit ends the escape early.
    const int count = escapeDigits--;
    if (count >= 2 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch))))
        return Step::Done;
    context.SetState(escapeReturn);
    return Step::Again;
}

// Chooses the style of a finished word from the keyword lists, the assembler state, the pending
// kind and the characters around it, in that order, and updates the pending kind for the words
// after it. The first list that holds the word wins.
void DColouriser::ClassifyWord(const char *word, int after) {
    const auto nameFollowsOnLine = [this](bool skipCurrent) {
        const int n = context.NextNonBlankOnLine(skipCurrent);
        return IsIdentifierStartOrHighChar(n);
    };
    const unsigned candidates = CandidateListsOf(lists, word);
    if (InCandidateList(lists, candidates, DListKeywords, word)) {
        // Within assembler text keywords are styled but announce nothing. A keyword between asm
        // and its brace also leaves the wait for that brace in place.
        if (asmState == AsmNone) {
            const bool isAsm = IsWord(word, "asm");
            int kind = 0;
            // The position on the line does not matter, so "public import" marks an import line
            // too.
            if (IsWord(word, "import"))
                lineType = DLineTypeImport;
            if (IsWord(word, "class") || IsWord(word, "new"))
                kind = DClass;
            else if (IsWord(word, "struct"))
                kind = DStructure;
            else if (IsWord(word, "union"))
                kind = DUnion;
            else if (IsWord(word, "interface"))
                kind = DInterface;
            else if (IsWord(word, "__traits"))
                kind = DTrait;
            else if (IsWord(word, "enum"))
                kind = DEnumeration;
            else if (IsWord(word, "break") || IsWord(word, "goto"))
                kind = DLabel;
            if (IsWord(word, "return") || IsWord(word, "else")) {
                // Marks the next name as part of an expression, so that "return foo(" is not taken
                // for a definition with a return type in front.
                pending = DPendingAfterReturn;
            } else if (kind == 0 && !(pending >= 1 && pending <= DLabel)) {
                asmState = isAsm ? AsmAfterKeyword : AsmNone;
            } else {
                // A keyword with no kind of its own leaves an earlier one waiting: in "new shared
                // Foo" the class kind passes over shared and reaches Foo.
                if (kind != 0)
                    pending = kind;
                // The kind is dropped when no name follows on this line, as in "enum {". For
                // __traits the opening bracket is stepped over first, because the name stands
                // inside it.
                if (!nameFollowsOnLine(pending == DTrait && after == '('))
                    pending = 0;
                asmState = isAsm ? AsmAfterKeyword : AsmNone;
            }
        }
        StyleWord(DKeyword);
        return;
    }
    int style = DIdentifier;
    bool clearPending = true;
    if (InCandidateList(lists, candidates, DListTypes, word)) {
        style = DTypeKeyword;
    } else if (InCandidateList(lists, candidates, DListClasses, word)) {
        style = DClass;
    } else if (InCandidateList(lists, candidates, DListStructures, word)) {
        style = DStructure;
    } else if (InCandidateList(lists, candidates, ListUnions, word)) {
        style = DUnion;
    } else if (InCandidateList(lists, candidates, DListInterfaces, word)) {
        style = DInterface;
    } else if (after == '!' && InCandidateList(lists, candidates, ListTraits, word)) {
        style = DTrait;
    } else if (InCandidateList(lists, candidates, DListEnumerations, word)) {
        style = DEnumeration;
    } else if (InCandidateList(lists, candidates, DListConstants, word)) {
        style = DConstant;
    } else if (asmState == AsmBlock) {
        if (InCandidateList(lists, candidates, ListAsmKeywords, word)) {
            style = DKeyword;
            clearPending = false;
        } else if (InCandidateList(lists, candidates, DListAsmRegisters, word)) {
            style = DAsmRegister;
        } else if (visible == static_cast<int>(std::strlen(word)) || IsCharOneOf(beforeName, "{:;")) {
            // An instruction or label must come first: the word is the only visible text on its
            // line so far, or it follows a brace, a colon or a semicolon. Operands fail both tests
            // and stay plain identifiers.
            style = after == ':' ? DLabel : DAsmInstruction;
        }
    } else if (after == ':') {
        // Only a name at the start of a statement is a label; before the colon of a case or a
        // conditional expression it stays an identifier.
        if (IsCharOneOf(beforeName, ";{}"))
            style = DLabel;
        pending = 0;
        clearPending = false;
    } else if (after == '.') {
        // In "new a.Foo" the class kind waits over the qualifier and goes to Foo.
        clearPending = false;
    } else if (pending >= 1 && pending <= DLabel) {
        // Pending kinds up to DLabel are style numbers, so the value can be used directly.
        style = pending;
        pending = 0;
        clearPending = false;
    } else {
        // For a template instance the '!' is stepped over, so foo!(int) is seen as a name followed
        // by a bracket.
        const int n = context.NextNonBlank(after == '!');
        if (n == '(') {
            // Before a bracket, a name or ']' in front means a definition, as in "int foo(" or
            // "int[] foo(". The return case has to be asked first, because its keyword ends in a
            // letter as well.
            if (pending == DPendingAfterReturn)
                style = DFunction;
            else if (IsIdentifierOrHighChar(beforeName) || beforeName == ']')
                style = DFunctionDefinition;
            else
                style = DFunction;
        } else if ((after == '[' && context.nextChar == ']') || IsIdentifierStartOrHighChar(n)) {
            style = (word[0] == 'I' && IsAsciiUpper(static_cast<unsigned char>(word[1]))) ? DInterface : DClass;
        }
    }
    if (clearPending && after != '.')
        pending = 0;
    StyleWord(style);
}

} // namespace

void LexD(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor) {
    // Has to come before the colouriser is built, whose constructor reads the state of the line
    // before start.
    if (start > 0)
        BacktrackToSafeLine(accessor, DelimitedOpenFlag, start, length, initialStyle);
    DColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

const LexerRecord LexerRecordD{79, LexD, FoldD, nullptr, "d"};

} // namespace Tessera::Internal
