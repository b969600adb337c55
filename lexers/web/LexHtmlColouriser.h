// The HTML colouriser's working state, shared by its three source files: the
// markup, SGML declarations, server blocks and VBScript (LexHtml.cpp), the
// JavaScript content (LexHtmlScript.cpp) and the style-sheet content
// (LexHtmlStyle.cpp). Lives for one call; only styles, line states and fold
// levels survive it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/web/LexHtml.h"

namespace Tessera::Internal {

// Character classes of the markup rules, as bit flags.
enum HtmlCharClass : unsigned char {
    TagNameChar = 1,
    AttributeNameChar = 2,
    AttributeStartChar = 4, // also SGML parameter-word characters
    SgmlKeywordChar = 8,
    ScriptIdentifierStart = 16,
    ScriptIdentifierChar = 32,
    EntityNameChar = 64,
    ParameterEntityChar = 128,
};

constexpr std::array<unsigned char, 256> HtmlCharClasses = ByteFlagsOf([](int ch) {
    int bits = 0;
    if (IsAsciiIdentifierChar(ch))
        bits |= TagNameChar | AttributeNameChar | AttributeStartChar | SgmlKeywordChar | ScriptIdentifierChar |
                EntityNameChar | ParameterEntityChar;
    if (IsAsciiLetter(ch) || ch == '_')
        bits |= ScriptIdentifierStart;
    if (ch >= 0x80)
        bits |= 0x3F;
    if (IsCharOneOf(ch, "!#-.:"))
        bits |= TagNameChar | AttributeNameChar | AttributeStartChar;
    if (IsCharOneOf(ch, "[]"))
        bits |= TagNameChar;
    if (ch == '/')
        bits |= AttributeNameChar;
    if (IsCharOneOf(ch, "!#.:"))
        bits |= SgmlKeywordChar;
    if (IsCharOneOf(ch, "#-.:"))
        bits |= EntityNameChar;
    if (IsCharOneOf(ch, "-."))
        bits |= ParameterEntityChar;
    return bits;
});

constexpr bool HasClass(int ch, int bits) noexcept {
    return ch >= 0 && ch < 256 && (HtmlCharClasses[static_cast<std::size_t>(ch)] & bits) != 0;
}

// Bytes that a state's rule passes over without any effect, as bit flags:
// never a line end, nor a byte that may start one of the checks before the
// state's rule, so the loop may pass a run of them at once.
enum HtmlPlainClass : unsigned {
    PlainElementText = 1,
    PlainDoubleString = 2,
    PlainSingleString = 4,
    PlainComment = 8,
    PlainCdata = 16,
    PlainValue = 32,
    PlainTagName = 64,
    PlainAttributeName = 128,
    PlainRestOfLine = 0x100,      // a script's line comment
    PlainBlockComment = 0x200,    // a script's or style sheet's "/* */" comment
    PlainScriptDouble = 0x400,    // a script's or style sheet's string in '"'
    PlainScriptSingle = 0x800,    // the same in '\''
    PlainTemplate = 0x1000,       // a template literal's text
    PlainScriptWord = 0x2000,     // a script word
    PlainStyleSheetWord = 0x4000, // a style sheet's name
    PlainBlank = 0x8000,          // blanks between a script's or style sheet's tokens
    PlainInsideTag = 0x10000,     // what stands between a tag's attributes
};

constexpr std::array<unsigned, 256> HtmlPlainClasses = [] {
    std::array<unsigned, 256> table{};
    for (int ch = 0; ch < 256; ch++) {
        if (IsCharOneOf(ch, "\n\r<!%?>"))
            continue;
        int bits = PlainDoubleString | PlainSingleString | PlainComment | PlainCdata | PlainRestOfLine |
                   PlainBlockComment | PlainScriptDouble | PlainScriptSingle | PlainTemplate;
        if (ch != '&')
            bits |= PlainElementText;
        if (ch == '"')
            bits &= ~(PlainDoubleString | PlainScriptDouble);
        if (ch == '\'')
            bits &= ~(PlainSingleString | PlainScriptSingle);
        if (ch == '\\')
            bits &= ~(PlainScriptDouble | PlainScriptSingle | PlainTemplate);
        if (ch == '`' || ch == '$')
            bits &= ~PlainTemplate;
        if (ch == '/')
            bits &= ~PlainBlockComment;
        if (ch == '-')
            bits &= ~PlainComment;
        if (ch == ']')
            bits &= ~PlainCdata;
        if (ch > ' ' && !IsCharOneOf(ch, "\"'<=>\\`"))
            bits |= PlainValue;
        if (HasClass(ch, TagNameChar))
            bits |= PlainTagName;
        if (HasClass(ch, AttributeNameChar))
            bits |= PlainAttributeName;
        if (HasClass(ch, ScriptIdentifierChar))
            bits |= PlainScriptWord;
        if (HasClass(ch, ScriptIdentifierChar) || ch == '-')
            bits |= PlainStyleSheetWord;
        if (ch <= ' ')
            bits |= PlainBlank;
        if (!HasClass(ch, AttributeStartChar) && !IsCharOneOf(ch, "\"'=/"))
            bits |= PlainInsideTag;
        table[static_cast<std::size_t>(ch)] = static_cast<unsigned>(bits);
    }
    return table;
}();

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
constexpr int StyleSheetFlagsMask = 0xC;
constexpr int ServerLanguageShift = 4;
constexpr int ClientLanguageShift = 8;
constexpr int LanguageMask = 0xF;
constexpr int SavedStateShift = 12;
constexpr int SavedStateMask = 0xFF;
constexpr int SgmlDepthShift = 21;
constexpr int SgmlDepthMax = 0x7FF;
constexpr int InDeclarationFlag = 0x4;
constexpr int InAttributeSelectorFlag = 0x8;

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

constexpr bool IsJsStringState(int state) noexcept {
    return state >= 57 && state <= 66;
}

// One open "${" of a template literal.
struct HtmlTemplateEntry {
    bool openedInServerBlock;
    int braceDepth;
};

// The working state of one LexHtml call.
class HtmlColouriser : public StateScanner<HtmlColouriser> {
public:
    HtmlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor);

    // The scanning loop, then the range's last line finished.
    void Run();

    // The current state's rule for the current character; inlined in the
    // loop, which runs it for nearly every byte.
    [[gnu::always_inline]] inline Step Dispatch();
    // A line's state and fold level are written before its line end is
    // handled (FinishLine, from Dispatch): the rule at the line end may
    // change the state, which then belongs to the next line.
    void EndLine() noexcept {}
    // The rules' own book-keeping of the last significant token, and no
    // look-ahead marks: the line states say what a restart needs.
    static constexpr bool CountsCharacters = false;
    static constexpr bool MarksLookAhead = false;

private:
    // The range a call styles: from the last line whose stored state it can
    // trust.
    struct CallRange {
        Position start;
        Position length;
        int initialStyle;
    };
    static CallRange SafeRange(Position start, Position length, int initialStyle, TextAccessor &accessor);
    HtmlColouriser(const CallRange &range, const KeywordLists &keywordLists, TextAccessor &accessor);

    int CharAt(Position position) const noexcept { return accessor.CharAt(position); }
    void StyleTo(Position position, int style) { accessor.StyleUpTo(position, style); }
    int NextNestingOut() const noexcept { return nesting == 3 ? 1 : 0; }
    void SetLastSignificant(int ch, int style) noexcept {
        jsLastChar = ch;
        jsLastStyle = style;
    }

    // At a line end, before its rule: writes the line's state and fold level.
    void FinishLine();
    // A resume point in the markup's text: what goes on there, false where
    // more goes on than its words hold (a '<' waits for a '!' after it); and
    // taken up again.
    bool SaveMarkupText(ResumeState &state) const noexcept;
    void TakeUpMarkupText(const ResumeState &state) noexcept;
    // The plain-byte class of a markup state (HtmlPlainClass), 0 for a state
    // whose rule looks at every byte.
    static unsigned PlainBitsOfState(int s) noexcept;
    // Passes the current byte, plain in that class, and the plain bytes
    // after it, within the line and the range, leaving prevChar as the byte
    // steps leave it. True when the context then stands on the byte that
    // ended the run (on the line, in the range) for the state's rule; false
    // when it stands on the run's last byte.
    [[gnu::always_inline]] inline bool PassPlainRun(unsigned plain);
    // Only these bytes can start one of the checks that come before the
    // state handler.
    static bool MayStartCheck(int ch) noexcept { return ch == '<' || ch == '!' || ch == '%' || ch == '?' || ch == '>'; }
    // An escape inside a string (JavaScript or style sheet): it ends after its
    // counted length or before the first byte that is not a hexadecimal
    // digit, which the string then reads again.
    Position EscapeState(Position i, int ch) {
        if (--escapeCount < 1 || !IsHexDigit(ch)) {
            StyleTo(i, context.state);
            context.state = escapeReturn;
            return i;
        }
        return i + 1;
    }
    // The checks that come before the state handler; true when one handled
    // the byte (after is then the position to go on from).
    bool Checks(Position i, int ch, int next, Position &after);

    static bool ScriptEndTagIgnoredIn(int s) noexcept {
        return s == VbsString || (s >= JsComment && s <= 55) || IsJsStringState(s) || s == 97 || (s >= 104 && s <= 107);
    }

    Position OpenServerBlock(Position i);

    Position CloseServerBlock(Position i, bool percent);

    // "!" after "<" in text or an internal subset.
    Position OpenDeclaration(Position i);

    Position HandleState(Position i, int ch, int next);

    Position TextState(Position i, int ch, int next);

    Position TagNameState(Position i, int ch, int next);

    Position InsideTagState(Position i, int ch, int next);

    Position ValueStart(Position i);

    // ">" of a tag styled; the content that follows starts.
    Position TagEnd(Position after);

    int ClassifyHtmlTagName(Position i);

    // Styles the attribute name before i; true when it names the language of
    // a script or style element.
    bool ClassifyHtmlAttribute(Position i);

    // The script language the text of the current state up to the end names
    // (a directive, an attribute value); the default (or JavaScript when
    // there is none) when it names neither.
    int ScriptLanguageOfText(Position end, int defaultLanguage) const;

    Position SgmlState(Position i, int ch, int next);

    int ClassifySgmlWord(Position i);

    // The position after the character at the position (a double-byte pair
    // is one character).
    Position NextCharacter(Position position) const;

    // Numbers of VBScript and JavaScript; the state returns to back.
    Position NumberState(Position i, int ch, int next, int back);

    bool IsHtmlCommentDelimiter(int ch, Position position) const noexcept;

    Position VbsState(Position i, int ch, int next);

    Position VbsDispatch(Position i, int ch, int next);

    int ClassifyVbsWord(Position i);

    // The first byte after position that is not a blank: next itself, or
    // the first non-blank from position + 2 on.
    int NextNonBlankAfter(int next, Position position) const;

    Position ScriptState(Position i, int ch, int next);

    Position StartEscape(Position i);

    // A byte in state 47: the start of a token.
    Position ScriptDispatch(Position i, int ch, int next);

    Position ScriptOperator(Position i, int ch, int next);

    // Styles the word before i with its class and returns the class.
    int ClassifyScriptWord(Position i, int ch);

    // At a restart in script code: its last token before the start, past
    // comments. A whole pass notes a token by its first character (a string
    // by its quote, a word by its first letter), an operator by itself.
    void FindScriptLastSignificant(Position start);

    // At a restart inside a template literal: what a whole pass last noted
    // there, the opening backtick, the '}' that closed a substitution or the
    // end of a server block inside the template, whichever came last.
    void FindTemplateLastSignificant(Position start);

    // At a restart inside a style sheet: its last token before the start,
    // passing over comments and over server blocks, which a whole pass
    // leaves that token through.
    void FindCssLastSignificant(Position start);
    // The "<%" of the server block that holds the position (-1 when none).
    Position ServerBlockOpenerBefore(Position position) const;
    void SetCssLastSignificant(int ch, int style) noexcept {
        cssLastChar = ch;
        cssLastStyle = style;
    }
    bool InDeclaration() const noexcept { return (styleSheetFlags & InDeclarationFlag) != 0; }
    bool InAttributeSelector() const noexcept { return (styleSheetFlags & InAttributeSelectorFlag) != 0; }

    Position StyleSheetState(Position i, int ch, int next);

    // A byte in state 94: the start of a token.
    Position StyleSheetDispatch(Position i, int ch, int next);

    Position StartCssToken(Position i, int ch, int tokenState);

    Position StyleSheetOperator(Position i, int ch);

    // Styles the name that ends at i (b the byte there, n the next) and
    // returns its style; sets the state that goes on (94, or 107 with the
    // "(" of "url(" consumed).
    int ClassifyCssWord(Position i, int nameState, int b, int n);

    int ClassifyCssName(const char *name, int b);

    LexerDocument &document;
    const KeywordLists &keywords;
    Position rangeStart = 0;
    Position rangeEnd = 0;
    bool fold = false;
    int option = 0;
    bool xml = false;
    Line line = 0;

    int kind = KindMarkup;
    int savedState = 0;
    int savedKind = KindMarkup;
    int nesting = 0;
    int styleSheetFlags = 0;
    int styleSheetParens = 0;
    int pseudoClassParens = 0;
    int serverLanguage = 0;
    int clientLanguage = 0;
    int sgmlDepth = 0;
    int tagDirection = 0;
    bool voidTag = false;
    bool langAttribute = false;
    bool contextDiscarded = false;
    Position lineEndDone = -1; // the line end whose line is finished
    int prevChar = ' ';
    int prevOverride = -1;
    int levelStart = FoldLevelBase;
    int levelCurrent = FoldLevelBase;

    // JavaScript context.
    int jsLastChar = 0;
    int jsLastStyle = 0;
    int jsPending = 0;
    int charBeforeToken = 0;
    int escapeCount = 0;
    int escapeReturn = JsDoubleString;
    bool regexClass = false;
    std::vector<HtmlTemplateEntry> templates;

    // Style-sheet context.
    int cssLastChar = 0;
    int cssLastStyle = 0;
    int charBeforeName = 0;
    int unicodeCount = 0;
};

} // namespace Tessera::Internal
