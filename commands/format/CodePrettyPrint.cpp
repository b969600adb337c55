/*
 * Lays out styled CSS, JavaScript or JSON afresh in one pass, replacing the white space between
 * tokens with its own spaces, line breaks and indentation. Each token is classed by its style, a
 * step for its language turns it into requests for spaces, breaks or a deeper level, and a common
 * step writes it and records what the next token's requests depend on. Tokens must therefore pass
 * in document order. Indentation waits until the next token is known, so that a break can still be
 * taken back.
 */
#include "commands/format/CodePrettyPrint.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Korvelin::Commands {

namespace {

// Bracket stack entries.
constexpr char Parenthesis = '(';
constexpr char BlockBrace = '{';
// A '{' that opens an object literal. It needs its own entry because commas break the line in a
// literal but not directly in a block.
constexpr char ObjectBrace = '|';
constexpr char IndexBracket = '[';
// A '[' that opens an array literal, laid out one element to a line; an IndexBracket stays on its
// line.
constexpr char ArrayBracket = '\\';
constexpr char Interpolation = '}';

constexpr int CssNumberStyles[] = {8, 16};
constexpr int CssAtRuleStyle = 18;
constexpr int JsKeywordStyle = 30;
constexpr int JsPropertyStyle = 45;
constexpr int JsLabelStyle = 46;
// This range takes in JsKeywordStyle, so '+' and '-' must test for a preceding keyword before they
// test the range.
constexpr int JsFirstNameStyle = 23;
constexpr int JsLastNameStyle = 44;
constexpr int JsFirstLiteralStyle = 9; // numbers, strings, regular expressions, templates, '++'
constexpr int JsLastLiteralStyle = 20;
constexpr int JsFirstOperatorStyle = 21;

// Markers in place of the last written byte.
constexpr int Nothing = 0;
// The next line still has to be indented, which whatever is written next does first.
constexpr int IndentingBreak = -1;
// The next line is copied as it stands, as inside a block comment or a string.
constexpr int PlainBreak = -2;

// Bits that are combined per token. Their values differ from those of CodeSpace, where Before is 2
// like BreakBefore here, so the answers of NeedsSpaceBetween have to be translated and cannot be
// merged in directly.
enum Request : unsigned {
    SpaceBefore = 1,
    BreakBefore = 2,
    SpaceAfter = 4,
    BreakAfter = 8,
    Deeper = 16,
};

bool IsLineEnd(unsigned char c) noexcept {
    return c == '\r' || c == '\n';
}

// Serves a single text: the state starts out fresh with the object, and Run moves the output away
// at its end.
class PrettyWriter {
public:
    PrettyWriter(const CodeFormatLanguage &language, const StyledRange &range, const PrettyLayout &layout)
        : language(language), range(range), layout(layout), css(language.lexerId == LexerId::Css),
          json(language.lexerId == LexerId::Json), javaScript(language.lexerId == LexerId::JavaScript) {}

    std::string Run() {
        const std::intptr_t n = range.Length();
        for (std::intptr_t k = 0; k < n;) {
            const int style = range.Style(k);
            // White space is dropped, but the style 0 it leaves behind makes the next token count
            // as the start of a new run, so that its spacing is looked at even if its style equals
            // that of the token before.
            if (style == 0) {
                previousStyle = 0;
                k++;
            } else if (style <= language.lastCommentStyle) {
                k = Comment(k);
            } else if (IsLineEnd(range.Character(k))) {
                k = StringLineEnd(k);
            } else {
                k = Token(k);
            }
        }
        return std::move(out);
    }

private:
    bool IsOperatorStyle(int style) const noexcept {
        return style == language.operatorStyles[0] ||
               (language.operatorStyles[1] != 0 && style == language.operatorStyles[1]);
    }
    bool IsStringStyle(int style) const noexcept {
        return language.firstStringStyle != 0 && style >= language.firstStringStyle &&
               style <= language.lastStringStyle;
    }
    // False at the start, after a break and after a space, which keeps spaces from doubling and
    // breaks from leaving empty lines.
    bool Printable() const noexcept { return last > 0 && last != ' '; }
    char Top() const noexcept { return stack.back(); }
    // An unmatched closing bracket leaves the stack as it is, and the bottom entry stays in place.
    void Pop(char entry) {
        if (stack.size() > 1 && Top() == entry)
            stack.pop_back();
    }
    // Stops at 0, so surplus closing brackets cannot make the depth negative.
    void Shallower() noexcept { depth = std::max(0, depth - 1); }
    // The byte after [k, k + length) when it lies in the range, else 0.
    unsigned char At(std::intptr_t k) const noexcept { return k < range.Length() ? range.Character(k) : 0; }

    void WriteBreak(int marker, bool withdrawable) {
        // Remembers where the break starts, so that Withdraw can cut the output back to this
        // length.
        breakStart = out.size();
        out += layout.lineBreak;
        last = marker;
        breakWithdrawable = withdrawable;
    }
    // Directly after the operator ')': a ')' that ends a run of string or
    // regular-expression text closes nothing.
    bool AfterClosingParenthesis() const noexcept { return closingParenthesis && last == ')'; }
    // Writes the indentation of a fresh line. The extra level counts for one line only: at depth 1
    // it gives two units, and the line after has one again.
    void Indent() {
        const int level = extraLevel ? depth + 1 : depth;
        extraLevel = false;
        for (int i = 0; i < level; i++)
            out += layout.indentUnit;
    }
    // Valid only while nothing follows the break in the output, which holds as long as last is
    // IndentingBreak.
    void Withdraw() {
        out.resize(breakStart);
        // The cast keeps bytes from 0x80 up positive; as negative values they could pass for one
        // of the break markers.
        last = out.empty() ? Nothing : static_cast<unsigned char>(out.back());
    }

    // Copies comment bytes; a line comment ends its line.
    std::intptr_t Comment(std::intptr_t k) {
        const int style = range.Style(k);
        const unsigned char c = range.Character(k);
        if (IsLineEnd(c)) {
            // Lines inside a block comment keep their own leading white space, while the line
            // after a line comment is indented anew. The break cannot be withdrawn, since a token
            // pulled up behind a line comment would become part of it.
            WriteBreak(lineCommentOpen ? IndentingBreak : PlainBreak, false);
            previousStyle = style;
            return k + (c == '\r' && At(k + 1) == '\n' && range.Style(k + 1) == style ? 2 : 1);
        }
        // Only the first byte of a comment, or of a line of it that is to be indented, may write
        // indentation; the other bytes follow directly.
        const bool begins = previousStyle == 0 || previousStyle > language.lastCommentStyle || last == IndentingBreak;
        if (begins) {
            if (last == IndentingBreak)
                Indent();
            lineCommentOpen = c == '/' && At(k + 1) == '/';
        }
        out += static_cast<char>(c);
        last = c;
        lastTokenStyle = style;
        previousStyle = style;
        // Here the line end after the comment has the white space style and would be dropped by
        // Run, so the break is written now. This keeps code on the next line out of a line
        // comment.
        if (k + 1 < range.Length() && range.Style(k + 1) == 0 && IsLineEnd(range.Character(k + 1))) {
            lineCommentOpen = true;
            WriteBreak(IndentingBreak, false);
        }
        return k + 1;
    }

    // A line end inside a string or template: written as the document's.
    std::intptr_t StringLineEnd(std::intptr_t k) {
        const int style = range.Style(k);
        // No indentation may follow, as it would become part of the string's text.
        WriteBreak(PlainBreak, false);
        previousStyle = style;
        return k + (range.Character(k) == '\r' && At(k + 1) == '\n' && range.Style(k + 1) == style ? 2 : 1);
    }

    // The length of the operator token at k.
    std::intptr_t OperatorLength(std::intptr_t k) const {
        const unsigned char c = range.Character(k);
        const unsigned char next = At(k + 1);
        const bool nextSame = k + 1 < range.Length() && range.Style(k + 1) == range.Style(k);
        // An operator of several bytes has one style throughout, so a change of style ends it
        // here.
        if (!nextSame)
            return 1;
        if (css)
            return c == '|' && next == '|' ? 2 : 1;
        if (!javaScript)
            return 1;
        if (c == '?' && next == '.')
            return 2;
        if (c == '=' && next == '>')
            return 2;
        // Brackets are taken singly so that "((" puts two entries on the stack. The dots of "..."
        // also pass one by one and stay together, as a dot requests no spaces.
        if (c == '.' || c == '$' || c == '~' || c == '(' || c == ')' || c == '{' || c == '}' || c == '[' || c == ']' ||
            c == ';' || c == ',' || c == ':')
            return 1;
        // What remains is doubled or ends in '=': "&&" and "+=" go on, while "!!" is two separate
        // negations.
        if (next != '=' && (next != c || c == '!'))
            return 1;
        const unsigned char third = At(k + 2);
        // Gives 3 for "===", "**=" and ">>>", and 4 for ">>>=".
        if (third == '=' || third == '>')
            return third == '>' && At(k + 3) == '=' ? 4 : 3;
        return 2;
    }

    // Tells whether a token belongs at the end of the line before, as in "};" or "})", although a
    // break has already been written there.
    bool Withdraws(std::string_view token, bool isOperator) const noexcept {
        const char c = token.front();
        if (c == ',' || c == ';' || c == ':' || c == ')' || c == '=')
            return isOperator;
        // A member access continues the expression before it, as in "}.then"; in CSS a leading '.'
        // starts a class selector and stays on its new line.
        if (c == '.' && isOperator && (javaScript || json))
            return true;
        return false;
    }

    std::intptr_t Token(std::intptr_t k) {
        const int style = range.Style(k);
        const unsigned char c = range.Character(k);
        const bool isOperator = IsOperatorStyle(style);
        std::intptr_t length = 1;
        if (isOperator) {
            length = OperatorLength(k);
        } else {
            // Takes the whole run of one style as a token, but stops at a line end, which Run
            // passes to StringLineEnd.
            while (k + length < range.Length() && range.Style(k + length) == style &&
                   !IsLineEnd(range.Character(k + length)))
                length++;
        }
        const std::string_view token = range.Text(k, length);
        unsigned requests = 0;
        // Tokens of equal style with nothing between them touched in the source already, so only a
        // new run can need a separating space. A break marker is passed as 0, because after a
        // break nothing can merge.
        if (style != previousStyle) {
            const int space = NeedsSpaceBetween(language, c, last > 0 ? static_cast<unsigned char>(last) : 0, style);
            if (space & CodeSpace::Before)
                requests |= SpaceBefore;
            if (space & CodeSpace::After)
                requests |= SpaceAfter;
        }
        bool closesEmptyPair = false;
        if (isOperator)
            requests = OperatorRequests(token, k, style, requests, closesEmptyPair);
        else
            requests = WordRequests(token, style, requests);
        Emit(token, style, requests, isOperator, closesEmptyPair);
        return k + length;
    }

    unsigned WordRequests(std::string_view token, int style, unsigned requests) {
        if (css && (lastTokenStyle == CssAtRuleStyle || AfterClosingParenthesis()) && style != previousStyle)
            requests |= SpaceBefore;
        if (!javaScript)
            return requests;
        // Separates a keyword from a literal, as in "return 'a'", where NeedsSpaceBetween asks for
        // no space before strings.
        if (afterKeyword && style < JsFirstOperatorStyle)
            requests |= SpaceBefore;
        // A word straight after ')' is taken as the body of a statement without braces: "if(a)b;"
        // puts b on its own line, one level deeper.
        if (AfterClosingParenthesis()) {
            requests |= BreakBefore;
            extraLevel = true;
        }
        // Among the keywords of JavaScript this matches "case" and "default", but not "catch",
        // "class" or "delete". The pending flag then makes the label's ':' end the line.
        if (style == JsKeywordStyle && token.size() >= 3 && (token[0] == 'c' || token[0] == 'd') &&
            (token[1] == 'a' || token[1] == 'e') && (token[2] == 's' || token[2] == 'f')) {
            requests |= BreakBefore;
            casePending = true;
        }
        return requests;
    }

    unsigned OperatorRequests(std::string_view token, std::intptr_t k, int style, unsigned requests,
                              bool &closesEmptyPair) {
        const char c = token.front();
        const unsigned char next = At(k + static_cast<std::intptr_t>(token.size()));
        if (json) {
            switch (c) {
            case '{':
            case '[':
                return requests | BreakAfter | Deeper;
            case '}':
            case ']':
                // The depth drops before the bracket is written, so the bracket lines up with the
                // line that opened the pair.
                Shallower();
                // With nothing but white space between them the two brackets stay together: for
                // "{}" the break after '{' is withdrawn and none is written before '}'.
                closesEmptyPair = lastSignificant == (c == '}' ? '{' : '[');
                return requests | BreakBefore | BreakAfter;
            case ',':
                return requests | BreakAfter;
            case ':':
                return requests | SpaceAfter;
            default:
                return requests;
            }
        }
        if (css)
            return CssOperatorRequests(token, k, style, next, requests, closesEmptyPair);
        return JsOperatorRequests(token, k, style, next, requests, closesEmptyPair);
    }

    unsigned CssOperatorRequests(std::string_view token, std::intptr_t k, int style, unsigned char next,
                                 unsigned requests, bool &closesEmptyPair) {
        const char c = token.front();
        // After ')' in the same style, a differing previousStyle means that white space lay
        // between, as in a list of functions or before a further selector part.
        if (AfterClosingParenthesis() && style != previousStyle && c != ':' &&
            (style != language.operatorStyles[0] || c == '+' || c == '-'))
            requests |= SpaceBefore;
        if (lastTokenStyle == CssAtRuleStyle && style != previousStyle)
            requests |= SpaceBefore;
        const unsigned around = SpaceBefore | SpaceAfter;
        if (token == "||")
            return requests | around;
        switch (c) {
        case '{':
            return requests | SpaceBefore | BreakAfter | Deeper;
        case '}':
            Shallower();
            closesEmptyPair = lastSignificant == '{';
            return requests | BreakBefore | BreakAfter;
        case ';':
            return requests | BreakAfter;
        case ',':
        case ':':
            return requests | SpaceAfter;
        case '~':
            // "~=" compares an attribute and stays in one piece; a lone '~' is the sibling
            // combinator.
            return next == '=' ? requests : requests | around;
        case '+':
            // Directly before a number the '+' is its sign, so "+5" is not pulled apart.
            return NumberAfter(k + 1) ? requests : requests | around;
        case '&':
            return next == ':' || next == '.' || next == ')' ? requests : requests | around;
        case '!':
            return requests | SpaceBefore;
        default:
            break;
        }
        if (c == '>' || (language.operatorStyles[1] != 0 && style == language.operatorStyles[1]))
            return lastSignificant == '(' && last == '(' ? requests | SpaceAfter : requests | around;
        return requests;
    }

    bool NumberAfter(std::intptr_t k) const noexcept {
        return k < range.Length() && std::ranges::find(CssNumberStyles, range.Style(k)) != std::end(CssNumberStyles);
    }

    unsigned JsOperatorRequests(std::string_view token, std::intptr_t k, int style, unsigned char next,
                                unsigned requests, bool &closesEmptyPair) {
        const char c = token.front();
        const unsigned around = SpaceBefore | SpaceAfter;
        const bool keywordBefore = afterKeyword;
        // Gives "if (" but "import(", told apart by the last letter of the keyword.
        if (keywordBefore && token.size() == 1 &&
            (c == '{' || c == '[' || c == '!' || c == '~' || (c == '(' && lastKeywordEnd != 't')))
            requests |= SpaceBefore;
        if (token.size() > 1)
            return token == "?." ? requests : requests | around;
        switch (c) {
        case '(':
            stack.push_back(Parenthesis);
            return requests;
        case ')':
            Pop(Parenthesis);
            return requests;
        case '{':
        case '[': {
            // The braces of "${x}" get an entry of their own, which keeps breaks and depth changes
            // out of the template text around them.
            const bool dollarBefore = c == '{' && k > 0 && range.Character(k - 1) == '$' && range.Style(k - 1) == style;
            if (dollarBefore) {
                stack.push_back(Interpolation);
                return requests;
            }
            // What precedes the bracket decides: "x=[1]" opens an array and "a[1]" an index. After
            // ':' it is a literal only inside another literal, since elsewhere the ':' may belong
            // to a label or a conditional.
            const bool literal = lastSignificant == '=' || lastSignificant == '[' || lastSignificant == '(' ||
                                 lastSignificant == ',' ||
                                 (lastSignificant == ':' && (Top() == ObjectBrace || Top() == ArrayBracket));
            if (literal) {
                stack.push_back(c == '{' ? ObjectBrace : ArrayBracket);
                return requests | BreakAfter | Deeper;
            }
            if (c == '[') {
                stack.push_back(IndexBracket);
                return requests;
            }
            stack.push_back(BlockBrace);
            if (lastSignificant == ')' || lastTokenStyle >= JsFirstNameStyle)
                requests |= SpaceBefore;
            return requests | BreakAfter | Deeper;
        }
        case '}':
            if (Top() == Interpolation) {
                stack.pop_back();
                return requests;
            }
            Shallower();
            closesEmptyPair = lastSignificant == '{';
            // Pops only an entry that a '}' can close, so a stray one does not remove an open
            // parenthesis.
            if (Top() == BlockBrace || Top() == ObjectBrace)
                stack.pop_back();
            return requests | BreakBefore | BreakAfter;
        case ']':
            if (Top() == ArrayBracket) {
                Shallower();
                closesEmptyPair = lastSignificant == '[';
                stack.pop_back();
                return requests | BreakBefore | BreakAfter;
            }
            Pop(IndexBracket);
            return requests;
        case ';':
            // Semicolons directly inside parentheses part the head of a for loop and stay on its
            // line; in a function body within a call the block is on top, and they break.
            return Top() == Parenthesis ? requests | SpaceAfter : requests | BreakAfter;
        case ',':
            return Top() == ObjectBrace || Top() == ArrayBracket ? requests | BreakAfter : requests | SpaceAfter;
        case ':':
            // The colon of a case label ends its line; colons inside a literal do not use up the
            // pending flag.
            if (casePending && Top() == BlockBrace) {
                casePending = false;
                return requests | BreakAfter;
            }
            // A property or label keeps its colon attached, as in "a: 1"; the conditional's colon
            // gets a space on both sides.
            if (lastTokenStyle == JsPropertyStyle || lastTokenStyle == JsLabelStyle ||
                (lastTokenStyle == JsKeywordStyle && lastKeywordEnd == 't'))
                return requests | SpaceAfter;
            return requests | around;
        case '.':
        case '~':
        case '$':
        case '!':
            return requests;
        case '?':
            return next == '.' ? requests : requests | around;
        case '+':
        case '-':
            if (keywordBefore)
                return requests | SpaceBefore;
            // Only after an operand is the sign binary: "a-1" becomes "a - 1", whereas in "a=-1"
            // the '-' follows '=' and the result is "a = -1".
            if (lastSignificant == ')' || lastSignificant == ']' ||
                (lastTokenStyle >= JsFirstLiteralStyle && lastTokenStyle <= JsLastLiteralStyle) ||
                (lastTokenStyle >= JsFirstNameStyle && lastTokenStyle <= JsLastNameStyle))
                return requests | around;
            return requests;
        case '*':
            // Keeps the star with its keyword, as in "function* " or "yield* ".
            if (keywordBefore)
                return requests | SpaceAfter;
            return requests | around;
        default:
            return requests | around;
        }
    }

    void Emit(std::string_view token, int style, unsigned requests, bool isOperator, bool closesEmptyPair) {
        // Runs before anything else is written, while the break is still the end of the output.
        if (last == IndentingBreak && breakWithdrawable && (Withdraws(token, isOperator) || closesEmptyPair)) {
            Withdraw();
            extraLevel = false;
            requests &= ~static_cast<unsigned>(SpaceBefore);
        }
        if (closesEmptyPair)
            requests &= ~static_cast<unsigned>(BreakBefore);
        // After an earlier break Printable is false, so "}}" gives one break between the braces
        // and no empty line.
        if ((requests & BreakBefore) && Printable())
            WriteBreak(IndentingBreak, true);
        if (last == IndentingBreak)
            Indent();
        else if ((requests & SpaceBefore) && Printable())
            out += ' ';
        out += token;
        last = static_cast<unsigned char>(token.back());
        // Unlike last, this survives spaces, breaks and comments, so it still names the token
        // before them.
        lastSignificant = last;
        closingParenthesis = isOperator && last == ')';
        lastTokenStyle = style;
        afterKeyword = javaScript && style == JsKeywordStyle;
        if (afterKeyword)
            lastKeywordEnd = token.back();
        lineCommentOpen = false;
        previousStyle = style;
        if (requests & BreakAfter) {
            // Deepening here, after the bracket is written, affects only the lines that follow it.
            if (requests & Deeper)
                depth++;
            WriteBreak(IsStringStyle(style) ? PlainBreak : IndentingBreak, true);
        } else if (requests & SpaceAfter) {
            out += ' ';
            last = ' ';
        }
    }

    const CodeFormatLanguage &language;
    const StyledRange &range;
    const PrettyLayout &layout;
    const bool css;
    const bool json;
    const bool javaScript;
    std::string out;
    int depth = 0;
    bool extraLevel = false;
    int last = Nothing;
    int lastSignificant = 0;
    bool closingParenthesis = false; // the last significant byte is the operator ')', not one inside a string
    int lastTokenStyle = 0;
    int previousStyle = 0;
    bool lineCommentOpen = false;
    bool casePending = false;
    bool afterKeyword = false;
    char lastKeywordEnd = 0;
    std::size_t breakStart = 0;
    bool breakWithdrawable = false;
    // The bottom entry 0 matches no bracket, so Top always has something to read and the pops,
    // each made after a match, leave it alone.
    std::vector<char> stack{0};
};

} // namespace

std::string PrettyPrintStyledCode(const CodeFormatLanguage &language, const StyledRange &range,
                                  const PrettyLayout &layout) {
    // The writer holds references to all three arguments, which is sound because it lives only for
    // this call.
    return PrettyWriter(language, range, layout).Run();
}

} // namespace Korvelin::Commands
