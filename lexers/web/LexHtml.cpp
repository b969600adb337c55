// The HTML and XML colouriser: one state machine over markup, SGML
// declarations, server blocks, VBScript and JavaScript content on the shared
// scanning loop, writing line states and single-form fold levels as it goes.
// This file holds the per-character dispatch with its plain runs and the
// markup, declaration, server-block and VBScript states.
#include "lexers/web/LexHtml.h"

#include <algorithm>
#include <cstring>

#include "lexers/web/LexHtmlColouriser.h"

namespace Tessera::Internal {

// Moves the start of a call back to a line whose predecessor's stored state is enough to go on
// from, and takes the initial style from there. The end of the range stays where it was, so the
// length grows by what the start moves back. Called before the base class is built, so that the
// scan begins at the moved start.
HtmlColouriser::CallRange HtmlColouriser::SafeRange(Position start, Position length, int initialStyle,
                                                    TextAccessor &accessor) {
    // A resume point holds all that goes on from it.
    if (start > 0 && !StartsAtResumePoint(accessor, start)) {
        BacktrackToSafeLine(accessor, HtmlContextFlag, start, length, initialStyle);
        // A single-form fold value holds where its own line starts, not
        // where it ends; so a call begins one line earlier, on the last
        // line whose stored value it can trust.
        if (start > 0) {
            const Position earlier = accessor.Document().StartOfLine(accessor.Document().LineOfPosition(start) - 1);
            length += start - earlier;
            start = earlier;
            initialStyle = accessor.StyleAt(start - 1);
            // The line just stepped back to may itself follow a line marked with HtmlContextFlag,
            // so the search for a start that can be rebuilt runs once more from there.
            if (start > 0)
                BacktrackToSafeLine(accessor, HtmlContextFlag, start, length, initialStyle);
        }
    }
    return {.start = start, .length = length, .initialStyle = initialStyle};
}

// Hands the widened range to the second constructor. The base scanner and the members must agree
// on one start, so the range is worked out once and passed on whole.
HtmlColouriser::HtmlColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                               TextAccessor &accessor)
    : HtmlColouriser(SafeRange(start, length, initialStyle, accessor), keywordLists, accessor) {}

HtmlColouriser::HtmlColouriser(const CallRange &range, const KeywordLists &keywordLists, TextAccessor &accessor_)
    : StateScanner(range.start, range.length, range.initialStyle, accessor_, NoneSignificant),
      document(accessor_.Document()), keywords(keywordLists) {
    const Position start = range.start;
    const int initialStyle = range.initialStyle;
    rangeStart = start;
    rangeEnd = start + range.length;
    fold = accessor.PropertyNumber("fold", 4, 0) != 0;
    const char *lang = accessor.PropertyText("lexer.lang", 10);
    // Packs up to four characters of the property into one int, the first in the low byte. Bit 1
    // of that byte selects XML, bits 2 and 4 turn on script and style content. The text "6" gives
    // 0x36, HTML with both; "7" gives 0x37, which adds the XML bit. The cast to unsigned char
    // keeps a byte above 0x7F from spreading its sign over the others.
    for (int i = 0; i < 4 && lang[i]; i++)
        option |= static_cast<int>(static_cast<unsigned char>(lang[i])) << (8 * i);
    xml = (option & 1) != 0;
    line = document.LineOfPosition(start);
    // The first line has no line before it to read, so its state comes from the later characters
    // of the property with 0x100 added. With a property of one character the shift leaves 0 and
    // the state is 0x100. The shift is unsigned so that no sign bit is drawn in.
    const int lineState =
        line > 0 ? document.LineStateOfLine(line - 1) : static_cast<int>((static_cast<unsigned>(option) >> 8) | 0x100);
    context.state = initialStyle;
    // XmlIdentifier, HtmlPhpTag and AspTag are styles put on the marks of a block, not states that
    // the rules here enter. A call that starts right behind such a mark has to be given a state
    // that has a rule, the markup's text.
    if (context.state == XmlIdentifier || context.state == 13 || context.state == HtmlPhpTag || context.state == AspTag)
        context.state = HtmlElementText;
    // A regular expression takes its line end but never goes on past it.
    if (context.state == JsRegex)
        context.state = JsDefault;
    kind = KindOfStyle(context.state);
    // Takes apart the word that FinishLine put together for the line before; shifts and masks here
    // must match the ones there. The saved kind has no field of its own: it is derived from the
    // saved state, which is why FinishLine marks a line where the two do not agree.
    nesting = lineState & NestingMask;
    styleSheetFlags = lineState & StyleSheetFlagsMask;
    serverLanguage = (lineState >> ServerLanguageShift) & LanguageMask;
    clientLanguage = (lineState >> ClientLanguageShift) & LanguageMask;
    savedState = (lineState >> SavedStateShift) & SavedStateMask;
    savedKind = KindOfStyle(savedState);
    sgmlDepth = (lineState >> SgmlDepthShift) & SgmlDepthMax;
    // Nothing on this line is counted yet, so both levels start from the number stored for it. A
    // call that stopped at this line's start left that number there at the end of Run. The mask
    // drops the flags, which are no part of the count.
    levelStart = levelCurrent = document.FoldLevelOfLine(line) & FoldLevelNumberMask;
    // A resume point holds fuller values than a line state, so they replace what was just
    // unpacked. The searches below are skipped because TakeUpMarkupText sets the last significant
    // token itself.
    if (ResumeState resumed; TakeUpResumePoint(resumed)) {
        TakeUpMarkupText(resumed);
        return;
    }
    if (start > 0 && context.state >= JsDefault && context.state <= 55)
        FindScriptLastSignificant(start);
    else if (start > 0 && context.state >= CssDefault && context.state <= CssHtmlComment)
        FindCssLastSignificant(start);
    else if (context.state == JsTemplateLiteral)
        FindTemplateLastSignificant(start);
    // Inside a server block opened in a style sheet, the style sheet's last
    // token is the one before the block's "<%": a whole pass leaves it there
    // for the style sheet that goes on after the block.
    if (start > 0 && savedKind == KindStyleSheet && kind != KindStyleSheet)
        FindCssLastSignificant(ServerBlockOpenerBefore(start));
}

// Rebuilds the last significant script token before the start of the call. The search lands on the
// token's last byte, but the character kept is its first, so the run is walked back: after "foo"
// the search finds 'o' and the walk ends on 'f'. Operators and template text keep the byte that
// was found.
void HtmlColouriser::FindScriptLastSignificant(Position start) {
    const Position last = FindPreviousSignificant(accessor, start, 55 | (JsDefault << 8), jsLastChar, jsLastStyle);
    if (accessor.StyleAt(last) != jsLastStyle || jsLastStyle == JsOperator || jsLastStyle == JsOperatorPair ||
        jsLastStyle == JsTemplateLiteral)
        return;
    Position first = last;
    while (first > 0 && accessor.StyleAt(first - 1) == jsLastStyle)
        first--;
    // Escape sequences split a string (a key's too) into runs of styles.
    const auto stringPart = [](int style) {
        return style == JsSingleString || style == JsDoubleString || style == JsEscapeSequence;
    };
    // A string with an escape in it is several runs, such as quoted text, escape, quoted text.
    // Walking over one run would stop at the escape's end; this goes on through string and escape
    // styles to the opening quote. A property is included because a quoted key may end in that
    // style with string parts before it.
    if (stringPart(jsLastStyle) || jsLastStyle == JsProperty) {
        while (first > 0 && stringPart(accessor.StyleAt(first - 1)))
            first--;
    }
    jsLastChar = accessor.CharAt(first);
    jsLastStyle = accessor.StyleAt(first);
}

// Works out what came last before template text in which a call starts. Going back over text and
// escapes, it meets the opening backtick, the '}' of a substitution, or the end of a server block,
// which counts as no token, just as CloseServerBlock leaves it. Anything else, the document's
// start included, is treated as a template just opened.
void HtmlColouriser::FindTemplateLastSignificant(Position start) {
    Position p = start - 1;
    for (; p >= 0 && (accessor.StyleAt(p) == JsTemplateLiteral || accessor.StyleAt(p) == JsEscapeSequence); p--) {
        if (accessor.StyleAt(p) == JsTemplateLiteral && accessor.CharAt(p) == '`') {
            SetLastSignificant('`', JsTemplateLiteral);
            return;
        }
    }
    const int style = p >= 0 ? accessor.StyleAt(p) : 0;
    if (style == JsOperator && accessor.CharAt(p) == '}')
        SetLastSignificant('}', JsOperator);
    else if (style == AspTag || style == HtmlPhpTag)
        SetLastSignificant(' ', 0);
    else
        SetLastSignificant('`', JsTemplateLiteral);
}

// Finds the last style sheet token before a place, passing over server blocks. When the search
// ends on a byte styled AspTag, it goes on before that block's opener: after "color<% x %>" it
// meets the '>', moves to the '<', and then finds "color". A missing opener gives -1, which ends
// the loop.
void HtmlColouriser::FindCssLastSignificant(Position start) {
    Position p = start;
    while (p > 0) {
        p = FindPreviousSignificant(accessor, p, CssHtmlComment | (CssDefault << 8), cssLastChar, cssLastStyle);
        if (accessor.StyleAt(p) != AspTag)
            return;
        p = ServerBlockOpenerBefore(p);
    }
}

// Returns the position of the '<', or -1 when there is no opener before the place. The style is
// tested as well as the two characters, so a "<%" that was coloured as plain text or as part of a
// comment does not count.
Position HtmlColouriser::ServerBlockOpenerBefore(Position position) const {
    // The nearest styled "<%" before: a block's body holds no server tag.
    Position opener = position - 1;
    while (opener >= 0 && !(accessor.CharAt(opener) == '<' && accessor.CharAt(opener + 1) == '%' &&
                            accessor.StyleAt(opener) == AspTag))
        opener--;
    return opener;
}

// Passes a run of bytes that the current state would take one by one without effect. True means
// the context now stands on the byte after the run, and the caller must handle it at once. False
// means it stands on the run's last byte, which the shared loop still has to pass. Either way
// prevChar ends up as single steps would leave it.
inline bool HtmlColouriser::PassPlainRun(unsigned plain) {
    const Position first = context.currentPosition;
    const auto isPlain = [plain](int ch) { return (HtmlPlainClasses[static_cast<std::size_t>(ch)] & plain) != 0; };
    Position last = first;
    if (!context.multiByte) {
        last = context.LastOfRunOnLine(isPlain);
        if (const Position after = last + 1; after < context.nextLineStart && after < rangeEnd) {
            // The byte that ends the run, on the line and in the range.
            context.MoveOnLine(after);
            // An override stands for the character before the run's first byte, so it holds when
            // the run is a single byte. After a longer run the previous character is a byte of the
            // run itself, and the override is simply used up.
            prevChar = last == first && prevOverride >= 0 ? prevOverride : context.previousChar;
            prevOverride = -1;
            return true;
        }
        // The range's last position may be the document end itself.
        last = std::min(last, rangeEnd - 1);
        if (last > first)
            context.MoveOnLine(last);
    } else {
        // A double-byte lead byte takes its trail byte along: not a plain byte.
        while (last + 1 < rangeEnd && context.nextChar < 0x80 && isPlain(context.nextChar)) {
            context.Advance();
            last++;
        }
    }
    // The character before the run's end, as the byte steps leave it.
    prevChar = last == first && prevOverride >= 0 ? prevOverride : context.currentChar;
    prevOverride = -1;
    return false;
}

namespace {

// Layout of the words a resume point keeps: fields of eight bits, and the language attribute flag
// just above the byte for jsPending. The SGML depth may take 23 bits, as it is stored shifted up
// by eight: 0x7FFFFF becomes 0x7FFFFF00, which still fits a positive int.
constexpr int ResumeByteBits = 8;
constexpr int ResumeByteMask = 0xFF;
constexpr int ResumeLangAttribute = 0x10000;
constexpr int ResumeSgmlDepthMask = 0x7FFFFF;

} // namespace

// What goes on from a place in the markup's text: the languages, the state
// and kind a server block or declaration goes back to, the SGML depth, the
// fold levels, and a pending word class and language attribute. Not the
// last significant tokens of the script and the style sheet nor the
// characters before a token or a name: a script or a style sheet, and each
// of their tokens, sets them afresh before reading them (a server block
// opened in the text reads the script's, which there is always nothing:
// the start, or the end of a script or a server block). Nor the character
// before the place: only a '!' after a '<' reads it, and no place follows a
// '<'.
bool HtmlColouriser::SaveMarkupText(ResumeState &state) const noexcept {
    // Whatever is not written into the words below must be at rest here, since taking up the point
    // does not bring it back. A new member that can be in flight within the markup's text needs
    // either a field in the words or a test in this condition.
    if (context.state != HtmlElementText || kind != KindMarkup || nesting != 0 || !templates.empty() ||
        tagDirection != 0 || styleSheetParens != 0 || pseudoClassParens != 0 || contextDiscarded || voidTag ||
        prevOverride >= 0 || context.atLineEnd || prevChar == '<')
        return false;
    // Values beyond their fields (none a whole pass makes here) are not kept.
    const auto fits = [](int value, int mask) { return value >= 0 && value <= mask; };
    if (!fits(jsPending, ResumeByteMask) || !fits(savedState, ResumeByteMask) ||
        !fits(serverLanguage, ResumeByteMask) || !fits(clientLanguage, ResumeByteMask) ||
        !fits(sgmlDepth, ResumeSgmlDepthMask))
        return false;
    int *words = state.words.data() + FirstColouriserWord;
    words[0] = styleSheetFlags | serverLanguage << ResumeByteBits | clientLanguage << (2 * ResumeByteBits) |
               savedState << (3 * ResumeByteBits);
    words[1] = savedKind | sgmlDepth << ResumeByteBits;
    words[2] = levelStart;
    words[3] = levelCurrent;
    words[4] = jsPending | (langAttribute ? ResumeLangAttribute : 0);
    return true;
}

// The reverse of SaveMarkupText; the two must change together. Kind and nesting are not stored,
// because a point is kept only when they have the values set here.
void HtmlColouriser::TakeUpMarkupText(const ResumeState &state) noexcept {
    const int *words = state.words.data() + FirstColouriserWord;
    kind = KindMarkup;
    nesting = 0;
    styleSheetFlags = words[0] & ResumeByteMask;
    serverLanguage = (words[0] >> ResumeByteBits) & ResumeByteMask;
    clientLanguage = (words[0] >> (2 * ResumeByteBits)) & ResumeByteMask;
    // A saved state of 0x80 or more sets the top bit of the word and makes it negative. The shift
    // then fills with copies of that bit, and the mask removes them.
    savedState = (words[0] >> (3 * ResumeByteBits)) & ResumeByteMask;
    savedKind = words[1] & ResumeByteMask;
    sgmlDepth = words[1] >> ResumeByteBits;
    levelStart = words[2];
    levelCurrent = words[3];
    jsPending = words[4] & ResumeByteMask;
    langAttribute = (words[4] & ResumeLangAttribute) != 0;
    SetLastSignificant(' ', 0);
}

// Handles one step of the scan. A plain run is passed first, then a line end is finished, then
// Checks looks for marks that cut across states, and last comes the state's own rule. Done leaves
// the current character for the shared loop to pass; Again asks for another dispatch with the
// context already where it should be.
inline Step HtmlColouriser::Dispatch() {
    // In the markup's text, outside every tag, script, style sheet and
    // server block.
    if (context.state == HtmlElementText &&
        OfferResumePoint([this](ResumeState &state) { return SaveMarkupText(state); }))
        return Step::Skipped;
    Position i = context.currentPosition;
    const bool multiByte = context.multiByte;
    // The rules read bytes: a double-byte character is passed whole below.
    int ch = multiByte ? accessor.CharAt(i) : context.currentChar;
    // This test stands before the line end, Checks and HandleState, so a byte in the state's plain
    // class skips all three. In multi-byte text bytes from 0x80 up are kept out, as they may begin
    // a character of two bytes.
    if (const unsigned plain = PlainBitsOfState(context.state);
        (HtmlPlainClasses[static_cast<std::size_t>(ch)] & plain) != 0 && (!multiByte || ch < 0x80)) {
        if (!PassPlainRun(plain))
            return Step::Done;
        // The byte after the run is handled at once, in the same state.
        i = context.currentPosition;
        ch = context.currentChar;
    } else if (i >= rangeEnd) {
        // A range that reaches the document end takes one more step, past
        // its last character: nothing is there to handle.
        return Step::Done;
    } else if (multiByte && context.width == 2) {
        prevChar = ch;
        return Step::Done;
    }
    const int next = multiByte ? accessor.CharAt(i + 1) : context.nextChar;
    Position after = i;
    // In a "\r\n" pair the '\r' is handled like any other character and the '\n' finishes the
    // line, so each line is counted once. Line ends also bypass Checks.
    if (ch == '\n' || (ch == '\r' && next != '\n')) {
        // A rule that hands the line end to another state's rule finishes
        // the line once.
        if (lineEndDone != i) {
            FinishLine();
            lineEndDone = i;
        }
        after = HandleState(i, ch, next);
    } else if (!MayStartCheck(ch) || !Checks(i, ch, next, after)) {
        after = HandleState(i, ch, next);
    }
    // The rule took nothing and handed the same character to another state. Such a rule must have
    // changed the state, or the character would come back without end. prevChar stays as it was,
    // since no character has been passed.
    if (after == i)
        return Step::Again;
    // A rule may have jumped several bytes, so the previous character is read from the text just
    // before the new place, unless the rule asked for another one to be seen there.
    prevChar = prevOverride >= 0 ? prevOverride : (after == i + 1 ? ch : accessor.CharAt(after - 1));
    prevOverride = -1;
    if (after == i + 1) {
        // The next character goes straight to its state's rule: the tail
        // has nothing to count, and the line was finished before its end
        // was handled (a rule may style a line end with the line's last
        // token before the context reaches it).
        context.Advance();
        return Step::Again;
    }
    // The rule took several bytes: the tail passes the last of them.
    while (context.currentPosition + context.width < after && context.More())
        context.Advance();
    // With single-byte characters and a rule that goes from 10 to 13, the loop above stops at 12,
    // and 12 + 1 equals 13, so the shared loop passes the last byte. If the character reached does
    // not end exactly there, it is dispatched again instead.
    return context.currentPosition + context.width == after ? Step::Done : Step::Again;
}

// Runs the shared loop, which calls Dispatch, and then settles the line the scan stopped on, as
// FinishLine is reached just at line ends.
void HtmlColouriser::Run() {
    StateScanner::Run();
    // The last line has no line end, so a whole pass never gives it a state;
    // one left from before an edit that removed its line end is cleared.
    if (rangeEnd >= accessor.Length() && !StoppedAtResumePoint())
        document.SetLineStateOfLine(line, 0);
    // The line the scan stopped on gets the level it starts with, which the constructor reads when
    // a later call begins there. The flags are kept, because the rest of that line has not been
    // counted. The test on the line number matters at the document's end.
    if (fold && line <= document.LineOfPosition(accessor.Length())) {
        const int old = document.FoldLevelOfLine(line);
        document.SetFoldLevelOfLine(line, (old & ~FoldLevelNumberMask) | LimitFoldLevel(levelStart));
    }
    accessor.Flush();
}

// Gives the class of bytes that a state passes without any action, or 0 when each byte needs its
// rule. A byte may be in a state's class just when neither its rule nor Checks would do anything
// with it there; whoever gives a rule a new character must take it out of the class.
unsigned HtmlColouriser::PlainBitsOfState(int s) noexcept {
    switch (s) {
    case HtmlElementText:
        return PlainElementText;
    case TagNameScan:
        return PlainTagName;
    case HtmlAttribute:
        return PlainAttributeName;
    case HtmlDoubleString:
        return PlainDoubleString;
    case HtmlSingleString:
        return PlainSingleString;
    case HtmlComment:
        return PlainComment;
    case HtmlCdata:
        return PlainCdata;
    case HtmlValue:
        return PlainValue;
    case HtmlOtherTag:
        return PlainInsideTag;
    case JsLineComment:
    case VbsComment:
        return PlainRestOfLine;
    case JsComment:
    case JsDocComment:
    case CssComment:
        return PlainBlockComment;
    case JsDoubleString:
    case CssDoubleString:
    case VbsString:
        return PlainScriptDouble;
    case JsSingleString:
    case CssSingleString:
        return PlainScriptSingle;
    case JsTemplateLiteral:
        return PlainTemplate;
    case JsIdentifier:
    case VbsIdentifier:
        return PlainScriptWord;
    case CssDimension:
    case CssAtRule:
    case CssName:
    case CssPseudoClass:
    case CssPseudoElement:
        return PlainStyleSheetWord;
    case JsDefault:
    case VbsDefault:
    case CssDefault:
        return PlainBlank;
    default:
        return 0;
    }
}

void HtmlColouriser::FinishLine() {
    if (fold) {
        // A line is a header when it ends deeper than it began. A line that opens two elements at
        // level L is stored as L with the flag, and the next line starts at L + 2. One that closes
        // an element and opens another ends where it began and is no header, though the count
        // dipped on the way.
        const int newLevel = LimitFoldLevel(levelCurrent);
        const int startLevel = LimitFoldLevel(levelStart);
        document.SetFoldLevelOfLine(line, startLevel | (startLevel < newLevel ? FoldLevelHeaderFlag : 0));
        levelStart = levelCurrent = newLevel;
    }
    // Besides the open constructs the next line cannot rebuild by itself,
    // a content kind that its state does not imply (a processing
    // instruction's tag, a subset's string), and a state whose text may
    // still be styled otherwise (a declaration's keyword the line end cuts,
    // the blanks after the keyword or after an error in it, a comment after
    // the keyword), keep a call from starting on the next line.
    const bool unrebuilt = !templates.empty() || contextDiscarded || tagDirection != 0 || styleSheetParens != 0 ||
                           pseudoClassParens != 0 || kind != KindOfStyle(context.state) ||
                           savedKind != KindOfStyle(savedState) || context.state == SgmlKeyword ||
                           context.state == SgmlOtherTag || context.state == SgmlError ||
                           context.state == SgmlCommentAfterKeyword;
    // Packs what the constructor unpacks. Languages and SGML depth are cut to the largest value of
    // their field, so a large one cannot spill into the bits of its neighbour; the saved state is
    // masked for the same reason.
    const int lineState = nesting | styleSheetFlags | (std::min(serverLanguage, LanguageMask) << ServerLanguageShift) |
                          (std::min(clientLanguage, LanguageMask) << ClientLanguageShift) |
                          ((savedState & SavedStateMask) << SavedStateShift) | (unrebuilt ? HtmlContextFlag : 0) |
                          (std::min(sgmlDepth, SgmlDepthMax) << SgmlDepthShift);
    document.SetLineStateOfLine(line, lineState);
    // A pending word class does not outlive its line. The note about a discarded context has gone
    // into the line state by now and concerns this line alone, so it is cleared as well.
    jsPending = 0;
    contextDiscarded = false;
    line++;
}

// Looks for the marks that end or interrupt whatever state is current. When one applies, the text
// before it is styled, the state is switched, and after is set to the first byte not yet taken.
// False leaves the character to the state's own rule. The order counts: the end tag of a script or
// style sheet comes before all the others.
bool HtmlColouriser::Checks(Position i, int ch, int next, Position &after) {
    if (nesting == 1 && ch == '<' && next == '/' && !ScriptEndTagIgnoredIn(context.state)) {
        if (accessor.MatchesLowerWordAt(i + 2, kind == KindStyleSheet ? "style" : "script")) {
            StyleTo(i, context.state);
            levelCurrent--;
            jsPending = 0;
            SetLastSignificant(' ', 0);
            // The end tag drops whatever the content left open: parentheses, style sheet flags,
            // templates. The members are at rest afterwards, so contextDiscarded records that
            // something was lost, and FinishLine marks the line with HtmlContextFlag.
            if (styleSheetFlags != 0 || styleSheetParens != 0 || pseudoClassParens != 0) {
                styleSheetFlags = styleSheetParens = pseudoClassParens = 0;
                contextDiscarded = true;
            } else if (!templates.empty()) {
                contextDiscarded = true;
            }
            templates.clear();
            // A language named by this element's attributes ends with it. The next script element
            // starts as JavaScript again unless its own attributes say otherwise.
            clientLanguage = LanguageJavaScript;
            kind = KindMarkup;
            context.state = TagNameScan;
            tagDirection = -1;
            nesting = 0;
            // Takes "</" and the first letter of the name. Nothing from the '<' on is styled yet,
            // so ClassifyHtmlTagName still finds the whole "</script" as its text.
            after = i + 3;
            return true;
        }
        return false;
    }
    if (ch == '<' && next == '?' && (context.state == HtmlElementText || context.state == SgmlSubset)) {
        StyleTo(i, context.state);
        StyleTo(i + 2, XmlIdentifier);
        savedState = context.state;
        savedKind = kind;
        kind = KindProcessingInstruction;
        context.state = TagNameScan;
        // The value 3 records that nesting was 1, the content of a script or style element, when
        // the block opened; 2 stands for any other place. OpenServerBlock uses the same two
        // values.
        nesting = nesting == 1 ? 3 : 2;
        after = i + 2;
        return true;
    }
    if (ch == '<' && next == '%' && context.state != HtmlCdata && context.state != VbsComment &&
        !(context.state >= JsLineComment && context.state <= 55)) {
        after = OpenServerBlock(i);
        return true;
    }
    // TextState lets the '<' of "<!" pass without leaving the text, so the declaration is
    // recognised here, one byte later, from the '!' and the character before it.
    if (ch == '!' && prevChar == '<' &&
        (kind == KindMarkup || kind == KindProcessingInstruction || kind == KindSgmlSubset) &&
        (context.state == HtmlElementText || context.state == SgmlSubset)) {
        after = OpenDeclaration(i);
        return true;
    }
    // Ends a server block or processing instruction. Inside strings the closing mark is ordinary
    // text. Which mark counts, "%>" or "?>", is told from the current state, so a '?' before '>'
    // does not end a block that waits for '%'.
    if ((nesting == 2 || nesting == 3) && kind != KindMarkup && next == '>' && context.state != VbsString &&
        !IsJsStringState(context.state)) {
        const bool percent = (context.state >= AspTag && context.state <= AspComment) || context.state > 39;
        if (ch == (percent ? '%' : '?')) {
            after = CloseServerBlock(i, percent);
            return true;
        }
    }
    // A declaration ends at its '>' except inside its strings and comments. Within the square
    // brackets of a subset the kind is KindSgmlSubset, so a '>' there ends a declaration nested in
    // the subset, not the one around it.
    if (kind == KindSgml && ch == '>' && context.state != SgmlDoubleString && context.state != SgmlSingleString &&
        context.state != SgmlComment) {
        StyleTo(i, context.state);
        StyleTo(i + 1, Sgml);
        nesting = NextNestingOut();
        kind = savedKind;
        context.state = savedState;
        after = i + 1;
        return true;
    }
    return false;
}

// Styles the opening mark, remembers where to go back to, and returns the first position of the
// block's body. The level raised here is taken back by CloseServerBlock. A directive or comment is
// given the kind KindVbScript because the check for the closing mark asks for a kind other than
// markup.
Position HtmlColouriser::OpenServerBlock(Position i) {
    StyleTo(i, context.state);
    levelCurrent++;
    nesting = nesting == 1 ? 3 : 2;
    savedState = context.state;
    savedKind = kind;
    const int third = CharAt(i + 2);
    if (third == '@') {
        StyleTo(i + 3, AspTag);
        kind = KindVbScript;
        context.state = AspDirective;
        return i + 3;
    }
    if (third == '-' && CharAt(i + 3) == '-') {
        StyleTo(i + 4, AspTag);
        kind = KindVbScript;
        context.state = AspComment;
        return i + 4;
    }
    const Position bodyStart = IsCharOneOf(third, "!#$:=") ? i + 3 : i + 2;
    StyleTo(bodyStart, AspTag);
    if (serverLanguage == LanguageVbScript) {
        kind = KindVbScript;
        context.state = VbsDefault;
    } else {
        // A default language other than VBScript opens JavaScript.
        kind = KindJavaScript;
        context.state = JsDefault;
    }
    return bodyStart;
}

Position HtmlColouriser::CloseServerBlock(Position i, bool percent) {
    // A directive can change the language of the server blocks that follow: one with
    // language="vbscript" makes the next "<%" open in VBScript. Text that names no known language
    // leaves the present one in force.
    if (context.state == AspDirective)
        serverLanguage = ScriptLanguageOfText(i, serverLanguage);
    StyleTo(i, context.state);
    SetLastSignificant(' ', 0);
    if (kind == KindSgml) {
        StyleTo(i + 1, percent ? AspTag : Sgml);
        levelCurrent--;
        nesting = NextNestingOut();
        kind = savedKind;
        context.state = savedState;
        return i + 1;
    }
    // Opening a processing instruction did not raise the level, so closing it does not lower it,
    // unlike the blocks in the other branch.
    if (kind == KindProcessingInstruction) {
        StyleTo(i + 2, percent ? AspTag : XmlIdentifier);
    } else {
        StyleTo(i + 2, percent ? AspTag : HtmlPhpTag);
        levelCurrent--;
        if (kind == KindJavaScript) {
            // Templates begun inside the block end with it, while those of the page's own script,
            // which lie below them on the stack, stay open for the code after the block. Any loss
            // is noted for the line state.
            const auto before = templates.size();
            while (!templates.empty() && templates.back().openedInServerBlock)
                templates.pop_back();
            if (templates.size() != before)
                contextDiscarded = true;
        }
    }
    nesting = NextNestingOut();
    kind = savedKind;
    context.state = savedState;
    savedState = 0;
    savedKind = KindMarkup;
    return i + 2;
}

// Entered on the '!' with the '<' before it still unstyled; the text is therefore closed at i - 1,
// and the '<' takes the style of what follows. Chooses between a comment, a CDATA section and a
// declaration, and saves the state and kind to return to.
Position HtmlColouriser::OpenDeclaration(Position i) {
    StyleTo(i - 1, context.state);
    if (CharAt(i + 1) == '-' && CharAt(i + 2) == '-') {
        StyleTo(i + 3, HtmlComment);
        levelCurrent++;
        savedState = context.state;
        savedKind = kind;
        context.state = HtmlComment;
        if (xml) {
            // Under XML rules the dashes of the opener must not serve the closer. Showing '!' as
            // the previous character means that a '-' right after "<!--" is the first of a pair,
            // not the second.
            prevOverride = '!';
            return i + 3;
        }
        // Under HTML rules "<!-->" is a whole (empty) comment.
        prevOverride = '-';
        // For "<!-->" the opener's second '-' is handed to the comment rule again. It sees '-'
        // before it and '>' after it and ends the comment there, which also takes back the level
        // raised above.
        return CharAt(i + 3) == '>' ? i + 2 : i + 3;
    }
    if (accessor.MatchesAt(i + 1, "[CDATA[")) {
        // Each StyleTo covers bytes up to, but not including, its position: "<![" as Sgml, the
        // five letters of CDATA as a keyword, then the second '[' as Sgml.
        StyleTo(i + 2, Sgml);
        StyleTo(i + 7, SgmlKeyword);
        StyleTo(i + 8, Sgml);
        levelCurrent++;
        savedState = context.state;
        savedKind = kind;
        context.state = HtmlCdata;
        return i + 8;
    }
    StyleTo(i + 1, Sgml);
    savedState = context.state;
    savedKind = kind;
    kind = KindSgml;
    // With "<![" there is no keyword to read first. The '[' is left for the Sgml rule, which opens
    // a subset with it.
    context.state = CharAt(i + 1) == '[' ? Sgml : SgmlKeyword;
    return i + 1;
}

// Calls the rule of the current state. A rule returns the first position it has not handled; by
// returning i it passes the same character to the state it has just set.
Position HtmlColouriser::HandleState(Position i, int ch, int next) {
    switch (context.state) {
    case HtmlElementText:
        return TextState(i, ch, next);
    case TagNameScan:
        return TagNameState(i, ch, next);
    case HtmlAttribute:
        if (HasClass(ch, AttributeNameChar))
            return i + 1;
        // Remembers whether this attribute's value names the language of the content, for use when
        // the quoted value ends.
        langAttribute = ClassifyHtmlAttribute(i);
        if (ch == '>') {
            StyleTo(i + 1, HtmlTag);
            return TagEnd(i + 1);
        }
        if (ch == '=')
            return ValueStart(i);
        context.state = HtmlOtherTag;
        return i;
    case HtmlDoubleString:
    case HtmlSingleString:
        if (ch == (context.state == HtmlDoubleString ? '"' : '\'')) {
            // The kind is changed together with the client language, because TagEnd picks the
            // state of the element's content from it. In a style element the attribute is read but
            // has no effect on the kind.
            if (langAttribute && kind != KindStyleSheet)
                clientLanguage = kind = ScriptLanguageOfText(i + 1, serverLanguage);
            StyleTo(i + 1, context.state);
            langAttribute = false;
            context.state = HtmlOtherTag;
        }
        return i + 1;
    case HtmlOtherTag:
        return InsideTagState(i, ch, next);
    case HtmlComment:
        // Accepts "-->" and "--!>". The position i is that of the second dash, so the comment ends
        // at i + 2 or i + 3; 0 stands for no end found.
        if (ch == '-' && prevChar == '-') {
            const Position end = next == '>' ? i + 2 : (next == '!' && CharAt(i + 2) == '>' ? i + 3 : 0);
            if (end) {
                StyleTo(end, HtmlComment);
                levelCurrent--;
                context.state = savedState;
                return end;
            }
        }
        return i + 1;
    case HtmlEntity:
        // Looks one character ahead, since the '&' was passed when the entity was entered. In
        // "&amp;" the 'p' sees the ';' and styles both. A reference that stops without ';' is
        // styled as unknown from the '&' on.
        if (HasClass(next, EntityNameChar))
            return i + 1;
        if (next == ';') {
            StyleTo(i + 2, HtmlEntity);
            context.state = HtmlElementText;
            return i + 2;
        }
        StyleTo(i + 1, HtmlUnknownTag);
        context.state = HtmlElementText;
        return i + 1;
    case HtmlCdata:
        // The current ']' is the second of the three closing bytes, so the section's own text ends
        // at i - 1 and "]]>" is styled as Sgml.
        if (ch == ']' && prevChar == ']' && next == '>') {
            StyleTo(i - 1, HtmlCdata);
            StyleTo(i + 2, Sgml);
            levelCurrent--;
            context.state = savedState;
            return i + 2;
        }
        return i + 1;
    case HtmlValue:
        // A '/' does not end an unquoted value: in "<a href=x/>" the value is "x/" and the '>'
        // ends an ordinary start tag. Characters other than '>' are handed on to the rule for the
        // inside of a tag.
        if (ch <= ' ' || IsCharOneOf(ch, "\"'<=>\\`")) {
            StyleTo(i, HtmlValue);
            if (ch == '>') {
                StyleTo(i + 1, HtmlTag);
                return TagEnd(i + 1);
            }
            context.state = HtmlOtherTag;
            return i;
        }
        return i + 1;
    default:
        break;
    }
    if (context.state >= Sgml && context.state <= SgmlSubset)
        return SgmlState(i, ch, next);
    if (context.state >= VbsDefault && context.state <= VbsOperator)
        return VbsState(i, ch, next);
    if (context.state >= JsDefault && context.state < CssDefault)
        return ScriptState(i, ch, next);
    if (context.state >= CssDefault)
        return StyleSheetState(i, ch, next);
    // Directives and server comments end only at "%>" (a check above).
    return i + 1;
}

// Counts a tag's level at its '<', before the name is known. TagEnd corrects this for void
// elements, and the rules for "/>" do so for tags closed in place.
Position HtmlColouriser::TextState(Position i, int ch, int next) {
    if (ch == '<') {
        StyleTo(i, HtmlElementText);
        if (next == '!')
            return i + 1;
        context.state = TagNameScan;
        if (next == '/') {
            levelCurrent--;
            tagDirection = -1;
            return i + 2;
        }
        levelCurrent++;
        tagDirection = 1;
        return i + 1;
    }
    if (ch == '&' && (IsAsciiLetter(next) || next == '#')) {
        StyleTo(i, HtmlElementText);
        context.state = HtmlEntity;
    }
    return i + 1;
}

Position HtmlColouriser::TagNameState(Position i, int ch, int next) {
    if (HasClass(ch, TagNameChar))
        return i + 1;
    const int r = ClassifyHtmlTagName(i);
    if (r == HtmlScriptTag || r == HtmlStyleTag) {
        // From here to the end tag the element counts as script or style content, even while its
        // attributes are being read. ClassifyHtmlAttribute relies on this to tell a language
        // attribute from one of the same name in another tag.
        if (tagDirection == 1) {
            nesting = 1;
            kind = r == HtmlStyleTag ? KindStyleSheet : clientLanguage;
        } else {
            kind = KindMarkup;
        }
        if (ch == '>') {
            StyleTo(i + 1, HtmlTag);
            return TagEnd(i + 1);
        }
        context.state = HtmlOtherTag;
        return i;
    }
    if (ch == '>') {
        // An unknown name was left unstyled by ClassifyHtmlTagName, so this call colours the name
        // and its '>' alike. For a known name just the '>' is left to style.
        StyleTo(i + 1, r);
        return TagEnd(i + 1);
    }
    if (ch == '/' && next == '>') {
        StyleTo(i, r);
        StyleTo(i + 2, r == HtmlUnknownTag ? HtmlUnknownTag : HtmlTag);
        // The level went up at the '<' and comes back here, so "<br/>" adds nothing. TagEnd is not
        // called on this path and cannot do it.
        levelCurrent--;
        context.state = HtmlElementText;
        tagDirection = 0;
        return i + 2;
    }
    if (r == Sgml) {
        // "</!": a declaration-like end tag; it ends at the next ">".
        tagDirection = 0;
        context.state = Sgml;
        return i;
    }
    if (r == HtmlUnknownTag)
        StyleTo(i, HtmlUnknownTag);
    context.state = HtmlOtherTag;
    return i;
}

Position HtmlColouriser::InsideTagState(Position i, int ch, int next) {
    if (ch == '>') {
        StyleTo(i, HtmlOtherTag);
        StyleTo(i + 1, HtmlTag);
        return TagEnd(i + 1);
    }
    if (ch == '"' || ch == '\'') {
        StyleTo(i, HtmlOtherTag);
        context.state = ch == '"' ? HtmlDoubleString : HtmlSingleString;
        return i + 1;
    }
    if (ch == '=')
        return ValueStart(i);
    // The nesting needs no change here: ClassifyHtmlTagName looks ahead for "/>" and does not
    // start script or style content for such a tag.
    if ((ch == '/' || ch == '?') && next == '>') {
        StyleTo(i, HtmlOtherTag);
        StyleTo(i + 2, ch == '/' ? HtmlTag : XmlIdentifier);
        if (ch == '/')
            levelCurrent--;
        context.state = HtmlElementText;
        tagDirection = 0;
        return i + 2;
    }
    if (HasClass(ch, AttributeStartChar)) {
        StyleTo(i, HtmlOtherTag);
        context.state = HtmlAttribute;
    }
    return i + 1;
}

// Takes the '=' and, if a quote follows directly, the quote too. After "= " the state is
// HtmlValue, whose rule ends at once on the blank without styling anything, and a quote after it
// then opens a string from the inside of the tag.
Position HtmlColouriser::ValueStart(Position i) {
    StyleTo(i + 1, HtmlOtherTag);
    const int next = CharAt(i + 1);
    if (next == '"' || next == '\'') {
        context.state = next == '"' ? HtmlDoubleString : HtmlSingleString;
        return i + 2;
    }
    context.state = HtmlValue;
    return i + 1;
}

// Ends a tag and picks the state of what follows. A void element has no end tag to balance it, so
// its level is undone here: "<br>" goes up one and down one, and "</br>" with direction -1 goes
// down one and up one.
Position HtmlColouriser::TagEnd(Position after) {
    if (voidTag)
        levelCurrent -= tagDirection;
    voidTag = false;
    tagDirection = 0;
    if (nesting != 1) {
        context.state = HtmlElementText;
        return after;
    }
    switch (kind) {
    case KindJavaScript:
        context.state = JsDefault;
        // Script content begins as though after an operator, so nothing from before the tag is
        // taken for the token preceding its first one. The style sheet branch does the same for
        // its own last token.
        SetLastSignificant('>', JsOperator);
        break;
    case KindVbScript:
        context.state = VbsDefault;
        break;
    case KindStyleSheet:
        context.state = CssDefault;
        SetCssLastSignificant('>', CssOperator);
        break;
    case KindProcessingInstruction:
        context.state = TagNameScan;
        break;
    case KindSgml:
        context.state = Sgml;
        break;
    default:
        context.state = HtmlElementText;
        break;
    }
    return after;
}

// Classifies the name between the styled end and i, and styles it unless it is unknown. The '<'
// may be absent: in a processing instruction the opening mark has already been styled, so the text
// starts with the name.
int HtmlColouriser::ClassifyHtmlTagName(Position i) {
    char buffer[TagNameCapacity];
    // HTML names are matched lowered; XML names keep their case.
    if (xml)
        accessor.CopyRange(accessor.StyledEnd(), i, buffer, sizeof buffer);
    else
        accessor.CopyRangeLower(accessor.StyledEnd(), i, buffer, sizeof buffer);
    char *name = buffer;
    bool closing = false;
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
    if (!xml) {
        // In HTML a name must be in one of two lists, the void elements or the others, or look
        // like a custom one: a letter first and a '-' or ':' somewhere, as in "my-item". In XML
        // every name is accepted and none is void.
        voidTag = keywords[1].Contains(name);
        if (!voidTag && !keywords[0].Contains(name)) {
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
    // The result decides whether content follows, so it is given to start tags alone; an end tag
    // has already returned. In XML the name was not lowered, so "Script" does not match here.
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

// Styles an attribute name and returns true when its value may choose the script language, which
// needs a script or style start tag. A name beginning with '#', '-', '.' or a digit is coloured as
// a value. XML has no list of known names, so none is marked as unknown.
bool HtmlColouriser::ClassifyHtmlAttribute(Position i) {
    char name[AttributeNameCapacity];
    accessor.CopyRangeLower(accessor.StyledEnd(), i, name, sizeof name);
    const int first = static_cast<unsigned char>(name[0]);
    if (first == '#' || first == '-' || first == '.' || IsAsciiDigit(first)) {
        StyleTo(i, HtmlValue);
        return false;
    }
    const bool language = nesting == 1 && (std::strcmp(name, "type") == 0 || std::strcmp(name, "language") == 0 ||
                                           std::strcmp(name, "runat") == 0);
    StyleTo(i, xml || keywords[7].Contains(name) ? HtmlAttribute : HtmlUnknownAttribute);
    return language;
}

// Finds the language by looking for parts of words in the lowered text. The order matters:
// "vbscript" contains "script" too, so "vb" is tried first. With runat="server" nothing matches
// and the default passed in, the server's language, is used; a default of 0 becomes JavaScript.
int HtmlColouriser::ScriptLanguageOfText(Position end, int defaultLanguage) const {
    // A call that began inside the directive or value styled its start
    // already: the text is read from there, as a whole pass reads it.
    Position from = accessor.StyledEnd();
    while (from > 0 && accessor.AssignedStyleAt(from - 1) == context.state)
        from--;
    char text[LanguageTextCapacity];
    accessor.CopyRangeLower(from, end, text, sizeof text);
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

Position HtmlColouriser::SgmlState(Position i, int ch, int next) {
    if (kind == KindMarkup) {
        // Reached only through "</!": the tag ends at its ">".
        if (ch == '>') {
            StyleTo(i + 1, Sgml);
            context.state = HtmlElementText;
        }
        return i + 1;
    }
    switch (context.state) {
    case Sgml:
    case SgmlSubset:
        if (ch == '"' || ch == '\'') {
            StyleTo(i, context.state);
            context.state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
        } else if (ch == '-' && prevChar == '-') {
            // The second '-' opens the comment, so the style before it is closed one byte back and
            // both dashes are coloured as part of the comment.
            StyleTo(i - 1, context.state);
            context.state = SgmlComment;
        } else if (ch == '%' && IsAsciiLetter(next)) {
            StyleTo(i, context.state);
            context.state = SgmlParameterEntity;
        } else if (ch == '#') {
            StyleTo(i, context.state);
            context.state = SgmlValue;
        } else if (ch == '[') {
            // A subset holds declarations of its own, so the kind changes to KindSgmlSubset, in
            // which Checks accepts a new "<!". The count stops at the largest value the line state
            // can hold.
            sgmlDepth = std::min(sgmlDepth + 1, SgmlDepthMax);
            StyleTo(i, context.state);
            StyleTo(i + 1, Sgml);
            context.state = SgmlSubset;
            kind = KindSgmlSubset;
        } else if (ch == ']') {
            StyleTo(i, context.state);
            if (sgmlDepth == 0) {
                StyleTo(i + 1, SgmlError);
            } else {
                if (--sgmlDepth == 0) {
                    // Declarations inside the subset have overwritten the saved pair with the
                    // subset's own state. In "<!DOCTYPE x [ <!ELEMENT a> ]>" the last '>' must go
                    // back to the markup, so the pair is reset when the outermost ']' is met.
                    savedState = 0;
                    savedKind = KindMarkup;
                }
                StyleTo(i + 1, Sgml);
                kind = KindSgml;
            }
            context.state = Sgml;
        }
        return i + 1;
    case SgmlKeyword:
        if (HasClass(ch, SgmlKeywordChar))
            return i + 1;
        context.state = ClassifySgmlWord(i);
        return i;
    case SgmlOtherTag:
        if (ch == '-' && prevChar == '-') {
            StyleTo(i - 1, Sgml);
            context.state = SgmlCommentAfterKeyword;
        } else if (HasClass(ch, SgmlKeywordChar)) {
            StyleTo(i, Sgml);
            Position j = i + 1;
            while (j < accessor.Length() && HasClass(CharAt(j), AttributeStartChar))
                j = NextCharacter(j);
            // The first word after the keyword is styled as a whole, like "html" in "<!DOCTYPE
            // html>", and the rest of the declaration goes on as Sgml. The blank set as previous
            // character keeps a '-' at the word's end from counting as the first dash of a
            // comment.
            StyleTo(j, SgmlOtherTag);
            context.state = Sgml;
            prevOverride = ' ';
            return j;
        } else if (ch == '"' || ch == '\'') {
            StyleTo(i, Sgml);
            context.state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
        }
        return i + 1;
    case SgmlDoubleString:
    case SgmlSingleString:
        if (ch == (context.state == SgmlDoubleString ? '"' : '\'')) {
            StyleTo(i + 1, context.state);
            context.state = Sgml;
        }
        return i + 1;
    case SgmlError:
        if (ch == '-' && prevChar == '-') {
            StyleTo(i - 1, SgmlError);
            context.state = SgmlComment;
        } else if (ch == '"' || ch == '\'') {
            StyleTo(i, Sgml);
            context.state = ch == '"' ? SgmlDoubleString : SgmlSingleString;
        }
        return i + 1;
    case SgmlValue:
        // A '#' word is made of capitals. "#REQUIRED" followed by a blank returns to Sgml; in
        // "#Req" the 'e' ends the value after "#R" and starts an error.
        if (IsAsciiUpper(ch))
            return i + 1;
        StyleTo(i, SgmlValue);
        context.state = IsAsciiDigit(ch) || IsAsciiLower(ch) ? SgmlError : Sgml;
        return i;
    case SgmlParameterEntity:
        if (HasClass(ch, ParameterEntityChar))
            return i + 1;
        // A line end that cuts the reference short stays outside it, so
        // that the next line does not begin in the error state.
        if (IsLineEndChar(ch)) {
            StyleTo(i, SgmlError);
            context.state = kind == KindSgmlSubset ? SgmlSubset : Sgml;
            return i;
        }
        StyleTo(i + 1, ch == ';' ? SgmlParameterEntity : SgmlError);
        context.state = kind == KindSgmlSubset ? SgmlSubset : Sgml;
        return i + 1;
    case SgmlComment:
    case SgmlCommentAfterKeyword:
        if (ch == '-' && prevChar == '-') {
            StyleTo(i + 1, SgmlComment);
            // A comment between the keyword and the name goes back to waiting for the name; any
            // other returns to the plain declaration. The blank set below keeps the closing dash
            // from pairing with a '-' right after it.
            context.state = context.state == SgmlComment ? Sgml : SgmlOtherTag;
            prevOverride = ' ';
        }
        return i + 1;
    default:
        return i + 1;
    }
}

// Compares the word with its case kept, unlike HTML tag names. A word not in the list is left
// unstyled, and the error state returned for it colours it later.
int HtmlColouriser::ClassifySgmlWord(Position i) {
    char word[SgmlWordCapacity];
    accessor.CopyRange(accessor.StyledEnd(), i, word, sizeof word);
    if (keywords[6].Contains(word)) {
        StyleTo(i, SgmlKeyword);
        return SgmlOtherTag;
    }
    return SgmlError;
}

// Steps over a whole character, so that a scan in multi-byte text does not test a trail byte as if
// it were a character.
Position HtmlColouriser::NextCharacter(Position position) const {
    int width = 1;
    accessor.CharacterAt(position, width);
    return position + width;
}

// Lets a number go on through letters and digits, a sign after an exponent letter, and a '.' not
// followed by another: "1e+5" is one number, while "1..2" ends before the first dot. The character
// that ends it is handed to the state given as back.
Position HtmlColouriser::NumberState(Position i, int ch, int next, int back) {
    if (HasClass(ch, ScriptIdentifierChar) || ((ch == '+' || ch == '-') && IsCharOneOf(prevChar, "eEpP")) ||
        (ch == '.' && next != '.'))
        return i + 1;
    StyleTo(i, context.state);
    context.state = back;
    return i;
}

// Accepts "<!--" and "-->" alike. In VBScript either one starts a comment that runs to the end of
// the line.
bool HtmlColouriser::IsHtmlCommentDelimiter(int ch, Position position) const noexcept {
    if (ch == '<')
        return CharAt(position + 1) == '!' && CharAt(position + 2) == '-' && CharAt(position + 3) == '-';
    return ch == '-' && CharAt(position + 1) == '-' && CharAt(position + 2) == '>';
}

Position HtmlColouriser::VbsState(Position i, int ch, int next) {
    switch (context.state) {
    case VbsComment:
    case VbsString:
        // There is no rule for doubled quotes: in "a""b" the string ends at the second quote and
        // the third opens a new one, which gives the same colours.
        if (context.state == VbsString && ch == '"') {
            StyleTo(i + 1, VbsString);
            context.state = VbsDefault;
            return i + 1;
        }
        // Comments and unfinished strings stop at the line end, which is left outside their style.
        // Of a "\r\n" pair the '\r' still belongs to them and the '\n' ends them.
        if (ch == '\n' || (ch == '\r' && next != '\n')) {
            StyleTo(i, context.state);
            context.state = VbsDefault;
            return i;
        }
        return i + 1;
    case VbsNumber:
        return NumberState(i, ch, next, VbsDefault);
    case VbsIdentifier:
        if (HasClass(ch, ScriptIdentifierChar))
            return i + 1;
        context.state = ClassifyVbsWord(i);
        return i;
    default:
        // Blanks wait unstyled until the next token, then take the default style in one go. A call
        // can also arrive here with the style of a keyword or operator as its state; the first
        // token puts it back to VbsDefault.
        if (ch <= ' ')
            return i + 1;
        StyleTo(i, context.state);
        context.state = VbsDefault;
        return VbsDispatch(i, ch, next);
    }
}

// Sets the state that the token's first character opens; its bytes are styled when that state
// ends. Operators are one character long and are styled at once. A '.' begins a number just before
// a digit, and characters outside printable ASCII stay in the default style.
Position HtmlColouriser::VbsDispatch(Position i, int ch, int next) {
    if (ch == '"')
        context.state = VbsString;
    else if (ch == '\'' || IsHtmlCommentDelimiter(ch, i))
        context.state = VbsComment;
    else if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next)))
        context.state = VbsNumber;
    else if (HasClass(ch, ScriptIdentifierStart))
        context.state = VbsIdentifier;
    else if (ch >= 0x21 && ch <= 0x7E)
        StyleTo(i + 1, VbsOperator);
    return i + 1;
}

int HtmlColouriser::ClassifyVbsWord(Position i) {
    char word[ScriptWordCapacity];
    accessor.CopyRangeLower(accessor.StyledEnd(), i, word, sizeof word);
    const bool keyword = keywords[5].Contains(word);
    // "rem" turns the rest of the line into a comment, provided the keyword list has it. The
    // returned state then handles the character after the word.
    if (keyword && std::strcmp(word, "rem") == 0) {
        StyleTo(i, VbsComment);
        return VbsComment;
    }
    StyleTo(i, keyword ? VbsKeyword : VbsIdentifier);
    return VbsDefault;
}

// The character at position + 1 is passed in as next, so when it is a blank the search can begin
// at position + 2.
int HtmlColouriser::NextNonBlankAfter(int next, Position position) const {
    if (!IsAsciiWhitespace(next))
        return next;
    const Position found = SkipWhitespace(accessor, position + 2, accessor.Length());
    return CharAt(found);
}

void LexHtml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    HtmlColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// The record has no folder because fold levels are written during colouring, when "fold" is set.
// Without extern a const object at namespace scope would be private to this source file.
extern const LexerRecord LexerRecordHtml{4, LexHtml, nullptr, nullptr, "html"};

} // namespace Tessera::Internal
