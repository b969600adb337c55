// The F# colouriser: nested block comments, line and doc comments,
// preprocessor lines, character literals, the six string forms with escapes,
// printf format specifiers and interpolation holes styled as code (a stack of
// open holes), names in double backticks, code quotations, numbers and names
// from the keyword lists and attribute brackets. Each line state holds the
// indentation and flags the indentation folder reads, the comment depth and
// the dollar count of an open interpolated string; a call never starts after
// a line that ends inside a hole.
#include "lexers/compiled/functional/LexFsharp.h"

#include <cstring>
#include <vector>

#include "lexers/framework/CharacterWidth.h"
#include "lexers/framework/LineIndentation.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/folding/FoldByLineStateIndent.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are looked up by their first 15 bytes.
constexpr std::size_t FsharpWordBuffer = 16;
constexpr int FsharpTabColumns = 4;

// ClassifyWord asks the keyword list before the type list, so a word present in both gets the
// keyword style.
enum FsharpKeywordList : int {
    FsharpListKeywords = 0,
    FsharpListTypes = 1,
};

// The apostrophe counts as a word byte, so x' stays one name, and so does a type variable such as
// 'a, whose first apostrophe ApostropheStyle has already given the identifier style.
constexpr bool IsFsharpWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch) || ch == '\'';
}

// Relies on the string styles being numbered without a gap from 12 to 17. FsharpCharacter (11) and
// FsharpEscapeSequence (18) lie just outside, and InString also compares styles by order, so
// renumbering the enum changes both.
constexpr bool IsFsharpStringStyle(int style) noexcept {
    return style >= FsharpString && style <= FsharpInterpolatedTripleQuotedString;
}

// The interpolating forms: "$", "$@" and "$..." triple-quoted strings.
constexpr bool IsInterpolating(int style) noexcept {
    return style == FsharpInterpolatedString || style == FsharpInterpolatedVerbatimString ||
           style == FsharpInterpolatedTripleQuotedString;
}

// String text that none of the string rules looks at.
constexpr bool IsPlainFsharpStringChar(int ch) noexcept {
    // Blanks, line ends and control bytes fail the first test, so a run taken by InString stops in
    // front of them, as it does in front of quotes, backslashes, colons, percent signs and braces.
    return ch > ' ' && !IsCharOneOf(ch, "\"\\:%{}|<>^`\x7F");
}

// An open interpolation hole: the string it belongs to, the brackets open
// inside it and the string's dollar count.
struct InterpolationFrame {
    int stringStyle;
    int depth;
    int dollars;
};

// The length of the printf format specifier at the '%' at position ("%%"
// included), or 0 when none begins there.
Position FsharpFormatSpecifierLength(const TextAccessor &accessor, Position position, bool inUrl) {
    const int next = accessor.CharAt(position + 1);
    if (next == '%')
        return 2;
    if (inUrl && IsHexDigit(next))
        return 0;
    // Keeps prose out: in "50% of" the blank would pass as a flag and the 'o' as the type, which
    // would give a specifier of three bytes.
    if (IsSpaceOrTab(next) && IsAsciiDigit(accessor.CharAt(position - 1)))
        return 0;
    // Walks over flags, width, precision and type in that order. For "%-8.3f" it passes '-', '8',
    // '.' and '3', stops on 'f' and returns 6. A '*' can stand in for the digits of the width or
    // the precision, and both parts may be absent.
    Position p = position + 1;
    // Leading zeros are taken here as flags, so in "%05d" the width loop sees just the 5.
    while (IsCharOneOf(accessor.CharAt(p), " +-0"))
        p++;
    if (accessor.CharAt(p) == '*') {
        p++;
    } else {
        while (IsAsciiDigit(accessor.CharAt(p)))
            p++;
    }
    if (accessor.CharAt(p) == '.') {
        p++;
        if (accessor.CharAt(p) == '*') {
            p++;
        } else {
            while (IsAsciiDigit(accessor.CharAt(p)))
                p++;
        }
    }
    // Without a type letter the whole attempt fails, and the caller treats the percent sign as
    // ordinary string text.
    if (!IsCharOneOf(accessor.CharAt(p), "abcdefgiostuxABEFGMOPX"))
        return 0;
    return p + 1 - position;
}

// One colourise call over F# text.
class FsharpColouriser : public StateScanner<FsharpColouriser> {
public:
    FsharpColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                     TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 5), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            commentDepth = FsharpCommentDepthField.Read(previous);
            dollars = FsharpDollarCountField.Read(previous);
        }
        // A "#!" counts as a comment only at the very start of the document. StartLine has to run
        // before the flag is set, because it clears lineFlags.
        if (start == 0 && context.currentChar == '#' && context.nextChar == '!') {
            StartLine();
            context.ChangeState(FsharpLineComment);
            lineFlags = IndentStateComment;
            context.Advance();
        }
    }

    // Resets what belongs to a single line. The indentation is measured from the current position,
    // so this must run while the scanner stands on the first byte of the line. commentDepth,
    // dollars and holes are left alone because they may span lines.
    void StartLine() {
        lineFlags = 0;
        attribute = false;
        inUrl = false;
        indentation = LeadingIndentation(accessor, context.currentPosition, FsharpTabColumns);
    }

    void EndLine() {
        // The cases are ranked. An open hole replaces whatever flags the line gathered, since a
        // later call must find that mark; then comes an open string or quotation; and a line with
        // no flags and nothing visible is marked as skipped.
        int flags = lineFlags;
        const int state = context.state;
        if (!holes.empty())
            flags = FsharpInsideHole | IndentStateContinued;
        else if (IsFsharpStringStyle(state) || state == FsharpCodeQuotation)
            flags = IndentStateContinued;
        else if (flags == 0 && visible == 0)
            flags = IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, flags | FsharpDollarCountField.Pack(dollars) |
                                                                        FsharpCommentDepthField.Pack(commentDepth) |
                                                                        IndentationField.Pack(indentation));
    }

    // Step::Again has the current byte looked at once more in the state just set, while Step::Done
    // finishes with it. A branch that has already moved past its token therefore returns Again, or
    // the following byte would be lost.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case FsharpDefault:
            return Default();
        case FsharpBlockComment:
            return BlockComment();
        case FsharpLineComment:
        case FsharpDocComment:
            // The comment is closed at the start of the next line rather than at the line end, so
            // the line-end bytes still carry the comment style.
            if (context.atLineStart) {
                context.SetState(FsharpDefault);
                return Step::Again;
            }
            PassRun(IsRestOfLineChar);
            return Step::Done;
        case FsharpNumber:
            return NumberCharacter(DecimalExponentNumbers);
        // A directive's style covers '#' and the word bytes joined to it; the rest of that line is
        // scanned as code.
        case FsharpIdentifier:
        case FsharpPreprocessor:
            if (IsFsharpWordChar(ch)) {
                PassRun(IsFsharpWordChar);
                return Step::Done;
            }
            // ClassifyWord restyles the token that is still open, so it must come before SetState
            // starts the next one.
            if (state == FsharpIdentifier)
                ClassifyWord();
            context.SetState(FsharpDefault);
            return Step::Again;
        case FsharpCharacter:
            // A character literal left open does not run on: the next line begins as code again.
            if (context.atLineStart) {
                context.SetState(FsharpDefault);
                return Step::Again;
            }
            if (ch == '\\')
                return StartEscape(state);
            if (ch == '\'')
                return Close();
            return Step::Done;
        case FsharpEscapeSequence:
            // escapeLeft is lowered before the test. For "\x41" it starts at 3, with the backslash
            // and the 'x' already passed; '4' leaves 2, '1' leaves 1, and the byte after them
            // brings it to 0 and goes back to the literal.
            escapeLeft--;
            if (escapeLeft > 0 && (IsAsciiDigit(ch) || (escapeHex && IsHexDigit(ch))))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        case FsharpFormatSpecifier:
            // This is the format part of a hole, entered from Hole. Stopping in front of the '}'
            // without consuming it lets InString hand that brace to CloseBrace, which removes the
            // hole from the stack.
            if (ch < 0x20 || ch == '"' || ch == '{' || ch == '}') {
                context.SetState(escapeReturn);
                return Step::Again;
            }
            return Step::Done;
        case FsharpBacktickName:
            if (ch == '`' && context.nextChar == '`') {
                context.Advance(2);
                context.SetState(FsharpDefault);
                return Step::Again;
            }
            return Step::Done;
        // The quoted code keeps one style up to "@>" and may cover several lines, which EndLine
        // then marks as continued.
        case FsharpCodeQuotation:
            if (ch == '@' && context.nextChar == '>') {
                PassCharacter();
                PassCharacter();
                context.SetState(FsharpDefault);
                return Step::Again;
            }
            return Step::Done;
        default:
            if (IsFsharpStringStyle(state))
                return InString(state);
            // operators, and any style a stored range could hand in
            context.SetState(FsharpDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '(' && next == '*') {
            context.SetState(FsharpBlockComment);
            context.Advance();
            // "(*)" is the multiplication operator in brackets, not a comment. The test has to
            // come before commentDepth is set, or the rest of the text would be scanned as a
            // comment.
            if (context.nextChar == ')') {
                context.ChangeState(FsharpOperator);
                return Step::Done;
            }
            commentDepth = 1;
            // The line counts as a comment line just when nothing visible stands before the
            // opener; BlockComment may take the flag back if code follows the closer.
            if (visible == 0)
                lineFlags = IndentStateComment;
            return Step::Done;
        }
        if (ch == '/' && next == '/') {
            if (visible == 0)
                lineFlags = IndentStateComment;
            context.SetState(FsharpLineComment);
            context.Advance();
            if (context.nextChar == '/')
                context.ChangeState(FsharpDocComment);
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(ApostropheStyle());
            return Step::Done;
        }
        if (ch == '"') {
            context.SetState(FsharpString);
            inUrl = false;
            // Two quotes alone are an empty string, so the third must be checked too. Advance(2)
            // moves to the last of the three, and Done steps past it.
            if (next == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(FsharpTripleQuotedString);
                context.Advance(2);
            }
            return Step::Done;
        }
        if (ch == '$' || ch == '@')
            return Prefix(ch, next);
        // A '#' is a directive when it is the first visible byte of its line, indented or not;
        // elsewhere it goes on to Operator.
        if (ch == '#' && visible == 0) {
            context.SetState(FsharpPreprocessor);
            return Step::Done;
        }
        if (ch == '`' && next == '`') {
            context.SetState(FsharpBacktickName);
            context.Advance();
            return Step::Done;
        }
        if (ch == '<' && next == '@') {
            context.SetState(FsharpCodeQuotation);
            context.Advance();
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(FsharpNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            context.SetState(FsharpIdentifier);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~')
            return Operator(ch, next);
        return Step::Done;
    }

    // An apostrophe: a character literal, a type variable or an operator.
    int ApostropheStyle() const {
        const int next = context.nextChar;
        if (IsLineEndChar(next))
            return FsharpOperator;
        // A backslash settles it at once, because the closing apostrophe of an escape such as '\n'
        // does not stand one character further on.
        if (next == '\\')
            return FsharpCharacter;
        // Measures a whole character, not a byte, so a literal holding a two-byte letter finds its
        // closing apostrophe three bytes after the opening one. 'a' is then a literal, 'a followed
        // by a blank a type variable, and an apostrophe before a lone digit an operator.
        const int width = WholeCharacterWidth(accessor, context.currentPosition + 1);
        if (accessor.CharAt(context.currentPosition + 1 + width) == '\'')
            return FsharpCharacter;
        return IsIdentifierStartOrHighChar(next) ? FsharpIdentifier : FsharpOperator;
    }

    // "$" or "@": a string prefix, or an operator.
    Step Prefix(int ch, int next) {
        // Operator is the fallback. When a string does follow, ChangeState restyles the same
        // token, so the prefix and the opening quotes take the string's style together.
        context.SetState(FsharpOperator);
        if (next == ch) {
            if (ch == '@')
                return Step::Done;
            // Counts the dollars of a form such as $$$""", where run becomes 3. That count later
            // says how many braces open and close a hole and how many percent signs start a
            // specifier.
            Position run = 0;
            while (accessor.CharAt(context.currentPosition + run) == '$')
                run++;
            context.Advance(static_cast<int>(run));
            if (context.currentChar == '"' && context.nextChar == '"' && context.CharAtOffset(2) == '"') {
                // The run passes through Hold before it is kept, because the count travels to the
                // next line in a field of four bits.
                dollars = FsharpDollarCountField.Hold(static_cast<int>(run));
                context.ChangeState(FsharpInterpolatedTripleQuotedString);
                context.Advance(2);
                inUrl = false;
            }
            return Step::Done;
        }
        if (next == '"') {
            context.Advance();
            inUrl = false;
            if (ch == '@') {
                context.ChangeState(FsharpVerbatimString);
                dollars = 0;
                return Step::Done;
            }
            dollars = 1;
            context.ChangeState(FsharpInterpolatedString);
            // A single dollar may also introduce a triple-quoted string; dollars stays at 1, so
            // one brace opens a hole in it.
            if (context.nextChar == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(FsharpInterpolatedTripleQuotedString);
                context.Advance(2);
            }
            return Step::Done;
        }
        // Accepts both orders of the two prefixes, $@" and @$". Equal neighbours were dealt with
        // above, so the second byte here differs from the first.
        if (next == '$' || next == '@') {
            context.Advance();
            if (context.nextChar == '"') {
                context.ChangeState(FsharpInterpolatedVerbatimString);
                context.Advance();
                dollars = 1;
                inUrl = false;
            }
            return Step::Done;
        }
        return Step::Done;
    }

    Step Operator(int ch, int next) {
        context.SetState(FsharpOperator);
        // A closing bracket that comes first on its line marks the line as attached for the
        // folder. Inside a hole it must still reach Hole, which keeps the bracket depth and
        // recognises the closing brace.
        if (visible == 0 && IsCharOneOf(ch, ")]}")) {
            lineFlags |= IndentStateAttached;
            return holes.empty() ? Step::Done : Hole(ch);
        }
        // "[<" turns on attribute naming for ClassifyWord, and ">]" or the next line turns it off.
        // In a hole the bracket also raises the depth, so that a ':' before its partner is not
        // taken for a format part.
        if (ch == '[') {
            if (next == '<')
                attribute = true;
            if (!holes.empty()) {
                context.ChangeState(FsharpHoleOperator);
                holes.back().depth++;
            }
            return Step::Done;
        }
        if (ch == '>') {
            if (next == ']')
                attribute = false;
            if (!holes.empty())
                context.ChangeState(FsharpHoleOperator);
            return Step::Done;
        }
        if (holes.empty())
            return Step::Done;
        if (ch == '(') {
            context.ChangeState(FsharpHoleOperator);
            holes.back().depth++;
            return Step::Done;
        }
        return Hole(ch);
    }

    // An operator byte inside a hole; a '}' at depth 0 closes the hole, and
    // ':' (or ',' and a number) there starts its format part.
    Step Hole(int ch) {
        context.ChangeState(FsharpHoleOperator);
        // Taken by reference, so the lowered depth stays in the stack. In {(x : int)} the ':' is
        // met at depth 1 and remains an operator.
        InterpolationFrame &top = holes.back();
        if (ch == ')' || ch == ']') {
            top.depth--;
            return Step::Done;
        }
        if (top.depth > 0)
            return Step::Done;
        if (ch == '}') {
            // The string's dollar count must be back before the brace is looked at again, because
            // CloseBrace compares the run of braces with it. The hole stays on the stack until
            // then.
            dollars = top.dollars;
            context.ChangeState(top.stringStyle);
            return Step::Again;
        }
        const int next = context.nextChar;
        // In {x,-8:N2} the comma is followed by '-' and a digit, so ",-8:N2" becomes the format
        // part; in {f (a), b} the comma is followed by a blank and stays an operator.
        if (ch == ':' ||
            (ch == ',' && (IsAsciiDigit(next) || (next == '-' && IsAsciiDigit(context.CharAtOffset(2)))))) {
            escapeReturn = top.stringStyle;
            dollars = top.dollars;
            context.ChangeState(FsharpFormatSpecifier);
        }
        return Step::Done;
    }

    Step BlockComment() {
        // A line that begins inside the comment is a comment line until code turns up behind the
        // closer.
        if (context.atLineStart)
            lineFlags = IndentStateComment;
        switch (NestedCommentMark(ParenStarComment, commentDepth, FsharpCommentDepthField)) {
        case NestedMark::None:
            return NestedCommentText(ParenStarComment);
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            break;
        }
        // With anything but blanks after the closer, the line counts as code again and its
        // indentation matters to the folder. The equality test leaves a line alone that carries
        // other flags.
        if (lineFlags == IndentStateComment && context.NextNonBlankOnLine(false) != 0)
            lineFlags = 0;
        return Step::Again;
    }

    void ClassifyWord() {
        char word[FsharpWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        if (keywordLists[FsharpListKeywords].Contains(word)) {
            // visible has counted the word itself by now, so 3 for "end" and 4 for "done" mean
            // that nothing visible came before it on the line. Such a closing word attaches its
            // line as a closing bracket does.
            if ((visible == 3 && std::strcmp(word, "end") == 0) || (visible == 4 && std::strcmp(word, "done") == 0))
                lineFlags |= IndentStateAttached;
            context.ChangeState(FsharpKeyword);
        } else if (keywordLists[FsharpListTypes].Contains(word)) {
            context.ChangeState(FsharpType);
        } else if (attribute && IsCharOneOf(context.NextNonBlankOnLine(false), "(:>")) {
            context.ChangeState(FsharpAttribute);
        }
    }

    // The closing apostrophe or quote (and a 'B' that directly follows it).
    Step Close() {
        // The suffix is part of the literal, so "abc"B has one style to its end. Clearing dollars
        // keeps a finished string's count out of the line state; an enclosing hole has its own
        // copy in its frame.
        context.Advance();
        if (context.currentChar == 'B')
            context.Advance();
        dollars = 0;
        context.SetState(FsharpDefault);
        return Step::Again;
    }

    // At a backslash in a character literal or a string that has escapes.
    Step StartEscape(int state) {
        const int next = context.nextChar;
        if (IsLineEndChar(next))
            return Step::Done;
        escapeLeft = next == 'x' ? 3 : next == 'u' ? 5 : next == 'U' ? 9 : IsAsciiDigit(next) ? 3 : 1;
        escapeHex = !IsAsciiDigit(next);
        escapeReturn = state;
        context.SetState(FsharpEscapeSequence);
        PassCharacter();
        return Step::Done;
    }

    // A two-byte escape: a doubled quote, "{{" or "}}".
    Step PairEscape(int state) {
        // One means that the next byte looked at already ends the escape; both bytes of the pair
        // have been passed by then.
        escapeLeft = 1;
        escapeHex = false;
        escapeReturn = state;
        context.SetState(FsharpEscapeSequence);
        context.Advance();
        return Step::Done;
    }

    Step InString(int state) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsPlainFsharpStringChar(ch) && !inUrl) {
            PassRun([](int c) { return IsPlainFsharpStringChar(c); });
            return Step::Done;
        }
        // Styles up to FsharpInterpolatedString have backslash escapes; in the verbatim and
        // triple-quoted forms a backslash is plain text.
        if (ch == '\\')
            return state <= FsharpInterpolatedString ? StartEscape(state) : Step::Done;
        if (ch == '"') {
            // A lone quote closes the four single-quoted forms and is text in the triple-quoted
            // ones. A doubled quote is an escape in the verbatim forms, while in the ordinary ones
            // the first of the two closes the string.
            if (next != '"')
                return state <= FsharpInterpolatedVerbatimString ? Close() : Step::Done;
            if (state == FsharpVerbatimString || state == FsharpInterpolatedVerbatimString)
                return PairEscape(state);
            if (state <= FsharpInterpolatedString)
                return Close();
            if (context.CharAtOffset(2) != '"')
                return Step::Done;
            context.Advance(2);
            return Close();
        }
        if (ch == ':') {
            if (next == '/' && context.CharAtOffset(2) == '/')
                inUrl = IsAsciiLower(context.previousChar) || inUrl;
            return Step::Done;
        }
        if (inUrl) {
            if (ch < '!') {
                inUrl = false;
                return Step::Done;
            }
            if (IsCharOneOf(ch, "{|}<>^`\x7F"))
                inUrl = false;
            else if (ch != '%')
                return Step::Done;
        }
        if (ch == '%')
            return Percent(state);
        if (IsInterpolating(state)) {
            if (ch == '{')
                return OpenBrace(state, next);
            if (ch == '}')
                return CloseBrace(state, next);
        }
        return Step::Done;
    }

    Step Percent(int state) {
        // With two or more dollars a specifier needs exactly that many percent signs. In
        // $$"""%%5d""" the run is 2, Advance(1) moves to the second sign, and "%5d" measures 3
        // from there. A run of another length is passed as text in one go.
        if (state == FsharpInterpolatedTripleQuotedString && dollars >= 2) {
            int run = 0;
            while (context.CharAtOffset(run) == '%')
                run++;
            if (run != dollars) {
                context.Advance(run);
                return Step::Again;
            }
            context.SetState(FsharpFormatSpecifier);
            context.Advance(run - 1);
            const Position length = FsharpFormatSpecifierLength(accessor, context.currentPosition, false);
            if (length > 0)
                context.Advance(static_cast<int>(length));
            context.SetState(state);
            return Step::Again;
        }
        const Position length = FsharpFormatSpecifierLength(accessor, context.currentPosition, inUrl);
        if (length == 0)
            return Step::Done;
        // The style is set and left again within this call, and the position is already behind the
        // specifier, hence Again.
        context.SetState(FsharpFormatSpecifier);
        context.Advance(static_cast<int>(length));
        context.SetState(state);
        return Step::Again;
    }

    Step OpenBrace(int state, int next) {
        // In the single-quoted forms "{{" is an escaped brace, so it must be ruled out before a
        // hole is considered.
        if (state != FsharpInterpolatedTripleQuotedString && next == '{')
            return PairEscape(state);
        int run = 0;
        while (context.CharAtOffset(run) == '{')
            run++;
        // With two dollars, "{{{" gives a run of 3 and needs 2: the first brace stays string text
        // and the last two open the hole. A shorter run is text as well.
        const int needed = state == FsharpInterpolatedTripleQuotedString ? dollars : 1;
        if (run < needed)
            return Step::Done;
        // The frame must be filled before dollars is cleared below, since it is what lets the
        // string go on with its own count after strings nested in the hole have changed dollars.
        holes.push_back({.stringStyle = state, .depth = 0, .dollars = dollars});
        context.Advance(run - needed);
        context.SetState(FsharpHoleOperator);
        context.Advance(needed);
        dollars = 0;
        context.SetState(FsharpDefault);
        return Step::Again;
    }

    Step CloseBrace(int state, int next) {
        if (state == FsharpInterpolatedTripleQuotedString) {
            int run = 0;
            while (context.CharAtOffset(run) == '}')
                run++;
            // Without an open hole, or with fewer braces than dollars, the brace is text.
            if (holes.empty() || run < dollars)
                return Step::Done;
            holes.pop_back();
            context.SetState(FsharpHoleOperator);
            // The surplus lies on the other side than in OpenBrace: of "}}}" with two dollars the
            // first two close the hole and the third is string text.
            context.Advance(dollars);
            context.SetState(state);
            context.Advance(run - dollars);
            return Step::Again;
        }
        // "}}" is an escape just when no hole is open. In $"{x}}}" the first brace closes the
        // hole, and the two left over are then read as the escaped pair.
        if (holes.empty() && next == '}')
            return PairEscape(state);
        if (!holes.empty())
            holes.pop_back();
        context.SetState(FsharpHoleOperator);
        context.Advance();
        context.SetState(state);
        return Step::Again;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int commentDepth = 0;
    // The dollar count of the string being scanned; zero in the code of a hole, where the frame
    // holds the count instead.
    int dollars = 0;

    int lineFlags = 0;
    int indentation = 0;
    bool attribute = false;
    bool inUrl = false;
    int escapeLeft = 0;
    bool escapeHex = false;
    // The style to go back to after an escape or after the format part of a hole; set by whoever
    // enters one of those states.
    int escapeReturn = FsharpString;
    // Open holes, innermost last. The stack lives for one call and is not part of the line state,
    // which is why a call may not begin behind a line that ends in a hole.
    std::vector<InterpolationFrame> holes;
};

} // namespace

void LexFsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    // Must come before the colouriser is built, because its constructor reads the line state in
    // front of the start position. A call from position 0 has nothing to go back to.
    if (start > 0)
        BacktrackToSafeLine(accessor, FsharpInsideHole, start, length, initialStyle);
    FsharpColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default; extern makes the record
// visible to other translation units. The folder named here reads the line states that EndLine
// writes, so the two belong together.
extern const LexerRecord LexerRecordFsharp{132, LexFsharp, FoldByLineStateIndent, nullptr, "fsharp"};

} // namespace Tessera::Internal
