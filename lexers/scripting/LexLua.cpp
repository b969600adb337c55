// The Lua colouriser: long brackets of any level (kept across lines in the
// line state), strings continued by "\" at the line end or by "\z", escapes,
// printf and pattern specifiers inside strings, labels between "::" and
// after "goto", attributes between "<" and ">", and the "#!" first line.
#include "lexers/scripting/LexLua.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Names are classified by their first 19 bytes.
constexpr std::size_t LuaWordBuffer = 20;

// What the next name is expected to be (LuaStyle numbers, or LuaKindLabelMark
// after "::").
constexpr int LuaKindLabelMark = 18;

constexpr bool IsLuaNameChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

// A URL ends at a blank, a control character including 0, or one of the listed delimiters;
// characters above 0x7F do not end it.
constexpr bool LuaEndsUrl(int ch) noexcept {
    return ch <= ' ' || ch == 0x7F || IsCharOneOf(ch, "\"<>\\^`{|}");
}

// String text no rule looks at.
constexpr bool IsPlainLuaStringChar(int ch) noexcept {
    // Leaves out the characters the callers test: both quotes, the backslash, "%", the ":" of a
    // URL, the characters that end a URL and the "]" that may close a long string. A rule for a
    // further character needs that character added here, or PassRun would skip over it.
    return ch > ' ' && ch < 0x7F && !IsCharOneOf(ch, "\"'\\%:<>^`{|}]");
}

// Dispatch hands the current character to the method of the current state, which either consumes
// it (Step::Done) or has the position it now stands on looked at afresh (Step::Again). The
// long-bracket level and the string flags cross line ends through the line state; the expected
// name kind and the URL flag are dropped there.
class LuaColouriser : public StateScanner<LuaColouriser> {
public:
    LuaColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, LuaLineComment), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            level = previous >> LuaLevelShift;
            stringFlags = previous & (LuaContinuedStringFlag | LuaSkipBlanksFlag);
        }
    }

    void EndLine() {
        // Level 2 without flags is stored as 512, and the constructor gets 2 back by shifting.
        // LuaMaxLevel shifted by 8 is 0x7FFFFF00, which still fits a 32-bit int.
        int state = level << LuaLevelShift | stringFlags;
        if (commentLine)
            state |= LuaCommentLineFlag;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        commentLine = false;
        urlMode = false;
        // The line state does not carry the expected name kind, so a pass begun on the next line
        // could not know it; clearing it here keeps both passes alike.
        nameKind = 0;
    }

    Step Dispatch() {
        switch (context.state) {
        case LuaDefault:
            return Default();
        case LuaLineComment:
            // The line end keeps the comment style, because the state changes only at the first
            // character of the next line.
            if (context.atLineStart) {
                context.SetState(LuaDefault);
                return Step::Again;
            }
            if (!IsLineEndChar(context.currentChar))
                PassRun([](int ch) { return ch != 0 && !IsLineEndChar(ch); });
            return Step::Done;
        case LuaLongComment:
        case LuaLongString:
            return LongBracket();
        case LuaNumber:
            return Number();
        case LuaIdentifier:
            return Name();
        case LuaCharacterString:
        case LuaString:
            return QuotedString();
        case LuaEscapeSequence:
            return Escape();
        case LuaOperator:
            context.SetState(LuaDefault);
            return Step::Again;
        default:
            context.SetState(LuaDefault);
            return Step::Again;
        }
    }

private:
    // The number of "=" of a long bracket "[" "="* "[" (or "]" "="* "]")
    // at the current character, or -1 when none stands there.
    int BracketLevelHere(int bracket) const {
        // For "[==[" the offset stops at 3 on the second "[", which gives level 2; "[[" gives 0
        // and "[=x" gives -1.
        Position offset = 1;
        while (context.CharAtOffset(offset) == '=')
            offset++;
        return context.CharAtOffset(offset) == bracket ? static_cast<int>(offset - 1) : -1;
    }

    // Passes an opening long bracket and keeps its level, capped as the
    // line state holds it.
    void PassBracket(int bracketLevel) {
        level = bracketLevel < LuaMaxLevel ? bracketLevel : LuaMaxLevel;
        // The whole bracket is passed by its real length, the "=" signs plus two brackets, even
        // when the kept level was capped.
        for (int i = 0; i < bracketLevel + 2; i++)
            PassCharacter();
    }

    // Opens a long bracket of the state at the current "[": its characters
    // take the state and the first character inside is examined next.
    Step OpenLongBracket(int state, int bracketLevel) {
        context.SetState(state);
        PassBracket(bracketLevel);
        return Step::Again;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#' && next == '!' && context.currentPosition == 0) {
            // The "#!" first line.
            context.SetState(LuaLineComment);
            commentLine = true;
            return Step::Done;
        }
        if (ch == '"' || ch == '\'') {
            context.SetState(ch == '"' ? LuaString : LuaCharacterString);
            stringFlags = 0;
            urlMode = false;
            return Step::Done;
        }
        if (ch == '[' && (next == '[' || next == '=')) {
            const int bracketLevel = BracketLevelHere('[');
            if (bracketLevel >= 0)
                return OpenLongBracket(LuaLongString, bracketLevel);
            // In "[=x" no second bracket follows, so the "[" alone is an operator.
            return Single(LuaOperator, LuaDefault);
        }
        if (ch == '-' && next == '-') {
            if (visible == 0)
                commentLine = true;
            // The token opens as a line comment and ChangeState recolours it from its start when a
            // long bracket follows, so "--" takes the long comment's style too. "--[=x" stays a
            // line comment.
            context.SetState(LuaLineComment);
            if (context.CharAtOffset(2) == '[' && IsCharOneOf(context.CharAtOffset(3), "[=")) {
                context.Advance(2);
                const int bracketLevel = BracketLevelHere('[');
                if (bracketLevel >= 0) {
                    // A long comment may end before the line does, so it does not mark the line as
                    // a comment line.
                    commentLine = false;
                    context.ChangeState(LuaLongComment);
                    PassBracket(bracketLevel);
                    return Step::Again;
                }
                return Step::Again;
            }
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            context.SetState(LuaNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            context.SetState(LuaIdentifier);
            return NameText();
        }
        if (ch >= '!' && ch <= '~') {
            if (ch == ':' && next == ':') {
                context.SetState(LuaOperator);
                PassCharacter();
                // The closing "::" sets this kind as well, which is why Name also asks for a ":"
                // after the word: in "::top::" the word "top" has one.
                nameKind = LuaKindLabelMark;
                return Step::Done;
            }
            // Another operator cancels what was expected, while blanks fall through to the end and
            // keep it, so "goto   done" still finds its label.
            nameKind = ch == '<' ? LuaAttribute : 0;
            return Single(LuaOperator, LuaDefault);
        }
        return Step::Done;
    }

    Step LongBracket() {
        const int ch = context.currentChar;
        // Only a closing bracket of the same level ends the text, so "]]" inside "[==[" is
        // content. For "]==]" the advance by level + 1 = 3 lands on the last "]", which Single
        // styles before the default state.
        if (ch == ']' && (context.nextChar == '=' || context.nextChar == ']') && BracketLevelHere(']') == level) {
            context.Advance(level + 1);
            level = 0;
            return Single(context.state, LuaDefault);
        }
        if (context.state == LuaLongString)
            return StringText();
        if (ch != ']' && !IsLineEndChar(ch))
            PassRun([](int c) { return c != ']' && c != 0 && !IsLineEndChar(c); });
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // Letters are accepted loosely, which covers hex digits and exponents. A "." followed by
        // another "." ends the number, so "1..x" leaves the concatenation operator alone; a sign
        // belongs to it only right after an exponent letter, as in "1e-5".
        if (IsAsciiIdentifierChar(ch) || (ch == '.' && context.nextChar != '.') ||
            ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP")))
            return Step::Done;
        context.SetState(LuaDefault);
        return Step::Again;
    }

    Step Name() {
        if (IsLuaNameChar(context.currentChar))
            return NameText();
        char word[LuaWordBuffer];
        context.CopyToken(word, sizeof(word));
        // The expectation is taken and cleared before the word is classified, so it serves one
        // name only; "function" and "goto" then set a new one for the name after them.
        const int kind = nameKind;
        nameKind = 0;
        int style = LuaIdentifier;
        if (keywordLists[0].Contains(word)) {
            style = LuaKeyword;
            if (std::strcmp(word, "function") == 0)
                nameKind = LuaFunctionDefinition;
            else if (std::strcmp(word, "goto") == 0)
                nameKind = LuaLabel;
        } else if (keywordLists[1].ContainsUpToMarker(word, '(')) {
            style = LuaBasicFunction;
        } else if (keywordLists[2].Contains(word)) {
            style = LuaMetamethod;
        } else {
            // The word is in none of the lists, so its neighbour decides: "(" makes a function or
            // its definition, and ">" closes an attribute such as "<const>". In "a < b" nothing
            // closes it and "b" stays an identifier.
            const int next = context.NextNonBlankOnLine(false);
            if (next == '(')
                style = kind == LuaFunctionDefinition ? LuaFunctionDefinition : LuaFunction;
            else if (kind == LuaLabel || (kind == LuaKindLabelMark && next == ':'))
                style = LuaLabel;
            else if (kind == LuaAttribute && next == '>')
                style = LuaAttribute;
        }
        context.ChangeState(style);
        context.SetState(LuaDefault);
        return Step::Again;
    }

    Step QuotedString() {
        const int ch = context.currentChar;
        if (context.atLineStart) {
            // Without a flag from the line before, the string was not closed, and it ends here so
            // that a missing quote affects one line only.
            if ((stringFlags & (LuaContinuedStringFlag | LuaSkipBlanksFlag)) == 0) {
                context.SetState(LuaDefault);
                return Step::Again;
            }
            // A "\" continues the string by one line and must be repeated; the "\z" flag lasts
            // until text follows.
            stringFlags &= ~LuaContinuedStringFlag;
        }
        if (stringFlags & LuaSkipBlanksFlag) {
            // Line ends count as blanks here, so "\z" may span several lines; EndLine stores the
            // flag for each.
            if (IsAsciiWhitespace(ch))
                return Step::Done;
            stringFlags &= ~LuaSkipBlanksFlag;
        }
        if (ch == '\\') {
            const int next = context.nextChar;
            // The "\" before a line end keeps the string style and is not opened as an escape, so
            // the string state is still current on the next line.
            if (next == '\r' || next == '\n') {
                stringFlags |= LuaContinuedStringFlag;
                return Step::Done;
            }
            return StartEscape(next);
        }
        // The other kind of quote is ordinary text, as the apostrophe in "it's".
        if (ch == (context.state == LuaString ? '"' : '\'')) {
            stringFlags = 0;
            return Single(context.state, LuaDefault);
        }
        return StringText();
    }

    // "\" and the character after it; a longer escape goes on in the escape
    // state, counting its remaining digits.
    Step StartEscape(int next) {
        escapeReturn = context.state;
        context.SetState(LuaEscapeSequence);
        escapeLeft = 0;
        escapeHex = false;
        escapeBrace = false;
        if (next == 0)
            return Step::Done;
        // Moves from the "\" to the character after it, which Step::Done then consumes; "\n" is
        // complete with that, since no digits are left to count.
        PassCharacter();
        if (next == 'z') {
            stringFlags |= LuaSkipBlanksFlag;
        } else if (next == 'x') {
            escapeLeft = 2;
            escapeHex = true;
        } else if (next == 'u') {
            escapeLeft = 7;
            escapeHex = true;
            if (context.nextChar == '{') {
                escapeBrace = true;
                PassCharacter();
            }
        } else if (IsAsciiDigit(next)) {
            // The first decimal digit has been passed already, so "\065" has two to go.
            escapeLeft = 2;
        }
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        if (escapeLeft > 0 && (IsAsciiDigit(ch) || (escapeHex && IsHexDigit(ch)))) {
            escapeLeft--;
            return Step::Done;
        }
        escapeLeft = 0;
        if (escapeBrace && ch == '}') {
            escapeBrace = false;
            return Single(LuaEscapeSequence, escapeReturn);
        }
        // The character after the escape is not part of it and is looked at again in the string's
        // state, where it may be the closing quote.
        context.SetState(escapeReturn);
        return Step::Again;
    }

    // A character of string text: URLs and format specifiers.
    Step StringText() {
        const int ch = context.currentChar;
        // Inside a URL the text goes character by character, because the end of the URL has to be
        // noticed.
        if (IsPlainLuaStringChar(ch) && !urlMode) {
            PassRun(IsPlainLuaStringChar);
            return Step::Done;
        }
        return LuaFormatSpecifierAt() ? Step::Again : Step::Done;
    }

    // Follows the URL flag and, at a "%", styles a whole specifier and moves
    // past it; true when it did so.
    bool LuaFormatSpecifierAt() {
        const int ch = context.currentChar;
        if (ch == ':' && context.nextChar == '/' && context.CharAtOffset(2) == '/') {
            if (IsAsciiLower(context.previousChar))
                urlMode = true;
        } else if (urlMode && LuaEndsUrl(ch)) {
            urlMode = false;
        }
        if (ch != '%')
            return false;
        const int next = context.nextChar;
        Position offset = 1;
        if (next == '%') {
            offset = 2;
        } else {
            // "%20" in a URL is an encoded character, not a specifier.
            if (urlMode && IsHexDigit(next))
                return false;
            // In "50% of" the blank would otherwise pass as a flag and "% o" as an octal
            // specifier.
            if (IsSpaceOrTab(next) && IsAsciiDigit(context.previousChar))
                return false;
            // Flags, width, precision and a final letter: for "%-5.2f" the offset goes 2, 3, 4, 5
            // and ends at 6, the length styled below. The letters also cover pattern classes such
            // as "%w".
            while (IsCharOneOf(context.CharAtOffset(offset), " #+-0"))
                offset++;
            while (IsAsciiDigit(context.CharAtOffset(offset)))
                offset++;
            if (context.CharAtOffset(offset) == '.') {
                offset++;
                while (IsAsciiDigit(context.CharAtOffset(offset)))
                    offset++;
            }
            if (!IsCharOneOf(context.CharAtOffset(offset), "aAcdeEfFgGiloPqsuwxX"))
                return false;
            offset++;
        }
        const int state = context.state;
        context.SetState(LuaFormatSpecifier);
        context.Advance(static_cast<int>(offset));
        context.SetState(state);
        return true;
    }

    // Held by reference, so the lists must outlive the colouriser; LexLua uses it within a single
    // call.
    const KeywordLists &keywordLists;
    int level = 0;
    int stringFlags = 0;
    bool commentLine = false;
    // Holds 0 when nothing is expected. LuaKindLabelMark is one above the last LuaStyle number, so
    // the two cannot be confused.
    int nameKind = 0;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool escapeBrace = false;
    int escapeReturn = LuaString;
    bool urlMode = false;
};

} // namespace

void LexLua(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    LuaColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A const object at namespace scope has internal linkage by default; "extern" makes the record
// visible to other translation units.
extern const LexerRecord LexerRecordLua{15, LexLua, FoldLua, nullptr, "lua"};

} // namespace Tessera::Internal
