// The C# colouriser: one pass with a ScanContext. Strings are the intricate
// part: regular, verbatim, interpolated, raw (any number of quotes) and
// interpolated raw (any number of '$'), with interpolation holes that nest and
// may span lines. The holes live on a stack of this call only; the line state
// records whether one is open at a line end, and a call starts at a line
// before which none was open.
#include "lexers/cfamily/LexCsharp.h"

#include <cstring>
#include <vector>

#include "lexers/cfamily/WordTables.h"
#include "lexers/framework/CharacterReader.h"
#include "lexers/framework/NameChainStart.h"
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
constexpr int CsharpListKeywords = 0;
constexpr int CsharpListTypes = 1;
constexpr int ListMoreTypes = 2;
constexpr int CsharpListAttributes = 4;
constexpr int CsharpListClasses = 5;
constexpr int CsharpListStructures = 6;
constexpr int CsharpListInterfaces = 7;
constexpr int CsharpListEnumerations = 8;
constexpr int CsharpListConstants = 9;

// Line-state layout; counts and the depth are capped at their field's maximum.
constexpr int LineTypeMask = 0x3;
constexpr int CsharpLineTypeComment = 1;
constexpr int LineTypeUsing = 2;
// The constructor never reads this bit, because the stack of holes cannot be rebuilt from a
// number. LexCsharp hands it to BacktrackToSafeLine instead.
constexpr int HoleOpenFlag = 0x4;
// The line type takes bits 0 and 1, the open-hole flag bit 2, the quotes bits 4 to 11, the dollars
// bits 12 to 19, the depth bits 20 to 28, and the chain start begins at bit 29. A field can only
// grow if everything above it moves too.
constexpr int QuoteShift = 4;
constexpr int DollarShift = 12;
constexpr int CountMax = 0xFF;
constexpr int CsharpDepthShift = 20;
constexpr int CsharpDepthMax = 0x1FF;
constexpr LineStateField CsharpChainStartField{.shift = 29, .bits = NameChainStartBits}; // before the name chain

// Pending word kinds beyond the styles a name may take.
constexpr int CsharpPendingAfterReturn = 64; // return, await, yield, else
// Both this and the kind above must stay larger than every style number, since ClassifyWord takes
// a pending value below CsharpPendingAfterReturn as the style to give the next name.
constexpr int CsharpPendingAfterIf = 65;     // if, while

// Preprocessor sub-states.
constexpr int DirectiveNone = 0;
// A '#' has been read and the directive name is still awaited, also across blanks as in "#
// region".
constexpr int DirectiveHash = 1;
constexpr int DirectiveWordNext = 2;
// The rest of the line is free text, so Default does not look for comments, strings or words in
// it.
constexpr int DirectiveMessage = 3;
constexpr int DirectiveOther = 4;

// Doc-tag kinds.
constexpr int CsharpTagNone = 0;
constexpr int TagOpening = 1;

constexpr int CsharpWordCapacity = 24;
// Placeholder accepts at most this many format characters: with 32 read, the next one has to be a
// brace or the '{' stays plain text. This bounds the lookahead on long lines.
constexpr int FormatScanLimit = 32;
// Styles 1 to 6 of the enumeration are the comment styles, with their tags and task markers, so
// one upper limit is enough to tell comments from code. A new comment style has to be numbered
// inside that range.
constexpr int CsharpLastCommentStyle = CsharpTaskMarker;

bool IsInterpolated(int state) noexcept {
    return state == CsharpInterpolatedString || state == CsharpInterpolatedRawString ||
           state == CsharpInterpolatedRawStringMultiLine || state == CsharpInterpolatedVerbatimString;
}

// This and IsStringState are range tests, so they depend on the string styles keeping their
// consecutive numbers: 13 to 16 for raw strings, 11 to 18 for all strings.
bool IsRaw(int state) noexcept {
    return state >= CsharpRawString && state <= CsharpInterpolatedRawStringMultiLine;
}

bool IsMultiLineRaw(int state) noexcept {
    return state == CsharpRawStringMultiLine || state == CsharpInterpolatedRawStringMultiLine;
}

bool IsVerbatim(int state) noexcept {
    return state == CsharpVerbatimString || state == CsharpInterpolatedVerbatimString;
}

bool IsStringState(int state) noexcept {
    return state >= CsharpString && state <= CsharpInterpolatedVerbatimString;
}

// An open interpolation hole: the string to resume and the hole's own depth.
struct Hole {
    int stringState = 0;
    // Round and square brackets opened inside the hole and not yet closed. A '}', ':' or alignment
    // comma ends the expression only at zero or below, so the ':' in {f(a ? b : c)} is an ordinary
    // operator.
    int depth = 0;
    // The counts of the surrounding string are parked here, because a string inside the hole
    // overwrites the members of the same name.
    int quoteCount = 0;
    int dollarCount = 0;
};

// One colourise call over C# text.
class CsharpColouriser : public StateScanner<CsharpColouriser> {
public:
    CsharpColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                     TextAccessor &accessor_);

    // The line state has to be written before the resets, as it includes lineType. Bracket depth,
    // counts, holes and beforeChain are kept, since expressions and strings may run on; a pending
    // word kind is dropped, so a "new" at a line end has no effect on the next line.
    void EndLine() {
        WriteLineState();
        docTag = CsharpTagNone;
        visibleAtComment = 0;
        directive = DirectiveNone;
        pending = 0;
        lineType = 0;
    }

    Step Dispatch();

private:
    // Packs what the constructor needs to resume at the next line. A line that ends in a $"""
    // string at bracket depth 2 gives 3 << 4 = 48, 1 << 12 = 4096 and 2 << 20 = 2097152, together
    // 2101296 before the chain start is added. Without the caps a large count would spill into the
    // field above it.
    void WriteLineState() {
        int state = lineType;
        if (!holes.empty())
            state |= HoleOpenFlag;
        state |= (quoteCount > CountMax ? CountMax : quoteCount) << QuoteShift;
        state |= (dollarCount > CountMax ? CountMax : dollarCount) << DollarShift;
        state |= (bracketDepth > CsharpDepthMax ? CsharpDepthMax : bracketDepth) << CsharpDepthShift;
        state |= PackNameChainStart(CsharpChainStartField, beforeChain);
        document.SetLineStateOfLine(context.currentLine, state);
    }

    Step Default();
    Step OpenString();
    void Operator();
    Step Comment();
    Step DocTagName();
    Step Character();
    Step String();
    Step Word();
    void Escape(int returnState);
    bool Placeholder();
    void ClassifyWord(const char *word, int after);
    // Restyles the token just read as a whole and then starts the default state behind it. This is
    // why words can be read under a provisional state and judged at their end.
    void StyleWord(int style) {
        context.ChangeState(style);
        context.SetState(CsharpDefault);
    }
    // Counts equal characters from a position without moving the scan, so callers can decide on a
    // whole run of quotes, dollars or braces before they style any of it.
    int RunLength(Position from, int ch) const {
        int count = 0;
        while (accessor.CharAt(from + count) == ch)
            count++;
        return count;
    }

    const KeywordLists &lists;
    LexerDocument &document;
    CharacterReader reader;

    int visibleAtComment = 0;
    // The last significant character before the identifier being read. For b in "(a.b)" it is '.',
    // while beforeChain keeps the '('.
    int beforeName = 0;
    // Changes only when a name does not follow a '.', so it describes the whole dotted chain.
    // ClassifyWord needs it to recognise casts and type arguments with qualified names.
    int beforeChain = 0;
    int lineType = 0;
    // Counts round and square brackets outside interpolation holes; those inside a hole go to
    // Hole::depth and leave this value alone.
    int bracketDepth = 0;
    // Number of quotes that closes the current raw string; zero in the other string kinds and
    // outside strings.
    int quoteCount = 0;
    // Number of braces that opens or closes a hole in the current raw string; 1 in the other
    // interpolated strings, zero where no hole can open.
    int dollarCount = 0;
    int directive = DirectiveNone;
    // What an earlier word or '[' says about the next name: zero for nothing, a style number to
    // apply to it, or one of the two CsharpPendingAfter kinds.
    int pending = 0;
    int docTag = CsharpTagNone;
    // Where to go after a doc tag name or a format item. It is set just before either state is
    // entered, and one variable serves both because neither state can contain the other.
    int returnState = 0;
    // Set when Operator hands a closing '}' back to the string, and cleared when String reads that
    // brace. It keeps a single-line string alive when the brace is the first character of a line.
    bool holeReopened = false;
    // The innermost hole is at the back. Being non-empty also tells Operator that it is reading
    // code inside a string.
    std::vector<Hole> holes;
};

// Resumes from the line state of the line before the start. The holes begin empty in each call,
// and the line type, directive and pending kind begin at zero just as EndLine leaves them.
CsharpColouriser::CsharpColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists_,
                                   TextAccessor &accessor_)
    : StateScanner(start, length, initialStyle, accessor_, CsharpLastCommentStyle), lists(lists_),
      document(accessor_.Document()), reader(accessor_) {
    const Line line = context.currentLine;
    if (line > 0) {
        const int state = document.LineStateOfLine(line - 1);
        quoteCount = (state >> QuoteShift) & CountMax;
        dollarCount = (state >> DollarShift) & CountMax;
        bracketDepth = (state >> CsharpDepthShift) & CsharpDepthMax;
        beforeChain = ReadNameChainStart(CsharpChainStartField, state);
    }
    if (start > 0) {
        // What a pass from the top would hold at the start.
        FindPreviousToken(accessor, start, CsharpLastCommentStyle, previousSignificant, previousStyle);
    } else if (context.StartsWith("#!")) {
        context.SetState(CsharpCommentLine);
        lineType = CsharpLineTypeComment;
        PassWithTail(); // past the line start, where a line comment would end
    }
    // returnState is zero in a new call, so DocTagName would drop from the tag into code. The
    // block comment is the one doc comment that can continue here, since a line comment ends with
    // its line.
    if (initialStyle == CsharpDocTag)
        context.ChangeState(CsharpCommentBlockDoc);
}

// Handles the current position according to the state, which is also the style being written.
// Step::Again asks for another look at the position in the new state, so the character that ends a
// token is not lost.
Step CsharpColouriser::Dispatch() {
    switch (context.state) {
    case CsharpDefault:
        return Default();
    case CsharpOperator:
    case CsharpHoleOperator:
        context.SetState(CsharpDefault);
        return Step::Again;
    case CsharpNumber:
        // A sign continues a number only straight after an exponent letter, as in 1.5e-3. A '.'
        // followed by another '.' ends it, so that the 1 in "1..2" does not take in the range
        // operator.
        if (IsAsciiIdentifierChar(context.currentChar) ||
            ((context.currentChar == '+' || context.currentChar == '-') &&
             (context.previousChar == 'e' || context.previousChar == 'E')) ||
            (context.currentChar == '.' && context.nextChar != '.'))
            return Step::Done;
        context.SetState(CsharpDefault);
        return Step::Again;
    case CsharpCommentLine:
    case CsharpCommentLineDoc:
    case CsharpCommentBlock:
    case CsharpCommentBlockDoc:
        return Comment();
    case CsharpDocTag:
        return DocTagName();
    case CsharpMessage:
        if (context.atLineStart) {
            context.SetState(CsharpDefault);
            return Step::Again;
        }
        return Step::Done;
    case CsharpCharacter:
        return Character();
    case CsharpIdentifier:
    case CsharpPreprocessor:
        return Word();
    case CsharpFormatItem:
        // The terminator is left to the string state, where String closes the hole at '}' or ends
        // the string at the quote. A control character, such as a line end, also stops the item.
        if (context.currentChar < 32 || context.currentChar == '"' || context.currentChar == '{' ||
            context.currentChar == '}') {
            context.SetState(returnState);
            return Step::Again;
        }
        return Step::Done;
    default:
        if (IsStringState(context.state))
            return String();
        // Escapes and placeholders never outlive their line; any other
        // carried state restarts in the default one.
        context.SetState(CsharpDefault);
        return Step::Again;
    }
}

Step CsharpColouriser::Default() {
    const int ch = context.currentChar;
    if (IsSpaceOrTab(ch)) {
        PassRun(IsSpaceOrTab);
        return Step::Done;
    }
    // Has to come before the comment and string tests, so that "//" or a quote in the text after
    // #error or #region stays part of the message.
    if (directive == DirectiveMessage) {
        if (!IsAsciiWhitespace(ch))
            context.SetState(CsharpMessage);
        return Step::Done;
    }
    if (ch == '/' && (context.nextChar == '/' || context.nextChar == '*')) {
        const int second = context.nextChar;
        visibleAtComment = visible;
        // Only a line whose first visible text is "//" counts as a comment line; code with a
        // trailing comment does not.
        if (second == '/' && visible == 0)
            lineType = CsharpLineTypeComment;
        context.SetState(second == '/' ? CsharpCommentLine : CsharpCommentBlock);
        docTag = CsharpTagNone;
        PassWithTail(2);
        if (context.currentChar == second && context.nextChar != second)
            context.ChangeState(second == '/' ? CsharpCommentLineDoc : CsharpCommentBlockDoc);
        return Step::Again;
    }
    if (ch == '"' || ch == '$' || ch == '@')
        return OpenString();
    if (ch == '\'') {
        context.SetState(CsharpCharacter);
        return Step::Done;
    }
    // A '#' begins a directive only as the first visible character of its line.
    if (ch == '#' && visible == 0) {
        context.SetState(CsharpPreprocessor);
        directive = DirectiveHash;
        return Step::Done;
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(context.nextChar))) {
        context.SetState(CsharpNumber);
        return Step::Done;
    }
    if (IsIdentifierStartOrHighChar(ch) || (ch == '\\' && (context.nextChar == 'u' || context.nextChar == 'U'))) {
        context.SetState(CsharpIdentifier);
        // Both characters must be taken now, at the start of the name, because the name itself
        // becomes the previous significant text before ClassifyWord runs.
        beforeName = previousSignificant;
        if (previousSignificant != '.')
            beforeChain = previousSignificant;
        return Step::Done;
    }
    if (ch >= 33 && ch <= 126) {
        Operator();
        return Step::Again;
    }
    return Step::Done;
}

// Decides the string kind from its prefix and passes the whole opening, so that String starts on
// the first character of the content. A '$' or '@' that opens neither a string nor a name is left
// in the default style.
Step CsharpColouriser::OpenString() {
    const int ch = context.currentChar;
    if (ch == '@') {
        if (context.nextChar == '"') {
            context.SetState(CsharpVerbatimString);
            quoteCount = dollarCount = 0;
            PassWithTail(2);
            return Step::Again;
        }
        if (context.nextChar == '$' && context.CharAtOffset(2) == '"') {
            context.SetState(CsharpInterpolatedVerbatimString);
            dollarCount = 1;
            quoteCount = 0;
            PassWithTail(3);
            return Step::Again;
        }
        // An '@' before a name makes it an identifier. The '@' stays in the token, which lets
        // ClassifyWord keep @class from being a keyword.
        if (IsIdentifierStartOrHighChar(context.nextChar) ||
            (context.nextChar == '\\' && (context.CharAtOffset(2) == 'u' || context.CharAtOffset(2) == 'U'))) {
            context.SetState(CsharpIdentifier);
            beforeName = previousSignificant;
            if (previousSignificant != '.')
                beforeChain = previousSignificant;
            return Step::Done;
        }
        return Step::Done;
    }
    if (ch == '$' && context.nextChar == '@' && context.CharAtOffset(2) == '"') {
        context.SetState(CsharpInterpolatedVerbatimString);
        dollarCount = 1;
        quoteCount = 0;
        PassWithTail(3);
        return Step::Again;
    }
    // With a plain '"' the run of dollars is empty and the quotes start at the current position.
    // For $$""" the result is two dollars and three quotes.
    const int dollars = RunLength(context.currentPosition, '$');
    if (accessor.CharAt(context.currentPosition + dollars) != '"')
        return Step::Done;
    const Position quotesAt = context.currentPosition + dollars;
    const int quotes = RunLength(quotesAt, '"');
    if (quotes >= 3) {
        // Nothing but blanks behind the opening quotes makes the string multi-line; otherwise it
        // has to close on the same line.
        const bool lineEnds = IsRestOfLineBlank(accessor, quotesAt + quotes);
        const int raw = lineEnds ? CsharpRawStringMultiLine : CsharpRawString;
        // Adding 1 relies on each interpolated raw style following its plain one: 13 becomes 14
        // and 15 becomes 16.
        context.SetState(dollars > 0 ? raw + 1 : raw);
        quoteCount = quotes;
        dollarCount = dollars;
        PassWithTail(dollars + quotes);
    } else {
        // Only one quote opens: the second of "" closes the empty string.
        // More than one '$' before a short string is not C#; it is read as
        // an interpolated string so that the scan goes on.
        context.SetState(dollars > 0 ? CsharpInterpolatedString : CsharpString);
        quoteCount = 0;
        dollarCount = dollars > 0 ? 1 : 0;
        PassWithTail(dollars + 1);
    }
    return Step::Again;
}

// Works in two modes. Outside a hole it tracks the bracket depth and finds attribute lists; inside
// one it also looks for the character that ends the hole's expression. Braces are not counted in
// either mode.
void CsharpColouriser::Operator() {
    const int ch = context.currentChar;
    if (holes.empty()) {
        context.SetState(CsharpOperator);
        if (ch == '(' || ch == '[') {
            if (bracketDepth < CsharpDepthMax)
                bracketDepth++;
            // The arguments of an attribute begin, so names in them must not be styled as
            // attributes: in [Obsolete(text)] only the first name is.
            if (pending == CsharpAttribute && ch == '(') {
                pending = 0;
            } else if (pending == 0 && ch == '[') {
                // A '[' after a name, digit, ')' or ']' is an index, as in items[i], and anything
                // else may open an attribute list. At the start of a line it is taken as a list
                // whatever came before.
                const int p = previousSignificant;
                if (visible == 0 ||
                    !(p == ']' || p == '_' || p == ')' || IsAsciiLetter(p) || IsAsciiDigit(p) || p > 0x7F))
                    pending = CsharpAttribute;
            }
        } else if (ch == ')' || ch == ']') {
            if (bracketDepth > 0)
                bracketDepth--;
            if (pending == CsharpAttribute && ch == ']')
                pending = 0;
        }
        PassWithTail();
        return;
    }
    Hole &top = holes.back();
    if (ch == '(' || ch == '[')
        top.depth++;
    else if (ch == ')' || ch == ']')
        top.depth--;
    if (top.depth <= 0) {
        // A comma begins an alignment only before a number, as in {x,5} or {x,-5}; other commas
        // are operators of the expression.
        const bool alignment = ch == ',' && (IsAsciiDigit(context.nextChar) ||
                                             (context.nextChar == '-' && IsAsciiDigit(context.CharAtOffset(2))));
        if (ch == '}' || ch == ':' || alignment) {
            // The string is about to resume, so its counts must be back before String looks for
            // closing quotes or braces. The hole stays on the stack until String has read the '}'.
            quoteCount = top.quoteCount;
            dollarCount = top.dollarCount;
            // The brace is not passed here, because a raw string needs the whole run of braces to
            // tell the closing ones from text.
            if (ch == '}') {
                context.SetState(top.stringState);
                holeReopened = true;
                return;
            }
            returnState = top.stringState;
            context.SetState(CsharpFormatItem);
            PassWithTail();
            return;
        }
    }
    context.SetState(CsharpHoleOperator);
    PassWithTail();
}

Step CsharpColouriser::Comment() {
    const int state = context.state;
    const bool doc = state == CsharpCommentLineDoc || state == CsharpCommentBlockDoc;
    // Line comments have no closing mark, so they end when the next line starts.
    if (context.atLineStart && (state == CsharpCommentLine || state == CsharpCommentLineDoc)) {
        context.SetState(CsharpDefault);
        return Step::Again;
    }
    // Between the tag name and its '>' the text keeps the comment style, and only the end of the
    // tag is styled. EndLine clears docTag, so a '>' on a later line is plain comment text.
    if (docTag != CsharpTagNone) {
        if (context.currentChar == '>' || (context.currentChar == '/' && context.nextChar == '>')) {
            context.SetState(CsharpDocTag);
            PassWithTail(context.currentChar == '/' ? 2 : 1);
            context.SetState(state);
            docTag = CsharpTagNone;
            return Step::Again;
        }
    }
    // Tested before the early return for open tags, so that an unfinished tag such as "<see"
    // cannot hide the end of the comment.
    if ((state == CsharpCommentBlock || state == CsharpCommentBlockDoc) && context.currentChar == '*' &&
        context.nextChar == '/') {
        PassWithTail(2);
        context.SetState(CsharpDefault);
        docTag = CsharpTagNone;
        return Step::Again;
    }
    if (docTag != CsharpTagNone)
        return Step::Done;
    if (doc && context.currentChar == '<') {
        // A letter is required behind "<" or "</", so comparisons such as "a < b" in a comment are
        // not read as tags.
        const bool closing = context.nextChar == '/' && IsAsciiLetter(context.CharAtOffset(2));
        if (IsAsciiLetter(context.nextChar) || closing) {
            returnState = state;
            context.SetState(CsharpDocTag);
            docTag = closing ? TagOpening + 1 : TagOpening;
            PassWithTail(closing ? 2 : 1);
            return Step::Again;
        }
    }
    if (IsAsciiUpper(context.currentChar) && HighlightTaskMarker(context, visible, visibleAtComment, CsharpTaskMarker))
        return Step::Again;
    return Step::Done;
}

// Colons and hyphens are part of XML names. The first other character goes back to the comment,
// which then waits for the '>' through docTag.
Step CsharpColouriser::DocTagName() {
    const int ch = context.currentChar;
    if (IsAsciiIdentifierChar(ch) || ch == ':' || ch == '-')
        return Step::Done;
    context.SetState(returnState);
    return Step::Again;
}

Step CsharpColouriser::Character() {
    // An unclosed literal is cut off at the line end, so one stray apostrophe cannot colour the
    // following lines.
    if (context.atLineStart) {
        context.SetState(CsharpDefault);
        return Step::Again;
    }
    if (context.currentChar == '\\') {
        if (IsLineEndChar(context.nextChar))
            return Step::Done;
        Escape(CsharpCharacter);
        return Step::Again;
    }
    if (context.currentChar == '\'') {
        PassWithTail();
        context.SetState(CsharpDefault);
        return Step::Again;
    }
    return Step::Done;
}

// Styles the escape sequence that starts at the current backslash and
// returns to the string state after it.
void CsharpColouriser::Escape(int stringState) {
    context.SetState(CsharpEscape);
    PassWithTail();
    int digits = 0;
    if (context.currentChar == 'x' || context.currentChar == 'u')
        digits = 4;
    else if (context.currentChar == 'U')
        digits = 8;
    while (digits > 0 && IsHexDigit(context.nextChar) && context.More()) {
        PassWithTail();
        digits--;
    }
    PassWithTail();
    context.SetState(stringState);
}

// Serves all eight string states; the differences lie in which of backslash, quote and brace have
// a meaning. Since a hole may hold further strings, it can be entered again for an inner string
// while an outer one waits on the stack.
Step CsharpColouriser::String() {
    const int state = context.state;
    const int ch = context.currentChar;
    // The four states up to CsharpInterpolatedRawString cannot span lines, so an unclosed string
    // ends here.
    if (context.atLineStart && state <= CsharpInterpolatedRawString && !holeReopened) {
        quoteCount = dollarCount = 0;
        context.SetState(CsharpDefault);
        return Step::Again;
    }
    if (ch == '\\') {
        // Raw and verbatim strings take a backslash as text. Before a line end it is not an escape
        // either, as the escape would swallow the line end and the string would miss its cut-off.
        if ((state == CsharpString || state == CsharpInterpolatedString) && !IsLineEndChar(context.nextChar)) {
            Escape(state);
            return Step::Again;
        }
        return Step::Done;
    }
    if (ch == '"') {
        if (IsVerbatim(state) && context.nextChar == '"') {
            context.SetState(CsharpEscape);
            PassWithTail(2);
            context.SetState(state);
            return Step::Again;
        }
        int closing = 1;
        if (IsRaw(state)) {
            const int run = RunLength(context.currentPosition, '"');
            // A shorter run is content. The closing quotes of a multi-line raw string must also be
            // the first visible text on their line, so any run after other text is content too.
            if (run < quoteCount || (IsMultiLineRaw(state) && visible != 0))
                return Step::Done;
            // In a longer run the last quotes close and the ones before are text: four quotes in a
            // string opened with three leave one as content.
            PassWithTail(run - quoteCount);
            closing = quoteCount;
        }
        PassWithTail(closing);
        if ((context.currentChar == 'u' || context.currentChar == 'U') && context.nextChar == '8')
            PassWithTail(2);
        quoteCount = dollarCount = 0;
        context.SetState(CsharpDefault);
        return Step::Again;
    }
    if (ch == '{') {
        // A doubled brace is an escape in plain strings as well, because they may be composite
        // formats.
        if (context.nextChar == '{' && (state <= CsharpInterpolatedString || IsVerbatim(state))) {
            context.SetState(CsharpEscape);
            PassWithTail(2);
            context.SetState(state);
            return Step::Again;
        }
        // Both braces are passed together; otherwise the second one would be tried as the start of
        // a placeholder.
        if (context.nextChar == '{' && (state == CsharpRawString || state == CsharpRawStringMultiLine)) {
            PassWithTail(2);
            return Step::Again;
        }
        if (IsInterpolated(state)) {
            const int run = RunLength(context.currentPosition, '{');
            // A raw string needs as many braces as it has dollars. In a $$""" string, "{{{x" is a
            // run of 3 with 2 needed, so the first brace is text and the other two open the hole.
            const int needed = (state == CsharpInterpolatedString || IsVerbatim(state)) ? 1 : dollarCount;
            if (run >= needed) {
                holes.push_back(Hole{state, 0, quoteCount, dollarCount});
                PassWithTail(run - needed);
                context.SetState(CsharpHoleOperator);
                PassWithTail(needed);
                context.SetState(CsharpDefault);
                // The hole now holds these counts; the code inside it starts as if outside any
                // string.
                quoteCount = dollarCount = 0;
                return Step::Again;
            }
        }
        const int after = context.nextChar;
        if ((IsIdentifierStartOrHighChar(after) || IsAsciiDigit(after) || after == '@' || after == '$') &&
            Placeholder())
            return Step::Again;
        return Step::Done;
    }
    if (ch == '}') {
        const bool reopened = holeReopened;
        holeReopened = false;
        if (state == CsharpString || state == CsharpVerbatimString) {
            if (context.nextChar == '}') {
                context.SetState(CsharpEscape);
                PassWithTail(2);
                context.SetState(state);
                return Step::Again;
            }
            return Step::Done;
        }
        if (state == CsharpInterpolatedString || state == CsharpInterpolatedVerbatimString) {
            // With no hole open "}}" is an escape. After "{x" the first brace must close the hole
            // even if more follow, so "{x}}}" reads as a closing brace and then an escaped one.
            if (holes.empty() && context.nextChar == '}') {
                context.SetState(CsharpEscape);
                PassWithTail(2);
                context.SetState(state);
                return Step::Again;
            }
            if (!holes.empty())
                holes.pop_back();
            context.SetState(CsharpHoleOperator);
            PassWithTail();
            context.SetState(state);
            return Step::Again;
        }
        if (state == CsharpInterpolatedRawString || state == CsharpInterpolatedRawStringMultiLine) {
            const int run = RunLength(context.currentPosition, '}');
            // The opposite split to the opening: the first braces of the run close the hole and
            // the rest are text. With two dollars, "}}}" gives two closing braces and one of
            // content.
            if (!holes.empty() && run >= dollarCount) {
                holes.pop_back();
                context.SetState(CsharpHoleOperator);
                PassWithTail(dollarCount);
                context.SetState(state);
                PassWithTail(run - dollarCount);
                return Step::Again;
            }
        }
        (void)reopened;
        return Step::Done;
    }
    return Step::Done;
}

// A composite-format placeholder at the current '{': "{name}", "{name,-5}",
// "{name:fmt}" or "{name,5:fmt}" on one line. Styles it and returns true, or
// returns false leaving the '{' to the string.
bool CsharpColouriser::Placeholder() {
    const int state = context.state;
    // All checks move only this position. The scan itself moves after the whole item has proved
    // valid, so a failure needs no undoing.
    Position at = context.currentPosition + 1;
    int width = 1;
    int ch = reader.At(at, width);
    if (ch == '@' || ch == '$') {
        at += width;
        ch = reader.At(at, width);
    }
    // Reads through the CharacterReader and advances by its width, since a character of a name may
    // take several bytes.
    while (IsIdentifierOrHighChar(ch)) {
        at += width;
        ch = reader.At(at, width);
    }
    // Splits the styling: in {total,-5:F2} the part "{total" and the final '}' become placeholder,
    // and ",-5:F2" becomes format item.
    const Position nameEnd = at;
    if (ch == ',') {
        at++;
        if (accessor.CharAt(at) == '-')
            at++;
        while (IsAsciiDigit(accessor.CharAt(at)))
            at++;
        ch = accessor.CharAt(at);
        if (ch != ':' && ch != '}')
            return false;
    }
    if (ch == ':') {
        at++;
        int scanned = 0;
        for (;; scanned++) {
            ch = reader.At(at, width);
            if (ch == '{' || ch == '}')
                break;
            if (scanned >= FormatScanLimit || ch < 32 || ch == '"')
                return false;
            at += width;
        }
        if (ch != '}')
            return false;
    } else if (ch != '}') {
        return false;
    }
    context.SetState(CsharpPlaceholder);
    while (context.currentPosition < nameEnd && context.More())
        PassWithTail();
    if (nameEnd < at) {
        context.SetState(CsharpFormatItem);
        while (context.currentPosition < at && context.More())
            PassWithTail();
    }
    context.SetState(CsharpPlaceholder);
    PassWithTail();
    context.SetState(state);
    return true;
}

Step CsharpColouriser::Word() {
    const int ch = context.currentChar;
    if (IsIdentifierOrHighChar(ch))
        return NameText();
    if (ch == '\\' && (context.nextChar == 'u' || context.nextChar == 'U'))
        return Step::Done;
    char word[CsharpWordCapacity];
    context.CopyToken(word, sizeof(word));
    ClassifyWord(word, ch);
    return Step::Again;
}

// The first match decides, in this order: directive, keyword, the configured word lists, the ':'
// or '.' right after the word, the pending kind, and last a guess from the surrounding characters.
// List words therefore win over any guess.
void CsharpColouriser::ClassifyWord(const char *word, int after) {
    if (directive == DirectiveHash) {
        // The '#' is part of the token in "#region" but not in "# region", where the name arrives
        // as a separate word.
        const char *name = word[0] == '#' ? word + 1 : word;
        if (name[0] == '\0' && IsSpaceOrTab(after)) {
            // "#" alone: the directive name follows the blanks.
        } else if (std::strcmp(name, "pragma") == 0 || std::strcmp(name, "line") == 0 ||
                   std::strcmp(name, "nullable") == 0) {
            directive = DirectiveWordNext;
        } else if (std::strcmp(name, "error") == 0 || std::strcmp(name, "warning") == 0 ||
                   std::strcmp(name, "region") == 0 || std::strcmp(name, "endregion") == 0) {
            directive = DirectiveMessage;
        } else {
            directive = DirectiveOther;
        }
        StyleWord(CsharpPreprocessor);
        return;
    }
    if (directive == DirectiveWordNext) {
        directive = DirectiveOther;
        StyleWord(CsharpPreprocessorWord);
        return;
    }
    // Later words of a directive stay plain, so a condition after #if does not get keyword or type
    // colours.
    if (directive != DirectiveNone) {
        StyleWord(CsharpIdentifier);
        return;
    }

    int style = CsharpIdentifier;
    // A pending kind has to survive the qualifiers of a dotted name: in "new System.Text.Foo" it
    // is Foo that takes the class style.
    bool keepPending = after == '.';
    const bool verbatim = word[0] == '@';
    const auto nameFollows = [this] {
        const int n = context.NextNonBlank(false);
        return IsAsciiLetter(n) || n == '_' || n > 0x7F;
    };
    const unsigned candidates = CandidateListsOf(lists, word);
    if (!verbatim && InCandidateList(lists, candidates, CsharpListKeywords, word)) {
        style = CsharpKeyword;
        int kind = 0;
        if (IsWord(word, "using")) {
            // The visible count equals the length of the word only if nothing visible stands
            // before it on the line. A "using" inside other code does not mark the line.
            if (visible == static_cast<int>(std::strlen(word)))
                lineType = LineTypeUsing;
        } else if (IsWord(word, "class") || IsWord(word, "new") || IsWord(word, "as") || IsWord(word, "is")) {
            kind = CsharpClass;
        } else if (IsWord(word, "struct")) {
            kind = CsharpStructure;
        } else if (IsWord(word, "interface")) {
            kind = CsharpInterface;
        } else if (IsWord(word, "enum")) {
            kind = CsharpEnumeration;
        } else if (IsWord(word, "record")) {
            kind = CsharpRecord;
        } else if (IsWord(word, "goto")) {
            kind = CsharpLabel;
        } else if (IsWord(word, "return") || IsWord(word, "await") || IsWord(word, "yield") || IsWord(word, "else")) {
            kind = CsharpPendingAfterReturn;
        } else if (IsWord(word, "if") || IsWord(word, "while")) {
            kind = CsharpPendingAfterIf;
        }
        if (kind != 0)
            pending = kind;
        // Drops a style that has no name to go to. After "new" in "new[] { a }" the next character
        // is '[', and without this a would be styled as a class.
        if (pending >= CsharpClass && pending <= CsharpLabel && !nameFollows())
            pending = 0;
        // Keywords do not use up a pending kind, so modifiers may stand between it and the name.
        keepPending = true;
    } else if (!verbatim && (InCandidateList(lists, candidates, CsharpListTypes, word) ||
                             InCandidateList(lists, candidates, ListMoreTypes, word))) {
        style = CsharpTypeKeyword;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListClasses, word)) {
        style = CsharpClass;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListStructures, word)) {
        style = CsharpStructure;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListInterfaces, word)) {
        style = CsharpInterface;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListEnumerations, word)) {
        style = CsharpEnumeration;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListAttributes, word)) {
        style = CsharpAttribute;
    } else if (!verbatim && InCandidateList(lists, candidates, CsharpListConstants, word)) {
        style = CsharpConstant;
    } else if (after == ':') {
        // Inside brackets a name before ':' is usually a named argument and stays an identifier.
        // Directly after '[' it is an attribute target, as in [assembly: Foo], and the kind is
        // kept for the name that follows.
        if (bracketDepth > 0) {
            if (beforeName == '[') {
                style = CsharpAttribute;
                pending = CsharpAttribute;
                keepPending = true;
            }
        } else if (holes.empty() && (beforeName == ';' || beforeName == '{' || beforeName == '}')) {
            // Inside an interpolation hole "{x:" starts a format item, not a label.
            style = CsharpLabel;
        } else if (beforeName == '[') {
            style = CsharpAttribute;
            pending = CsharpAttribute;
            keepPending = true;
        }
    } else if (after == '.') {
        style = CsharpIdentifier;
    } else if (pending > 0 && pending < CsharpPendingAfterReturn) {
        style = pending;
        // An attribute list may hold several names, as in [A, B]. Its kind lasts until Operator
        // sees the '(' or ']', whereas other kinds serve one name.
        keepPending = pending == CsharpAttribute;
    } else {
        const int n = context.NextNonBlank(after == ')' || after == '?');
        // A name or chain alone in parentheses is taken as a cast when a name or '(' follows, as
        // Foo is in "(Foo)bar". After if or while a following name starts the statement, so "if
        // (ready) run();" leaves ready plain.
        if (after == ')' && beforeChain == '(') {
            if (n == '(' || (pending != CsharpPendingAfterIf && IsIdentifierOrHighChar(n)))
                style = CsharpClass;
        } else if (n == '(') {
            // The order matters. In "return Foo(" the character before the name is the n of
            // return, which would look like a return type, so the pending kind is tested first.
            // "void Foo(" and "int[] Foo(" are definitions, "x = Foo(" is a call.
            if (after == '?')
                style = CsharpIdentifier;
            else if (pending == CsharpPendingAfterReturn)
                style = CsharpMethod;
            else if (IsIdentifierOrHighChar(beforeName) || beforeName == ']')
                style = CsharpMethodDefinition;
            else
                style = CsharpMethod;
        } else if ((after == '[' && (context.nextChar == ']' || context.nextChar == ',')) ||
                   (beforeChain == '<' && (n == '<' || n == '>')) || IsIdentifierStartOrHighChar(n)) {
            style =
                (word[0] == 'I' && IsAsciiUpper(static_cast<unsigned char>(word[1]))) ? CsharpInterface : CsharpClass;
        }
    }
    if (!keepPending)
        pending = 0;
    StyleWord(style);
}

} // namespace

void LexCsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor) {
    // A colouriser starts with an empty stack of holes, so beginning below an open one would read
    // the rest of the string as code. The first line of the document needs no such step.
    if (start > 0)
        BacktrackToSafeLine(accessor, HoleOpenFlag, start, length, initialStyle);
    CsharpColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

const LexerRecord LexerRecordCsharp{203, LexCsharp, FoldCsharp, nullptr, "csharp"};

} // namespace Tessera::Internal
