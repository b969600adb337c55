// The configuration-file colouriser: a line's first word is a directive (or a
// bracketed section); words, numbers with size suffixes, hex numbers, strings
// and operators follow; block directives are tags '<Name args>' ... '</Name>';
// '#' starts a comment and a backslash before a line end continues the line.
// The state is all a call resumes from. Double-byte characters are read whole,
// so their trail bytes never count as braces, bars or backslashes.
#include "lexers/markup/LexConf.h"

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

namespace {

// Colours configuration text with a state machine and derives fold levels from the resulting
// styles. LexConf moves the start back to the beginning of a logical line and runs a
// ConfColouriser, whose Dispatch sends the current character to the handler for the current state.
// A handler either finishes with the character or switches to the default state and asks for it to
// be handled again. Flags beside the state remember whether the line has had visible text, whether
// a tag is open and whether lines are joined. FoldConf has to run after the colouring, because it
// tells tags, braces and comments by style.
constexpr bool IsConfOperator(int ch) noexcept {
    return IsCharOneOf(ch, "{|}!$()*,.:;=");
}

constexpr bool IsBrace(int ch) noexcept {
    return ch == '{' || ch == '|' || ch == '}';
}

// One colourise call over configuration text.
class ConfColouriser : public StateScanner<ConfColouriser> {
public:
    ConfColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, ConfComment) {}

    // A tag left open ends with its logical line: a restyle from the next
    // line start could not know of it.
    void EndLine() noexcept {
        if (!continued) {
            seen = false;
            inTag = false;
        }
        // The flag moves over so that the next line can tell it was joined to this one; clearing
        // it makes a further join need its own backslash.
        continuedFromBefore = continued;
        continued = false;
    }

    Step Dispatch() {
        const Step step = Handle();
        // A character that is to be handled again is not noted yet. On the line after a comment,
        // noting it too early would make Default take the first word for a plain word instead of a
        // directive.
        if (step == Step::Done)
            Note();
        return step;
    }

private:
    // After a character: the line has seen something other than blanks.
    void Note() noexcept {
        if (!seen && !IsAsciiWhitespace(context.currentChar))
            seen = true;
    }

    // Passes characters from inside a handler, noting each as Dispatch would. Callers leave the
    // last character of a token current for Dispatch to note, which is why CloseTag takes one
    // fewer than its count.
    void Take(int count = 1) {
        for (int i = 0; i < count && context.More(); i++) {
            Note();
            PassWithTail();
        }
    }

    // A backslash before a line end: both go into the current run and the
    // next line goes on as part of this one.
    bool Continuation() {
        if (context.currentChar != '\\' || !IsLineEndChar(context.nextChar))
            return false;
        // With \r\n the backslash and the \r are passed and the \n stays current; with a lone \n
        // only the backslash is passed.
        Take();
        if (context.currentChar == '\r' && context.nextChar == '\n')
            Take();
        continued = true;
        return true;
    }

    // True at the first character of a line that was not joined to the one before, so a section or
    // an unclosed string ends there.
    bool EndsLogicalLine() const noexcept { return context.atLineStart && !continuedFromBefore; }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // Ends the current run before this character, which is then handled once more as default text.
    Step Redispatch() {
        context.SetState(ConfDefault);
        return Step::Again;
    }

    Step StartDirective() {
        inTag = context.currentChar == '<';
        context.SetState(ConfDirective);
        if (context.nextChar == '/')
            Take();
        return Step::Done;
    }

    // A closing-tag opener "</" inside a line.
    Step StartClosingTag() {
        inTag = true;
        context.SetState(ConfDirective);
        Take();
        return Step::Done;
    }

    // The count is 1 for > and 2 for /> or ?>. The closing characters take the directive style,
    // and resumeState makes what follows default text.
    Step CloseTag(int count) {
        context.SetState(ConfDirective);
        Take(count - 1);
        inTag = false;
        resumeState = ConfDefault;
        return Step::Done;
    }

    Step Handle() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case ConfDefault:
            return Default();
        case ConfComment:
            // A backslash does not extend a comment, so the next line start ends it whatever came
            // before.
            return context.atLineStart ? Redispatch() : Step::Done;
        case ConfSection:
            if (EndsLogicalLine())
                return Redispatch();
            // Called for its effect alone: a backslash before the line end keeps the section open
            // on the next line.
            Continuation();
            return Step::Done;
        case ConfString:
            if (EndsLogicalLine())
                return Redispatch();
            // The escaped character is passed along with its backslash, so \" does not close the
            // string. A second backslash right before a line end still joins the lines, in
            // agreement with ContinuesFromBefore, which looks at that one byte only.
            if (ch == '\\' && (next == '\\' || next == '"')) {
                Take();
                if (context.currentChar == '\\' && IsLineEndChar(context.nextChar))
                    Continuation();
                return Step::Done;
            }
            if (Continuation())
                return Step::Done;
            return ch == '"' ? Single(ConfString, ConfDefault) : Step::Done;
        case ConfNumber:
            if (IsAsciiDigit(ch) || ch == '.')
                return Step::Done;
            // In "64K " the K closes the number, while in "64Kb" the run so far is turned into a
            // word.
            if (IsCharOneOf(ch, "GKMgkm")) {
                if (IsAsciiWhitespace(next) || IsConfOperator(next))
                    return Single(ConfNumber, ConfDefault);
                context.ChangeState(ConfWord);
                return Step::Done;
            }
            if (IsAsciiLetter(ch) || ch == '_') {
                context.ChangeState(ConfWord);
                return Step::Done;
            }
            return Redispatch();
        case ConfHexNumber:
            return IsHexDigit(ch) ? Step::Done : Redispatch();
        case ConfWord:
        case ConfDirective:
            return InName();
        default: // an operator
            return Redispatch();
        }
    }

    // A word or directive character, or the one that ends it.
    Step InName() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const bool directive = context.state == ConfDirective;
        // Tested first, so that a name broken by a backslash goes on in the same state on the next
        // line.
        if (Continuation())
            return Step::Done;
        if (IsAsciiWhitespace(ch))
            return Redispatch();
        if (IsBrace(ch)) {
            context.SetState(ConfOperator);
            resumeState = ConfDefault;
            return Step::Done;
        }
        // In <Directory /srv> the > ends a word, yet it is coloured as part of the tag.
        if (ch == '>' && inTag) {
            if (directive)
                return CloseTag(1);
            context.SetState(ConfDirective);
            inTag = false;
            resumeState = ConfDefault;
            return Step::Done;
        }
        // Inside a tag the name goes on as a directive after : or ::, whereas elsewhere a colon is
        // followed by default text.
        if (ch == ':' && inTag && directive) {
            const int name = context.state;
            context.SetState(ConfOperator);
            if (next == ':')
                Take();
            resumeState = name;
            return Step::Done;
        }
        if (IsConfOperator(ch)) {
            // A dot splits a name without ending it: in mod.c the c returns to the state of mod.
            // After another operator, such as =, the text is judged afresh.
            if (ch == '.') {
                const int name = context.state;
                context.SetState(ConfOperator);
                resumeState = name;
                return Step::Done;
            }
            context.SetState(ConfOperator);
            resumeState = ConfDefault;
            return Step::Done;
        }
        // A closing tag directly after a word, as in on</Name>, ends the word.
        if (ch == '<' && next == '/' && !directive) {
            context.SetState(ConfDirective);
            return StartClosingTagHere();
        }
        return Step::Done;
    }

    Step StartClosingTagHere() {
        inTag = true;
        Take();
        return Step::Done;
    }

    Step Default() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '\\') {
            if (Continuation())
                return Step::Done;
            return seen ? Start(ConfWord) : StartDirective();
        }
        if (ch == '#')
            return Start(ConfComment);
        if (ch == '"')
            return Start(ConfString);
        // This stands before the first-word test, and the operator then counts as visible text: in
        // "} foo" the foo becomes a word, not a directive.
        if (IsConfOperator(ch)) {
            context.SetState(ConfOperator);
            resumeState = ConfDefault;
            return Step::Done;
        }
        if (!seen) {
            if (ch == '[')
                return Start(ConfSection);
            // The zero read at the end of the text must not open a directive, hence the position
            // test; a zero byte inside the text does open one.
            if (IsAsciiWhitespace(ch) || (ch == 0 && context.currentPosition >= accessor.Length()))
                return Step::Done;
            return StartDirective();
        }
        if (ch == '<' && next == '/')
            return StartClosingTag();
        if (inTag) {
            if (ch == '>')
                return CloseTag(1);
            if ((ch == '/' || ch == '?') && next == '>')
                return CloseTag(2);
            if (ch == '/' || ch == '?')
                return Start(ConfWord);
        }
        return InsideLine(ch, next);
    }

    Step InsideLine(int ch, int next) {
        // The sign of +Indexes or -1 is an operator by itself and the rest is judged afresh. In
        // --all the first sign is followed by another, so it starts a word that takes in
        // everything.
        if (ch == '+' || ch == '-') {
            if (IsAsciiLetterOrDigit(next)) {
                context.SetState(ConfOperator);
                resumeState = ConfDefault;
                return Step::Done;
            }
            return Start(ConfWord);
        }
        if (IsAsciiDigit(ch)) {
            // The 0 is passed here so that the x is finished in this step as well; left to the
            // next one, it would fail the hex digit test and end the run.
            if (ch == '0' && (next == 'x' || next == 'X')) {
                context.SetState(ConfHexNumber);
                Take();
                return Step::Done;
            }
            return Start(ConfNumber);
        }
        if (IsAsciiWhitespace(ch))
            return Step::Done;
        return Start(ConfWord);
    }

    // A new call starts with these flags false, which is right only at the start of a logical
    // line; LexConf sees to that.
    bool seen = false;
    bool inTag = false;
    bool continued = false;
    bool continuedFromBefore = false;
};

// A \r\n pair counts once, at the \n, so FoldConf moves on by one line and not two.
bool IsConfLineEnd(const TextAccessor &accessor, Position position) {
    const int ch = accessor.CharAt(position);
    return ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n');
}

} // namespace

// Whether the line before this one ends with a backslash before its line end.
bool ContinuesFromBefore(const TextAccessor &accessor, Line line) {
    // For the text a, backslash, \r, \n the next line starts at 4: p is 3, moves to 2 over the
    // pair, and offset 1 holds the backslash.
    const Position lineStart = accessor.Document().StartOfLine(line);
    Position p = lineStart - 1;
    if (accessor.CharAt(p) == '\n' && accessor.CharAt(p - 1) == '\r')
        p--;
    return line > 0 && accessor.CharAt(p - 1) == '\\';
}

void LexConf(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    // A call begins at the start of a logical line, so that what a continued
    // line carries over (the line seen so far, an open tag) is known.
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    if (ContinuesFromBefore(accessor, line)) {
        while (ContinuesFromBefore(accessor, line))
            line--;
        const Position newStart = document.StartOfLine(line);
        // The end of the range stays put: moving the start from 100 to 80 turns a length of 20
        // into 40.
        length += start - newStart;
        start = newStart;
        // The style handed in belonged to the old start, so it is read again from the byte before
        // the new one.
        initialStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
    }
    ConfColouriser colouriser(start, length, initialStyle, accessor);
    colouriser.Run();
}

void FoldConf(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    Line line = document.LineOfPosition(start);
    int levelNext = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int levelCurrent = levelNext;
    bool visible = false;
    const Position end = start + length;
    for (Position p = start; p < end; p++) {
        const int ch = accessor.CharAt(p);
        const int next = accessor.CharAt(p + 1);
        const bool lineEnd = IsConfLineEnd(accessor, p);
        if (!lineEnd) {
            const int style = accessor.StyleAt(p);
            if (style == ConfDirective) {
                // A tag opens a level only as the first visible thing on its line; "<?" leaves the
                // level alone. Closing tags further along the line are counted by the next branch.
                if (!visible && ch == '<') {
                    if (next == '/')
                        levelNext--;
                    else if (next != '?')
                        levelNext++;
                    visible = true;
                } else if (ch == '<' && next == '/') {
                    levelNext--;
                } else if (ch == '/' && next == '>') {
                    // "<name/>" opens nothing to close; "<name a="b"/>" closes its own tag.
                    Position back = p - 1;
                    while (back > start && IsSpaceOrTab(accessor.CharAt(back)))
                        back--;
                    const int before = accessor.CharAt(back);
                    if (!(back >= start && IsAsciiLetterOrDigit(before) && accessor.StyleAt(back) == ConfDirective))
                        levelNext--;
                }
            } else if (style == ConfOperator) {
                // Braces count in operator style only, so those in strings and comments leave the
                // levels alone.
                if (ch == '{')
                    levelNext++;
                else if (ch == '}')
                    levelNext--;
                visible = true;
            }
            if (!visible)
                visible = !IsAsciiWhitespace(ch);
        }
        // A range that stops inside a line still gets its levels written, but without the
        // comment-run change, which needs a real line end.
        if (lineEnd || p == end - 1) {
            if (lineEnd && LineBeginsInStyle(accessor, line, ConfComment))
                levelNext += static_cast<int>(LineBeginsInStyle(accessor, line + 1, ConfComment)) -
                             static_cast<int>(LineBeginsInStyle(accessor, line - 1, ConfComment));
            levelNext = LimitFoldLevel(levelNext);
            document.SetFoldLevelOfLine(line, PackFoldLevels(LimitFoldLevel(levelCurrent), levelNext));
            levelCurrent = levelNext;
            line++;
            visible = false;
        }
    }
}

// The extern gives the constant external linkage, which a const at namespace scope does not have
// by default.
extern const LexerRecord LexerRecordConf{17, LexConf, FoldConf, nullptr, "conf"};

} // namespace Tessera::Internal
