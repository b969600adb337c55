// The Smali colouriser: the parts of a bytecode listing told mostly by
// place and punctuation (dot directives, the instruction opening a line,
// registers, labels, type descriptors, member names after "->"), strings,
// numbers and comments; the annotation or switch-table block a line is in
// is its line state.
#include "lexers/compiled/machine/LexSmali.h"

#include <cstring>

#include "lexers/framework/ScanContext.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Words are classified by their first 31 bytes.
constexpr std::size_t SmaliWordBuffer = 32;

// What the line's directive expects of the word after it.
enum SmaliFollowUp : int {
    FollowNone = 0,
    FollowDirectiveWord = 1, // after ".end", ".restart", ".limit"
    FollowField = 2,
    FollowMethod = 3,
};

// A dash counts as part of a name here, so "move-result" reads as one word. The word state leaves
// it out of its runs to look for "->".
constexpr bool IsNameChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '-';
}

constexpr bool IsBlank(int ch) noexcept {
    return IsAsciiWhitespace(ch);
}

// The range test comes first, so NUL and bytes from 0x80 up are never looked up in the set.
constexpr bool IsSmaliOperatorChar(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(ch, "!%&()*+,-./:;<=>");
}

// The operator characters with the ones some rules add.
constexpr bool IsOperatorOrBracketChar(int ch) noexcept {
    return IsSmaliOperatorChar(ch) || (ch > 0 && ch < 0x80 && IsCharOneOf(ch, "^{|}~"));
}

// The one-letter type descriptors, with 'L' opening a class name and '[' an array.
constexpr bool IsTypeChar(int ch) noexcept {
    return ch > 0 && ch < 0x80 && IsCharOneOf(ch, "BCDFIJLSVZ[");
}

constexpr bool IsSmaliPlainLineChar(int ch) noexcept {
    return ch != 0 && !IsLineEndChar(ch);
}

// One colourise call over Smali text.
class SmaliColouriser : public StateScanner<SmaliColouriser> {
public:
    SmaliColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                    TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, SmaliComment), keywordLists(keywordLists_) {
        if (context.currentLine > 0)
            block = accessor.Document().LineStateOfLine(context.currentLine - 1);
        countFrom = start;
    }

    // Comments, line labels and quoted literals end with their line, so an unclosed quote cannot
    // spill over. What a directive expects of its next word is dropped here too, while the block
    // stays.
    void StartLine() {
        countFrom = context.currentPosition;
        followUp = FollowNone;
        const int state = context.state;
        if (state == SmaliComment || state == SmaliLineLabel || state == SmaliCharacter || state == SmaliString)
            context.SetState(SmaliDefault);
    }

    // Stored for each line, as the constructor of a later call picks the block up from the line
    // before its start.
    void EndLine() { accessor.Document().SetLineStateOfLine(context.currentLine, block); }

    // Handles the current character by the style being read. Step::Done means the character is
    // taken, Step::Again that it is to be looked at once more under the state just set.
    Step Dispatch() {
        const int ch = context.currentChar;
        switch (context.state) {
        case SmaliDefault:
            return NewToken(1);
        case SmaliComment:
        case SmaliLineLabel:
            PassRun(IsSmaliPlainLineChar);
            return Step::Done;
        case SmaliField:
        case SmaliMethod:
            return MemberName();
        case SmaliWord:
            // A word stops before "->".
            if (ch == '-')
                return context.nextChar == '>' ? ClassifyWord() : Step::Done;
            if (IsNameChar(ch)) {
                // The run leaves out '-', so each dash comes back to the test above, which tells
                // "a-b" from "a->b".
                PassRun([](int c) { return IsNameChar(c) && c != '-'; });
                return Step::Done;
            }
            return ClassifyWord();
        case SmaliType:
        case SmaliOperator:
            return EndBefore();
        case SmaliDirective:
            if (IsNameChar(ch)) {
                PassRun(IsNameChar);
                return Step::Done;
            }
            // Must come before EndBefore, which closes the token whose text is compared here.
            ClassifyDirective();
            return EndBefore();
        case SmaliCharacter:
        case SmaliString:
            return String();
        case SmaliNumber:
            // A sign belongs to the number just after an 'e' or 'E' (the 0x20 bit folds the case),
            // as in "1e-5". A dot belongs to it unless another dot follows, so "1..2" ends the
            // number after the 1.
            if (IsAsciiIdentifierChar(ch) || ((ch == '+' || ch == '-') && (Previous() | 0x20) == 'e') ||
                (ch == '.' && context.nextChar != '.'))
                return Step::Done;
            context.SetState(SmaliDefault);
            return NewToken(ch == '+' || ch == '-' ? 2 : 1);
        case SmaliLabel:
            if (IsAsciiIdentifierChar(ch) || ch == '.')
                return Step::Done;
            countFrom = context.currentPosition;
            return EndBefore();
        case SmaliInstruction:
            // The slash keeps suffixed names whole: ClassifyWord turns "const" into an instruction
            // at the '/', and this state reads on through "/4".
            if (IsNameChar(ch) || ch == '/')
                return Step::Done;
            return EndBefore();
        case SmaliRegister:
            if (IsAsciiDigit(ch))
                return Step::Done;
            return EndBefore();
        default:
            return EndBefore();
        }
    }

private:
    // The character before the current one; a line start counts as the
    // line end before it, also at the start of a call.
    int Previous() const noexcept { return context.atLineStart ? '\n' : context.previousChar; }

    // Closes the token before the current character and has that character dispatched again as the
    // start of something new.
    Step EndBefore() {
        context.SetState(SmaliDefault);
        return Step::Again;
    }

    Step Start(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // The names passed on the line since its start or its last label.
    int NameCount() const {
        // The count is of characters, not whole words: each letter, '.', '-' or '_' adds one, as
        // does a ':' with no blank after it. A digit adds one just after a letter, '-' or '_', so
        // "v10" gives 2. Callers use it in two ways: 0 means no name came before, and a count
        // equal to the token's length means the token is the first name.
        int count = 0;
        int previous = 0;
        for (Position position = countFrom; position < context.currentPosition; position++) {
            const int ch = accessor.CharAt(position);
            if (IsAsciiLetter(ch) || ch == '.' || ch == '-' || ch == '_')
                count++;
            else if (ch == ':' && !IsBlank(accessor.CharAt(position + 1)))
                count++;
            else if (IsAsciiDigit(ch) && (IsAsciiLetter(previous) || previous == '-' || previous == '_'))
                count++;
            previous = ch;
        }
        return count;
    }

    // Tries the rules in order and takes the first that fits. A caller that already knows what the
    // character cannot be passes a higher fromRule to skip the early ones: 6 leaves out comments,
    // literals, numbers and directives, 8 also registers and colons.
    Step NewToken(int fromRule) {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int previous = Previous();
        if (IsSpaceOrTab(ch)) {
            PassRun(IsSpaceOrTab);
            return Step::Done;
        }
        if (fromRule <= 1) {
            // A '#' with a digit behind it opens a number, as in "#1"; otherwise it opens a
            // comment.
            if (ch == '#')
                return Start(IsAsciiDigit(next) ? SmaliNumber : SmaliComment);
        }
        if (fromRule <= 3) {
            if (ch == '/' && next == '/')
                return Start(SmaliComment);
            // A semicolon closing a descriptor, as in "Lfoo/Bar;", follows a name character and
            // stays an operator. So does one that is last on its line. After a blank, with text
            // behind it, it opens a comment.
            if (ch == ';' && !(previous == '>' || IsAsciiIdentifierChar(previous) || previous == '.') &&
                !IsLineEndChar(next))
                return Start(SmaliComment);
        }
        if (fromRule <= 5) {
            if (ch == '"')
                return Start(SmaliString);
            if (ch == '\'')
                return Start(SmaliCharacter);
            if (IsAsciiDigit(ch))
                return Start(SmaliNumber);
            if (ch == '.') {
                if (IsAsciiDigit(next))
                    return Start(SmaliNumber);
                // A dot directive has to be the first name on the line or after a label; a later
                // ".name" fails the count.
                if (IsAsciiLetter(next) && NameCount() == 0)
                    return Start(SmaliDirective);
            }
        }
        // Comes before the type and word rules, so "v0" is a register while "value" goes on to be
        // a word.
        if (fromRule <= 6 && (ch == 'v' || ch == 'p') && IsAsciiDigit(next))
            return Start(SmaliRegister);
        if (fromRule <= 7 && ch == ':')
            return Colon();
        // What follows "->" is read as a field for now. MemberName settles it at the character
        // that ends the name.
        if (ch == '>' && previous == '-') {
            context.SetState(SmaliOperator);
            resumeState = SmaliField;
            return Step::Done;
        }
        // Descriptor letters are styled one at a time, so this must come before the word rule,
        // which would swallow "II" whole.
        if (TypeCharacter())
            return Single(SmaliType, SmaliDefault);
        if (IsAsciiLetter(ch) || ch == '_')
            return Start(SmaliWord);
        // Reading resumes in the word state, so the next part of a path is a word even if it looks
        // like a register, as the "v0" in "a/v0".
        if (ch == '/' || ch == '$')
            return Single(SmaliOperator, SmaliWord);
        if (IsOperatorOrBracketChar(ch) || ch == '[' || ch == ']')
            return Single(SmaliOperator, SmaliDefault);
        return Step::Done;
    }

    Step Colon() {
        const int next = context.nextChar;
        const int previous = Previous();
        // Outside a block, a line whose first name begins ":s" or ":p" is a label line, and the
        // state then runs to the line end.
        if (block == SmaliNoBlock && (next == 's' || next == 'p') && NameCount() == 0)
            return Start(SmaliLineLabel);
        if (previous == '/' || previous == '$')
            return Single(SmaliOperator, SmaliDefault);
        // A colon after a blank or punctuation opens a label, as in "v0, :cond_0". In "count:I" it
        // follows a letter and stays an operator, after which the 'I' is read as a type.
        if ((IsBlank(previous) || IsOperatorOrBracketChar(previous)) && (IsAsciiIdentifierChar(next)))
            return Start(SmaliLabel);
        return Single(SmaliOperator, SmaliDefault);
    }

    // Whether the current character is one type-descriptor character.
    bool TypeCharacter() const {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int previous = Previous();
        // After these characters a letter belongs to a name: the 'B' in "Lfoo/Bar;" is no type.
        if (previous == '.' || previous == '/' || previous == '>' || previous == 'L')
            return false;
        // The first name on a line is not a type, except an 'L' that opens a line inside a block.
        if (NameCount() == 0 && !(ch == 'L' && visible == 0 && block != SmaliNoBlock))
            return false;
        if (ch == '[')
            return IsTypeChar(next);
        // A type letter before this one counts like punctuation, which lets descriptors run
        // together. In "(I[BLfoo;)V" the I, '[', B, L and V each pass, and "foo" is left as a
        // word.
        const bool afterPunctuation = IsOperatorOrBracketChar(previous) || IsTypeChar(previous);
        if (ch == 'L')
            return (IsAsciiIdentifierChar(next) || next == '$') && (IsBlank(previous) || afterPunctuation);
        // With a blank before it, the letter must stand alone: a blank or punctuation has to
        // follow, but not '/' or '$', which would make it part of a name.
        if (IsTypeChar(ch))
            return afterPunctuation ||
                   (IsBlank(previous) &&
                    (IsBlank(next) || (IsOperatorOrBracketChar(next) && next != '/' && next != '$')));
        return false;
    }

    // A name after "->" or a declaration: "$" parts apart, ended by '(',
    // a blank or ':'.
    Step MemberName() {
        const int ch = context.currentChar;
        if (ch == '$') {
            // Remembered because SetState replaces it; the part after the '$' resumes in the same
            // member style.
            const int own = context.state;
            context.SetState(SmaliOperator);
            resumeState = own;
            return Step::Done;
        }
        // The end decides the kind: "->foo(" makes a method and "->foo:" a field, whichever the
        // name was read as. A blank or the end of the text also gives a method.
        if (ch == '(' || IsBlank(ch) || ch == 0) {
            context.ChangeState(SmaliMethod);
            context.SetState(SmaliDefault);
            return NewToken(6);
        }
        if (ch == ':') {
            context.ChangeState(SmaliField);
            context.SetState(SmaliDefault);
            return Colon();
        }
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int quote = context.state == SmaliString ? '"' : '\'';
        // The pair is passed together, so an escaped quote does not close the string and the
        // second of two backslashes does not escape what follows.
        if (ch == '\\' && (context.nextChar == '\\' || context.nextChar == '"')) {
            PassWithTail();
            return Step::Done;
        }
        // The closing quote keeps the literal's style; the character after it starts in the
        // default state.
        if (ch == quote)
            resumeState = SmaliDefault;
        return Step::Done;
    }

    void ClassifyDirective() {
        char word[SmaliWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        if (std::strcmp(word, ".end") == 0 || std::strcmp(word, ".restart") == 0 || std::strcmp(word, ".limit") == 0)
            followUp = FollowDirectiveWord;
        else if (std::strcmp(word, ".field") == 0)
            followUp = FollowField;
        else if (std::strcmp(word, ".method") == 0)
            followUp = FollowMethod;
        // The block set here lasts over the following lines until an ".end" clears it, whatever
        // word follows that ".end".
        if (std::strcmp(word, ".annotation") == 0 || std::strcmp(word, ".subannotation") == 0)
            block = SmaliAnnotationBlock;
        else if (std::strcmp(word, ".packed-switch") == 0 || std::strcmp(word, ".sparse-switch") == 0)
            block = SmaliSwitchBlock;
        else if (std::strcmp(word, ".end") == 0)
            block = SmaliNoBlock;
    }

    // The word [styled end, current character) ends here.
    Step ClassifyWord() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        char word[SmaliWordBuffer] = {};
        context.CopyToken(word, sizeof(word));
        // Tested before labels and keywords, so in ".end method" both words get the directive
        // style. The expectation is used up by one word.
        if (followUp == FollowDirectiveWord) {
            followUp = FollowNone;
            context.ChangeState(SmaliDirective);
            return EndBefore();
        }
        // Takes "loop:" as a label with its colon when a blank, punctuation or the end follows. In
        // "count:I" a letter follows, and the word goes on to the tests below.
        if (ch == ':' && next != '/' && next != '$' && (IsBlank(next) || next == 0 || IsOperatorOrBracketChar(next))) {
            context.ChangeState(SmaliLabel);
            PassWithTail();
            return EndBefore();
        }
        // Returns with followUp untouched. In ".method public foo" a listed "public" is thus
        // passed over and "foo" still gets the method style.
        if (keywordLists[0].Contains(word)) {
            context.ChangeState(SmaliKeyword);
            return EndBefore();
        }
        if (followUp == FollowField) {
            followUp = FollowNone;
            context.ChangeState(SmaliField);
            if (ch == ':') {
                context.SetState(SmaliDefault);
                return Colon();
            }
            // The state has to be set before the call, as MemberName resumes in the current state
            // after a '$'.
            context.SetState(SmaliField);
            return MemberName();
        }
        if (followUp == FollowMethod) {
            followUp = FollowNone;
            context.ChangeState(SmaliMethod);
            // In ".method <init>()V" the word is "init" and the '>' ends it; that '>' is then
            // styled as an operator.
            if (ch == '(' || ch == '>') {
                context.SetState(SmaliDefault);
                return NewToken(8);
            }
            context.SetState(SmaliMethod);
            return MemberName();
        }
        // Equal counts mean this word is the first name: at the end of "move-result" both are 11.
        // A later word also has the earlier names in its count and fails.
        if (block == SmaliNoBlock && NameCount() == static_cast<int>(context.TokenLength())) {
            if (IsBlank(ch) || ch == 0) {
                context.ChangeState(SmaliInstruction);
                return EndBefore();
            }
            // The token stays open, so the '/' and the suffix join the instruction.
            if (ch == '/') {
                context.ChangeState(SmaliInstruction);
                return Step::Done;
            }
        }
        if (NextNonBlankFrom() == '(')
            context.ChangeState(SmaliMethod);
        else if (ch == '-' && next == '>')
            context.ChangeState(SmaliOperator);
        else
            context.ChangeState(SmaliDefault);
        return EndBefore();
    }

    // The first byte from the current one that is not a blank (to the
    // document end, so that a restyle sees what a whole pass sees); a look
    // onto a later line marks this one as read past its end.
    int NextNonBlankFrom() const {
        Position at = 0;
        return context.NextNonBlankFrom(context.currentPosition, at);
    }

    const KeywordLists &keywordLists;
    // Changed by directives within a line and written out when the line ends.
    int block = SmaliNoBlock;
    // Holds until a word uses it up or the next line starts.
    int followUp = FollowNone;
    Position countFrom = 0;
};

} // namespace

// Takes '.' on top of the characters of IsNameChar, so ".end" is one word.
bool IsSmaliWordChar(int ch) {
    return IsAsciiIdentifierChar(ch) || ch == '-' || ch == '.';
}

void LexSmali(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor) {
    SmaliColouriser(start, length, initialStyle, keywordLists, accessor).Run();
}

// The extern is needed: a const object at namespace scope would otherwise have internal linkage
// and be out of reach of other source files.
extern const LexerRecord LexerRecordSmali{205, LexSmali, FoldSmali, nullptr, "smali"};

} // namespace Tessera::Internal
