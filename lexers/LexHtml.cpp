// The HTML and XML colouriser: one state machine over markup, SGML
// declarations, server blocks, VBScript and JavaScript content, writing line
// states and single-form fold levels as it goes.
#include "lexers/LexHtml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/CharacterPredicates.h"
#include "lexers/framework/CharacterSets.h"
#include "lexers/framework/KeywordSet.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {
namespace {

// Character classes of the markup rules, as bit flags.
enum HtmlCharClass : unsigned char {
    // The flags fill one byte exactly: the last is 128, so a ninth class would need a wider table
    // element.
    TagNameChar = 1,
    AttributeNameChar = 2,
    AttributeStartChar = 4, // also SGML parameter-word characters
    SgmlKeywordChar = 8,
    ScriptIdentifierStart = 16,
    ScriptIdentifierChar = 32,
    EntityNameChar = 64,
    ParameterEntityChar = 128,
};

// Built at compile time, so a class test at run time is one array read and a mask.
constexpr std::array<unsigned char, 256> HtmlCharClasses = [] {
    std::array<unsigned char, 256> table{};
    for (int ch = 0; ch < 256; ch++) {
        int bits = 0;
        if (IsAsciiIdentifierChar(ch))
            bits |= TagNameChar | AttributeNameChar | AttributeStartChar | SgmlKeywordChar | ScriptIdentifierChar |
                    EntityNameChar | ParameterEntityChar;
        // Identifier characters received the other seven flags above; the start flag goes to
        // letters and the underscore, so a digit can continue a script name but not begin one.
        if (IsAsciiLetter(ch) || ch == '_')
            bits |= ScriptIdentifierStart;
        // 0x3F is the sum of the first six flags (1+2+4+8+16+32). Bytes from 0x80 up therefore
        // count in tag, attribute, SGML and script names, but not in entity or parameter-entity
        // names.
        if (ch >= 0x80)
            bits |= 0x3F;
        table[static_cast<std::size_t>(ch)] = static_cast<unsigned char>(bits);
    }
    // The index goes through unsigned char because plain char may be signed.
    const auto add = [&table](const char *set, int bits) {
        for (; *set; set++)
            table[static_cast<unsigned char>(*set)] |= static_cast<unsigned char>(bits);
    };
    add("!#-.:", TagNameChar | AttributeNameChar | AttributeStartChar);
    add("[]", TagNameChar);
    // The slash may continue an attribute name but not start one, which leaves "/>" after a blank
    // to be seen as the end of the tag.
    add("/", AttributeNameChar);
    add("!#.:", SgmlKeywordChar);
    add("#-.:", EntityNameChar);
    add("-.", ParameterEntityChar);
    return table;
}();

// The range test keeps a value outside 0 to 255 from indexing the table; such a value has no
// class.
constexpr bool HasClass(int ch, int bits) noexcept {
    return ch >= 0 && ch < 256 && (HtmlCharClasses[static_cast<std::size_t>(ch)] & bits) != 0;
}

// The content kind that belongs to a state.
enum ContentKind : int {
    KindMarkup = 0,
    KindJavaScript = 1,
    KindVbScript = 2,
    KindStyleSheet = 3,
    KindProcessingInstruction = 4,
    KindSgml = 5,
    KindSgmlSubset = 6,
};

// Works by the numeric order of the style constants, so the order of the tests matters: SgmlSubset
// must be picked out before the general SGML range. KindProcessingInstruction is never returned,
// so that kind can't be rebuilt from a state; EndLine flags lines where this matters.
constexpr int KindOfStyle(int style) noexcept {
    if (style <= AspTag)
        return KindMarkup;
    if (style <= AspComment)
        return KindVbScript;
    if (style == SgmlSubset)
        return KindSgmlSubset;
    if (style < VbsDefault)
        return KindSgml;
    if (style < JsDefault)
        return KindVbScript;
    if (style < CssDefault)
        return KindJavaScript;
    return KindStyleSheet;
}

// Line-state layout.
constexpr int NestingMask = 0x3;
// The two style-sheet flags are defined at these very bits (0x4 and 0x8), so they go into the line
// state without a shift.
constexpr int StyleSheetFlagsMask = 0xC;
constexpr int ServerLanguageShift = 4;
constexpr int ClientLanguageShift = 8;
constexpr int LanguageMask = 0xF;
// The saved state takes bits 12 to 19 and the SGML depth bits 21 to 31, which leaves bit 20
// between them.
constexpr int SavedStateShift = 12;
constexpr int SavedStateMask = 0xFF;
constexpr int SgmlDepthShift = 21;
// Eleven bits from bit 21 reach the sign bit of a 32-bit int, so the depth must be masked after
// the right shift to drop the copied sign.
constexpr int SgmlDepthMax = 0x7FF;
constexpr int InDeclarationFlag = 0x4;
constexpr int InAttributeSelectorFlag = 0x8;

// These two codes equal KindJavaScript and KindVbScript. The tag code assigns a language straight
// to the content kind, so the numbers must stay in step.
constexpr int LanguageJavaScript = 1;
constexpr int LanguageVbScript = 2;

// Word buffer sizes (including the NUL).
constexpr std::size_t TagNameCapacity = 64;
constexpr std::size_t AttributeNameCapacity = 36;
constexpr std::size_t LanguageTextCapacity = 128;
constexpr std::size_t SgmlWordCapacity = 16;
constexpr std::size_t ScriptWordCapacity = 32;

// The state that reads a tag name (styled 1 or 2 when it ends).
constexpr int TagNameScan = HtmlUnknownTag;

// The bounds are plain style numbers and both ends belong to the range.
constexpr bool IsJsStringState(int state) noexcept {
    return state >= 57 && state <= 66;
}

// One open "${" of a template literal.
struct TemplateEntry {
    // Lets the close of a server block drop the templates opened inside it and keep those of the
    // script around it.
    bool openedInServerBlock;
    // Pushed as 0 and raised to 1 at once by the brace of "${". In "${ {a} }" it goes 0, 1, 2, 1,
    // 0, and at 0 the literal resumes.
    int braceDepth;
};

// The working state of one LexHtml call.
class HtmlColouriser {
public:
    // Moves the start back to a line whose context can be rebuilt, then restores the working state
    // from three stored sources: the style before the start, the line state of the previous line
    // and the fold level of the first line.
    HtmlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor)
        : accessor(accessor), document(accessor.Document()), keywords(keywordLists) {
        if (start > 0) {
            BacktrackToSafeLine(accessor, HtmlContextFlag, start, length, initialStyle);
            // A single-form fold value holds where its own line starts, not
            // where it ends; so a call begins one line earlier, on the last
            // line whose stored value it can trust.
            if (start > 0) {
                const Position earlier = accessor.Document().StartOfLine(accessor.Document().LineOfPosition(start) - 1);
                // The length grows by the distance moved, so the end of the range stays where it
                // was.
                length += start - earlier;
                start = earlier;
                initialStyle = accessor.StyleAt(start - 1);
                // The earlier line may itself depend on context that a line state can't hold, so
                // the search for a safe line runs again.
                if (start > 0)
                    BacktrackToSafeLine(accessor, HtmlContextFlag, start, length, initialStyle);
            }
        }
        rangeStart = start;
        rangeEnd = start + length;
        fold = accessor.PropertyNumber("fold", 4, 0) != 0;
        const char *lang = accessor.PropertyText("lexer.lang", 10);
        // Packs up to four characters of the property, the first in the lowest byte. The low bits
        // of that first character are switches: 1 for XML rules, 2 to give script elements
        // content, 4 to do so for style elements. "6" is 0x36, so it turns on script and style
        // under HTML rules.
        for (int i = 0; i < 4 && lang[i]; i++)
            option |= static_cast<int>(static_cast<unsigned char>(lang[i])) << (8 * i);
        xml = (option & 1) != 0;
        doubleByte = accessor.EncodingKind() == EncodingDoubleByte;
        line = document.LineOfPosition(start);
        // The first line has no predecessor, so its line state comes from the later option
        // characters, with 0x100 making the client language nonzero. The text "6 " gives 0x2036,
        // then 0x20, then 0x120: server language 2 (VBScript) and client language 1 (JavaScript).
        // The unsigned shift keeps a high fourth byte from spreading its sign.
        const int lineState = line > 0 ? document.LineStateOfLine(line - 1)
                                       : static_cast<int>((static_cast<unsigned>(option) >> 8) | 0x100);
        state = initialStyle;
        // HandleState has no case for these styles, so a start right after such text goes on as
        // element text.
        if (state == XmlIdentifier || state == 13 || state == PhpTag || state == AspTag)
            state = HtmlElementText;
        // The kind isn't stored; it is derived from the state here, as savedKind is from
        // savedState below. That holds because EndLine flags the lines on which kind and state
        // disagree.
        kind = KindOfStyle(state);
        nesting = lineState & NestingMask;
        styleSheetFlags = lineState & StyleSheetFlagsMask;
        serverLanguage = (lineState >> ServerLanguageShift) & LanguageMask;
        clientLanguage = (lineState >> ClientLanguageShift) & LanguageMask;
        savedState = (lineState >> SavedStateShift) & SavedStateMask;
        savedKind = KindOfStyle(savedState);
        sgmlDepth = (lineState >> SgmlDepthShift) & SgmlDepthMax;
        levelStart = levelCurrent = document.FoldLevelOfLine(line) & FoldLevelNumberMask;
        // Whether a slash starts a regular expression, or a name is a value, depends on the last
        // significant token, which may lie before the start. It is looked up backwards here
        // instead of being stored.
        if (start > 0 && state >= JsDefault && state <= 55)
            FindPreviousSignificant(accessor, start, 55 | (JsDefault << 8), jsLastChar, jsLastStyle);
        else if (start > 0 && state >= CssDefault && state <= CssHtmlComment)
            FindPreviousSignificant(accessor, start, CssHtmlComment | (CssDefault << 8), cssLastChar, cssLastStyle);
        else if (state == JsTemplateLiteral)
            SetLastSignificant('`', JsTemplateLiteral);
        accessor.StartStylingAt(start);
    }

    // Steps through the range. A handler returns the position to go on from; returning the same
    // position means it has changed the state and wants the byte read again under the new one. A
    // handler that returned the same position without such a change would loop forever.
    void Run() {
        Position i = rangeStart;
        Position lineEndDone = -1;
        while (i < rangeEnd) {
            const int ch = accessor.CharAt(i);
            // A double-byte pair is stepped over whole, past both the checks and the state
            // handler, so a trail byte that looks like a quote or a backslash is not taken for
            // one.
            if (doubleByte && ch >= 0x80) {
                int width = 1;
                accessor.CharacterAt(i, width);
                if (width == 2) {
                    prevChar = ch;
                    i += 2;
                    continue;
                }
            }
            const int next = accessor.CharAt(i + 1);
            // In a CR LF pair only the LF counts as the line end; a CR counts when it stands
            // alone.
            const bool lineEnd = ch == '\n' || (ch == '\r' && next != '\n');
            Position after = i;
            if (lineEnd) {
                // A handler may hand a line-end byte back to be read again, for instance when it
                // ends a string, so this keeps the line from being closed twice.
                if (lineEndDone != i) {
                    EndLine();
                    lineEndDone = i;
                }
                after = HandleState(i, ch, next);
            } else if (!Checks(i, ch, next, after)) {
                after = HandleState(i, ch, next);
            }
            // prevChar moves only when bytes were consumed, so a byte that is read again still
            // sees its true predecessor. prevOverride lets a handler put another character there
            // for one step, so that a delimiter isn't counted twice.
            if (after > i) {
                prevChar = prevOverride >= 0 ? prevOverride : accessor.CharAt(after - 1);
                prevOverride = -1;
            }
            i = after;
        }
        // A token still open at the end of the range is styled with its state, which is what a
        // later call reads back as its initial style.
        accessor.StyleUpTo(rangeEnd, state);
        // The end of this line hasn't been processed, so whether it is a fold header isn't known:
        // only the level number is replaced and the other bits stay. The line test keeps the write
        // within the document.
        if (fold && line <= document.LineOfPosition(accessor.Length())) {
            const int old = document.FoldLevelOfLine(line);
            document.SetFoldLevelOfLine(line, (old & ~FoldLevelNumberMask) | LimitFoldLevel(levelStart));
        }
        accessor.Flush();
    }

private:
    int CharAt(Position position) const noexcept { return accessor.CharAt(position); }
    void StyleTo(Position position, int style) { accessor.StyleUpTo(position, style); }
    // Nesting 3 is a block opened inside script or style content, so leaving it returns to 1; the
    // other values return to 0.
    int NextNestingOut() const noexcept { return nesting == 3 ? 1 : 0; }
    void SetLastSignificant(int ch, int style) noexcept {
        jsLastChar = ch;
        jsLastStyle = style;
    }

    // Stores what the next line needs to start on its own: the fold level of this line and the
    // packed line state. Run must call it before the state handler sees the line-end byte.
    void EndLine() {
        if (fold) {
            const int newLevel = LimitFoldLevel(levelCurrent);
            const int startLevel = LimitFoldLevel(levelStart);
            // A line is a header when it ends deeper than it began. With two elements opened and
            // none closed, it gets its starting level plus the header flag, and the next line
            // starts two levels deeper.
            document.SetFoldLevelOfLine(line, startLevel | (startLevel < newLevel ? FoldLevelHeaderFlag : 0));
            levelStart = levelCurrent = newLevel;
        }
        // Besides the open constructs the next line cannot rebuild by itself,
        // a content kind that its state does not imply (a processing
        // instruction's tag, a subset's string) keeps a call from starting
        // on the next line.
        const bool context = !templates.empty() || contextDiscarded || tagDirection != 0 || styleSheetParens != 0 ||
                             pseudoClassParens != 0 || kind != KindOfStyle(state) ||
                             savedKind != KindOfStyle(savedState);
        // The language numbers and the SGML depth are capped so that a large value can't spill
        // into the neighbouring bits.
        const int lineState = nesting | styleSheetFlags |
                              (std::min(serverLanguage, LanguageMask) << ServerLanguageShift) |
                              (std::min(clientLanguage, LanguageMask) << ClientLanguageShift) |
                              ((savedState & SavedStateMask) << SavedStateShift) | (context ? HtmlContextFlag : 0) |
                              (std::min(sgmlDepth, SgmlDepthMax) << SgmlDepthShift);
        document.SetLineStateOfLine(line, lineState);
        // A pending "function" or "new" doesn't reach across a line end, because the line state
        // has no room for it.
        jsPending = 0;
        contextDiscarded = false;
        line++;
    }

    // The checks that come before the state handler; true when one handled
    // the byte (after is then the position to go on from).
    bool Checks(Position i, int ch, int next, Position &after) {
        // In script or style content the matching end tag wins over nearly any state; the
        // exceptions are listed in ScriptEndTagIgnoredIn. A style sheet waits for "style" and
        // other content for "script".
        if (nesting == 1 && ch == '<' && next == '/' && !ScriptEndTagIgnoredIn(state)) {
            if (accessor.MatchesLowerWordAt(i + 2, kind == KindStyleSheet ? "style" : "script")) {
                StyleTo(i, state);
                levelCurrent--;
                jsPending = 0;
                SetLastSignificant(' ', 0);
                if (styleSheetFlags != 0 || styleSheetParens != 0 || pseudoClassParens != 0) {
                    // Brackets and templates left open can't outlive the element. contextDiscarded
                    // still marks this line, since clearing them would otherwise hide that the
                    // line had depended on them.
                    styleSheetFlags = styleSheetParens = pseudoClassParens = 0;
                    contextDiscarded = true;
                } else if (!templates.empty()) {
                    contextDiscarded = true;
                }
                templates.clear();
                // The language chosen by one element's attributes doesn't carry over; the next
                // script starts from JavaScript again.
                clientLanguage = LanguageJavaScript;
                kind = KindMarkup;
                state = TagNameScan;
                tagDirection = -1;
                nesting = 0;
                // Skips "</" and the first letter of the name. Styling stopped at the "<", so the
                // classifier still gets the whole tag.
                after = i + 3;
                return true;
            }
            return false;
        }
        // A processing instruction reads its content as a tag but keeps its own kind, so that "?>"
        // can be recognised. Its opening doesn't raise the fold level, and CloseServerBlock
        // doesn't lower it for this kind.
        if (ch == '<' && next == '?' && (state == HtmlElementText || state == SgmlSubset)) {
            StyleTo(i, state);
            StyleTo(i + 2, XmlIdentifier);
            savedState = state;
            savedKind = kind;
            kind = KindProcessingInstruction;
            state = TagNameScan;
            // Remembers whether script content surrounds the block: 1 becomes 3, anything else 2.
            // NextNestingOut undoes this.
            nesting = nesting == 1 ? 3 : 2;
            after = i + 2;
            return true;
        }
        // A server block may open nearly anywhere, including inside a tag or a quoted attribute
        // value, because the state around it is saved and resumed. CDATA and the comment states
        // listed here let the characters pass.
        if (ch == '<' && next == '%' && state != HtmlCdata && state != VbsComment &&
            !(state >= JsLineComment && state <= 55)) {
            after = OpenServerBlock(i);
            return true;
        }
        // The "<" before it was passed over without being styled, so OpenDeclaration can still
        // choose the style of both characters.
        if (ch == '!' && prevChar == '<' &&
            (kind == KindMarkup || kind == KindProcessingInstruction || kind == KindSgmlSubset) &&
            (state == HtmlElementText || state == SgmlSubset)) {
            after = OpenDeclaration(i);
            return true;
        }
        // String states keep a "%>" or "?>" that belongs to their text; a VBScript comment does
        // not, so the block ends inside it.
        if ((nesting == 2 || nesting == 3) && kind != KindMarkup && next == '>' && state != VbsString &&
            !IsJsStringState(state)) {
            // The state tells which closer is due: server directives, server comments and states
            // above 39 wait for "%", the others for "?".
            const bool percent = (state >= AspTag && state <= AspComment) || state > 39;
            if (ch == (percent ? '%' : '?')) {
                after = CloseServerBlock(i, percent);
                return true;
            }
        }
        // The ">" ends a declaration and returns to what surrounded it, which for a declaration
        // inside an internal subset is that subset and not the element text.
        if (kind == KindSgml && ch == '>' && state != SgmlDoubleString && state != SgmlSingleString &&
            state != SgmlComment) {
            StyleTo(i, state);
            StyleTo(i + 1, Sgml);
            nesting = NextNestingOut();
            kind = savedKind;
            state = savedState;
            after = i + 1;
            return true;
        }
        return false;
    }

    // States in which "</script" or "</style" is taken as plain content, such as a script string
    // that holds the tag's text.
    static bool ScriptEndTagIgnoredIn(int s) noexcept {
        return s == VbsString || (s >= JsComment && s <= 55) || IsJsStringState(s) || s == 97 || (s >= 104 && s <= 107);
    }

    // Saves the surrounding state, raises the fold level and picks the block's language from the
    // characters after "<%". CloseServerBlock is the counterpart: it restores the state and lowers
    // the level.
    Position OpenServerBlock(Position i) {
        StyleTo(i, state);
        levelCurrent++;
        nesting = nesting == 1 ? 3 : 2;
        savedState = state;
        savedKind = kind;
        const int third = CharAt(i + 2);
        if (third == '@') {
            StyleTo(i + 3, AspTag);
            kind = KindVbScript;
            state = AspDirective;
            return i + 3;
        }
        if (third == '-' && CharAt(i + 3) == '-') {
            StyleTo(i + 4, AspTag);
            kind = KindVbScript;
            state = AspComment;
            return i + 4;
        }
        // One marker character belongs to the delimiter: in "<%= x %>" the body starts three
        // characters in, in "<% x %>" two.
        const Position bodyStart = IsCharOneOf(third, "!#$:=") ? i + 3 : i + 2;
        StyleTo(bodyStart, AspTag);
        if (serverLanguage == LanguageVbScript) {
            kind = KindVbScript;
            state = VbsDefault;
        } else {
            // A default language other than VBScript opens JavaScript.
            kind = KindJavaScript;
            state = JsDefault;
        }
        return bodyStart;
    }

    Position CloseServerBlock(Position i, bool percent) {
        // This must come before the styling below, because the language is searched for in the
        // text that is not styled yet. The result goes into the line state and so holds for later
        // blocks.
        if (state == AspDirective)
            serverLanguage = ScriptLanguageOfText(i, serverLanguage);
        StyleTo(i, state);
        // Forgets the block's last token, so that a slash in the script around it isn't judged by
        // code inside the block.
        SetLastSignificant(' ', 0);
        // An unfinished declaration inside the block: only the "%" or "?" is consumed here, and
        // the ">" is left to the restored state.
        if (kind == KindSgml) {
            StyleTo(i + 1, percent ? AspTag : Sgml);
            levelCurrent--;
            nesting = NextNestingOut();
            kind = savedKind;
            state = savedState;
            return i + 1;
        }
        // Its opening raised no fold level, so none is taken back.
        if (kind == KindProcessingInstruction) {
            StyleTo(i + 2, percent ? AspTag : XmlIdentifier);
        } else {
            StyleTo(i + 2, percent ? AspTag : PhpTag);
            levelCurrent--;
            if (kind == KindJavaScript) {
                const auto before = templates.size();
                // Templates are stacked innermost last, so those the block left open are at the
                // end and can be popped until one from outside it appears.
                while (!templates.empty() && templates.back().openedInServerBlock)
                    templates.pop_back();
                if (templates.size() != before)
                    contextDiscarded = true;
            }
        }
        nesting = NextNestingOut();
        kind = savedKind;
        state = savedState;
        // Clearing both together keeps savedKind in agreement with savedState; otherwise EndLine
        // would flag the lines that follow.
        savedState = 0;
        savedKind = KindMarkup;
        return i + 2;
    }

    // "!" after "<" in text or an internal subset.
    Position OpenDeclaration(Position i) {
        // The position is at the "!", so styling the old state ends one character earlier, before
        // the "<".
        StyleTo(i - 1, state);
        if (CharAt(i + 1) == '-' && CharAt(i + 2) == '-') {
            StyleTo(i + 3, HtmlComment);
            levelCurrent++;
            savedState = state;
            savedKind = kind;
            state = HtmlComment;
            if (xml) {
                // Hides the dashes of the opener, so under XML rules they can't serve as half of a
                // closing "--".
                prevOverride = '!';
                return i + 3;
            }
            // Under HTML rules "<!-->" is a whole (empty) comment.
            prevOverride = '-';
            // With "<!-->" starting at 0, the "!" is at 1 and this returns 3, the second dash. Its
            // predecessor is given as a dash and a ">" follows, so the comment ends at 5. In
            // "<!--->" it returns the third dash, which closes the comment in the same way.
            return CharAt(i + 3) == '>' ? i + 2 : i + 3;
        }
        if (accessor.MatchesAt(i + 1, "[CDATA[")) {
            // Three runs make up the opener: "<![" , then the word CDATA, then "[".
            StyleTo(i + 2, Sgml);
            StyleTo(i + 7, SgmlKeyword);
            StyleTo(i + 8, Sgml);
            levelCurrent++;
            savedState = state;
            savedKind = kind;
            state = HtmlCdata;
            return i + 8;
        }
        StyleTo(i + 1, Sgml);
        // An internal subset can hold declarations, so the saved state may be SgmlSubset. There is
        // one saved slot and no stack.
        savedState = state;
        savedKind = kind;
        kind = KindSgml;
        // "<![" has no keyword directly after it, so its parameters start at once.
        state = CharAt(i + 1) == '[' ? Sgml : SgmlKeyword;
        return i + 1;
    }

    // Hands the byte to the rules of the current state. A handler that meets the first byte past
    // its token styles the token, sets the next state and returns the same position.
    Position HandleState(Position i, int ch, int next) {
        switch (state) {
        case HtmlElementText:
            return TextState(i, ch, next);
        case TagNameScan:
            return TagNameState(i, ch, next);
        case HtmlAttribute:
            if (HasClass(ch, AttributeNameChar))
                return i + 1;
            // The result is kept until the attribute's value closes, where it decides whether that
            // value selects the script language.
            langAttribute = ClassifyHtmlAttribute(i);
            if (ch == '>') {
                StyleTo(i + 1, HtmlTag);
                return TagEnd(i + 1);
            }
            if (ch == '=')
                return ValueStart(i);
            state = HtmlOtherTag;
            return i;
        case HtmlDoubleString:
        case HtmlSingleString:
            if (ch == (state == HtmlDoubleString ? '"' : '\'')) {
                // Read before the value is styled, as the search covers the text since the styled
                // end. Setting the kind as well makes TagEnd open the right content:
                // type="text/vbscript" switches a script element to VBScript.
                if (langAttribute && kind != KindStyleSheet)
                    clientLanguage = kind = ScriptLanguageOfText(i + 1, serverLanguage);
                StyleTo(i + 1, state);
                langAttribute = false;
                state = HtmlOtherTag;
            }
            return i + 1;
        case HtmlOtherTag:
            return InsideTagState(i, ch, next);
        case HtmlComment:
            if (ch == '-' && prevChar == '-') {
                // Both "-->" and "--!>" close a comment. A real end is at least 2, so 0 can stand
                // for no match.
                const Position end = next == '>' ? i + 2 : (next == '!' && CharAt(i + 2) == '>' ? i + 3 : 0);
                if (end) {
                    StyleTo(end, HtmlComment);
                    levelCurrent--;
                    state = savedState;
                    return end;
                }
            }
            return i + 1;
        case HtmlEntity:
            // Looks one character ahead, so the position is on the last character of the name. In
            // "&amp;" the test fails at the "p", whose next is ";", and the style then runs two
            // characters on to take in the semicolon.
            if (HasClass(next, EntityNameChar))
                return i + 1;
            if (next == ';') {
                StyleTo(i + 2, HtmlEntity);
                state = HtmlElementText;
                return i + 2;
            }
            // A reference without its semicolon is marked as unknown and the text goes on right
            // after it.
            StyleTo(i + 1, HtmlUnknownTag);
            state = HtmlElementText;
            return i + 1;
        case HtmlCdata:
            if (ch == ']' && prevChar == ']' && next == '>') {
                // The first bracket of "]]>" is one behind, so the content ends there and the
                // three closing characters share the SGML style.
                StyleTo(i - 1, HtmlCdata);
                StyleTo(i + 2, Sgml);
                levelCurrent--;
                state = savedState;
                return i + 2;
            }
            return i + 1;
        case HtmlValue:
            if (ch <= ' ' || IsCharOneOf(ch, "\"'<=>\\`")) {
                StyleTo(i, HtmlValue);
                if (ch == '>') {
                    StyleTo(i + 1, HtmlTag);
                    return TagEnd(i + 1);
                }
                state = HtmlOtherTag;
                // The ending byte goes back to the tag state, where a quote or an equals sign gets
                // its own meaning.
                return i;
            }
            return i + 1;
        default:
            break;
        }
        // The ranges are tested in ascending order, so style-sheet states can be everything from
        // CssDefault up.
        if (state >= Sgml && state <= SgmlSubset)
            return SgmlState(i, ch, next);
        if (state >= VbsDefault && state <= VbsOperator)
            return VbsState(i, ch, next);
        if (state >= JsDefault && state < CssDefault)
            return ScriptState(i, ch, next);
        if (state >= CssDefault)
            return StyleSheetState(i, ch, next);
        // Directives and server comments end only at "%>" (a check above).
        return i + 1;
    }

    Position TextState(Position i, int ch, int next) {
        if (ch == '<') {
            StyleTo(i, HtmlElementText);
            // Leaves the "<" unstyled; on the next step Checks finds the "!" with this character
            // before it and opens the declaration.
            if (next == '!')
                return i + 1;
            state = TagNameScan;
            if (next == '/') {
                // The level changes before the name is known. TagEnd takes it back if the element
                // turns out to be void.
                levelCurrent--;
                tagDirection = -1;
                // The slash is stepped over here because it isn't a tag-name character and would
                // end the name before it began.
                return i + 2;
            }
            levelCurrent++;
            tagDirection = 1;
            return i + 1;
        }
        // An ampersand counts as an entity only before a letter or "#", so the one in "a & b"
        // stays text.
        if (ch == '&' && (IsAsciiLetter(next) || next == '#')) {
            StyleTo(i, HtmlElementText);
            state = HtmlEntity;
        }
        return i + 1;
    }

    Position TagNameState(Position i, int ch, int next) {
        if (HasClass(ch, TagNameChar))
            return i + 1;
        // Known names are styled by the call itself. An unknown name comes back unstyled, so that
        // the branches below can give it one style together with its closing characters.
        const int r = ClassifyHtmlTagName(i);
        if (r == HtmlScriptTag || r == HtmlStyleTag) {
            if (tagDirection == 1) {
                // Set while the tag is still open: it makes the attributes count as language names
                // and makes TagEnd enter the content. clientLanguage can serve as the kind since
                // the numbers agree.
                nesting = 1;
                kind = r == HtmlStyleTag ? KindStyleSheet : clientLanguage;
            } else {
                kind = KindMarkup;
            }
            if (ch == '>') {
                StyleTo(i + 1, HtmlTag);
                return TagEnd(i + 1);
            }
            state = HtmlOtherTag;
            return i;
        }
        if (ch == '>') {
            StyleTo(i + 1, r);
            return TagEnd(i + 1);
        }
        if (ch == '/' && next == '>') {
            StyleTo(i, r);
            StyleTo(i + 2, r == HtmlUnknownTag ? HtmlUnknownTag : HtmlTag);
            // Undoes the level raised at the "<", as a self-closed element has no content to fold.
            levelCurrent--;
            state = HtmlElementText;
            tagDirection = 0;
            return i + 2;
        }
        if (r == Sgml) {
            // "</!": a declaration-like end tag; it ends at the next ">".
            tagDirection = 0;
            state = Sgml;
            return i;
        }
        if (r == HtmlUnknownTag)
            StyleTo(i, HtmlUnknownTag);
        state = HtmlOtherTag;
        return i;
    }

    Position InsideTagState(Position i, int ch, int next) {
        if (ch == '>') {
            StyleTo(i, HtmlOtherTag);
            StyleTo(i + 1, HtmlTag);
            return TagEnd(i + 1);
        }
        if (ch == '"' || ch == '\'') {
            StyleTo(i, HtmlOtherTag);
            state = ch == '"' ? HtmlDoubleString : HtmlSingleString;
            return i + 1;
        }
        if (ch == '=')
            return ValueStart(i);
        if ((ch == '/' || ch == '?') && next == '>') {
            StyleTo(i, HtmlOtherTag);
            StyleTo(i + 2, ch == '/' ? HtmlTag : XmlIdentifier);
            // Only "/>" closes an element and gives back its level; "?>" had none to give.
            if (ch == '/')
                levelCurrent--;
            state = HtmlElementText;
            tagDirection = 0;
            return i + 2;
        }
        // The character is left unstyled, so it becomes part of the attribute name that ends
        // later.
        if (HasClass(ch, AttributeStartChar)) {
            StyleTo(i, HtmlOtherTag);
            state = HtmlAttribute;
        }
        return i + 1;
    }

    Position ValueStart(Position i) {
        StyleTo(i + 1, HtmlOtherTag);
        const int next = CharAt(i + 1);
        if (next == '"' || next == '\'') {
            state = next == '"' ? HtmlDoubleString : HtmlSingleString;
            return i + 2;
        }
        // With a blank after "=" the value ends at once with no length, and the tag state then
        // finds a quote that follows.
        state = HtmlValue;
        return i + 1;
    }

    // ">" of a tag styled; the content that follows starts.
    Position TagEnd(Position after) {
        // Cancels the change made at the "<" in either direction: "<br>" went up by 1 and comes
        // down by 1, "</br>" went down by 1 and comes up again.
        if (voidTag)
            levelCurrent -= tagDirection;
        voidTag = false;
        tagDirection = 0;
        // Script and style content starts only directly inside its element; a tag in any other
        // nesting returns to text.
        if (nesting != 1) {
            state = HtmlElementText;
            return after;
        }
        // The kind was settled by the tag name and perhaps by a language attribute, so by now it
        // names the content. The ">" is recorded as the last token, which gives the first token of
        // the content a known predecessor.
        switch (kind) {
        case KindJavaScript:
            state = JsDefault;
            SetLastSignificant('>', JsOperator);
            break;
        case KindVbScript:
            state = VbsDefault;
            break;
        case KindStyleSheet:
            state = CssDefault;
            SetCssLastSignificant('>', CssOperator);
            break;
        case KindProcessingInstruction:
            state = TagNameScan;
            break;
        case KindSgml:
            state = Sgml;
            break;
        default:
            state = HtmlElementText;
            break;
        }
        return after;
    }

    // Reads the name from the unstyled text, so it relies on nothing having been styled since the
    // "<". It sets voidTag for TagEnd, styles the names it accepts and returns what the tag opens.
    int ClassifyHtmlTagName(Position i) {
        char buffer[TagNameCapacity];
        accessor.CopyRange(accessor.StyledEnd(), i, buffer, sizeof buffer);
        char *name = buffer;
        bool closing = false;
        // After "<?" the opener is already styled and the name comes first in the buffer, so the
        // bracket is optional here.
        if (*name == '<') {
            name++;
            if (*name == '/') {
                name++;
                closing = true;
            }
        }
        if (*name == '!') {
            StyleTo(i, Sgml);
            return Sgml;
        }
        // HTML names are compared in lower case and must be in one of two lists; XML names keep
        // their case, are accepted as they are and have no void elements.
        if (!xml) {
            for (char *p = name; *p; p++)
                *p = static_cast<char>(LowerAscii(static_cast<unsigned char>(*p)));
            voidTag = keywords[1].Contains(name);
            if (!voidTag && !keywords[0].Contains(name)) {
                // A name longer than one character that starts with a letter and holds a "-" or
                // ":", such as "my-tag", passes as a custom element.
                const bool custom = std::strlen(name) > 1 && IsAsciiLetter(static_cast<unsigned char>(name[0])) &&
                                    (std::strchr(name, '-') || std::strchr(name, ':'));
                if (!custom)
                    return HtmlUnknownTag;
            }
        } else {
            voidTag = false;
        }
        StyleTo(i, HtmlTag);
        if (closing)
            return HtmlTag;
        int result = HtmlTag;
        // An element whose switch is off in the option is an ordinary tag, and its content is read
        // as markup.
        if ((option & 2) && std::strcmp(name, "script") == 0)
            result = HtmlScriptTag;
        else if ((option & 4) && std::strcmp(name, "style") == 0)
            result = HtmlStyleTag;
        else
            return HtmlTag;
        // A start tag closed by "/>" has no content.
        for (Position j = i; j < accessor.Length(); j++) {
            const int c = CharAt(j);
            if (c == '>' || c == 0)
                break;
            if (c == '/' && CharAt(j + 1) == '>')
                return HtmlTag;
        }
        return result;
    }

    // Styles the attribute name before i; true when it names the language of
    // a script or style element.
    bool ClassifyHtmlAttribute(Position i) {
        char name[AttributeNameCapacity];
        accessor.CopyRangeLower(accessor.StyledEnd(), i, name, sizeof name);
        const int first = static_cast<unsigned char>(name[0]);
        // These characters are allowed in attribute names, so a bare number or colour reaches this
        // point as a name and is shown as a value.
        if (first == '#' || first == '-' || first == '.' || IsAsciiDigit(first)) {
            StyleTo(i, HtmlValue);
            return false;
        }
        // Nesting is 1 here only while the tag of a script or style element is open, so "type" on
        // another element has no effect on the language.
        const bool language = nesting == 1 && (std::strcmp(name, "type") == 0 || std::strcmp(name, "language") == 0 ||
                                               std::strcmp(name, "runat") == 0);
        StyleTo(i, xml || keywords[7].Contains(name) ? HtmlAttribute : HtmlUnknownAttribute);
        return language;
    }

    // The script language a text since the styled end names; the default (or
    // JavaScript when there is none) when it names neither.
    int ScriptLanguageOfText(Position end, int defaultLanguage) const {
        char text[LanguageTextCapacity];
        accessor.CopyRangeLower(accessor.StyledEnd(), end, text, sizeof text);
        // The order of the tests matters: "vbscript" also contains "script", so "vb" must be tried
        // before the general words. A text such as "server" from a runat attribute matches none
        // and takes the default.
        if (std::strstr(text, "java"))
            return LanguageJavaScript;
        if (std::strstr(text, "vb"))
            return LanguageVbScript;
        for (const char *word : {"script", "module", "import", "c#"}) {
            if (std::strstr(text, word))
                return LanguageJavaScript;
        }
        return defaultLanguage != 0 ? defaultLanguage : LanguageJavaScript;
    }

    Position SgmlState(Position i, int ch, int next) {
        // The kind stayed markup because no declaration was opened, so the ">" check for SGML
        // doesn't apply and the end is found here.
        if (kind == KindMarkup) {
            // Reached only through "</!": the tag ends at its ">".
            if (ch == '>') {
                StyleTo(i + 1, Sgml);
                state = HtmlElementText;
            }
            return i + 1;
        }
        switch (state) {
        case Sgml:
        case SgmlSubset:
            if (ch == '"' || ch == '\'') {
                StyleTo(i, state);
                state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
            } else if (ch == '-' && prevChar == '-') {
                // The comment starts at the first dash, one behind, so the style before it stops
                // there.
                StyleTo(i - 1, state);
                state = SgmlComment;
            } else if (ch == '%' && IsAsciiLetter(next)) {
                StyleTo(i, state);
                state = SgmlParameterEntity;
            } else if (ch == '#') {
                StyleTo(i, state);
                state = SgmlValue;
            } else if (ch == '[') {
                // Capped at what the line state can hold, so the depth reads back the same on the
                // next line.
                sgmlDepth = std::min(sgmlDepth + 1, SgmlDepthMax);
                StyleTo(i, state);
                StyleTo(i + 1, Sgml);
                state = SgmlSubset;
                kind = KindSgmlSubset;
            } else if (ch == ']') {
                StyleTo(i, state);
                if (sgmlDepth == 0) {
                    // A closing bracket with no open subset is marked as an error and leaves the
                    // depth at 0.
                    StyleTo(i + 1, SgmlError);
                } else {
                    if (--sgmlDepth == 0) {
                        // Declarations inside the subset have overwritten the saved state with
                        // SgmlSubset. Resetting it when the outermost bracket closes makes the ">"
                        // of the DOCTYPE return to markup and not back into the subset.
                        savedState = 0;
                        savedKind = KindMarkup;
                    }
                    StyleTo(i + 1, Sgml);
                    kind = KindSgml;
                }
                state = Sgml;
            }
            return i + 1;
        case SgmlKeyword:
            if (HasClass(ch, SgmlKeywordChar))
                return i + 1;
            // The word's end is read again in the new state. An unknown word stays unstyled and so
            // becomes part of the error run that follows.
            state = ClassifySgmlWord(i);
            return i;
        case SgmlOtherTag:
            if (ch == '-' && prevChar == '-') {
                StyleTo(i - 1, Sgml);
                state = SgmlCommentAfterKeyword;
            } else if (HasClass(ch, SgmlKeywordChar)) {
                StyleTo(i, Sgml);
                Position j = i + 1;
                // Takes the first parameter in one go, such as "html" in a DOCTYPE, and steps by
                // whole characters so a double-byte pair isn't split.
                while (j < accessor.Length() && HasClass(CharAt(j), AttributeStartChar))
                    j = NextCharacter(j);
                StyleTo(j, SgmlOtherTag);
                state = Sgml;
                prevOverride = ' ';
                return j;
            } else if (ch == '"' || ch == '\'') {
                StyleTo(i, Sgml);
                state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
            }
            return i + 1;
        case SgmlDoubleString:
        case SgmlSingleString:
            if (ch == (state == SgmlDoubleString ? '"' : '\'')) {
                StyleTo(i + 1, state);
                state = Sgml;
            }
            return i + 1;
        case SgmlError:
            if (ch == '-' && prevChar == '-') {
                StyleTo(i - 1, SgmlError);
                state = SgmlComment;
            } else if (ch == '"' || ch == '\'') {
                StyleTo(i, Sgml);
                state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
            }
            return i + 1;
        case SgmlValue:
            if (IsAsciiUpper(ch))
                return i + 1;
            StyleTo(i, SgmlValue);
            // A value like #PCDATA is written in capitals; a digit or a lower-case letter right
            // after them turns the rest into an error.
            state = IsAsciiDigit(ch) || IsAsciiLower(ch) ? SgmlError : Sgml;
            return i;
        case SgmlParameterEntity:
            if (HasClass(ch, ParameterEntityChar))
                return i + 1;
            StyleTo(i + 1, ch == ';' ? SgmlParameterEntity : SgmlError);
            // The kind tells whether the reference stood in a subset or in a declaration, which
            // the state no longer shows.
            state = kind == KindSgmlSubset ? SgmlSubset : Sgml;
            return i + 1;
        case SgmlComment:
        case SgmlCommentAfterKeyword:
            if (ch == '-' && prevChar == '-') {
                StyleTo(i + 1, SgmlComment);
                // A comment met right after the keyword goes back to waiting for the first
                // parameter. The override then keeps the closing dash from pairing with another
                // one and opening a new comment.
                state = state == SgmlComment ? Sgml : SgmlOtherTag;
                prevOverride = ' ';
            }
            return i + 1;
        default:
            return i + 1;
        }
    }

    int ClassifySgmlWord(Position i) {
        char word[SgmlWordCapacity];
        accessor.CopyRange(accessor.StyledEnd(), i, word, sizeof word);
        if (keywords[6].Contains(word)) {
            StyleTo(i, SgmlKeyword);
            return SgmlOtherTag;
        }
        return SgmlError;
    }

    // The position after the character at the position (a double-byte pair
    // is one character).
    Position NextCharacter(Position position) const {
        // The width starts at 1, the step for a single byte.
        int width = 1;
        accessor.CharacterAt(position, width);
        return position + width;
    }

    // Numbers of VBScript and JavaScript; the state returns to back.
    Position NumberState(Position i, int ch, int next, int back) {
        // Letters count as part of the number, which covers hexadecimal digits, suffixes and
        // exponents: "1e+5" is one number because the sign follows an "e". A dot followed by
        // another dot ends it, so "1..2" stops after the first digit.
        if (HasClass(ch, ScriptIdentifierChar) || ((ch == '+' || ch == '-') && IsCharOneOf(prevChar, "eEpP")) ||
            (ch == '.' && next != '.'))
            return i + 1;
        StyleTo(i, state);
        state = back;
        return i;
    }

    // Matches "<!--" or "-->" starting at the position.
    bool IsHtmlCommentDelimiter(int ch, Position position) const noexcept {
        if (ch == '<')
            return CharAt(position + 1) == '!' && CharAt(position + 2) == '-' && CharAt(position + 3) == '-';
        return ch == '-' && CharAt(position + 1) == '-' && CharAt(position + 2) == '>';
    }

    Position VbsState(Position i, int ch, int next) {
        switch (state) {
        case VbsComment:
        case VbsString:
            // A doubled quote inside a string ends it and starts another directly, so the text
            // keeps one style without a special case.
            if (state == VbsString && ch == '"') {
                StyleTo(i + 1, VbsString);
                state = VbsDefault;
                return i + 1;
            }
            // Neither strings nor comments go past the line; the line end is read again in the
            // default state.
            if (ch == '\n' || (ch == '\r' && next != '\n')) {
                StyleTo(i, state);
                state = VbsDefault;
                return i;
            }
            return i + 1;
        case VbsNumber:
            return NumberState(i, ch, next, VbsDefault);
        case VbsIdentifier:
            if (HasClass(ch, ScriptIdentifierChar))
                return i + 1;
            state = ClassifyVbsWord(i);
            return i;
        default:
            if (ch <= ' ')
                return i + 1;
            StyleTo(i, state);
            state = VbsDefault;
            return VbsDispatch(i, ch, next);
        }
    }

    Position VbsDispatch(Position i, int ch, int next) {
        if (ch == '"')
            state = VbsString;
        else if (ch == '\'' || IsHtmlCommentDelimiter(ch, i))
            state = VbsComment;
        else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
            state = VbsNumber;
        else if (HasClass(ch, ScriptIdentifierStart))
            state = VbsIdentifier;
        else if (ch >= 0x21 && ch <= 0x7E)
            StyleTo(i + 1, VbsOperator);
        return i + 1;
    }

    int ClassifyVbsWord(Position i) {
        char word[ScriptWordCapacity];
        accessor.CopyRangeLower(accessor.StyledEnd(), i, word, sizeof word);
        const bool keyword = keywords[5].Contains(word);
        // "rem" turns the rest of the line into a comment, provided that the keyword list holds
        // it.
        if (keyword && std::strcmp(word, "rem") == 0) {
            StyleTo(i, VbsComment);
            return VbsComment;
        }
        StyleTo(i, keyword ? VbsKeyword : VbsIdentifier);
        return VbsDefault;
    }

    // The first byte after position that is not a blank: next itself, or
    // the first non-blank from position + 2 on.
    int NextNonBlankAfter(int next, Position position) const {
        // The byte at position + 1 was passed in, so when it is blank the search can start one
        // further on. It may look beyond the range being coloured, up to the end of the document.
        if (!IsWhiteByte(next))
            return next;
        const Position found = SkipWhitespace(accessor, position + 2, accessor.Length());
        return CharAt(found);
    }

    Position ScriptState(Position i, int ch, int next) {
        switch (state) {
        case JsLineComment:
            if (ch == '\n' || ch == '\r') {
                StyleTo(i, JsLineComment);
                state = JsDefault;
                return i;
            }
            return i + 1;
        case JsComment:
        case JsDocComment:
            if (ch == '/' && prevChar == '*') {
                StyleTo(i + 1, state);
                levelCurrent--;
                state = JsDefault;
                prevOverride = ' ';
            }
            return i + 1;
        case JsTemplateLiteral:
            // A backslash before a control character such as a line end isn't an escape, so the
            // line end is still seen by the state itself.
            if (ch == '\\' && next >= 0x20)
                return StartEscape(i);
            if (ch == '`') {
                StyleTo(i + 1, JsTemplateLiteral);
                state = JsDefault;
                // A template is one token: what follows it divides.
                SetLastSignificant('`', JsTemplateLiteral);
            } else if (ch == '$' && next == '{') {
                StyleTo(i, JsTemplateLiteral);
                StyleTo(i + 1, JsOperator);
                // The depth starts at 0 because the ScriptOperator call below counts this brace
                // itself. The state must be set before that call, as the operator code can change
                // it.
                templates.push_back({nesting != 1, 0});
                state = JsDefault;
                return ScriptOperator(i + 1, '{', CharAt(i + 2));
            }
            return i + 1;
        case JsSingleString:
        case JsDoubleString:
            if (ch == '\\' && next >= 0x20)
                return StartEscape(i);
            if (ch == '\n' || ch == '\r') {
                // An unterminated string ends at its line end.
                StyleTo(i, state);
                state = JsDefault;
                return i;
            }
            if (ch == (state == JsSingleString ? '\'' : '"')) {
                // A string is a property name when it follows "{" or "," and a colon comes next:
                // in {"a": 1} the text "a" is one, while in x ? "a" : b it isn't.
                const bool key =
                    (charBeforeToken == '{' || charBeforeToken == ',') && NextNonBlankAfter(next, i) == ':';
                StyleTo(i + 1, key ? JsProperty : state);
                state = JsDefault;
            }
            return i + 1;
        case JsRegex:
            if (ch == '\n' || (ch == '\r' && next != '\n')) {
                StyleTo(i + 1, JsRegex);
                // A regular expression can't span lines, so a slash misread as its start harms one
                // line at most.
                state = JsDefault;
            } else if (ch == '/' && !regexClass) {
                Position j = i + 1;
                // Takes the flags that follow the closing slash, such as "g" or "i", into the same
                // style.
                while (IsAsciiLower(CharAt(j)))
                    j++;
                StyleTo(j, JsRegex);
                state = JsDefault;
                return j;
            } else if (ch == '\\' && next >= 0x21 && next <= 0x7E) {
                // Skips the escaped character, so that "\/" doesn't end the expression and "\["
                // doesn't open a class.
                return i + 2;
            } else if (ch == '[' || ch == ']') {
                // Inside a bracketed class a slash is an ordinary character: in /[/]/ the second
                // slash doesn't close the expression, the third does.
                regexClass = ch == '[';
            }
            return i + 1;
        case JsEscapeSequence:
            if (--escapeCount < 1 || !IsHexDigit(ch)) {
                StyleTo(i, JsEscapeSequence);
                state = escapeReturn;
                return i;
            }
            return i + 1;
        case JsNumber:
            return NumberState(i, ch, next, JsDefault);
        case JsIdentifier:
            if (HasClass(ch, ScriptIdentifierChar) || ch == '$' || (ch == '\\' && next == 'u'))
                return i + 1;
            // SetLastSignificant recorded a provisional style when the word began. The real class
            // replaces it here, so that a slash after a keyword can be told from one after a name.
            jsLastStyle = ClassifyScriptWord(i, ch);
            state = JsDefault;
            return i;
        default:
            if (ch <= ' ')
                return i + 1;
            StyleTo(i, state);
            state = JsDefault;
            return ScriptDispatch(i, ch, next);
        }
    }

    Position StartEscape(Position i) {
        StyleTo(i, state);
        escapeReturn = state;
        state = JsEscapeSequence;
        const int next = CharAt(i + 1);
        // The count is one more than the digits allowed, because it is lowered before it is
        // tested: "x" gives 3 and so two hexadecimal digits, "u" gives 5 and so four, and any
        // other character ends the escape right away.
        escapeCount = next == 'x' ? 3 : (next == 'u' ? 5 : 1);
        return NextCharacter(i + 1);
    }

    // A byte in state 47: the start of a token.
    Position ScriptDispatch(Position i, int ch, int next) {
        if (ch == '/' && next == '*') {
            levelCurrent++;
            state = CharAt(i + 2) == '*' ? JsDocComment : JsComment;
            prevOverride = ' ';
            return i + 2;
        }
        if (ch == '/' && next == '/') {
            state = JsLineComment;
            return i + 1;
        }
        if (ch == '/' && next != '\r' && next != '\n') {
            // A slash after a value divides. The styles from JsNumber to JsOperatorPair, those
            // above 69 and a closing bracket count as values, so "i++ / 2" and "(a) / 2" divide. A
            // keyword is tested on its own, which makes "return /a/" start an expression.
            const bool afterValue = (jsLastStyle >= JsNumber && jsLastStyle <= JsOperatorPair) || jsLastStyle > 69 ||
                                    jsLastChar == ')' || jsLastChar == ']';
            if (jsLastStyle == JsKeyword || !afterValue) {
                state = JsRegex;
                regexClass = false;
                SetLastSignificant('/', JsRegex);
                return i + 1;
            }
        }
        if (ch == '"' || ch == '\'' || ch == '`') {
            state = ch == '"' ? JsDoubleString : (ch == '\'' ? JsSingleString : JsTemplateLiteral);
            // Must be saved before the next line overwrites it; the classification at the token's
            // end needs the character that came before the token.
            charBeforeToken = jsLastChar;
            SetLastSignificant(ch, state);
            return i + 1;
        }
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
            state = JsNumber;
            SetLastSignificant(ch, JsNumber);
            return i + 1;
        }
        if (HasClass(ch, ScriptIdentifierStart) || ch == '#' || ch == '$' || (ch == '\\' && next == 'u')) {
            state = JsIdentifier;
            charBeforeToken = jsLastChar;
            SetLastSignificant(ch, JsIdentifier);
            return i + 1;
        }
        // Tested before the operators, which would otherwise take the "<" or "-". In script code
        // the delimiter comments out the rest of its line.
        if (IsHtmlCommentDelimiter(ch, i)) {
            state = JsLineComment;
            return i + 1;
        }
        if (ch >= 0x21 && ch <= 0x7E)
            return ScriptOperator(i, ch, next);
        return i + 1;
    }

    Position ScriptOperator(Position i, int ch, int next) {
        // An operator between the keyword and a name cancels the pending class, so in "function
        // (a)" nothing is taken for the function's name.
        jsPending = 0;
        if ((ch == '+' || ch == '-') && next == ch) {
            // The pair is one token with its own style, which lets a slash after it be read as
            // division.
            StyleTo(i + 2, JsOperatorPair);
            SetLastSignificant(ch, JsOperatorPair);
            return i + 2;
        }
        if (IsCharOneOf(ch, "([{"))
            levelCurrent++;
        else if (IsCharOneOf(ch, ")]}"))
            levelCurrent--;
        StyleTo(i + 1, JsOperator);
        SetLastSignificant(ch, JsOperator);
        if (!templates.empty()) {
            if (ch == '{') {
                // Only the innermost template counts braces; an outer one waits until that has
                // been popped.
                templates.back().braceDepth++;
            } else if (ch == '}' && --templates.back().braceDepth <= 0) {
                templates.pop_back();
                // The brace that closes "${" goes back into the literal, whose text continues at
                // the next character.
                state = JsTemplateLiteral;
            }
        }
        return i + 1;
    }

    // Styles the word before i with its class and returns the class.
    int ClassifyScriptWord(Position i, int ch) {
        char word[ScriptWordCapacity];
        accessor.CopyRange(accessor.StyledEnd(), i, word, sizeof word);
        int wordClass = JsIdentifier;
        // The order of the lists decides when a word is in several: directives first, then
        // keywords, then classes.
        if (keywords[3].Contains(word)) {
            wordClass = JsDirective;
        } else if (keywords[2].Contains(word)) {
            // After a dot a keyword is a member name, as in "a.default", and gets the
            // reserved-word style without setting a pending class.
            if (charBeforeToken != '.') {
                jsPending = std::strcmp(word, "function") == 0 ? JsFunctionDefinition
                                                               : (std::strcmp(word, "new") == 0 ? JsClass : 0);
                StyleTo(i, JsKeyword);
                return JsKeyword;
            }
            wordClass = JsReservedWord;
        } else if (keywords[4].Contains(word)) {
            wordClass = JsClass;
        } else {
            // The byte at i is passed as the next one, so the position given is one before it.
            const int after = NextNonBlankAfter(ch, i - 1);
            if (after == '(')
                wordClass = jsPending != 0 && IsAsciiLower(charBeforeToken) ? jsPending : JsFunction;
            else if (after == ':')
                wordClass = charBeforeToken == ',' || charBeforeToken == '{' ? JsProperty : JsIdentifier;
        }
        // The keyword branch returned earlier, so a pending class lasts for exactly the next word.
        jsPending = 0;
        StyleTo(i, wordClass);
        return wordClass;
    }

    void SetCssLastSignificant(int ch, int style) noexcept {
        cssLastChar = ch;
        cssLastStyle = style;
    }
    bool InDeclaration() const noexcept { return (styleSheetFlags & InDeclarationFlag) != 0; }
    bool InAttributeSelector() const noexcept { return (styleSheetFlags & InAttributeSelectorFlag) != 0; }

    Position StyleSheetState(Position i, int ch, int next) {
        switch (state) {
        case CssComment:
            if (ch == '/' && prevChar == '*') {
                StyleTo(i + 1, CssComment);
                levelCurrent--;
                state = CssDefault;
                prevOverride = ' ';
            }
            return i + 1;
        case CssHtmlComment:
            // The delimiter was stepped over whole when it was found, so the token ends at once.
            // Unlike in scripts, what follows on the line is still style sheet.
            StyleTo(i, CssHtmlComment);
            state = CssDefault;
            return i;
        case CssNumber:
            if (HasClass(ch, ScriptIdentifierChar) || ((ch == '+' || ch == '-') && IsCharOneOf(prevChar, "eEpP")) ||
                (ch == '.' && next != '.'))
                return i + 1;
            if (ch == '%') {
                StyleTo(i + 1, CssNumber);
                state = CssDefault;
                return i + 1;
            }
            // A dash that leads into a name makes the number a dimension, and the run goes on as a
            // name.
            if (ch == '-' && (HasClass(next, ScriptIdentifierStart) || next == '-')) {
                state = CssDimension;
                return i + 1;
            }
            StyleTo(i, CssNumber);
            state = CssDefault;
            return i;
        case CssUnicodeRange:
            if (ch == '-' && (IsHexDigit(next) || next == '?')) {
                // Starts the second half of a range such as U+0025-00FF with a fresh digit count.
                unicodeCount = 7;
                return i + 1;
            }
            // Starting at 7 and stopping below 2 allows six digits or question marks.
            if (ch != '-' && (IsHexDigit(ch) || ch == '?') && unicodeCount >= 2) {
                unicodeCount--;
                return i + 1;
            }
            StyleTo(i, CssUnicodeRange);
            state = CssDefault;
            return i;
        case CssSingleString:
        case CssDoubleString:
        case CssUrl:
            if (ch == '\\' && next >= 0x20) {
                StyleTo(i, state);
                escapeReturn = state;
                state = CssEscapeSequence;
                // The first hexadecimal digit is stepped over here. A count of 6, lowered before
                // each test, allows five more, six in total.
                escapeCount = IsHexDigit(next) ? 6 : 1;
                return NextCharacter(i + 1);
            }
            if (state == CssUrl) {
                if (ch == ')') {
                    StyleTo(i, CssUrl);
                    state = CssDefault;
                    // The bracket is read again as an operator, which lowers the parenthesis count
                    // and the fold level that ClassifyCssWord raised.
                    return i;
                }
            } else if (ch == (state == CssSingleString ? '\'' : '"')) {
                StyleTo(i + 1, state);
                state = CssDefault;
            }
            return i + 1;
        case CssEscapeSequence:
            if (--escapeCount < 1 || !IsHexDigit(ch)) {
                StyleTo(i, CssEscapeSequence);
                state = escapeReturn;
                return i;
            }
            return i + 1;
        case CssDimension:
        case CssAtRule:
        case CssName:
        case CssPseudoClass:
        case CssPseudoElement: {
            if (HasClass(ch, ScriptIdentifierChar) || ch == '-')
                return i + 1;
            const int nameState = state;
            // Set before the call, because the classifier may replace it with CssUrl. In that case
            // it has consumed the "(" as well, hence the step of one below.
            state = CssDefault;
            cssLastStyle = ClassifyCssWord(i, nameState, ch, next);
            return state == CssUrl ? i + 1 : i;
        }
        default:
            if (ch <= ' ')
                return i + 1;
            StyleTo(i, state);
            state = CssDefault;
            return StyleSheetDispatch(i, ch, next);
        }
    }

    // A byte in state 94: the start of a token.
    Position StyleSheetDispatch(Position i, int ch, int next) {
        if (ch == '/' && next == '*') {
            levelCurrent++;
            state = CssComment;
            prevOverride = ' ';
            return i + 2;
        }
        if (ch == '"' || ch == '\'')
            return StartCssToken(i, ch, ch == '"' ? CssDoubleString : CssSingleString);
        if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
            return StartCssToken(i, ch, CssNumber);
        // A "#" before a hexadecimal digit is a colour only in a declaration or in parentheses
        // that aren't a pseudo-class's. So "color:#fab" holds a number, while in ":not(#fab)" both
        // counts are 1 and the "#" starts an id.
        if (ch == '#' && (InDeclaration() || styleSheetParens > pseudoClassParens) && IsHexDigit(next))
            return StartCssToken(i, ch, CssNumber);
        if ((ch == 'u' || ch == 'U') && next == '+' && InDeclaration() && (cssLastChar == ':' || cssLastChar == ',') &&
            (IsHexDigit(CharAt(i + 2)) || CharAt(i + 2) == '?')) {
            unicodeCount = 7;
            StartCssToken(i, ch, CssUnicodeRange);
            return i + 2;
        }
        if (ch == '<' && next == '!' && IsHtmlCommentDelimiter(ch, i)) {
            state = CssHtmlComment;
            return i + 4;
        }
        if (ch == '-' && next == '-' && IsHtmlCommentDelimiter(ch, i)) {
            state = CssHtmlComment;
            return i + 3;
        }
        if (HasClass(ch, ScriptIdentifierStart) || (ch == '-' && next == '-') ||
            ((ch == '-' || ch == '@') && (HasClass(next, ScriptIdentifierStart) || next == '-'))) {
            // Saved before StartCssToken overwrites it; ClassifyCssName decides largely by this
            // character.
            charBeforeName = cssLastChar;
            return StartCssToken(i, ch, ch == '@' ? CssAtRule : CssName);
        }
        if (ch == ':') {
            const int third = CharAt(i + 2);
            if (next == ':' && (HasClass(third, ScriptIdentifierStart) || third == '-')) {
                StartCssToken(i, ch, CssPseudoElement);
                return i + 3;
            }
            // A colon after a property name separates it from its value, so the word behind it, as
            // in "color:red", isn't a pseudo-class. After a selector, as in "a:hover", it is.
            const bool afterProperty = cssLastStyle == CssProperty || cssLastStyle == 118;
            if ((HasClass(next, ScriptIdentifierStart) || next == '-') && !afterProperty) {
                StartCssToken(i, ch, CssPseudoClass);
                return i + 2;
            }
            // A colon that introduces neither kind of pseudo name opens a declaration, unless it
            // stands in parentheses.
            if (styleSheetParens == 0 && !afterProperty)
                styleSheetFlags |= InDeclarationFlag;
        }
        if (ch >= 0x21 && ch <= 0x7E)
            return StyleSheetOperator(i, ch);
        return i + 1;
    }

    Position StartCssToken(Position i, int ch, int tokenState) {
        state = tokenState;
        SetCssLastSignificant(ch, tokenState);
        return i + 1;
    }

    Position StyleSheetOperator(Position i, int ch) {
        switch (ch) {
        case '{':
        case '}':
            // A brace ends whatever was open, so an unclosed parenthesis or declaration can't
            // affect the next rule.
            styleSheetFlags = 0;
            styleSheetParens = pseudoClassParens = 0;
            levelCurrent += ch == '{' ? 1 : -1;
            break;
        case '[':
        case ']':
            levelCurrent += ch == '[' ? 1 : -1;
            styleSheetFlags = (styleSheetFlags & ~InAttributeSelectorFlag) | (ch == '[' ? InAttributeSelectorFlag : 0);
            break;
        case '(':
            levelCurrent++;
            styleSheetParens++;
            break;
        case ')':
            levelCurrent--;
            // Kept at 0 or above, so a stray ")" doesn't upset the comparison of the two counts.
            styleSheetParens = std::max(styleSheetParens - 1, 0);
            pseudoClassParens = std::max(pseudoClassParens - 1, 0);
            break;
        case ';':
            // A semicolon inside parentheses or an attribute selector doesn't end the declaration.
            if (styleSheetParens == 0 && !InAttributeSelector())
                styleSheetFlags &= ~InDeclarationFlag;
            break;
        default:
            break;
        }
        StyleTo(i + 1, CssOperator);
        SetCssLastSignificant(ch, CssOperator);
        return i + 1;
    }

    // Styles the name that ends at i (b the byte there, n the next) and
    // returns its style; sets the state that goes on (94, or 107 with the
    // "(" of "url(" consumed).
    int ClassifyCssWord(Position i, int nameState, int b, int n) {
        int style = nameState;
        if (nameState == CssPseudoClass && b == '(') {
            // Raised ahead of the "(" itself, which StyleSheetOperator adds to the general count
            // next. Inside a pseudo-class's parentheses the two counts then match, which marks
            // selector context.
            pseudoClassParens++;
        } else if (nameState == CssName) {
            char name[SgmlWordCapacity];
            accessor.CopyRangeLower(accessor.StyledEnd(), i, name, sizeof name);
            if (b == '(') {
                style = CssFunction;
                const int argument = NextNonBlankAfter(n, i);
                // An unquoted address may hold slashes and semicolons, so it gets a state of its
                // own. A quoted or empty one goes on as an ordinary function call.
                if (std::strcmp(name, "url") == 0 && argument != '"' && argument != '\'' && argument != ')') {
                    // The "(" is consumed here, so the counting that StyleSheetOperator would do
                    // for it has to be done here too.
                    styleSheetParens++;
                    levelCurrent++;
                    StyleTo(i, CssFunction);
                    StyleTo(i + 1, CssOperator);
                    state = CssUrl;
                    return CssFunction;
                }
            } else {
                // Blanks between the name and a colon are looked through, so "color :" is still a
                // property.
                style = ClassifyCssName(name, IsWhiteByte(b) ? NextNonBlankAfter(n, i) : b);
            }
        }
        StyleTo(i, style);
        return style;
    }

    int ClassifyCssName(const char *name, int b) {
        // Decides by the character before the name (c) and the one after it (b). The first rule
        // that fits wins, so the narrow cases must stay above the general ones.
        const int c = charBeforeName;
        const int element = styleSheetParens == pseudoClassParens ? CssHtmlTag : CssName;
        if (c == '!' && std::strcmp(name, "important") == 0)
            return CssImportant;
        // Covers conditions such as (min-width: 10px).
        if (b == ':' && styleSheetParens > 0)
            return CssProperty;
        if (c == '!' && b == ':')
            return InDeclaration() ? CssValue : (InAttributeSelector() ? CssTagAttribute : element);
        if (c == ':' || c == '=')
            return CssValue;
        if (InDeclaration())
            return styleSheetParens == 0 ? CssValue : CssName;
        if (InAttributeSelector())
            return CssTagAttribute;
        if (c == '.')
            return CssTagClass;
        if (c == '#')
            return CssTagId;
        if (b == '(')
            return CssName;
        if (b == ':' && (c == ';' || c == '{')) {
            // The one branch that changes state: after "{" or ";", a name with a colon opens a
            // declaration, which lasts until ";" or a brace.
            styleSheetFlags |= InDeclarationFlag;
            return CssProperty;
        }
        return element;
    }

    TextAccessor &accessor;
    LexerDocument &document;
    const KeywordLists &keywords;
    Position rangeStart = 0;
    Position rangeEnd = 0;
    bool fold = false;
    int option = 0;
    bool xml = false;
    bool doubleByte = false;
    Line line = 0;

    int state = 0;
    int kind = KindMarkup;
    // A single slot for the state to resume after a comment, a declaration or a server block.
    int savedState = 0;
    int savedKind = KindMarkup;
    // 0 in markup, 1 in a script or style element, 2 in a block opened outside such content and 3
    // in one opened within it.
    int nesting = 0;
    int styleSheetFlags = 0;
    // Counts open parentheses; the line state doesn't hold it, so EndLine flags a line that ends
    // with it above 0.
    int styleSheetParens = 0;
    int pseudoClassParens = 0;
    int serverLanguage = 0;
    int clientLanguage = 0;
    int sgmlDepth = 0;
    // 1 for a start tag, -1 for an end tag and 0 when none is open. It is also the fold change
    // that TagEnd can take back.
    int tagDirection = 0;
    bool voidTag = false;
    bool langAttribute = false;
    bool contextDiscarded = false;
    int prevChar = ' ';
    // A value of -1 means no override; Run applies another value once and resets it.
    int prevOverride = -1;
    int levelStart = FoldLevelBase;
    int levelCurrent = FoldLevelBase;

    // JavaScript context.
    int jsLastChar = 0;
    int jsLastStyle = 0;
    // The style due to the next called name after "function" or "new", or 0.
    int jsPending = 0;
    int charBeforeToken = 0;
    // Shared by the script and style-sheet escapes, as is escapeReturn; an escape is finished
    // before another can start.
    int escapeCount = 0;
    int escapeReturn = JsDoubleString;
    bool regexClass = false;
    std::vector<TemplateEntry> templates;

    // Style-sheet context.
    int cssLastChar = 0;
    int cssLastStyle = 0;
    int charBeforeName = 0;
    int unicodeCount = 0;
};

} // namespace

// The working object lives for one call, so whatever must last between calls goes through the
// document's styles, line states and fold levels.
void LexHtml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    HtmlColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// A namespace-scope const has internal linkage by default; extern makes the record visible to
// other source files.
extern const LexerRecord LexerRecordHtml{4, LexHtml, nullptr, nullptr, "html"};

} // namespace Tessera::Internal
