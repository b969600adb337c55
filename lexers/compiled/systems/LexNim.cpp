// The Nim colouriser: line and nested block comments with their doc forms,
// character literals, plain, raw, triple-quoted and interpolating strings
// ("&" and fmt prefixes) with escapes, placeholders, "{{" and "}}", code
// inside "{...}" and its ":" format options, backquoted names,
// numbers with type suffixes, and names classified from the keyword lists
// and the keyword before them. A stack of open interpolations serves the
// expressions; a call never starts after a line that ends inside one.
#include "lexers/compiled/systems/LexNim.h"

#include <cstring>
#include <vector>

#include "lexers/framework/FormatAlignment.h"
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

// Names are classified by their first 15 bytes.
constexpr std::size_t NimWordBuffer = 16;
// The tab width that StartLine hands to LeadingIndentation, so it shapes the indentation packed
// into each line state.
constexpr int NimTabColumns = 4;

// Indexes into the KeywordLists that LexNim receives, so their values must follow the order in
// which the lists are supplied.
enum NimKeywordList : int {
    NimListKeywords = 0,
    NimListTypes = 1,
};

// What an interpolation expression has seen at its outermost level: "=" or
// ":" (format options may follow), or the format options or a brace.
enum NimInterpolationMode : int {
    NimModeExpression = 0,
    NimModeBeforeFormat = 1,
    NimModeAfterFormat = 2,
};

// The keywords after which the next name defines a routine.
constexpr const char *RoutineKeywords[] = {"proc", "func", "method", "iterator", "macro", "template", "converter"};

bool IsRoutineKeyword(const char *word) noexcept {
    for (const char *routine : RoutineKeywords) {
        if (std::strcmp(word, routine) == 0)
            return true;
    }
    return false;
}

constexpr bool IsInterpolating(int state) noexcept {
    return state == NimInterpolatedString || state == NimFormatString || state == NimInterpolatedTripleQuotedString;
}

constexpr bool IsTriple(int state) noexcept {
    return state == NimTripleQuotedString || state == NimInterpolatedTripleQuotedString;
}

// String text that none of the string rules looks at.
constexpr bool IsPlainNimStringChar(int ch) noexcept {
    // The listed characters are the ones that InString and InterpolatingText test for. A new rule
    // there for another character must add it here too, or PassRun would carry the scan past it
    // unseen.
    return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "\"'\\${}:");
}

// Stops at '#' and ']' because BlockComment may find a nested opener or a closer beginning at
// either.
constexpr bool IsPlainNimCommentChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch) && ch != '#' && ch != ']';
}

// An open interpolation: the string it returns to and the parentheses open
// inside it.
struct NimInterpolation {
    // The string style to restore when Operator hands a character back to the string rules.
    int stringStyle;
    // While this is above zero, ':', '=' and '}' are ordinary operators. In "{f(a=1)}" the '=' is
    // met at depth 1 and does not leave the expression.
    int parenthesisDepth;
};

// One colourise call over Nim text.
class NimColouriser : public StateScanner<NimColouriser> {
public:
    NimColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                  TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, NimDocLineComment), keywordLists(keywordLists_) {
        // The nesting depth cannot be told from the initial style, so it is read back from the
        // state that EndLine stored for the line before. The first line has none and keeps depth
        // 0.
        if (context.currentLine > 0)
            commentDepth = NimCommentDepthField.Read(accessor.Document().LineStateOfLine(context.currentLine - 1));
    }

    // Clears what belongs to a single line. Because pending is dropped here, a "proc" or "type" at
    // the end of a line does not style the first name of the next one. The comment depth and the
    // open interpolations are kept on purpose.
    void StartLine() {
        flags = 0;
        pending = 0;
        mode = NimModeExpression;
        indentation = LeadingIndentation(accessor, context.currentPosition, NimTabColumns);
    }

    // Packs the line's flags, comment depth and indentation into its state. An open interpolation
    // comes first and replaces the flags gathered so far, then an open triple-quoted string. Only
    // a line with no flags and nothing visible is marked as skipped, so a blank line inside a
    // triple-quoted string still counts as continued.
    void EndLine() {
        int lineFlags = flags;
        if (!interpolations.empty())
            lineFlags = NimInsideInterpolation | IndentStateContinued;
        else if (IsTriple(context.state))
            lineFlags = IndentStateContinued;
        else if (lineFlags == 0 && visible == 0)
            lineFlags = IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, lineFlags |
                                                                        NimCommentDepthField.Pack(commentDepth) |
                                                                        IndentationField.Pack(indentation));
    }

    // Applies the rule of the current state to the current character. Again means that the state
    // has changed and the same character must be looked at under the new one; Done means that the
    // character has been dealt with.
    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case NimDefault:
            return Default();
        case NimBlockComment:
        case NimDocBlockComment:
            return BlockComment();
        case NimLineComment:
        case NimDocLineComment:
            // The comment is ended at the start of the next line, not at the line end, so the line
            // end bytes keep the comment style.
            if (context.atLineStart) {
                context.SetState(NimDefault);
                return Step::Again;
            }
            PassRun([](int c) { return c != 0 && !IsLineEndChar(c); });
            return Step::Done;
        case NimNumber:
            return Number();
        case NimEscapeSequence:
            // The count is lowered before the test, so it must start at one more than the digits
            // that may follow. For "\x41" it starts at 3: '4' leaves 2, '1' leaves 1, and the next
            // character leaves 0 and goes back to the string.
            escapeLeft--;
            if (escapeLeft >= 1 && (IsAsciiDigit(ch) || (escapeHex && IsHexDigit(ch))))
                return Step::Done;
            if (ch == '}' && escapeBraced)
                context.Advance();
            context.SetState(escapeReturn);
            return Step::Again;
        case NimPlaceholder:
            if (IsAsciiDigit(ch))
                return Step::Done;
            context.SetState(escapeReturn);
            return Step::Again;
        case NimBackticks:
            if (ch != '`')
                return Step::Done;
            // A backquoted name after a routine keyword or "type" is a definition as well: in
            // "proc `+`" the whole quoted name, both quotes included, takes the pending style.
            if (pending != 0)
                context.ChangeState(pending);
            pending = 0;
            context.Advance();
            context.SetState(NimDefault);
            return Step::Again;
        case NimIdentifier:
            if (IsIdentifierOrHighChar(ch)) {
                PassRun(IsIdentifierOrHighChar);
                return Step::Done;
            }
            return EndIdentifier();
        default:
            if (state >= NimCharacter && state <= NimInterpolatedTripleQuotedString)
                return InString(state);
            // operators, and any style a stored range could hand in
            context.SetState(NimDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            // Set only while nothing visible came before on the line, so a comment that follows
            // code does not mark the line as a comment line.
            if (visible == 0)
                flags = IndentStateComment;
            if (next == '#') {
                if (context.CharAtOffset(2) == '[') {
                    context.SetState(NimDocBlockComment);
                    // Moves on to the '[' before BlockComment sees the text. If the scan stayed on
                    // the "##", the same opener would be counted again and the depth would be 2
                    // instead of 1.
                    context.Advance(2);
                    commentDepth = 1;
                    return Step::Again;
                }
                context.SetState(NimDocLineComment);
                return Step::Done;
            }
            if (next == '[') {
                context.SetState(NimBlockComment);
                context.Advance();
                commentDepth = 1;
                return Step::Again;
            }
            context.SetState(NimLineComment);
            return Step::Done;
        }
        if (ch == '"') {
            // Only an '&' directly before the quote makes the string interpolating; with a blank
            // between them it is a plain string.
            const bool interpolating = context.previousChar == '&';
            context.SetState(interpolating ? NimInterpolatedString : NimString);
            if (next == '"' && context.CharAtOffset(2) == '"') {
                context.ChangeState(interpolating ? NimInterpolatedTripleQuotedString : NimTripleQuotedString);
                // Passes the rest of the opening quotes, so they are not taken for the closing
                // three.
                context.Advance(2);
            }
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(NimCharacter);
            return Step::Done;
        }
        if (ch == '`') {
            context.SetState(NimBackticks);
            return Step::Done;
        }
        if (IsAsciiDigit(ch)) {
            context.SetState(NimNumber);
            return Step::Done;
        }
        if (IsIdentifierStartOrHighChar(ch)) {
            context.SetState(NimIdentifier);
            return Step::Done;
        }
        // Reached only after comments, quotes, digits and name starts have been ruled out, so what
        // remains in this range is punctuation.
        if (ch >= '!' && ch <= '~')
            return Operator(ch, next);
        return Step::Done;
    }

    Step Operator(int ch, int next) {
        if (ch == '{' && next == '.')
            pending = NimPragma;
        if (interpolations.empty()) {
            context.SetState(NimOperator);
            // A closing bracket that opens the line is flagged as attached, so the line state
            // tells it apart from a line that starts a statement of its own.
            if (visible == 0 && IsCharOneOf(ch, ")]}"))
                flags |= IndentStateAttached;
            return Step::Done;
        }
        context.SetState(NimInterpolationOperator);
        NimInterpolation &top = interpolations.back();
        if (ch == '(')
            top.parenthesisDepth++;
        else if (ch == ')')
            top.parenthesisDepth--;
        // At the outermost level ':', '=' and '}' belong to the string rules. The character is
        // restyled as string text and dispatched again: InterpolatingText then reads ':' as the
        // start of format options and '}' as the end of the expression, while '=' passes as text
        // and leaves the mode ready for a ':' after it, as in "{x=:8}".
        if (top.parenthesisDepth <= 0) {
            bool backToString = false;
            if (ch == ':' || ch == '=') {
                mode = NimModeBeforeFormat;
                backToString = true;
            } else if (ch == '}' && context.previousChar != '\\') {
                mode = NimModeAfterFormat;
                backToString = true;
            }
            if (backToString) {
                context.ChangeState(top.stringStyle);
                return Step::Again;
            }
        }
        return Step::Done;
    }

    Step Number() {
        const int ch = context.currentChar;
        // A type suffix such as the one in 5'i8 stays in the number. The quote and the letter
        // after it are passed together, and the name characters that follow are taken by the next
        // test.
        if (ch == '\'' && IsIdentifierStartOrHighChar(context.nextChar)) {
            PassCharacter();
            return Step::Done;
        }
        // A sign counts only right after an exponent letter, as in 1e-5. A '.' followed by another
        // '.' ends the number, so 1..5 gives two numbers with a range operator between them.
        if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eE")) ||
            (ch == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(NimDefault);
        return Step::Again;
    }

    Step BlockComment() {
        if (context.atLineStart)
            flags = IndentStateComment;
        const bool doc = context.state == NimDocBlockComment;
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '#') {
            // A doc comment nests on "##[" and closes on "]##", a plain one on "#[" and "]#", so
            // the shorter markers inside a doc comment are only text. In "#[ a #[ b ]# c ]#" the
            // depth goes 1, 2, 1, 0.
            const int opener = doc ? context.CharAtOffset(2) : next;
            if (opener == '[' && (!doc || next == '#')) {
                commentDepth = NimCommentDepthField.Raised(commentDepth);
                context.Advance(doc ? 2 : 1);
            }
            return Step::Done;
        }
        if (ch == ']' && next == '#' && (!doc || context.CharAtOffset(2) == '#')) {
            commentDepth = NimCommentDepthField.Hold(commentDepth - 1);
            context.Advance(doc ? 2 : 1);
            if (commentDepth > 0)
                return Step::Done;
            context.Advance();
            context.SetState(NimDefault);
            // Code after the closing marker makes this a code line again, so its comment flag is
            // dropped.
            if (flags == IndentStateComment && context.NextNonBlankOnLine(false) != 0)
                flags = 0;
            return Step::Again;
        }
        if (IsPlainNimCommentChar(ch))
            PassRun(IsPlainNimCommentChar);
        return Step::Done;
    }

    // The end of a name: its style from the lists and the keyword before it;
    // a quote right after it opens a raw, fmt or triple-quoted string.
    Step EndIdentifier() {
        // The lists are asked before pending, so a keyword never takes a definition style. Each
        // keyword also replaces pending, which means that in "proc foo" only foo gets the
        // definition style. A name that matches nothing is a function if '(' is the next non-blank
        // character on the line.
        char word[NimWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        int style = NimIdentifier;
        if (keywordLists[NimListKeywords].Contains(word)) {
            style = NimKeyword;
            if (std::strcmp(word, "type") == 0)
                pending = NimType;
            else
                pending = IsRoutineKeyword(word) ? NimFunctionDefinition : 0;
        } else if (keywordLists[NimListTypes].Contains(word)) {
            style = NimType;
            pending = 0;
        } else if (pending != 0) {
            style = pending;
            pending = 0;
        } else if (context.NextNonBlankOnLine(false) == '(') {
            style = NimFunction;
        }
        if (context.currentChar == '"') {
            // The fmt prefix, and r or R before a single quote, are coloured as part of the
            // string. Another name keeps the style just found and the string begins at the quote.
            const bool fmt = std::strcmp(word, "fmt") == 0;
            if (context.nextChar == '"' && context.CharAtOffset(2) == '"') {
                if (fmt) {
                    context.ChangeState(NimInterpolatedTripleQuotedString);
                } else {
                    context.ChangeState(style);
                    context.SetState(NimTripleQuotedString);
                }
                context.Advance(2);
                return Step::Done;
            }
            if (fmt) {
                context.ChangeState(NimFormatString);
            } else if (std::strcmp(word, "r") == 0 || std::strcmp(word, "R") == 0) {
                context.ChangeState(NimRawString);
            } else {
                context.ChangeState(style);
                context.SetState(NimRawString);
            }
            return Step::Done;
        }
        context.ChangeState(style);
        context.SetState(NimDefault);
        return Step::Again;
    }

    Step InString(int state) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Strings other than triple-quoted ones end with their line, so an unclosed quote cannot
        // colour the lines below.
        if (!IsTriple(state) && context.atLineStart) {
            context.SetState(NimDefault);
            return Step::Again;
        }
        if (IsPlainNimStringChar(ch)) {
            PassRun(IsPlainNimStringChar);
            return Step::Done;
        }
        // Depends on the numeric order of the styles: those above NimInterpolatedString take
        // backslashes as text. Renumbering the styles would change which strings have escapes.
        if (ch == '\\' && state <= NimInterpolatedString)
            return StartEscape(state, next);
        if (state == NimCharacter) {
            if (ch != '\'')
                return Step::Done;
            context.Advance();
            context.SetState(NimDefault);
            return Step::Again;
        }
        if (ch == '"') {
            if (IsTriple(state)) {
                if (next != '"' || context.CharAtOffset(2) != '"')
                    return Step::Done;
                // Takes the whole run of quotes, so text that ends in four quotes closes after the
                // fourth and leaves no stray quote to open a new string.
                while (context.currentChar == '"')
                    PassCharacter();
                context.SetState(NimDefault);
                return Step::Again;
            }
            if ((state == NimRawString || state == NimFormatString) && next == '"')
                return EscapePair(state);
            context.Advance();
            context.SetState(NimDefault);
            return Step::Again;
        }
        if (IsInterpolating(state))
            return InterpolatingText(state, ch, next);
        // Covers "$#" and "$1" in strings that do not interpolate. The '$' and the character after
        // it are passed here, and further digits, as in "$12", by the placeholder state.
        if (ch == '$' && (next == '#' || IsAsciiDigit(next))) {
            escapeReturn = state;
            context.SetState(NimPlaceholder);
            context.Advance();
            return Step::Done;
        }
        return Step::Done;
    }

    Step InterpolatingText(int state, int ch, int next) {
        // While an expression is open, "}}" is not a pair, because its first brace closes the
        // expression. In "{x}}}" the first '}' ends the interpolation and the other two are the
        // escape.
        if ((ch == '{' && next == '{') || (ch == '}' && next == '}' && interpolations.empty()))
            return EscapePair(state);
        if (ch == '{') {
            interpolations.push_back({.stringStyle = state, .parenthesisDepth = 0});
            mode = NimModeExpression;
            context.SetState(NimInterpolationOperator);
            return Step::Done;
        }
        if (ch == '}' && !interpolations.empty()) {
            interpolations.pop_back();
            // Without this reset, a ':' in the text after the expression could be read as the
            // start of format options.
            mode = NimModeExpression;
            return Single(NimInterpolationOperator, state);
        }
        if (ch == ':' && mode == NimModeBeforeFormat)
            return FormatOptions(state);
        return Step::Done;
    }

    // Two bytes that stand for one: a doubled quote in a raw string, "{{" or
    // "}}" in an interpolating one.
    Step EscapePair(int state) {
        escapeLeft = 1;
        escapeHex = false;
        escapeBraced = false;
        escapeReturn = state;
        context.SetState(NimEscapeSequence);
        PassCharacter();
        return Step::Done;
    }

    Step StartEscape(int state, int next) {
        escapeHex = next == 'x' || next == 'u';
        // The counts allow two digits after 'x', four after 'u' and six more after a leading
        // decimal digit. With 1, the escape ends after the character that follows the backslash.
        escapeLeft = next == 'x' ? 3 : next == 'u' ? 5 : IsAsciiDigit(next) ? 7 : 1;
        escapeReturn = state;
        context.SetState(NimEscapeSequence);
        // The line end is not taken into the escape, so it is still dispatched as a character of
        // its own.
        if (IsLineEndChar(next))
            return Step::Done;
        context.Advance();
        escapeBraced = context.currentChar == 'u' && context.nextChar == '{';
        if (escapeBraced)
            context.Advance();
        return Step::Done;
    }

    // ":" after "=" or ":" at the outermost level of an interpolation: the
    // fill and alignment, sign, '#', width, precision and type that follow
    // are its format options.
    Step FormatOptions(int state) {
        // The end of the options is found first and then coloured in one go. In "{x:>8.2f}" the
        // steps take '>', 8, ".2" and 'f' and stop at '}'. If a brace or the line end follows
        // directly, only the ':' is coloured.
        Position stop = context.currentPosition + 1;
        const int first = accessor.CharAt(stop);
        if (!IsLineEndChar(first) && first != '{' && first != '}') {
            stop = PassFillAndAlignment(accessor, stop);
            if (IsCharOneOf(accessor.CharAt(stop), " +-"))
                stop++;
            if (accessor.CharAt(stop) == '#')
                stop++;
            while (IsAsciiDigit(accessor.CharAt(stop)))
                stop++;
            if (accessor.CharAt(stop) == '.') {
                stop++;
                while (IsAsciiDigit(accessor.CharAt(stop)))
                    stop++;
            }
            if (IsCharOneOf(accessor.CharAt(stop), "bdefgEFGoxX"))
                stop++;
        }
        context.SetState(NimFormatSpecifier);
        while (context.currentPosition < stop && !context.atLineEnd && context.More())
            context.Advance();
        // Further text up to '}' is string text, and a second ':' there starts no new options.
        mode = NimModeAfterFormat;
        context.SetState(state);
        return Step::Again;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int commentDepth = 0;

    int flags = 0;
    int indentation = 0;
    // The style that the next name takes in place of its own, or 0 for none.
    int pending = 0;
    int mode = NimModeExpression;
    int escapeLeft = 0;
    bool escapeHex = false;
    bool escapeBraced = false;
    // Also the fallback for a call that begins in an escape or placeholder style, where no return
    // style has been noted yet.
    int escapeReturn = NimString;
    std::vector<NimInterpolation> interpolations;
};

} // namespace

void LexNim(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // The stack of interpolations is not stored with the lines, only the flag that one was open.
    // The start must therefore move back before the colouriser is built, since its constructor
    // reads the comment depth of the line before the start.
    if (start > 0)
        BacktrackToSafeLine(accessor, NimInsideInterpolation, start, length, initialStyle);
    NimColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// Pairs the colouriser with a folder driven by line states, so the flags and indentation that
// EndLine packs are part of the folding contract and cannot be changed alone.
extern const LexerRecord LexerRecordNim{126, LexNim, FoldByLineStateIndent, nullptr, "nim"};

} // namespace Tessera::Internal
