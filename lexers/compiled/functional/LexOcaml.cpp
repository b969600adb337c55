// The OCaml colouriser (also for Standard ML): nested comments, character
// literals told from type variables, strings with escapes and printf format
// specifiers, quoted strings "{|...|}" and "{name|...|name}", numbers,
// polymorphic-variant tags, attributes and extension nodes, and names from
// the keyword lists. Each line state holds the indentation and flags the
// indentation folder reads, the comment depth and whether a literal goes on
// after a backslash; a call never starts after a line that ends inside a
// quoted string with a name.
#include "lexers/compiled/functional/LexOcaml.h"

#include <cstring>
#include <string>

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
constexpr std::size_t OcamlWordBuffer = 16;
// Tab width used when StartLine measures a line's indentation, so it affects folding as well as
// the stored line state.
constexpr int OcamlTabColumns = 4;

// Indexes into the keywordLists array; ClassifyWord tries the keywords first, so a word present in
// both lists is styled as a keyword.
enum OcamlKeywordList : int {
    OcamlListKeywords = 0,
    OcamlListTypes = 1,
};

// The apostrophe belongs to names, so x' is read as one word and its quote never reaches
// ApostropheStyle.
constexpr bool IsOcamlWordChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '\'';
}

constexpr bool IsDelimiterNameChar(int ch) noexcept {
    return IsAsciiLower(ch) || ch == '_';
}

// String text that none of the string rules looks at.
constexpr bool IsPlainOcamlStringChar(int ch) noexcept {
    // The excluded bytes are those Literal tests one by one: quotes, backslash, '|', ':', '%' and
    // the bytes that end a URL. Everything up to the space is excluded too, which stops a run at a
    // line end.
    return ch > ' ' && !IsCharOneOf(ch, "\"'\\|:%{}<>^`\x7F");
}

// Any base other than 8 or 10 is treated as hexadecimal.
bool IsOcamlDigitOfBase(int ch, int base) noexcept {
    if (base == 8)
        return IsOctalDigit(ch);
    if (base == 10)
        return IsAsciiDigit(ch);
    return IsHexDigit(ch);
}

// The length of the printf format specifier at the '%' at position, or 0.
Position OcamlFormatSpecifierLength(const TextAccessor &accessor, Position position, bool inUrl) {
    // Reads flags, width, precision and conversion in that order without moving the scanner. For
    // "%-08.3f" the flags take "-0", the width "8" and the precision ".3", so the result is 7.
    const int next = accessor.CharAt(position + 1);
    if (IsCharOneOf(next, "!%,@"))
        return 2;
    // Inside a URL, "%2F" is a percent-encoded byte and not a specifier.
    if (inUrl && IsHexDigit(next))
        return 0;
    // Keeps a percentage in prose as text: in "50% of" the space would otherwise count as a flag
    // and the "o" as a conversion, giving a specifier of length 3.
    if (IsSpaceOrTab(next) && IsAsciiDigit(accessor.CharAt(position - 1)))
        return 0;
    Position p = position + 1;
    while (IsCharOneOf(accessor.CharAt(p), " #+-0"))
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
    const int conversion = accessor.CharAt(p);
    // These letters are complete on their own or may prefix an integer conversion: "%n" gives 2
    // and "%ld" gives 3.
    if (IsCharOneOf(conversion, "lLn")) {
        p++;
        if (IsCharOneOf(accessor.CharAt(p), "diouxX"))
            p++;
        return p - position;
    }
    if (!IsCharOneOf(conversion, "abcCdeEfFgGhHiNosStuxX"))
        return 0;
    return p + 1 - position;
}

// One colourise call over OCaml text.
class OcamlColouriser : public StateScanner<OcamlColouriser> {
public:
    // Picks up what the style alone cannot tell from the state of the line before: how deeply
    // comments are nested, and whether a backslash carried a literal over the line end. The first
    // line has no predecessor and keeps the field defaults.
    OcamlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, 5), keywordLists(keywordLists_) {
        if (context.currentLine > 0) {
            const int previous = accessor.Document().LineStateOfLine(context.currentLine - 1);
            commentDepth = OcamlCommentDepthField.Read(previous);
            continued = (previous & OcamlContinuedLiteral) != 0;
        }
    }

    // Flags and the URL mark hold for one line only. The indentation is measured here, while the
    // position is still at the line's start, and stored by EndLine.
    void StartLine() {
        lineFlags = 0;
        inUrl = false;
        indentation = LeadingIndentation(accessor, context.currentPosition, OcamlTabColumns);
    }

    // Packs the line's result for the folder and for a later restart. An unnamed quoted string can
    // resume from its style, since "|}" closes it; a named one needs a delimiter that is held only
    // in memory, so its line is marked for LexOcaml to back up past. For an ordinary string the
    // flags are added to, not replaced, which preserves OcamlContinuedLiteral.
    void EndLine() {
        int flags = lineFlags;
        const int state = context.state;
        if (state == OcamlQuotedString)
            flags = delimiter.empty() ? IndentStateContinued : OcamlInsideNamedQuote | IndentStateContinued;
        else if (state == OcamlString)
            flags |= IndentStateContinued;
        else if (flags == 0 && visible == 0)
            flags = IndentStateSkipped;
        accessor.Document().SetLineStateOfLine(context.currentLine, flags | OcamlCommentDepthField.Pack(commentDepth) |
                                                                        IndentationField.Pack(indentation));
    }

    Step Dispatch() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case OcamlDefault:
            return Default();
        case OcamlComment:
            return Comment();
        case OcamlNumber:
            return NumberCharacter(HexFloatNumbers);
        case OcamlIdentifier:
        case OcamlTag:
        case OcamlAttribute:
            if (IsOcamlWordChar(ch)) {
                PassRun(IsOcamlWordChar);
                return Step::Done;
            }
            // The word must be classified before SetState, because ClassifyWord reads and relabels
            // the token that is still open.
            if (state == OcamlIdentifier)
                ClassifyWord();
            context.SetState(OcamlDefault);
            return Step::Again;
        case OcamlDelimiterName:
            return DelimiterName();
        case OcamlCharacter:
        case OcamlString:
        case OcamlQuotedString:
            return Literal(state);
        case OcamlEscapeSequence:
            // Counts down before testing, so escapeLeft starts one above the number of digits
            // allowed. For "\x41" it starts at 3, is 2 at "4" and 1 at "1", and reaches 0 on the
            // next character, which ends the escape and is then examined again as literal text.
            escapeLeft--;
            if (escapeLeft > 0 && IsOcamlDigitOfBase(ch, escapeBase))
                return Step::Done;
            if (ch == '}' && escapeBraced)
                context.Advance();
            context.SetState(escapeReturn);
            return Step::Again;
        default: // operators, and any style a stored range could hand in
            context.SetState(OcamlDefault);
            return Step::Again;
        }
    }

private:
    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '(' && next == '*') {
            // A comment that opens the line marks it as a comment line for now; Comment withdraws
            // the mark if code follows the close.
            if (visible == 0)
                lineFlags = IndentStateComment;
            context.SetState(OcamlComment);
            commentDepth = 1;
            // Steps onto the '*' so that it is consumed with the '('; otherwise "(*)" could be
            // taken as an opening and a closing mark at once.
            context.Advance();
            return Step::Done;
        }
        if (ch == '"') {
            inUrl = false;
            context.SetState(OcamlString);
            return Step::Done;
        }
        if (ch == '\'') {
            context.SetState(ApostropheStyle());
            return Step::Done;
        }
        if (ch == '{' && next == '|') {
            // An empty delimiter is how QuotedClose and EndLine recognise the unnamed form.
            delimiter.clear();
            inUrl = false;
            context.SetState(OcamlQuotedString);
            context.Advance();
            return Step::Done;
        }
        if (ch == '{' && IsDelimiterNameChar(next)) {
            // The brace may still turn out to open a record, as in "{x = 1}", so its position is
            // kept for DelimiterName to return to. It gets a run of its own, separate from the
            // name.
            nameStart = context.currentPosition;
            context.SetState(OcamlQuotedString);
            context.Advance();
            context.SetState(OcamlDelimiterName);
            inUrl = false;
            return Step::Done;
        }
        if (IsAsciiDigit(ch) || (ch == '#' && IsAsciiDigit(next))) {
            context.SetState(OcamlNumber);
            return Step::Done;
        }
        if (ch == '`' && IsAsciiUpper(next)) {
            context.SetState(OcamlTag);
            return Step::Done;
        }
        // Covers "[@inline", "[@@deriving", "[@@@warning" and "[%expr". The advances step over the
        // repeated '@' signs, since the word rule in Dispatch that finishes the token does not
        // accept them.
        if ((ch == '@' || ch == '%') && context.previousChar == '[' &&
            (next == ch || IsAsciiLetter(next) || next == '_')) {
            context.SetState(OcamlAttribute);
            context.Advance();
            if (context.currentChar == '@')
                context.Advance();
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            context.SetState(OcamlIdentifier);
            return Step::Done;
        }
        if (ch >= '!' && ch <= '~') {
            context.SetState(OcamlOperator);
            // A closing bracket that comes first on its line is flagged for the indentation folder
            // as attached.
            if (visible == 0 && IsCharOneOf(ch, ")]}"))
                lineFlags |= IndentStateAttached;
        }
        return Step::Done;
    }

    // Tells a character literal from a type variable by looking one whole character ahead: 'a' has
    // a closing quote there, while 'a in "'a list" has a space and becomes an identifier. The
    // width is measured so that a multi-byte character counts as one.
    int ApostropheStyle() const {
        const int next = context.nextChar;
        if (IsLineEndChar(next))
            return OcamlOperator;
        if (next == '\\')
            return OcamlCharacter;
        const int width = WholeCharacterWidth(accessor, context.currentPosition + 1);
        if (accessor.CharAt(context.currentPosition + 1 + width) == '\'')
            return OcamlCharacter;
        return IsAsciiLetter(next) || next == '_' ? OcamlIdentifier : OcamlOperator;
    }

    Step Comment() {
        // A line that begins inside a comment counts as a comment line until the comment closes
        // with more text behind it.
        if (context.atLineStart)
            lineFlags = IndentStateComment;
        switch (NestedCommentMark(ParenStarComment, commentDepth, OcamlCommentDepthField)) {
        case NestedMark::None:
            return NestedCommentText(ParenStarComment);
        case NestedMark::Inner:
            return Step::Done;
        case NestedMark::Closed:
            break;
        }
        // "(* note *) let x = 1" is a code line, so the mark is dropped; with nothing after the
        // close it stays.
        if (lineFlags == IndentStateComment && context.NextNonBlankOnLine(false) != 0)
            lineFlags = 0;
        return Step::Again;
    }

    void ClassifyWord() {
        char word[OcamlWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        if (keywordLists[OcamlListKeywords].Contains(word)) {
            // The visible count equals the word's own length only when the word comes first on its
            // line, hence 3 for "end" and 4 for "done".
            if ((visible == 3 && std::strcmp(word, "end") == 0) || (visible == 4 && std::strcmp(word, "done") == 0))
                lineFlags |= IndentStateAttached;
            context.ChangeState(OcamlKeyword);
        } else if (keywordLists[OcamlListTypes].Contains(word)) {
            context.ChangeState(OcamlType);
        }
    }

    // The name of a quoted string: at its '|' it becomes the delimiter;
    // any other byte makes the '{' an operator and the name ordinary text.
    Step DelimiterName() {
        const int ch = context.currentChar;
        if (IsDelimiterNameChar(ch))
            return Step::Done;
        if (ch == '|') {
            // For "{sql|" the delimiter becomes "sql}", the text that must follow a '|' to close
            // the string. ChangeState then gives the name the string's style.
            accessor.CopyRangeToString(nameStart + 1, context.currentPosition, delimiter);
            delimiter += '}';
            context.ChangeState(OcamlQuotedString);
            return Step::Done;
        }
        // Not a quoted string: scanning goes back to the brace, which becomes an operator, and the
        // name is read again by the default rules.
        context.JumpTo(nameStart);
        context.ChangeState(OcamlOperator);
        return Step::Done;
    }

    // Shared by character literals, strings and quoted strings; the order of the tests matters, as
    // each rule relies on the earlier ones having dealt with their bytes.
    Step Literal(int state) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // Character literals and strings stop at a new line unless the previous one ended in a
        // backslash. The flag is cleared on use, so each further line needs its own backslash.
        if (context.atLineStart && state != OcamlQuotedString) {
            if (!continued) {
                context.SetState(OcamlDefault);
                return Step::Again;
            }
            continued = false;
        }
        if (IsPlainOcamlStringChar(ch) && !inUrl) {
            PassRun(IsPlainOcamlStringChar);
            return Step::Done;
        }
        if (ch == '\\')
            return state == OcamlQuotedString ? Step::Done : StartEscape(state, next);
        if (ch == '\'' || ch == '"') {
            // A quote closes only its own kind of literal; the other kind is plain text.
            const bool closes = ch == '\'' ? state == OcamlCharacter : state == OcamlString;
            if (!closes) {
                if (ch == '"' && state == OcamlQuotedString)
                    inUrl = false;
                return Step::Done;
            }
            context.Advance();
            context.SetState(OcamlDefault);
            return Step::Again;
        }
        if (ch == '|') {
            if (state == OcamlQuotedString)
                return QuotedClose(next);
            inUrl = false;
            return Step::Done;
        }
        if (state == OcamlCharacter)
            return Step::Done;
        if (ch == ':') {
            if (next == '/' && context.CharAtOffset(2) == '/' && IsAsciiLower(context.previousChar))
                inUrl = true;
            return Step::Done;
        }
        if (inUrl && (ch <= ' ' || IsCharOneOf(ch, "{|}<>^`\x7F"))) {
            inUrl = false;
            return Step::Done;
        }
        if (ch == '%') {
            const Position length = OcamlFormatSpecifierLength(accessor, context.currentPosition, inUrl);
            if (length == 0)
                return Step::Done;
            context.SetState(OcamlFormatSpecifier);
            // Steps over the whole specifier, then returns to the enclosing literal's style. The
            // current character has not been examined yet, hence Again.
            context.Advance(static_cast<int>(length));
            context.SetState(state);
            return Step::Again;
        }
        return Step::Done;
    }

    // A '|' in a quoted string: its end when the delimiter follows.
    Step QuotedClose(int next) {
        // In "{q|a|}b|q}" the delimiter is "q}", so the inner "|}" is text and only "|q}" closes.
        // The advance covers the bar plus the delimiter.
        if (delimiter.empty()) {
            if (next != '}')
                return Step::Done;
            context.Advance(2);
        } else {
            if (!accessor.MatchesAt(context.currentPosition + 1, delimiter.c_str()))
                return Step::Done;
            context.Advance(1 + static_cast<int>(delimiter.size()));
        }
        context.SetState(OcamlDefault);
        return Step::Again;
    }

    Step StartEscape(int state, int next) {
        if (IsLineEndChar(next)) {
            // Recorded twice: in the line flags for a restart on the next line, and in the field
            // for a scan that simply goes on.
            lineFlags |= OcamlContinuedLiteral;
            continued = true;
            return Step::Done;
        }
        escapeBase = 16;
        // The default of 1 suits single-character escapes such as "\n", which end at the very next
        // character. The other counts allow two hex digits after x, six after u, three octal
        // digits after o, or three decimal digits in all.
        escapeLeft = 1;
        if (next == 'x') {
            escapeLeft = 3;
        } else if (next == 'u') {
            escapeLeft = 7;
        } else if (next == 'o') {
            escapeBase = 8;
            escapeLeft = 4;
        } else if (IsAsciiDigit(next)) {
            escapeBase = 10;
            escapeLeft = 3;
        }
        escapeReturn = state;
        escapeBraced = false;
        context.SetState(OcamlEscapeSequence);
        context.Advance();
        if (next == 'u' && context.nextChar == '{') {
            context.Advance();
            escapeBraced = true;
        }
        return Step::Done;
    }

    const KeywordLists &keywordLists;

    // Carried from line to line.
    int commentDepth = 0;
    bool continued = false;

    int lineFlags = 0;
    int indentation = 0;
    bool inUrl = false;
    std::string delimiter; // the name and '}' that close the open quoted string
    Position nameStart = 0;
    int escapeLeft = 0;
    int escapeBase = 16;
    bool escapeBraced = false;
    // The literal style to resume after an escape, since strings and character literals share the
    // escape rule.
    int escapeReturn = OcamlString;
};

} // namespace

void LexOcaml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    // Moves the start back past lines that end inside a named quoted string, so the scan sees the
    // opening "{name|" and can rebuild the delimiter.
    if (start > 0)
        BacktrackToSafeLine(accessor, OcamlInsideNamedQuote, start, length, initialStyle);
    OcamlColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// Folding works from the line states that EndLine stores, so a change to those flags or to the
// indentation changes the folds too.
extern const LexerRecord LexerRecordOcaml{65, LexOcaml, FoldByLineStateIndent, nullptr, "ocaml"};

} // namespace Tessera::Internal
