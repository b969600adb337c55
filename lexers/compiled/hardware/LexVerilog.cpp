// The Verilog colouriser: comments and "$comment" sections, strings with
// escapes, format specifiers and URLs, sized and based numbers, directives
// and macro uses, system tasks, escaped identifiers, attribute instances,
// and keywords told apart by the keyword before them (whether a block
// keyword opens a block), with module names, labels, events and functions.
#include "lexers/compiled/hardware/LexVerilog.h"

#include <algorithm>
#include <cstring>

#include "lexers/framework/PreviousToken.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 31 bytes.
constexpr std::size_t VerilogWordBuffer = 32;

// What the last keyword expects of what follows.
enum VerilogPrevious : int {
    PreviousNone = 0,
    PreviousInterface = 1,
    PreviousVirtual = 2,
    PreviousWait = 3, // "wait" or "disable": a "fork" after it opens nothing
    PreviousRand = 4,
    PreviousScope = 5, // "$scope" without '(' after it
    PreviousModule = 6,
    PreviousMacroName = 7, // after `define, `undef, `ifdef, `ifndef; ends with the line
};

// What a name records as the character before it for a single ':' (a label
// or case item ends there), told apart from a scope operator's.
constexpr int LabelColon = 0x100;

// A '$' counts as part of a word, so "$scope" and "a$b" are each collected in one run. Number()
// tests the narrower identifier set instead, so a '$' ends a number.
constexpr bool IsVerilogWordByte(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '$';
}

// Digits and '$' are left out: Default() sends a digit to Number(), and a '$' or '`' starts a word
// only when the next character passes this test.
constexpr bool IsNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

// The space is outside the range, so a backslash before a blank is an operator, and an escaped
// identifier stops at the blank after it.
constexpr bool IsPrintable(int ch) noexcept {
    return ch >= 0x21 && ch <= 0x7E;
}

constexpr bool IsVerilogPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

constexpr bool IsVerilogPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != '*' && !IsLineEndChar(ch);
}

// The set holds every byte that String() switches on, so a run cannot slide over a closing quote,
// an escape, a '%' or the ':' of a URL.
constexpr bool IsVerilogPlainStringChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"\\%:`>");
}

// The double quote is not listed because String() handles it before it asks this. Bytes above 0x7F
// stay in the URL.
constexpr bool EndsUrl(int ch) noexcept {
    return (ch >= 0 && ch <= 0x20) || ch == 0x7F || IsCharOneOf(ch, "<>^`{|}");
}

// The range test comes first, so only ASCII is lowered. Lowering lets "%H" and "%h" both count.
constexpr bool IsConversionChar(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(AsciiLowerOf(ch), "bcdefghlmopstuvx");
}

bool VerilogBeginsWith(const char *word, const char *prefix) noexcept {
    return std::strncmp(word, prefix, std::strlen(prefix)) == 0;
}

// One colourise call over Verilog text.
class VerilogColouriser : public StateScanner<VerilogColouriser> {
public:
    VerilogColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                      TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, VerilogCommentSection), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int state = accessor.Document().LineStateOfLine(context.currentLine - 1);
            // With a state of 0x2608 the keyword is 6 (PreviousModule), the bracket depth is 2 and
            // the carried flags are 0x08, the attribute flag.
            previousKeyword = (state >> VerilogKeywordShift) & VerilogKeywordMask;
            // The depth reaches up to the top bit, so the state is made unsigned before the shift;
            // a signed shift could fill a large depth with copies of the sign bit.
            bracketDepth = static_cast<unsigned>(state) >> VerilogBracketShift;
            // The comment-line and directive-line flags describe a single line and are masked out
            // here, as StartLine() does between two lines of one pass.
            lineFlags = state & VerilogCarriedFlags;
            macroString = (lineFlags & VerilogMacroStringFlag) != 0;
        }
        // Also after a string left open at the line end: it ends there, and
        // its last character is the token before the next line's first.
        if (start > 0)
            FindPreviousToken(accessor, start, VerilogCommentSection, previousSignificant, previousStyle);
    }

    // Drops what belonged to the finished line. The macro-string bit goes too, because the
    // macroString field holds that fact during the scan and BlockKeyword() opens a block only
    // while lineFlags is 0.
    void StartLine() {
        lineFlags &= VerilogCarriedFlags & ~VerilogMacroStringFlag;
        // A macro name has to stand on its directive's own line; without this reset a bare
        // "`define" would turn the first name of the next line into a macro.
        if (previousKeyword == PreviousMacroName)
            previousKeyword = PreviousNone;
        angleInclude = false;
        // A string goes on only after a backslash that ended the line before.
        if (context.state == VerilogString) {
            // The flag serves one line end and is then cleared, so each further line of the string
            // needs a backslash of its own.
            if (lineFlags & VerilogContinuedStringFlag)
                lineFlags &= ~VerilogContinuedStringFlag;
            else
                context.SetState(VerilogDefault);
        }
    }

    // Stores what the next line, or a later pass that starts there, has to know. macroString keeps
    // its value after its string has closed, so the bit is written only together with the
    // continued-string flag.
    void EndLine() {
        int flags = lineFlags & ~VerilogMacroStringFlag;
        if ((lineFlags & VerilogContinuedStringFlag) && macroString)
            flags |= VerilogMacroStringFlag;
        // Only the stored copy is limited. Unlimited, a depth of 0x100000 would be shifted out of
        // a 32-bit state altogether and read back as 0.
        const unsigned depth = std::min(bracketDepth, VerilogBracketMax);
        accessor.Document().SetLineStateOfLine(
            context.currentLine, static_cast<int>(depth << VerilogBracketShift |
                                                  static_cast<unsigned>(previousKeyword) << VerilogKeywordShift |
                                                  static_cast<unsigned>(flags)));
        lineFlags = flags;
    }

    // Handles the current character under the current state. Step::Done lets the scanner move past
    // that character, while Step::Again has the character now current judged afresh, which is how
    // a token can end before a character it does not own.
    Step Dispatch() {
        switch (context.state) {
        case VerilogDefault:
            return Default();
        case VerilogComment:
        case VerilogDocComment:
            // The comment ends at the first character of the next line rather than at the line
            // end, so the line-end characters keep the comment style.
            if (context.atLineStart)
                return EndBefore();
            PassRun(IsVerilogPlainLineChar);
            return Step::Done;
        case VerilogBlockComment:
        case VerilogDocBlockComment:
            // The '*' is passed here and the '/' by Step::Done; resumeState takes effect after
            // that, so both keep the comment style.
            if (context.currentChar == '*' && context.nextChar == '/') {
                PassWithTail();
                resumeState = VerilogDefault;
                return Step::Done;
            }
            PassRun(IsVerilogPlainBlockCommentChar);
            return Step::Done;
        case VerilogCommentSection:
            // Runs stop at every '$', and one that does not begin "$end" is passed alone. For
            // "$end" three characters are passed here and the fourth by Step::Done.
            if (context.currentChar == '$' && context.StartsWith("$end")) {
                PassWithTail(3);
                resumeState = VerilogDefault;
            } else if (context.currentChar != '$') {
                PassRun([](int ch) { return ch != '$' && IsVerilogPlainLineChar(ch); });
            }
            return Step::Done;
        case VerilogOperator:
            return EndBefore();
        case VerilogNumber:
            return Number();
        case VerilogString:
            return String();
        case VerilogEscapeSequence:
            return Escape();
        case VerilogEscapedIdentifier:
            return EscapedIdentifier();
        case VerilogIdentifier:
        case VerilogSystemTask:
        case VerilogDirective:
            // The state is provisional while the word is being collected. Its final style is
            // decided at the first byte that cannot belong to it, when the whole word and what
            // follows are known.
            if (IsVerilogWordByte(context.currentChar)) {
                PassRun(IsVerilogWordByte);
                return Step::Done;
            }
            return ClassifyWord();
        default:
            return Step::Done;
        }
    }

private:
    Step EndBefore() {
        context.SetState(VerilogDefault);
        return Step::Again;
    }

    // Takes characters for as long as they can continue a number. "8'hFF" is one token, since the
    // tick, the base letter and the digits all pass the first test.
    Step Number() {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch) || ch == '?' || ch == '\'')
            return Step::Done;
        // A sign belongs to the number only directly after an exponent letter: "1e-3" is one
        // number, while "1-3" is two numbers and an operator.
        if ((ch == '+' || ch == '-') && (context.previousChar == 'e' || context.previousChar == 'E'))
            return Step::Done;
        // A single dot is taken as a decimal point, but the first of two dots ends the number.
        if (ch == '.' && context.nextChar != '.')
            return Step::Done;
        return EndBefore();
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Between '<' and '>' nothing else has a meaning, so escapes, specifiers and URLs are not
        // looked for. If the '>' is missing, StartLine() ends the string at the next line.
        if (angleInclude) {
            if (ch == '>') {
                angleInclude = false;
                resumeState = VerilogDefault;
            }
            return Step::Done;
        }
        switch (ch) {
        case '"':
            resumeState = VerilogDefault;
            return Step::Done;
        case '\\':
            // The backslash stays string text here, with no escape begun. The flag tells
            // StartLine() to keep the string open and EndLine() to record that.
            if (IsLineEndChar(next)) {
                lineFlags |= VerilogContinuedStringFlag;
                return Step::Done;
            }
            // escapeRemaining is one more than the digits that may still come after the two
            // characters passed here: after "\x" two hex digits, after a first octal digit two
            // more, after anything else none.
            escapeHex = next == 'x';
            escapeRemaining = escapeHex || IsOctalDigit(next) ? 3 : 1;
            context.SetState(VerilogEscapeSequence);
            PassWithTail();
            return Step::Done;
        case '%':
            return Percent();
        case ':':
            if (next == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar))
                inUrl = true;
            return Step::Done;
        case '`':
            // In a macro string these four characters are one escape. They are passed together, so
            // the quote at their end does not reach the case that closes the string.
            if (macroString && context.StartsWith("`\\`\"")) {
                context.SetState(VerilogEscapeSequence);
                PassWithTail(4);
                context.SetState(VerilogString);
                return Step::Again;
            }
            break;
        default:
            break;
        }
        // A URL is walked one character at a time because a plain run would pass over the bytes
        // that end it, such as a space.
        if (inUrl) {
            if (EndsUrl(ch))
                inUrl = false;
        } else if (IsVerilogPlainStringChar(ch)) {
            PassRun(IsVerilogPlainStringChar);
        }
        return Step::Done;
    }

    // A '%' in a string: "%%", or a specifier up to its conversion
    // character, in one move; otherwise string text.
    Step Percent() {
        const int next = context.nextChar;
        if (next == '%')
            return Specifier(2);
        // In a URL a '%' with a hex digit after it is a coded byte. A '%' before a blank is a
        // percent sign, as in "100% done".
        if ((inUrl && IsHexDigit(next)) || next == ' ' || next == '\t')
            return Step::Done;
        // Only looks ahead, without moving. For "%5.2f" the offset goes from 1 to 2 over the '5',
        // to 3 over the dot and to 4 over the '2', where 'f' makes a specifier of 5 characters.
        Position offset = 1;
        while (IsAsciiDigit(context.CharAtOffset(offset)))
            offset++;
        if (context.CharAtOffset(offset) == '.') {
            offset++;
            if (context.CharAtOffset(offset) == '*') {
                offset++;
            } else {
                while (IsAsciiDigit(context.CharAtOffset(offset)))
                    offset++;
            }
        }
        // Without a conversion character only the '%' is taken as text; the digits looked at are
        // then scanned again as ordinary string characters.
        if (!IsConversionChar(context.CharAtOffset(offset)))
            return Step::Done;
        return Specifier(static_cast<int>(offset) + 1);
    }

    // Styles count characters and is back in the string before the next one is judged, so a quote
    // directly after "%d" still closes the string.
    Step Specifier(int count) {
        context.SetState(VerilogFormatSpecifier);
        PassWithTail(count);
        context.SetState(VerilogString);
        return Step::Again;
    }

    // The count drops before the test. In "\x4F" it starts at 3, is 2 at '4' and 1 at 'F', and
    // reaches 0 at the next character, which goes back to String() even if it is another hex
    // digit.
    Step Escape() {
        escapeRemaining--;
        const int ch = context.currentChar;
        if (escapeRemaining > 0 && (escapeHex ? IsHexDigit(ch) : IsOctalDigit(ch)))
            return Step::Done;
        context.SetState(VerilogString);
        return Step::Again;
    }

    // An escaped identifier ends at a space, a byte 0x7F or above, or a line
    // end, before it; another control byte is its last byte.
    Step EscapedIdentifier() {
        const int ch = context.currentChar;
        if (IsPrintable(ch))
            return Step::Done;
        // The control byte is taken only if the range goes on after it, since ClassifyWord() works
        // from the character that follows the word.
        if (ch > 0 && ch < 0x20 && !IsLineEndChar(ch) && context.currentPosition + 1 < context.endPosition)
            PassWithTail();
        return ClassifyWord();
    }

    // The last keyword stays in force only if the token before has a style from VerilogSystemTask
    // to VerilogKeyword, 14 to 17. In "module foo" that style is 16, so Name() still finds
    // PreviousModule. Labels after a block keyword and names that begin with a backslash skip this
    // test.
    Step StartWord(int state, bool resetsKeyword) {
        namePreceding = previousSignificant;
        // LabelColon lies above every byte value, so it cannot equal a real character. In "x:
        // fork" the word "fork" gets 0x100 and may open a block; in "pkg::class" the ':' stays and
        // "class" may not.
        if (namePreceding == ':' && !AfterScopeOperator())
            namePreceding = LabelColon;
        if (resetsKeyword && (previousStyle < VerilogSystemTask || previousStyle > VerilogKeyword))
            previousKeyword = PreviousNone;
        return StartToken(state);
    }

    // Whether "::" comes before the current character, blanks between: a
    // name after a scope operator is a member, while after a label's or a
    // case item's ':' it begins a statement.
    bool AfterScopeOperator() const {
        // Reads the text backwards, because previousSignificant holds one character and cannot
        // tell "::" from ':'. The search stays on the current line, so a "::" at the end of the
        // line before does not count.
        Position position = context.currentPosition;
        const Position lineStart = accessor.Document().StartOfLine(context.currentLine);
        while (position > lineStart && IsSpaceOrTab(accessor.CharAt(position - 1)))
            position--;
        return position - 2 >= lineStart && accessor.CharAt(position - 1) == ':' &&
               accessor.CharAt(position - 2) == ':';
    }

    // Keeps the token before this one, so that ClassifyWord() can put it back if the word turns
    // out to be "$comment".
    Step StartToken(int state) {
        wordPrecedingChar = previousSignificant;
        wordPrecedingStyle = previousStyle;
        context.SetState(state);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (ch) {
        case '/':
            if (next == '/') {
                const int state = context.CharAtOffset(2) == '!' ? VerilogDocComment : VerilogComment;
                // The flag marks a line on which the comment comes first; a comment after code
                // leaves it unset.
                if (visible == 0)
                    lineFlags |= VerilogCommentLineFlag;
                context.SetState(state);
                PassWithTail();
                return Step::Done;
            }
            if (next == '*') {
                const int after = context.CharAtOffset(2);
                context.SetState(after == '!' || after == '*' ? VerilogDocBlockComment : VerilogBlockComment);
                PassWithTail();
                return Step::Done;
            }
            return Operator();
        case '"':
            // A macro string opens with a backquote and a quote on a directive's line. The test
            // has to be made now, as the character before the quote is out of reach later.
            macroString = (lineFlags & VerilogDirectiveLineFlag) && context.previousChar == '`';
            inUrl = false;
            angleInclude = false;
            return StartToken(VerilogString);
        case '<':
            // Directive() sets angleInclude when '<' follows "`include"; any other '<' is an
            // operator.
            if (angleInclude)
                return StartToken(VerilogString);
            return Single(VerilogOperator, VerilogDefault);
        case '\'':
            // "'h1F" is a number without a size. Otherwise the tick goes to Single() and not to
            // Operator(), so it leaves previousKeyword as it is.
            if (IsAsciiLetter(next))
                return StartToken(VerilogNumber);
            return Single(VerilogOperator, VerilogDefault);
        case '`':
            return IsNameStart(next) ? StartToken(VerilogDirective) : Operator();
        case '$':
            return IsNameStart(next) ? StartToken(VerilogSystemTask) : Operator();
        case '@':
            // The '@' becomes the first character of the word, which is how Name() recognises an
            // event. In "@(" it is an operator.
            if (IsNameStart(next))
                return StartWord(VerilogIdentifier, true);
            if (next == '\\')
                return StartWord(VerilogEscapedIdentifier, true);
            return Operator();
        case ':':
            // In "begin:main" the colon is joined to the name and Name() sees a label from
            // word[0]. With a blank after the colon, it is an operator and the name is judged by
            // itself.
            if (previousStyle == VerilogBlockKeyword) {
                if (IsNameStart(next))
                    return StartWord(VerilogIdentifier, false);
                if (next == '\\')
                    return StartWord(VerilogEscapedIdentifier, false);
            }
            return Operator();
        case '\\':
            return IsPrintable(next) ? StartWord(VerilogEscapedIdentifier, false) : Operator();
        default:
            break;
        }
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (IsAsciiDigit(ch))
            return StartToken(VerilogNumber);
        if (IsNameStart(ch))
            return StartWord(VerilogIdentifier, true);
        if (IsPrintable(ch))
            return Operator();
        return Step::Done;
    }

    // Takes one character as an operator, except "(*", and ends whatever the last keyword
    // expected, so an expectation does not reach across punctuation.
    Step Operator() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        previousKeyword = PreviousNone;
        switch (ch) {
        case ';':
            // The semicolon ends a declaration such as "typedef class foo;", after which block
            // keywords may open blocks again.
            lineFlags &= ~VerilogDeclarationFlag;
            break;
        case '(':
            bracketDepth++;
            // "(*" opens an attribute instance, but "(*)" is an event list and stays three single
            // operators. The bracket is already counted at this point, and its ')' is counted when
            // it arrives.
            if (next == '*' && context.CharAtOffset(2) != ')') {
                lineFlags |= VerilogAttributeFlag;
                context.SetState(VerilogOperator);
                PassWithTail();
                resumeState = VerilogDefault;
                return Step::Done;
            }
            break;
        case '[':
        case '{':
            bracketDepth++;
            break;
        case ')':
        case ']':
        case '}':
            // A stray closing bracket is ignored at depth 0. The depth is unsigned and would wrap
            // to a huge value, after which no block keyword could open a block.
            if (bracketDepth > 0)
                bracketDepth--;
            break;
        case '*':
            if (next == ')')
                lineFlags &= ~VerilogAttributeFlag;
            break;
        default:
            break;
        }
        return Single(VerilogOperator, VerilogDefault);
    }

    // The word [styled end, current character) ends here: its final style.
    Step ClassifyWord() {
        // Picks the style from the word, the character after it and the keyword before it.
        // ChangeState() then restyles the collected word, and SetState() closes it before the
        // current character.
        char word[VerilogWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        const int after = context.NextNonBlank(false);
        int style = context.state;
        int keyword = PreviousNone;
        switch (style) {
        case VerilogSystemTask:
            // The word becomes the start of the section instead of a token. The token before it is
            // restored, so code after "$end" is judged as if the section were not there, apart
            // from the cleared keyword.
            if (std::strcmp(word, "$comment") == 0) {
                previousKeyword = PreviousNone;
                previousSignificant = wordPrecedingChar;
                previousStyle = wordPrecedingStyle;
                context.ChangeState(VerilogCommentSection);
                return Step::Again;
            }
            if (std::strcmp(word, "$scope") == 0 && after != '(')
                keyword = PreviousScope;
            break;
        case VerilogDirective:
            // The backquote is skipped because the names are compared without it.
            style = Directive(word + 1, after, keyword);
            break;
        default:
            style = Name(word, after, keyword);
            break;
        }
        // Stored only after the choice of style, because Name() and BlockKeyword() still read the
        // keyword of the word before. A word that expects nothing stores PreviousNone.
        previousKeyword = keyword;
        context.ChangeState(style);
        context.SetState(VerilogDefault);
        previousStyle = style;
        return Step::Again;
    }

    // Marks the line first, which keeps its block keywords from opening blocks: in "`define START
    // begin" the "begin" is an ordinary keyword. A macro use takes the mark away again, and so
    // does a listed name that begins with "__".
    int Directive(const char *name, int after, int &keyword) {
        lineFlags |= VerilogDirectiveLineFlag;
        if (std::strcmp(name, "include") == 0) {
            angleInclude = after == '<';
            return VerilogDirective;
        }
        if (std::strcmp(name, "define") == 0 || std::strcmp(name, "undef") == 0 || std::strcmp(name, "ifdef") == 0 ||
            std::strcmp(name, "ifndef") == 0) {
            keyword = PreviousMacroName;
            return VerilogDirective;
        }
        if (keywordLists[3].Contains(name)) {
            if (VerilogBeginsWith(name, "__"))
                lineFlags &= ~VerilogDirectiveLineFlag;
            return VerilogDirective;
        }
        lineFlags &= ~VerilogDirectiveLineFlag;
        return VerilogMacro;
    }

    // The order of the tests decides. The marks taken in by Default() come first, then the macro
    // name, so "`define begin" names a macro. The keyword lists follow, and the surroundings are
    // consulted last.
    int Name(const char *word, int after, int &keyword) {
        const int state = context.state;
        if (word[0] == '@')
            return VerilogEvent;
        if (word[0] == ':')
            return VerilogLabel;
        if (previousKeyword == PreviousMacroName)
            return VerilogMacro;
        // Escaped identifiers and names directly after '#' are not looked up as keywords.
        if (state == VerilogIdentifier && namePreceding != '#') {
            if (keywordLists[2].Contains(word))
                return VerilogTypeKeyword;
            if (keywordLists[1].Contains(word))
                return BlockKeyword(word, after, keyword);
            if (keywordLists[0].Contains(word)) {
                // Inside brackets, after a dot or after "::" the word keeps its keyword style but
                // raises no expectation for the next one.
                if (bracketDepth == 0 && namePreceding != '.' && namePreceding != ':')
                    keyword = PlainKeyword(word);
                return VerilogKeyword;
            }
        }
        // A label has to be the first visible thing on its line, outside brackets, with the ':'
        // directly after it: "idle:" is one, "idle::x" is not.
        if (bracketDepth == 0 && context.currentChar == ':' && context.nextChar != ':' &&
            context.TokenLength() == visible)
            return VerilogLabel;
        // In "(* full = val *)" the name "full" is an attribute, while "val" comes after '=' and
        // goes on to the later tests.
        if ((lineFlags & VerilogAttributeFlag) && namePreceding != '=')
            return VerilogAttribute;
        if (previousKeyword == PreviousModule)
            return VerilogModule;
        if (after == '(')
            return VerilogFunction;
        return state;
    }

    int PlainKeyword(const char *word) {
        if (std::strcmp(word, "rand") == 0)
            return PreviousRand;
        if (std::strcmp(word, "wait") == 0 || std::strcmp(word, "disable") == 0)
            return PreviousWait;
        if (std::strcmp(word, "virtual") == 0)
            return PreviousVirtual;
        // These words begin declarations without a body. Their flag makes lineFlags non-zero until
        // a ';', over line ends too, so BlockKeyword() opens nothing in between.
        static constexpr const char *Declarations[] = {"pure", "bind", "extern", "typedef", "import", "export"};
        for (const char *declaration : Declarations) {
            if (std::strcmp(word, declaration) == 0)
                lineFlags |= VerilogDeclarationFlag;
        }
        return PreviousNone;
    }

    int BlockKeyword(const char *word, int after, int &keyword) {
        // Any flag blocks opening: a directive line, a declaration or an attribute instance. A
        // keyword that does not open is styled VerilogKeyword, which keeps it apart from the block
        // keywords the folder reads.
        const bool opens = lineFlags == 0 && bracketDepth == 0 && previousKeyword != PreviousScope &&
                           namePreceding != '.' && namePreceding != ':';
        if (!opens)
            return VerilogKeyword;
        const bool isInterface = std::strcmp(word, "interface") == 0;
        // Set before the style is chosen, so in "interface class" the second word finds
        // PreviousInterface and does not open another block.
        if (isInterface)
            keyword = PreviousInterface;
        if (std::strcmp(word, "fork") == 0)
            return previousKeyword == PreviousWait ? VerilogKeyword : VerilogBlockKeyword;
        if (std::strcmp(word, "join") == 0)
            return previousKeyword == PreviousRand ? VerilogKeyword : VerilogBlockKeyword;
        if (std::strcmp(word, "class") == 0)
            return previousKeyword == PreviousInterface ? VerilogKeyword : VerilogBlockKeyword;
        // A clocking block names its event, as in "clocking cb @(posedge clk)". Without an '@' the
        // word is an ordinary keyword.
        if (std::strcmp(word, "clocking") == 0)
            return after == '@' || EventFollows() ? VerilogBlockKeyword : VerilogKeyword;
        if (std::strcmp(word, "property") == 0 || std::strcmp(word, "sequence") == 0)
            return after == '(' ? VerilogKeyword : VerilogBlockKeyword;
        // "virtual interface" and "interface.name" refer to an interface and open no block.
        if (isInterface)
            return after == '.' || previousKeyword == PreviousVirtual ? VerilogKeyword : VerilogBlockKeyword;
        if (std::strcmp(word, "module") == 0 || std::strcmp(word, "macromodule") == 0)
            keyword = PreviousModule;
        return VerilogBlockKeyword;
    }

    // After "clocking": blanks, an optional name and blanks, then '@' on the
    // same line.
    bool EventFollows() const {
        // Offset 0 is the character directly after "clocking". For " cb @(" the offset goes to 1,
        // 3 and 4, where the '@' is found. Nothing is consumed, so the name is still scanned as
        // usual.
        Position offset = 0;
        auto skipBlanks = [&] {
            while (IsSpaceOrTab(context.CharAtOffset(offset)))
                offset++;
        };
        skipBlanks();
        if (context.CharAtOffset(offset) == '\\') {
            while (IsPrintable(context.CharAtOffset(offset)))
                offset++;
        } else {
            while (IsVerilogWordByte(context.CharAtOffset(offset)))
                offset++;
        }
        skipBlanks();
        return context.CharAtOffset(offset) == '@';
    }

    const KeywordLists &keywordLists;
    // Counts all three kinds of bracket together, without matching their kinds.
    unsigned bracketDepth = 0;
    // A VerilogPrevious value; it has to fit the four bits that VerilogKeywordMask leaves it.
    int previousKeyword = PreviousNone;
    int lineFlags = 0;
    // Belongs to the word being collected: the character before it, or LabelColon. StartWord()
    // sets it and ClassifyWord()'s helpers read it.
    int namePreceding = 0;
    int wordPrecedingChar = 0;
    int wordPrecedingStyle = 0;
    int escapeRemaining = 0;
    bool escapeHex = false;
    bool angleInclude = false;
    bool inUrl = false;
    bool macroString = false;
};

} // namespace

// The colouriser lives for one call. What the next call needs is taken from the line states and
// the styles already written.
void LexVerilog(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor) {
    VerilogColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope is local to its file unless it is declared extern, so the word
// is needed for other files to refer to the record.
extern const LexerRecord LexerRecordVerilog{56, LexVerilog, FoldVerilog, nullptr, "verilog"};

} // namespace Tessera::Internal
