// The GraphViz colouriser: comments, keywords, attribute names and values
// inside and outside brackets, strings with escapes, numbers after "=",
// operators, and HTML-like labels "<...>" with their tags, attributes, text
// and comments. Brackets, block comments, labels and tags fold.
#include "lexers/markup/LexGv.h"

#include <algorithm>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Identifiers are looked up by their first 15 bytes.
constexpr std::size_t GvWordBuffer = 16;
// Styles up to this one (comments) are not significant.
constexpr int GvLastInsignificant = 4;

// One colourise call over DOT or blockdiag text.
class GvColouriser : public StateScanner<GvColouriser> {
public:
    // Scanning can begin at any line, so what the rules need from earlier text is taken from the
    // line before. On the first line there is none, and the members' initial values stand.
    GvColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, GvLastInsignificant), keywords(keywordLists[0]),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0) {
        if (context.currentLine > 0) {
            LexerDocument &document = accessor.Document();
            // A line that ends after "<td port=" inside a label has depth 2 and
            // GvPrecedingAttributeEquals, packed as 2 << 7 | 3 << 4 = 304. Here 304 gives back
            // return state 0, preceding 3 and depth 2.
            const int state = document.LineStateOfLine(context.currentLine - 1);
            returnState = state & GvReturnMask;
            RestorePreceding((state >> GvPrecedingShift) & GvPrecedingMask);
            // The depth fills bits 7 to 31, so the shift is done on an unsigned value; a signed
            // one would turn a large depth negative.
            htmlDepth = static_cast<int>(static_cast<unsigned>(state) >> GvDepthShift);
            levelNext = CarriedFoldLevel(document.FoldLevelOfLine(context.currentLine - 1));
        }
        levelCurrent = levelNext;
    }

    Step Dispatch() { return Handle(); }

    void EndLine() {
        // The last significant character goes into the line state too: a
        // restyle after an edit then runs on while it differs, over any
        // number of blank or comment lines, to the word it decides.
        const unsigned state = static_cast<unsigned>(std::clamp(htmlDepth, 0, GvDepthLimit)) << GvDepthShift |
                               static_cast<unsigned>(Preceding()) << GvPrecedingShift |
                               static_cast<unsigned>(returnState & GvReturnMask);
        LexerDocument &document = accessor.Document();
        document.SetLineStateOfLine(context.currentLine, static_cast<int>(state));
        if (folding) {
            // Within a line the level moves freely with each bracket and tag. It is limited only
            // here, and the limited value is carried on, so the next line starts from the level
            // that was stored.
            levelNext = LimitFoldLevel(levelNext);
            document.SetFoldLevelOfLine(context.currentLine, PackFoldLevels(LimitFoldLevel(levelCurrent), levelNext));
            levelCurrent = levelNext;
        }
    }

private:
    // What the last significant token says of what comes after it.
    GvPreceding Preceding() const noexcept {
        if (previousSignificant == '=')
            return EqualsAfterAttribute() ? GvPrecedingAttributeEquals : GvPrecedingEquals;
        // "[" and "," share one value because the rules treat them alike, which is why
        // RestorePreceding can put back a "," for either.
        if (previousSignificant == '[' || previousSignificant == ',')
            return GvPrecedingListItem;
        return previousStyle == GvAttribute ? GvPrecedingAttribute : GvPrecedingOther;
    }
    // The same as the rules read it, from a line state.
    void RestorePreceding(int preceding) noexcept {
        switch (preceding) {
        case GvPrecedingEquals:
        case GvPrecedingAttributeEquals:
            previousSignificant = '=';
            previousStyle = GvOperator;
            break;
        case GvPrecedingListItem:
            previousSignificant = ',';
            previousStyle = GvOperator;
            break;
        case GvPrecedingAttribute:
            previousStyle = GvAttribute;
            break;
        default:
            break;
        }
        // The flag is set for every value, as EqualsAfterAttribute needs it together with the "="
        // and the operator style restored above.
        equalsAfterAttribute = preceding == GvPrecedingAttributeEquals;
    }
    // The last significant character is an "=" operator after an attribute name.
    bool EqualsAfterAttribute() const noexcept {
        return previousSignificant == '=' && previousStyle == GvOperator && equalsAfterAttribute;
    }

    // Ends the pending token and has the same character looked at again under the new state, so
    // the character that ends a token can also open the next one.
    Step Redispatch(int state = GvDefault) {
        context.SetState(state);
        return Step::Again;
    }

    Step Operator() { return Single(GvOperator, GvDefault); }

    // An "=" operator, noting whether an attribute name stands before it.
    Step EqualsOperator() {
        // This has to be read before the operator is scanned, while previousStyle still belongs to
        // the token before the "=".
        equalsAfterAttribute = previousStyle == GvAttribute;
        return Operator();
    }

    Step Handle() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case GvDefault:
            // There is no separate state for the inside of a tag: the default state with an open
            // label depth means the attributes between a tag's name and its ">".
            return htmlDepth == 0 ? Outside() : InsideTag();
        case GvLineComment:
            return context.atLineStart ? Redispatch() : Step::Done;
        case GvBlockComment:
            if (ch == '*' && next == '/') {
                PassWithTail(2);
                levelNext--;
                return Redispatch();
            }
            return Step::Done;
        case GvHtmlComment:
            if (ch == '-' && next == '-' && context.CharAtOffset(2) == '>') {
                PassWithTail(3);
                levelNext--;
                // The return state is copied and then cleared, since EndLine packs it into every
                // line state and a leftover value would make later lines differ.
                const int state = returnState;
                returnState = 0;
                return Redispatch(state);
            }
            return Step::Done;
        case GvIdentifier:
            // A "-" belongs to the word unless it starts an arrow: "a-b" is one word, while "a->b"
            // ends the first word at "a".
            if (IsAsciiIdentifierChar(ch) || (ch == '-' && next != '>'))
                return Step::Done;
            context.ChangeState(Classify());
            // What its characters were noted as becomes what the word is.
            previousStyle = context.state;
            return Redispatch();
        case GvLabelTag:
            if (ch == '>') {
                // Never below 0, which is all a line state holds.
                htmlDepth = std::max(htmlDepth - 1, 0);
                // OpenTagOrComment raised the fold level for this tag. "<br/>" has no closing tag
                // to lower it again, so its own ">" does.
                if (context.previousChar == '/')
                    levelNext--;
                PassWithTail();
                return Redispatch(GvLabelText);
            }
            // A blank ends the tag's name. The depth is still raised, so the default state goes on
            // with InsideTag and reads the attributes.
            return IsAsciiWhitespace(ch) ? Redispatch() : Step::Done;
        case GvLabelText:
            if (ch == '<')
                return OpenTagOrComment();
            if (ch == '>')
                return ClosingAngle();
            if (ch == '/' && next == '>') {
                context.SetState(GvLabelTag);
                return Step::Done;
            }
            return Step::Done;
        case GvString:
            // A string does not run over a line end: one left open stops here, and the new line is
            // read by the default rules.
            if (context.atLineStart)
                return Redispatch();
            if (ch == '\\' && IsCharOneOf(next, "\"'\\nrt")) {
                // The backslash is passed here and the character after it by the loop, so an
                // escaped quote never reaches the closing-quote test below. The next character
                // then returns to the string state.
                context.SetState(GvEscapeSequence);
                PassWithTail();
                return Step::Done;
            }
            if (ch == '"') {
                PassWithTail();
                return Redispatch();
            }
            return Step::Done;
        case GvEscapeSequence:
            return Redispatch(GvString);
        case GvNumber:
            // A sign continues the number only right after an exponent letter, so "1e-5" is one
            // number but "1-5" stops at the "-". A "." followed by another "." ends it too.
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && IsCharOneOf(context.previousChar, "eE")) ||
                (ch == '.' && next != '.'))
                return Step::Done;
            return Redispatch();
        case GvOperator:
            return Redispatch();
        default: // states reachable only as an initial style
            return Step::Done;
        }
    }

    // The number and identifier rules, shared by the outside and the tags.
    Step NumberOrIdentifier(int ch, int next) {
        // Digits are styled as a number only as the value of an "="; elsewhere they keep the
        // default style.
        if (previousSignificant == '=' && (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))) {
            context.SetState(GvNumber);
            return Step::Done;
        }
        if (IsAsciiLetter(ch) || ch == '_') {
            // Kept now because the word's own characters replace previousSignificant before
            // Classify runs at the word's end.
            identStartSig = previousSignificant;
            context.SetState(GvIdentifier);
            return Step::Done;
        }
        return Step::Done;
    }

    Step Outside() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '/' && next == '/') {
            context.SetState(GvLineComment);
            return Step::Done;
        }
        if (ch == '/' && next == '*') {
            levelNext++;
            context.SetState(GvBlockComment);
            PassWithTail();
            return Step::Done;
        }
        // A "#" opens a comment only as the first visible character of its line.
        if (ch == '#' && visible == 0) {
            context.SetState(GvLineComment);
            return Step::Done;
        }
        if (ch == '[' || ch == '{' || ch == ']' || ch == '}') {
            levelNext += ch == '[' || ch == '{' ? 1 : -1;
            return Operator();
        }
        if (IsCharOneOf(ch, ":;<=>+,-")) {
            if (ch == '<' && previousSignificant == '=' && LabelOpens())
                return OpenLabel();
            return ch == '=' ? EqualsOperator() : Operator();
        }
        if (ch == '"') {
            context.SetState(GvString);
            return Step::Done;
        }
        return NumberOrIdentifier(ch, next);
    }

    // At a "<" after "=": a label opens when another "<" comes next, or when
    // what stands before the "=" is an attribute name.
    bool LabelOpens() const { return context.NextNonBlank(true) == '<' || EqualsAfterAttribute(); }

    // In "label=<<b>x</b>>" the first "<" sets depth 1 and raises the fold level, "<b" makes the
    // depth 2 and raises the level again, and its ">" returns to depth 1. "</b" lowers the level,
    // its ">" again leaves depth 1, and the last ">" reaches 0 and gives back the label's level.
    Step OpenLabel() {
        levelNext++;
        context.SetState(GvOperator);
        PassWithTail();
        htmlDepth = 1;
        return Redispatch(GvLabelText);
    }

    Step InsideTag() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '<')
            return OpenTagOrComment();
        if (ch == '>')
            return ClosingAngle();
        if (ch == '/' && next == '>') {
            context.SetState(GvLabelTag);
            return Step::Done;
        }
        if (ch == '=')
            return EqualsOperator();
        if (ch == '"') {
            context.SetState(GvString);
            return Step::Done;
        }
        return NumberOrIdentifier(ch, next);
    }

    Step OpenTagOrComment() {
        if (context.nextChar == '!') {
            returnState = context.state;
            levelNext++;
            context.SetState(GvHtmlComment);
            // Three characters are passed here and the fourth by the loop, so the dashes of "<!--"
            // are not taken for those of "-->".
            PassWithTail(3);
            return Step::Done;
        }
        // A closing tag raises the depth as well, because its own ">" lowers it like any other;
        // only the fold level tells the two apart. The limit keeps the depth within its bits of
        // the line state.
        htmlDepth = std::min(htmlDepth + 1, GvDepthLimit);
        levelNext += context.nextChar == '/' ? -1 : 1;
        context.SetState(GvLabelTag);
        return Step::Done;
    }

    Step ClosingAngle() {
        htmlDepth--;
        // The label's own "<" counts as one, so reaching 0 means this ">" closes the label rather
        // than a tag. It is then styled as an operator, and the rules of Outside apply again.
        if (htmlDepth <= 0) {
            htmlDepth = 0;
            levelNext--;
            return Operator();
        }
        context.SetState(GvLabelTag);
        PassWithTail();
        return Redispatch(GvLabelText);
    }

    // The order of the tests decides. In "a [color=red, shape=box]" the words "color" and "shape"
    // are attributes by what precedes them. "red" and "box" are values, because the "=" before
    // them is tested ahead of the "," and "]" after them. Keywords come last, so a keyword in one
    // of these places is not styled as one.
    int Classify() const {
        if (identStartSig == '[' || identStartSig == ',')
            return GvAttribute;
        const int after = context.NextNonBlank(false);
        if (after == '=')
            return GvAttribute;
        if (identStartSig == '=')
            return GvValue;
        if (after == ']' || after == ',')
            return GvAttribute;
        char word[GvWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        return keywords.Contains(word) ? GvKeyword : GvIdentifier;
    }

    const KeywordSet &keywords;
    bool folding;
    // Counts the "<" still open, the label's own included; 0 means outside a label.
    int htmlDepth = 0;
    // The state an HTML comment was opened from, GvDefault or GvLabelText; 0 while no comment is
    // open.
    int returnState = 0;
    int identStartSig = 0;
    bool equalsAfterAttribute = false; // of the last "=" operator
    // The level the current line starts at; levelNext is the running one, and EndLine stores both
    // and makes them equal again.
    int levelCurrent = FoldLevelBase;
    int levelNext = FoldLevelBase;
};

} // namespace

void LexGv(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    GvColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

// A const object at namespace scope has internal linkage by default; "extern" makes this record
// visible to other translation units.
extern const LexerRecord LexerRecordGv{206, LexGv, nullptr, nullptr, "gv"};

} // namespace Tessera::Internal
