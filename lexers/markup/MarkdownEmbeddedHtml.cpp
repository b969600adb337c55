// HTML inside Markdown: HTML blocks that begin a line and inline tags,
// comments, CDATA sections, declarations and processing instructions inside
// text, styled with the web scheme's HTML style numbers. Whether a tag starts
// an HTML block depends on its name (keyword list 0) or on its standing alone
// on its line.
#include <cstring>

#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/markup/MarkdownScanContext.h"

namespace Tessera::Internal {

namespace {

// Tag names are classified by their first 15 bytes.
constexpr std::size_t TagNameBuffer = 16;
// MdHtmlTagKind results.
constexpr int NotATag = 0;
// HtmlClosingScan also returns this for an unlisted tag that stands alone on its line, so it means
// that the tag starts an HTML block, not that its name is in the list.
constexpr int BlockTag = 1;
// An unlisted tag that shares its line with other text or does not close on it. It starts a block
// in HtmlIndentedLine mode but is refused in other block modes.
constexpr int OtherTag = 2;
// MdStartHtml modes.
constexpr int HtmlInline = 0;
constexpr int HtmlIndentedLine = 2;

constexpr bool IsTagNameChar(int ch) noexcept {
    return IsAsciiLetterOrDigit(ch) || ch == '-' || ch == ':';
}

} // namespace

// Tries to open an HTML construct at the current '<'. Style, span stack and line fields stay
// untouched until a test has succeeded, so a false return leaves the caller free to treat the '<'
// as text.
bool MarkdownScanContext::MdStartHtml(int mode) {
    const int n = context.nextChar;
    const Position position = context.currentPosition;
    const int previous = context.state;
    const auto begin = [&](int style) {
        // An inline construct saves the style around it as a stack entry, and htmlPushed tells
        // MdEndHtmlConstruct and DropTag whether there is one to pop. Without an entry both return
        // to the default style.
        htmlPushed = mode == HtmlInline && previous != style;
        if (htmlPushed)
            PushSpan(previous, 0, true);
        context.SetState(style);
    };
    if (context.StartsWith("<!--")) {
        begin(MarkdownHtmlComment);
        PassOver(3);
        // The scan now stands on the second hyphen. A '>' right after it must close the comment
        // here, because HtmlState would start on that '>' and looks for a closer from the hyphen
        // before it.
        if (context.nextChar == '>') {
            PassOver();
            MdEndHtmlConstruct();
        }
        return true;
    }
    if (context.StartsWith("<![CDATA[")) {
        begin(MarkdownHtmlCdata);
        return true;
    }
    if (n == '!' && IsAsciiLetter(context.CharAtOffset(2))) {
        begin(MarkdownSgmlKeyword);
        return true;
    }
    if (n == '?') {
        begin(MarkdownHtmlProcessing);
        return true;
    }
    const bool closing = n == '/';
    if (!IsAsciiLetter(closing ? context.CharAtOffset(2) : n))
        return false;
    bool block = false;
    if (mode != HtmlInline) {
        const int kind = MdHtmlTagKind(position, context.nextLineStart, n, false);
        if (kind == BlockTag)
            block = true;
        else if (!(kind == OtherTag && mode == HtmlIndentedLine))
            return false;
    }
    begin(MarkdownHtmlTag);
    // The slash of a closing tag is passed here, since HtmlState in the tag name state would take
    // it for a sign that this is no tag.
    if (closing)
        PassOver();
    else
        line.pendingConstruct = 1;
    if (block) {
        PassOver();
        context.SetState(MarkdownHtmlBlockTag);
    }
    return true;
}

// Tells whether a tag stands alone on its line: the first '>' outside quotes must be the last
// character before limit that is not blank. In a=">" the quoted '>' is ignored. Text behind the
// tag, a missing '>' or an empty range gives OtherTag.
int MarkdownScanContext::HtmlClosingScan(Position from, Position limit) const {
    bool closed = false;
    int quote = 0;
    for (Position p = from; p < limit; p++) {
        const int ch = accessor.CharAt(p);
        if (IsAsciiWhitespace(ch))
            continue;
        if (closed)
            return OtherTag;
        if (quote != 0) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else {
            closed = ch == '>';
        }
    }
    return closed ? BlockTag : OtherTag;
}

// Classifies the tag at position without moving the scan. A listed name wins whatever follows on
// the line; other names depend on HtmlClosingScan. With quick set, nothing beyond the copied bytes
// is read and the answer is BlockTag or NotATag.
int MarkdownScanContext::MdHtmlTagKind(Position position, Position limit, int next, bool quick) const {
    const bool opening = next != '/';
    const Position nameStart = position + (opening ? 1 : 2);
    char copy[TagNameBuffer] = {};
    // At most 15 bytes go into 16 zeroed ones, so the loop below stops at a zero byte at the
    // latest. A longer name ends at that zero, fails the test on the next character and is read on
    // from the document.
    accessor.CopyRangeLower(nameStart, nameStart + TagNameBuffer - 1, copy, sizeof(copy));
    std::size_t length = 0;
    while (IsAsciiLower(static_cast<unsigned char>(copy[length])))
        length++;
    if (IsAsciiDigit(static_cast<unsigned char>(copy[length])))
        length++;
    const int after = static_cast<unsigned char>(copy[length]);
    const Position afterPosition = nameStart + static_cast<Position>(length);
    // A closing tag needs its '>' directly after the name, while an opening tag may go on with a
    // blank or '/>'. Reading copy[length + 1] stays inside the buffer, because a slash at length
    // means that length is at most 14.
    if (after == '>' || (opening && (IsAsciiWhitespace(after) || (after == '/' && copy[length + 1] == '>')))) {
        char name[TagNameBuffer] = {};
        std::memcpy(name, copy, length);
        if (blockTags.Contains(name))
            return BlockTag;
        if (quick)
            return NotATag;
        return HtmlClosingScan(after == '/' ? afterPosition + 1 : afterPosition, limit);
    }
    if (quick)
        return NotATag;
    Position p = afterPosition;
    // For my-tag the loop over the copy stopped after my; the rest, -tag, is passed here in the
    // document.
    while (IsTagNameChar(accessor.CharAt(p)))
        p++;
    const int ch = accessor.CharAt(p);
    if (ch == '>')
        return HtmlClosingScan(p, limit);
    if (!opening)
        return NotATag;
    if (IsAsciiWhitespace(ch))
        return HtmlClosingScan(p + 1, limit);
    if (ch == '/' && accessor.CharAt(p + 1) == '>')
        return HtmlClosingScan(p + 1, limit);
    // A text such as <a:b/c> ends here, because the slash after the name is not followed by '>'.
    // Inline tags do not come through this method; HtmlState drops them at the same slash.
    return NotATag;
}

Step MarkdownScanContext::MdEndHtmlConstruct() {
    line.pendingConstruct = 0;
    int style = MarkdownDefault;
    if (htmlPushed) {
        style = PopSpan().style;
        htmlPushed = false;
    }
    // Callers may stand on the character before the '>', such as the slash of '/>'. One step
    // brings the '>' into the construct's style, and resumeState lets the outer style begin after
    // it.
    if (context.currentChar != '>')
        PassOver();
    resumeState = style;
    return Step::Done;
}

// A tag that turns out to be none, or one that ends before another tag, a
// heading or a list item: an inline tag's entry is popped with it, so that
// the text after it returns to the style around the tag and no stale entry
// keeps later lines marked as continuing.
Step MarkdownScanContext::DropTag(bool restyle) {
    line.pendingConstruct = 0;
    int style = MarkdownDefault;
    if (htmlPushed) {
        style = PopSpan().style;
        htmlPushed = false;
    }
    // Changing the state restyles what has been read of the tag; setting it keeps that styling and
    // starts the outer style at the current character, which is then examined again.
    if (restyle)
        context.ChangeState(style);
    else
        context.SetState(style);
    return Step::Again;
}

// Takes an open construct on by one character. Step::Again has the same character examined under
// the state just set, so a character that ends one part can also begin the next.
Step MarkdownScanContext::HtmlState() {
    const int state = context.state;
    const int c = context.currentChar;
    const int n = context.nextChar;
    const int p = context.previousChar;
    const auto to = [this](int style) {
        context.SetState(style);
        return Step::Done;
    };
    switch (state) {
    case MarkdownHtmlTag:
    case MarkdownHtmlBlockTag:
        if (IsTagNameChar(c))
            return Step::Done;
        if (IsAsciiWhitespace(c))
            return to(MarkdownHtmlInsideTag);
        if (c == '>' || (c == '/' && n == '>')) {
            context.SetState(MarkdownHtmlTag);
            return MdEndHtmlConstruct();
        }
        return DropTag(true);
    case MarkdownHtmlInsideTag:
        if (c == '>' || (c == '/' && n == '>')) {
            context.SetState(MarkdownHtmlTag);
            return MdEndHtmlConstruct();
        }
        if (c == '/')
            return to(MarkdownHtmlValue);
        // '#' and '*' end the tag only as the first content of a line; further along they begin a
        // value.
        if (c == '<' || (!contentSeenHere && (c == '#' || c == '*')))
            return DropTag(false);
        if (c == '"')
            return to(MarkdownHtmlDoubleString);
        if (c == '\'')
            return to(MarkdownHtmlSingleString);
        if (c == ':' || c == '_' || IsAsciiLetter(c))
            return to(MarkdownHtmlAttribute);
        if (c > ' ' && c != '\\' && c != '`' && c != '=')
            return to(MarkdownHtmlValue);
        return Step::Done;
    case MarkdownHtmlAttribute:
        if (IsAsciiLetterOrDigit(c) || IsCharOneOf(c, ":_-."))
            return Step::Done;
        context.SetState(MarkdownHtmlInsideTag);
        return Step::Again;
    case MarkdownHtmlValue:
    case MarkdownSgmlWord:
        if (c <= ' ' || IsCharOneOf(c, "\"'<=>\\`")) {
            context.SetState(state == MarkdownHtmlValue ? MarkdownHtmlInsideTag : MarkdownSgml);
            return Step::Again;
        }
        return Step::Done;
    case MarkdownHtmlDoubleString:
        return c == '"' ? Single(state, MarkdownHtmlInsideTag) : Step::Done;
    case MarkdownHtmlSingleString:
        return c == '\'' ? Single(state, MarkdownHtmlInsideTag) : Step::Done;
    case MarkdownHtmlComment:
        // Both '-->' and '--!>' close a comment. After one step the scan is on the '>' or on the
        // '!', and MdEndHtmlConstruct takes the further step in the second case.
        if (p == '-' && c == '-' && (n == '>' || (n == '!' && context.CharAtOffset(2) == '>'))) {
            PassOver();
            return MdEndHtmlConstruct();
        }
        return Step::Done;
    case MarkdownHtmlCdata:
        if (c == ']' && p == ']' && n == '>')
            return MdEndHtmlConstruct();
        return Step::Done;
    case MarkdownHtmlProcessing:
    case MarkdownHtmlProcessingBody:
        if (c == '?' && n == '>') {
            if (state == MarkdownHtmlProcessingBody)
                context.SetState(MarkdownHtmlProcessing);
            return MdEndHtmlConstruct();
        }
        if (state == MarkdownHtmlProcessing && IsAsciiWhitespace(c))
            return to(MarkdownHtmlProcessingBody);
        return Step::Done;
    case MarkdownSgml:
        if (c == '>') {
            context.SetState(MarkdownSgmlKeyword);
            return MdEndHtmlConstruct();
        }
        if (c == '"')
            return to(MarkdownSgmlDoubleString);
        if (c == '\'')
            return to(MarkdownSgmlSingleString);
        if (c == '-' && n == '-') {
            context.SetState(MarkdownSgmlComment);
            // Passing the second hyphen keeps it from pairing with a third one, which would close
            // the comment at once in '---'.
            PassOver();
            return Step::Done;
        }
        // Words and keywords begin after a blank: in <!DOCTYPE html> the blank leads to
        // MarkdownSgml and the h then starts a word, while #IMPLIED becomes a keyword because a
        // capital follows the '#'.
        if (IsAsciiWhitespace(p)) {
            if (IsAsciiUpper(c) || (c == '#' && IsAsciiUpper(n)))
                return to(MarkdownSgmlKeyword);
            if (c > ' ' && !IsCharOneOf(c, "\\`<="))
                return to(MarkdownSgmlWord);
        }
        return Step::Done;
    case MarkdownSgmlKeyword:
        if (c == '>')
            return MdEndHtmlConstruct();
        if (IsAsciiWhitespace(c))
            return to(MarkdownSgml);
        return Step::Done;
    case MarkdownSgmlDoubleString:
        return c == '"' ? Single(state, MarkdownSgml) : Step::Done;
    case MarkdownSgmlSingleString:
        return c == '\'' ? Single(state, MarkdownSgml) : Step::Done;
    case MarkdownSgmlComment:
        if (c == '-' && n == '-') {
            PassOver();
            resumeState = MarkdownSgml;
        }
        return Step::Done;
    default:
        return Step::Done;
    }
}

} // namespace Tessera::Internal
