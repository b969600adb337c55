// The WebAssembly text colouriser: tokens delimited as the text format
// delimits them, classified by their first byte and the scheme's lists
// (instructions also by their type prefix), ";;" and nested "(; ;)"
// comments, strings with escapes including "\u{...}".
#include "lexers/compiled/machine/LexWasm.h"

#include <algorithm>
#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Tokens are looked up by their first 23 bytes.
constexpr std::size_t WasmWordBuffer = 24;
// Hex digits a "\u{...}" escape takes.
constexpr int UnicodeEscapeDigits = 8;

// Anything outside '!' to '~' delimits too: blanks, line ends, control characters, NUL and
// non-ASCII bytes.
constexpr bool IsDelimiter(int ch) noexcept {
    return ch < '!' || ch > '~' || IsCharOneOf(ch, "\"(),;[]{}");
}

constexpr bool IsTokenByte(int ch) noexcept {
    return !IsDelimiter(ch);
}

constexpr bool IsWasmPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// Runs stop at ';' and '(' because either may begin a ";)" or "(;" that changes the depth.
constexpr bool IsWasmPlainBlockCommentChar(int ch) noexcept {
    return ch != 0 && ch != ';' && ch != '(' && !IsLineEndChar(ch);
}

constexpr bool IsPlainStringChar(int ch) noexcept {
    return ch != 0 && ch != '"' && ch != '\\' && !IsLineEndChar(ch);
}

// One colourise call over WebAssembly text.
class WasmColouriser : public StateScanner<WasmColouriser> {
public:
    WasmColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, WasmBlockComment), keywordLists(keywordLists_) {
        // The shift drops the comment-line flag and leaves the depth of open comments at the end
        // of the line above.
        if (context.currentLine > 0)
            depth = accessor.Document().LineStateOfLine(context.currentLine - 1) >> WasmDepthShift;
    }

    void EndLine() {
        // The cap keeps the shifted depth within an int with bit 0 free for the flag. A line
        // ending two comments deep stores 4, a lone ";;" line stores 1.
        accessor.Document().SetLineStateOfLine(context.currentLine, std::min(depth, WasmDepthMax) << WasmDepthShift |
                                                                        (commentLine ? WasmCommentLineFlag : 0));
        // The flag describes one line, while the depth goes on into the next.
        commentLine = false;
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case WasmLineComment:
            if (context.atLineStart)
                return EndBefore();
            PassRun(IsWasmPlainLineChar);
            return Step::Done;
        case WasmBlockComment:
            // In "(; a (; b ;) c ;)" the depth goes 1, 2, 1, 0, and the default state resumes at
            // 0. The lower bound keeps a depth that was already 0 from going negative.
            if (ch == ';' && next == ')') {
                PassWithTail();
                depth = std::max(depth - 1, 0);
                if (depth == 0)
                    resumeState = WasmDefault;
            } else if (ch == '(' && next == ';') {
                PassWithTail();
                depth = std::min(depth + 1, WasmDepthMax);
            } else {
                PassRun(IsWasmPlainBlockCommentChar);
            }
            return Step::Done;
        case WasmNumber:
            return Number();
        case WasmOperator:
            return EndBefore();
        case WasmToken:
            if (IsTokenByte(ch)) {
                // Records the length before the first dot, 3 for "i32.add". Runs stop at dots so
                // that this one is seen; later dots leave the offset alone.
                if (ch == '.' && dotOffset == 0)
                    dotOffset = context.TokenLength();
                else
                    PassRun([](int c) { return IsTokenByte(c) && c != '.'; });
                return Step::Done;
            }
            return ClassifyToken();
        case WasmString:
            return String();
        case WasmEscapeSequence:
            return Escape();
        default:
            context.SetState(WasmDefault);
            return Default();
        }
    }

private:
    Step EndBefore() {
        context.SetState(WasmDefault);
        return Step::Again;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        switch (ch) {
        case ';':
            if (next == ';') {
                // The line counts as a comment line if nothing visible came before the ";;".
                if (visible == 0)
                    commentLine = true;
                return Start(WasmLineComment);
            }
            return Single(WasmOperator, WasmDefault);
        case '(':
            if (next == ';') {
                depth = 1;
                context.SetState(WasmBlockComment);
                // Steps over the '(' so that Step::Done takes the ';' as well. The opener's ';'
                // therefore cannot close the comment again in "(;)".
                PassWithTail();
                return Step::Done;
            }
            return Single(WasmOperator, WasmDefault);
        case '"':
            return Start(WasmString);
        case '[':
        case ']':
        case '{':
        case '}':
        case ')':
        case ',':
            return Single(WasmOperator, WasmDefault);
        default:
            break;
        }
        if (IsAsciiDigit(ch))
            return Start(WasmNumber);
        if (ch >= '!' && ch <= '~') {
            // Both values must be set afresh for each token, as ClassifyToken decides by them.
            // Characters such as '=' do not delimit, so "offset=8" is read as one token.
            firstByte = ch;
            dotOffset = 0;
            return Start(WasmToken);
        }
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // A sign is taken just after an exponent letter, which covers "1e+5" and the hexadecimal
        // "0x1p-3".
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eEpP")) ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        if (IsDelimiter(ch))
            return EndBefore();
        // Not a number after all: a token whose first byte decides nothing.
        firstByte = '0';
        dotOffset = 0;
        // The characters read so far stay in the token: "1$a" becomes one token from the 1 on, and
        // the '$' is looked at again as part of it.
        context.ChangeState(WasmToken);
        return Step::Again;
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // A backslash at the line end is no escape and stays in the string style.
        if (ch == '\\' && !IsLineEndChar(next)) {
            // The backslash and the byte after it, then (in the escape
            // state) one more hex digit after a hex digit, or up to eight
            // and the closing brace after "u{".
            context.SetState(WasmEscapeSequence);
            unicode = next == 'u' && context.CharAtOffset(2) == '{';
            escapeBudget = unicode ? UnicodeEscapeDigits : (IsHexDigit(next) ? 1 : 0);
            PassWithTail();
            if (unicode)
                PassWithTail();
            return Step::Done;
        }
        // Nothing here ends the string at a line end, so one without a closing quote goes on into
        // the next line.
        if (ch == '"') {
            resumeState = WasmDefault;
            return Step::Done;
        }
        if (IsPlainStringChar(ch))
            PassRun(IsPlainStringChar);
        return Step::Done;
    }

    Step Escape() {
        const int ch = context.currentChar;
        if (escapeBudget > 0 && IsHexDigit(ch)) {
            escapeBudget--;
            return Step::Done;
        }
        // The brace belongs to the escape, however many digits of the budget are left.
        if (unicode && ch == '}') {
            unicode = false;
            resumeState = WasmString;
            return Step::Done;
        }
        unicode = false;
        // The character is dispatched again as string text, so a quote or a new backslash right
        // after an escape still has its effect.
        context.SetState(WasmString);
        return Step::Again;
    }

    // The token [styled end, current character) ends at a delimiter.
    Step ClassifyToken() {
        int style = WasmToken;
        // Lists are consulted for tokens starting with a lower-case letter. Their order matters: a
        // word in several lists takes the style of the first that has it.
        if (IsAsciiLower(firstByte)) {
            char word[WasmWordBuffer] = {};
            context.CopyToken(word, sizeof(word));
            if (keywordLists[0].Contains(word)) {
                style = WasmKeyword;
            } else if (keywordLists[1].Contains(word)) {
                style = WasmType;
            } else if (keywordLists[2].Contains(word)) {
                style = WasmInstruction;
            } else if (dotOffset >= 1 && dotOffset < static_cast<Position>(WasmWordBuffer)) {
                // Cuts the word at its first dot. If list 1 holds "i32", an unlisted "i32.foo"
                // still becomes an instruction.
                word[dotOffset] = '\0';
                if (keywordLists[1].Contains(word))
                    style = WasmInstruction;
            }
        } else if (firstByte == '@') {
            style = WasmAnnotation;
        } else if (firstByte == '$') {
            style = WasmSymbol;
        }
        // Restyles the token before EndBefore closes it; the delimiter is then read from the
        // default state.
        context.ChangeState(style);
        return EndBefore();
    }

    const KeywordLists &keywordLists;
    // Comments open at the current position; above 0 while in the block-comment state entered from
    // Default.
    int depth = 0;
    bool commentLine = false;
    // Hex digits the current escape may still take. Neither this nor the brace flag is in the line
    // state, so a call starts with both cleared.
    int escapeBudget = 0;
    bool unicode = false;
    // Set on entering the token state; '0' stands for a token that began as a number and matches
    // none of the first-byte tests.
    int firstByte = 0;
    Position dotOffset = 0;
};

} // namespace

void LexWasm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    // The colouriser lives for this one call; what a later call needs from it is in the styles and
    // line states.
    WasmColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

extern const LexerRecord LexerRecordWasm{213, LexWasm, FoldWasm, nullptr, "wasm"};

} // namespace Tessera::Internal
