// The one scanning loop of the state-machine colourisers, which read their
// text a character at a time, each character handled by the rule of the
// state it is in: every colouriser that is not line-oriented derives from it,
// the HTML/XML one included (its rules still read bytes by position and hand
// back where they stopped; LexHtml.cpp adapts them in its Dispatch). The
// line-oriented ones, which take a line at a time (diff, properties, CSV, the
// plain-text folds), derive from its sibling LineScanner (LineScanner.h).
//
// Stepping to the next line costs no call into the document: the accessor
// reads the line starts a run of lines at a time (TextAccessor::StartOfLine).
//
// Each character is handled by the current state's rule (again, in the new
// state, while a rule asks for it), then the per-character tail counts it as
// visible, records it as the previous significant character when its state
// is above the lexer's comment and task-marker styles, and writes the line
// state at each line end, marking the lines whose look-ahead read past their
// end (ScanContext::lookedTo). Rules several languages share live here too:
// runs of comment, string and name text, task markers in comments, numbers
// of a NumberForm, regular-expression literals, C's comment openers and
// block comments that nest (NestedCommentMarks).
//
// A colouriser derives from StateScanner<Itself> and provides
//     Step Dispatch();   // the current state's rule
//     void EndLine();    // at the last character of a line: write its state
// and, when it keeps per-line values that a line start resets,
//     void StartLine();  // before the first character of each line
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "base/text/AsciiCharacters.h"
#include "document/basics/Positions.h"
#include "document/lexing/ResumeDistances.h"
#include "document/lexing/ResumeState.h"
#include "lexers/framework/BraceLineMarks.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/NestedCommentMarks.h"
#include "lexers/framework/NumberForm.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateStack.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

// How a state's rule ends.
enum class Step {
    Done,    // the tail runs for the current character
    Again,   // the (new) current character is handled in the (new) state
    Skipped, // the context has moved on by itself (a task marker)
};

// The significantAbove of a colouriser that keeps its own last significant
// character: the tail notes none.
inline constexpr int NoneSignificant = 0xFF;

// The comment and string bytes below as tables: the run loops test every
// byte, and one load is cheaper than walking the set of punctuation.
inline constexpr std::array<bool, 256> PlainCommentBytes = ByteTableOf(
    [](int ch) { return ch != 0 && !IsAsciiUpper(ch) && !IsLineEndChar(ch) && !IsCharOneOf(ch, "*/@{}<>"); });

inline constexpr std::array<bool, 256> PlainStringBytes =
    ByteTableOf([](int ch) { return ch != 0 && !IsLineEndChar(ch) && !IsCharOneOf(ch, "'\"`\\$/"); });

// Comment text that no rule looks at: not a possible end, tag, markup or
// task-marker capital, and no line end. A character outside the byte range
// (of a double-byte page) is plain.
constexpr bool IsPlainCommentChar(int ch) noexcept {
    return static_cast<unsigned>(ch) > 0xFF || PlainCommentBytes[static_cast<std::size_t>(ch)];
}

// Text of a construct that runs to its line end (a line comment) and that
// no rule looks at before then: anything but a line end.
constexpr bool IsRestOfLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// String text that no rule looks at: no quote, backslash, '$', '/' or line
// end.
constexpr bool IsPlainStringChar(int ch) noexcept {
    return static_cast<unsigned>(ch) > 0xFF || PlainStringBytes[static_cast<std::size_t>(ch)];
}

// Whether a call from start takes up the colouriser's work at a resume point
// inside a line (StateScanner::TakeUpResumePoint), so that nothing before it
// is to be read again.
inline bool StartsAtResumePoint(TextAccessor &accessor, Position start) {
    LexerDocument &document = accessor.Document();
    return start > document.StartOfLine(document.LineOfPosition(start)) && document.ResumeStateAt(start, nullptr);
}

// The shared per-character loop of a state-machine colouriser (see above).
template <typename Derived>
class StateScanner {
public:
    StateScanner(const StateScanner &) = delete;
    StateScanner &operator=(const StateScanner &) = delete;

    void Run() {
        Derived &derived = static_cast<Derived &>(*this);
        while (context.More()) {
            if (resumeState >= 0) {
                context.SetState(resumeState);
                resumeState = -1;
            }
            if (context.atLineStart) {
                SetResumeDue(AddSaturated(context.currentPosition, resumePointSpacing));
                derived.StartLine();
            }
            Step step = Step::Again;
            Position at = context.currentPosition;
            int still = 0;
            while (step == Step::Again) {
                step = derived.Dispatch();
                if (context.currentPosition != at) {
                    at = context.currentPosition;
                    still = 0;
                } else if (++still >= MaxRounds) {
                    break;
                }
            }
            if (step == Step::Skipped)
                continue;
            Tail();
        }
        context.Complete();
    }

    // Nothing to reset at a line start unless the colouriser says so.
    void StartLine() noexcept {}

    // The words of a ResumeState the colouriser's own part may use; the
    // scanner keeps its state in the first, and the count and the last
    // significant character of a colouriser that counts characters in the
    // two after it.
    static constexpr int FirstColouriserWord = 3;

    // Whether the lines' look-ahead marks are written at their ends; a
    // colouriser whose rules never read past a line end hides this with false
    // and leaves the marks alone.
    static constexpr bool MarksLookAhead = true;
    // Whether the tail counts visible characters and notes significant ones;
    // a colouriser that reads neither hides this with false.
    static constexpr bool CountsCharacters = true;

protected:
    // significantAbove: the highest style whose characters are not
    // significant (comments, doc tags, task markers).
    StateScanner(Position start, Position length, int initialStyle, TextAccessor &accessor_, int significantAbove_)
        : accessor(accessor_), context(start, length, initialStyle, accessor_), significantAbove(significantAbove_) {
        SetResumeDue(AddSaturated(accessor.StartOfLine(context.currentLine), resumePointSpacing));
    }

    // Resuming inside long lines (LexerDocument::MarkResumePoint). A
    // colouriser that can take up its work at a place inside a line calls
    // TakeUpResumePoint from its constructor, and OfferResumePoint at the
    // places between tokens where all it carries is in what it saves (and
    // nothing it styled before looked at the text from there on).

    // When the call starts inside a line at a resume point: the scanner's own
    // part taken up again and the colouriser's words given to restore from;
    // false otherwise.
    bool TakeUpResumePoint(ResumeState &state) {
        const Position start = context.currentPosition;
        if (context.atLineStart || !accessor.Document().ResumeStateAt(start, &state))
            return false;
        context.state = state.words[0];
        if constexpr (Derived::CountsCharacters) {
            visible = state.words[1];
            previousSignificant = state.words[2] & 0xFFFFFF;
            previousStyle = (state.words[2] >> 24) & 0xFF;
        }
        // The character before the place is the text's: a restart is taken
        // at a place before the edits, and a place met past them is past the
        // look-ahead, with the text before it as it was.
        int width = 1;
        context.previousChar = context.multiByte
                                   ? accessor.CharacterAt(accessor.Document().MoveByCharacters(start, -1), width)
                                   : accessor.CharAt(start - 1);
        SetResumeDue(AddSaturated(start, resumePointSpacing));
        return true;
    }

    // At a place between tokens: marks it as a resume point when one is due
    // there, with the words save(state) writes from FirstColouriserWord on;
    // save returns false where what goes on is more than they hold. True
    // when the document keeps what follows: the call ends here (the caller's
    // rule hands back Step::Skipped). Inlined up to the test of the place,
    // which is all most places cost.
    template <typename Save>
    [[gnu::always_inline]] bool OfferResumePoint(Save save) {
        return context.currentPosition >= nextResumeCheck && OfferResumePointHere(save);
    }
    // Whether the call ended at a resume point the document keeps: what a
    // range's end leaves (a line's state at its start) is then not written.
    bool StoppedAtResumePoint() const noexcept { return stoppedAtResumePoint; }
    // The next place OfferResumePoint looks at: a rule that passes a long
    // run inside a construct it can resume in stops there.
    Position NextResumeCheck() const noexcept { return nextResumeCheck; }

    // What the tail records of a character; also for the characters a rule
    // passes without the tail, so that a restart at the next line start finds
    // the token before it as a whole pass holds it.
    void NoteSignificant(int ch, int style) noexcept {
        if (style > significantAbove) {
            previousSignificant = ch;
            previousStyle = style;
        }
    }

    // Does for the current character what the loop's tail does (counts it,
    // notes it, ends its line) and moves on to the next: for rules that take
    // several characters at once.
    void PassWithTail() { Tail(); }
    void PassWithTail(int count) {
        for (int i = 0; i < count && context.More(); i++)
            Tail();
    }

    // Styles the current character alone with the style; the next one is
    // handled in the state given.
    Step Single(int style, int nextState) {
        context.SetState(style);
        resumeState = nextState;
        return Step::Done;
    }

    // Moves over a character inside a token that is neither blank nor a
    // line end (the caller knows which), counting it as visible.
    void PassCharacter() {
        visible++;
        context.Advance();
    }

    // Styles the current character and the count - 1 after it (none of them
    // a line end) with the style and goes on at once in the next state,
    // without the tail for them.
    Step PassAndContinue(int style, int count, int nextState) {
        NoteSignificant(context.CharAtOffset(count - 1), style);
        context.SetState(style);
        context.Advance(count);
        context.SetState(nextState);
        return Step::Again;
    }

    // Moves over the characters after the current one while the test holds
    // for the next, within the line and the range, doing for each what the
    // tail does; the caller's Done then runs the tail for the last one.
    // Inlined at each call, so that a predicate given as a function is
    // called directly (and inlined) in the byte loops.
    template <typename Test>
    [[gnu::always_inline]] void PassRun(Test test) {
        const int state = context.state;
        if (!context.multiByte) {
            // The run's end is found over the raw bytes, then the bytes
            // passed are counted in one tight loop.
            const Position last = context.LastOfRunOnLine(test);
            if (last == context.currentPosition)
                return;
            if (const VisibleBytes passed = CountVisibleBytes(accessor, context.currentPosition, last);
                passed.count > 0) {
                visible += passed.count;
                NoteSignificant(passed.last, state);
            }
            context.MoveOnLine(last);
            return;
        }
        while (test(context.nextChar) && !context.atLineEnd &&
               context.currentPosition + context.width < context.endPosition) {
            const int ch = context.currentChar;
            if (!IsAsciiWhitespace(ch)) {
                visible++;
                NoteSignificant(ch, state);
            }
            context.Advance();
        }
    }

    // A comment character that no other rule took: plain text passes in one
    // run, capitals may start a task marker.
    Step CommentText(int commentStart, int taskStyle) {
        if (IsPlainCommentChar(context.currentChar)) {
            PassRun(IsPlainCommentChar);
            return Step::Done;
        }
        return HighlightTaskMarker(context, visible, commentStart, taskStyle) ? Step::Skipped : Step::Done;
    }

    // A name character: the ASCII ones after it pass in one run.
    Step NameText() {
        PassRun(IsAsciiIdentifierChar);
        return Step::Done;
    }

    // Whether the current character goes on a number of the form.
    bool NumberGoesOn(const NumberForm &form) const noexcept {
        const int ch = context.currentChar;
        if (IsAsciiIdentifierChar(ch))
            return true;
        if (ch == '+' || ch == '-')
            return IsCharOneOf(context.previousChar, form.exponentLetters);
        if (ch != '.')
            return false;
        const int next = context.nextChar;
        return next != '.' && (!form.nameAfterDotEnds || (!IsAsciiLetter(next) && next != '_' && next <= 0x7F));
    }
    // The same for the form with the exponent letters given.
    bool NumberGoesOn(const char *exponentLetters = "eEpP") const noexcept {
        return NumberGoesOn(NumberForm{.exponentLetters = exponentLetters});
    }

    // A number character, or the number's end: the character is then
    // handled in the default state 0.
    Step NumberCharacter(const NumberForm &form = HexFloatNumbers) {
        if (NumberGoesOn(form))
            return Step::Done;
        context.SetState(0);
        return Step::Again;
    }

    // What NestedCommentMark found at a character of a nested block comment.
    enum class NestedMark {
        None,   // no mark: comment text, for the colouriser's rule for it
        Inner,  // an opener, or the closer of an inner comment: both its characters stay in the comment
        Closed, // the closer of the outermost comment: passed; the next character is handled in the default state 0
    };

    // At a character of a block comment that nests, with the marks of the
    // language: an opener raises the depth (held within its line-state
    // field), a closer lowers it; the closer that brings it to 0 ends the
    // comment. Neither mark's characters count as visible.
    NestedMark NestedCommentMark(const NestedCommentMarks &marks, int &depth, LineStateField depthField) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == marks.open && next == marks.openNext) {
            depth = depthField.Raised(depth);
            context.Advance();
            return NestedMark::Inner;
        }
        if (ch != marks.close || next != marks.closeNext)
            return NestedMark::None;
        context.Advance();
        if (depth > 0)
            depth--;
        if (depth > 0)
            return NestedMark::Inner;
        context.Advance();
        context.SetState(0);
        return NestedMark::Closed;
    }

    // Nested comment text without task markers: it passes in one run up to
    // the line end or a character that may begin a mark.
    Step NestedCommentText(const NestedCommentMarks &marks) {
        PassRun([open = marks.open, close = marks.close](int c) {
            return c != 0 && !IsLineEndChar(c) && c != open && c != close;
        });
        return Step::Done;
    }

    // A regular-expression literal starts at the current character.
    void StartRegex() noexcept {
        inCharacterClass = false;
        inRegexFlags = false;
    }
    // Whether the regular expression is inside a [...] class, for a literal
    // that goes on past the line end; and taking that back at a restart.
    bool InRegexClass() const noexcept { return inCharacterClass; }
    void ResumeRegexClass(bool open) noexcept { inCharacterClass = open; }

    // A character of a regular-expression literal: '\' takes the next
    // character (never a line end), [...] is a class, a '/' outside one
    // closes the literal and the lower-case letters after it are its flags;
    // the first other character after them is handled in the default state 0.
    Step RegexCharacter() {
        const int ch = context.currentChar;
        if (inRegexFlags) {
            if (IsAsciiLower(ch))
                return Step::Done;
            context.SetState(0);
            return Step::Again;
        }
        if (ch == '\\') {
            if (!IsLineEndChar(context.nextChar))
                PassCharacter();
        } else if (ch == '[') {
            inCharacterClass = true;
        } else if (ch == ']') {
            inCharacterClass = false;
        } else if (ch == '/' && !inCharacterClass) {
            inRegexFlags = true;
        }
        return Step::Done;
    }

    // "//" starts a line comment at its first '/'; the line is a comment
    // line when nothing visible came before it.
    void StartLineComment(int state, int &commentStart, int &lineType) {
        commentStart = visible;
        if (visible == 0)
            lineType = BraceLineComment;
        context.SetState(state);
    }

    // "/*" starts a block comment, both characters passed without counting
    // as visible; "/**" not followed by another '*' is the doc form. The
    // character after them is handled in the comment state.
    Step StartBlockComment(int state, int docState, int &commentStart) {
        commentStart = visible;
        context.SetState(state);
        context.Advance(2);
        if (context.currentChar == '*' && context.nextChar != '*')
            context.ChangeState(docState);
        return Step::Again;
    }

    // Whether the current line is the empty line after a final line end.
    // No call that begins after it reads its state, and a restyle that begins
    // on it styles nothing, so a colouriser that carries state from line to
    // line writes 0 there, as on a line never styled.
    bool OnEmptyLastLine() const noexcept { return accessor.StartOfLine(context.currentLine) >= accessor.Length(); }

    // The packed interpolation stack for a line state, shifted into place;
    // only the innermost entries a line state holds are kept, in memory too,
    // so that a restart at the next line reads back what a whole pass has.
    static int PackInnermost(std::vector<int> &stack, int shift) {
        if (stack.empty())
            return 0;
        if (stack.size() > StackKept)
            stack.erase(stack.begin(), stack.end() - static_cast<std::ptrdiff_t>(StackKept));
        return PackStateStack(stack) << shift;
    }

    TextAccessor &accessor;
    ScanContext context;
    int resumeState = -1; // the state after the current single-character token
    int visible = 0;      // non-blank characters so far on the line
    int previousSignificant = 0;
    int previousStyle = 0;

private:
    // Places are due resumePointSpacing apart, and where the document keeps one:
    // meeting a kept place with the state kept there tells it that what was
    // styled from there on stands. A place due shortly before a kept one
    // waits for it, for a while.
    template <typename Save>
    [[gnu::noinline]] bool OfferResumePointHere(Save save) {
        const Position here = context.currentPosition;
        LexerDocument &document = accessor.Document();
        if (nextKeptResume < here)
            nextKeptResume = document.NextResumePoint(here - 1);
        const bool due = here >= resumeDue &&
                         (nextKeptResume - here >= resumePointSpacing || here - resumeDue >= resumePointSpacing);
        ResumeState state;
        bool stop = false;
        if ((here == nextKeptResume || due) && context.lookedTo < here && !context.atLineStart && !context.atLineEnd &&
            save(state)) {
            // Between tokens no single-character token is pending, and a
            // regular expression's class and flags are set afresh by the
            // next one: the state is all of the scanner's own part there.
            assert(resumeState == -1);
            state.words[0] = context.state;
            if constexpr (Derived::CountsCharacters) {
                // Past the start of a line the rules ask of the count only
                // whether a character came before and how far it went on
                // from a later place: what it was before the place does not
                // go on.
                state.words[1] = visible > 0 ? 1 : 0;
                state.words[2] = (previousSignificant & 0xFFFFFF) | (previousStyle & 0xFF) << 24;
            }
            stop = document.MarkResumePoint(here, state);
            resumeDue = AddSaturated(here, resumePointSpacing);
            nextKeptResume = document.NextResumePoint(here);
        }
        // Past a due place the test runs at every place until one is marked.
        nextResumeCheck = here >= resumeDue ? here + 1 : std::min(resumeDue, nextKeptResume);
        if (stop) {
            context.EndHere();
            stoppedAtResumePoint = true;
        }
        return stop;
    }

    void SetResumeDue(Position due) noexcept {
        resumeDue = due;
        nextResumeCheck = std::min(resumeDue, nextKeptResume);
    }

    // The per-character tail (see above), then one character forward.
    [[gnu::always_inline]] void Tail() {
        if constexpr (Derived::CountsCharacters) {
            const int ch = context.currentChar;
            if (!IsAsciiWhitespace(ch)) {
                visible++;
                NoteSignificant(ch, context.state);
            }
        }
        if (context.atLineEnd && context.ReachedLineEnd()) {
            static_cast<Derived &>(*this).EndLine();
            if constexpr (Derived::MarksLookAhead)
                context.MarkLineReadsAhead();
            visible = 0;
            CheckInvariants();
        }
        context.Advance();
    }

    // Debug builds: states are style bytes and nothing is styled ahead of
    // the current character.
    void CheckInvariants() const noexcept {
        assert(context.state >= 0 && context.state <= 0xFF);
        assert(resumeState >= -1 && resumeState <= 0xFF);
        assert(accessor.StyledEnd() <= context.currentPosition);
    }

    // Rounds of handling one character without moving on; the rules need at
    // most a few, the bound only keeps a mistaken one from looping.
    static constexpr int MaxRounds = 8;
    // The entries PackStateStack keeps.
    static constexpr std::size_t StackKept = 4;

    int significantAbove;
    bool inCharacterClass = false; // of a regular expression
    bool inRegexFlags = false;     // after its closing '/'
    // The next place a resume point is due at, the next one the document
    // keeps, and the first place OfferResumePoint looks at either.
    Position resumeDue = 0;
    Position nextKeptResume = accessor.Document().NextResumePoint(context.currentPosition);
    Position nextResumeCheck = 0;
    bool stoppedAtResumePoint = false;
};

} // namespace Tessera::Internal
