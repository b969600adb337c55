// The Texinfo colouriser: "@" commands looked up in the command and block
// lists, braces, special characters, comment commands, ignored and verbatim
// blocks and "verb" texts, TeX and macro bodies with their "@end", and the
// heading lines of chapters and sections. Sections fold by their level and
// blocks up to their "@end".
#include "lexers/markup/LexTexi.h"

#include <algorithm>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// Command names are compared on at most 30 letters.
constexpr std::size_t TexiNameBuffer = 32;

// Indexes into the keyword lists handed to the lexer. CompleteCommand asks the block list first,
// so a name found in both lists is treated as a block.
enum TexiKeywordList : int {
    TexiListCommands = 0,
    TexiListBlocks = 1,
};

// The blocks whose "@end" the lexer looks for, by index.
constexpr const char *TexiBlockNames[] = {"tex", "latex", "displaymath", "macro", "rmacro", "ignore", "verbatim"};
// These two must stay the positions of "ignore" and "verbatim" in TexiBlockNames. TexiEndCommand
// relies on the rest of the order too: entries 0 to 2 are the TeX kind less one, and 3 and 4 are
// the macro and rmacro bodies.
constexpr int BlockIgnore = 5;
constexpr int BlockVerbatim = 6;

// One colourise call over Texinfo text.
class TexiColouriser : public StateScanner<TexiColouriser> {
public:
    TexiColouriser(Position start, Position length, int initialStyle, const KeywordLists &keywordLists_,
                   TextAccessor &accessor_)
        : StateScanner(start, length, initialStyle, accessor_, TexiComment), keywordLists(keywordLists_),
          folding((accessor_.PropertyNumber("fold", 4, 0) & 1) != 0) {
        if (context.currentLine > 0) {
            LexerDocument &document = accessor.Document();
            nextLevel = CarriedFoldLevel(document.FoldLevelOfLine(context.currentLine - 1));
            const int state = document.LineStateOfLine(context.currentLine - 1);
            flags = state & TexiFlagsMask;
            // The depth may fill all 24 bits above the shift and so reach the sign bit. Shifting
            // as unsigned keeps a large depth from coming back negative.
            braceDepth = static_cast<int>(static_cast<unsigned>(state) >> TexiBraceShift);
        }
        // Block depth is counted in fold-level units, not from zero, so it starts at the level
        // carried over and EndLine can store it as it is.
        blockDepth = nextLevel;
        documentStart = start == 0;
        if (initialStyle == TexiVerb) {
            // A "verb" text goes on: its delimiter is the first byte of its run.
            Position first = start;
            while (first > 0 && accessor.StyleAt(first - 1) == TexiVerb)
                first--;
            verbDelimiter = accessor.CharAt(first);
        }
    }

    // Only notes the line start. The state is reset in Dispatch, before the first character of the
    // line is handled.
    void StartLine() noexcept { lineStartPending = true; }

    // The reset for a new line must come before Handle, so that a comment or heading from the line
    // above cannot claim the first character of this one. Ignored, verbatim and "verb" text keep
    // their state across lines.
    Step Dispatch() {
        if (lineStartPending) {
            lineStartPending = false;
            const int state = context.state;
            if (state == TexiComment) {
                context.SetState(TexiDefault);
            } else if (state > TexiSpecialCharacter) {
                // Reached by the five heading styles, which the test finds because they are
                // numbered above TexiSpecialCharacter. A new style placed after them would also
                // end at each line start.
                context.SetState(TexiDefault);
                braceDepth = 0;
                headingStyle = 0;
            }
        }
        if (documentStart) {
            documentStart = false;
            // A Texinfo file customarily opens with "\input texinfo". Text gives a backslash a
            // meaning only in math, TeX or macro text, so this one place needs its own test.
            if (context.currentChar == '\\' && context.nextChar == 'i') {
                context.SetState(TexiTexCommand);
                return Step::Done;
            }
        }
        const Step step = Handle();
        // Set after Handle, so the line's first visible character is still handled with
        // contentSeen false. In "  @end tex" the two blanks leave it false and the "@" can close
        // the block. A character handed back with Again is not counted yet.
        if (step == Step::Done && !IsAsciiWhitespace(context.currentChar))
            contentSeen = true;
        return step;
    }

    // Stores two levels for the line: its own and the one the next line starts with. A line that
    // opens a block keeps its level and raises the next; an "@end" line stays at the inner level
    // and lowers the next, so it folds away with its block. A section line ignores the carried
    // level: at section level 2 it gets base + 1 and passes on base + 2.
    void EndLine() {
        // A heading's style, the pending word and the math group last only to
        // the line end.
        pendingWord = 0;
        mathDepth = 0;
        headingStyle = 0;
        contentSeen = false;
        if (folding) {
            int current = nextLevel;
            int next = blockDepth;
            if (sectionLevel != 0) {
                current = FoldLevelBase - 1 + sectionLevel;
                next = FoldLevelBase + sectionLevel;
            }
            // Unmatched "@end" commands can take the depth below the base, and deep nesting can
            // take it past the number mask. Both are cut here, before the value is stored and
            // carried on.
            next = std::clamp(next, FoldLevelBase, FoldLevelNumberMask);
            // Writing the result back also lets a section line drop blocks still open above it,
            // since their depth is replaced by the section's.
            blockDepth = next;
            accessor.Document().SetFoldLevelOfLine(context.currentLine, PackFoldLevels(current, next));
            nextLevel = next;
        }
        sectionLevel = 0;
        const unsigned state = static_cast<unsigned>(std::min(braceDepth, TexiBraceLimit)) << TexiBraceShift |
                               static_cast<unsigned>(flags);
        // Written even when folding is off, because the constructor needs the flags and the brace
        // depth to resume on a later line.
        accessor.Document().SetLineStateOfLine(context.currentLine, static_cast<int>(state));
    }

private:
    // The style text returns to: the heading style while no brace is open on
    // a heading line, else the default.
    int TextStyle() const noexcept { return headingStyle != 0 && braceDepth == 0 ? headingStyle : TexiDefault; }

    // Ends the token before the current character and has that character handled again as text.
    Step Return() {
        context.SetState(TextStyle());
        return Step::Again;
    }

    Step Handle() {
        const int ch = context.currentChar;
        const int state = context.state;
        switch (state) {
        case TexiDefault:
        case TexiTitle:
        case TexiChapter:
        case TexiSection:
        case TexiSubsection:
        case TexiSubsubsection:
            return Text();
        case TexiComment:
            return Step::Done;
        case TexiIgnored:
        case TexiVerbatim:
            // While the block is open, just an "@e" that is the first visible text of its line is
            // worth checking. Everything else keeps the block's style.
            if (!contentSeen && ch == '@' && context.nextChar == 'e')
                return TexiEndCommand();
            return Step::Done;
        case TexiVerb:
            // The delimiter is passed in the verb style and the "}" after it becomes an operator.
            // The brace depth is left alone, because CompleteCommand took the opening "{" without
            // counting it.
            if (ch == verbDelimiter && context.nextChar == '}') {
                PassWithTail();
                context.SetState(TexiOperator);
                resumeState = TextStyle();
            }
            return Step::Done;
        case TexiCommand:
            if (IsAsciiLetter(ch))
                return Step::Done;
            return CompleteCommand();
        case TexiTexCommand:
        case TexiEndName:
            return IsAsciiLetter(ch) ? Step::Done : Return();
        case TexiMacro:
            if (IsAsciiLetterOrDigit(ch))
                return Step::Done;
            // A backslash right after the name belongs to it, as in the macro parameter form
            // "\name\", so it is taken in the same style before text resumes.
            if (ch == '\\')
                return Single(TexiMacro, TextStyle());
            return Return();
        default: // the one-character styles
            return Return();
        }
    }

    bool InTexBlock() const noexcept { return (flags & TexiTexKindMask) != 0; }

    Step Text() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        // After "@macro" or "@end" the next word has a style of its own. Blanks keep the request
        // waiting, the first letter starts the word, and any other character cancels it: in "@end
        // table" the "t" starts a TexiEndName token.
        if (pendingWord != 0) {
            if (IsAsciiLetter(ch)) {
                const int word = pendingWord;
                pendingWord = 0;
                context.SetState(word);
                return Step::Done;
            }
            if (!IsSpaceOrTab(ch))
                pendingWord = 0;
        }
        if (ch == '@') {
            // A flags value above the kind mask means that a macro or rmacro bit is set, since the
            // kind alone reaches at most 3.
            const bool endRule = InTexBlock() || flags > TexiTexKindMask;
            if (endRule && !contentSeen && next == 'e')
                return TexiEndCommand();
            // Inside a TeX block "@" is ordinary text unless it begins the line's "@end".
            if (InTexBlock())
                return Step::Done;
            if (IsAsciiLetter(next)) {
                context.SetState(TexiCommand);
                return Step::Done;
            }
            if (next <= ' ') {
                context.SetState(TexiSpecialCharacter);
                // A line end or zero character after "@" is left out of the token, so the line end
                // is still handled in its own turn.
                if (!IsLineEndChar(next) && next != 0)
                    PassWithTail();
                return Step::Done;
            }
            // Taking both characters at once keeps "@{" and "@}" from reaching the brace code
            // below, where they would change the depth. A digit or a byte above "~" does not
            // qualify, and the "@" stays plain text.
            if (next <= '~' && !IsAsciiDigit(next)) {
                context.SetState(TexiSpecialCharacter);
                PassWithTail();
                return Step::Done;
            }
            return Step::Done;
        }
        if (ch == '{' || ch == '}') {
            // The character after the brace returns to the text style, which
            // is the heading's again once the last brace on its line closes.
            context.SetState(TexiOperator);
            if (ch == '{') {
                braceDepth = std::min(braceDepth + 1, TexiBraceLimit);
            } else if (braceDepth > 0) {
                // The math group ends at its own brace, not at an inner one. For "@math{a{b}}"
                // from depth 0, mathDepth is 1; the inner "}" closes depth 2 and the last closes
                // depth 1, which clears it.
                if (braceDepth == mathDepth)
                    mathDepth = 0;
                braceDepth--;
            }
            return Step::Done;
        }
        if ((ch == '`' && next == '`') || (ch == '\'' && next == '\'')) {
            context.SetState(TexiSpecialCharacter);
            PassWithTail();
            return Step::Done;
        }
        // Backslash sequences count just in math, TeX and macro text. In a macro body a backslash
        // and letter start a macro word, elsewhere a TeX command. "%" opens a comment in TeX
        // blocks but not in math.
        if (mathDepth != 0 || flags != 0) {
            if (ch == '\\' && IsAsciiLetter(next)) {
                context.SetState(flags > TexiTexKindMask ? TexiMacro : TexiTexCommand);
                return Step::Done;
            }
            if (ch == '\\' && next >= 0x21 && next <= 0x7E && !IsAsciiLetterOrDigit(next)) {
                context.SetState(TexiSpecialCharacter);
                PassWithTail();
                return Step::Done;
            }
            if (ch == '%' && InTexBlock()) {
                context.SetState(TexiComment);
                return Step::Done;
            }
        }
        return Step::Done;
    }

    // At "@" and "e": an "@end" that closes the open ignore, verbatim, TeX or
    // macro block, or (outside such blocks) an ordinary command.
    Step TexiEndCommand() {
        const Position at = context.currentPosition;
        const int state = context.state;
        // In these places a failed match leaves the "@" in the style around it. In a macro body a
        // failed match still starts a command, so "@email" is coloured there as usual.
        const bool quiet = state == TexiIgnored || state == TexiVerbatim || InTexBlock();
        // The kind bits are asked before the macro bits because both may be set: "@tex" inside a
        // macro body makes flags 5. Its "@end tex" then leaves 4, and the macro body goes on.
        int entry = -1;
        if (state == TexiIgnored)
            entry = BlockIgnore;
        else if (state == TexiVerbatim)
            entry = BlockVerbatim;
        else if (InTexBlock())
            entry = (flags & TexiTexKindMask) - 1;
        else if (flags & TexiMacroBody)
            entry = 3;
        else if (flags & TexiRmacroBody)
            entry = 4;
        bool matches = false;
        if (entry >= 0 && accessor.MatchesAt(at, "@end")) {
            Position p = at + 4;
            while (p < context.nextLineStart && IsSpaceOrTab(accessor.CharAt(p)))
                p++;
            const char *name = TexiBlockNames[entry];
            // At least one blank must follow "@end", and the name must not run on into another
            // letter, so "@end texts" does not close a "tex" block.
            matches = p > at + 4 && accessor.MatchesAt(p, name) &&
                      !IsAsciiLetter(accessor.CharAt(p + static_cast<Position>(std::strlen(name))));
        }
        if (matches) {
            if (InTexBlock())
                flags &= ~TexiTexKindMask;
            else if (flags > TexiTexKindMask)
                flags = 0;
        } else if (quiet) {
            return Step::Done;
        }
        // The closing "@end" is scanned like other commands; CompleteCommand then lowers the block
        // depth and awaits the block name.
        context.SetState(TexiCommand);
        return Step::Done;
    }

    // Whether the name begins with the prefix and goes on with one of the
    // endings (a null-terminated list); empty ending allowed.
    static bool PrefixWithEnding(const char *name, const char *prefix, std::initializer_list<const char *> endings) {
        const std::size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) != 0)
            return false;
        for (const char *ending : endings) {
            if (std::strcmp(name + length, ending) == 0)
                return true;
        }
        return false;
    }

    // The heading style and section level of a name, or 0.
    static int HeadingOf(const char *name, int &level) {
        const auto either = [name](std::initializer_list<const char *> endings) {
            return PrefixWithEnding(name, "appendix", endings) || PrefixWithEnding(name, "unnumbered", endings);
        };
        const auto is = [name](const char *word) { return std::strcmp(name, word) == 0; };
        // The empty ending accepts "appendix" and "unnumbered" on their own, which rank as
        // chapters.
        if (is("chapter") || is("chapheading") || is("majorheading") || either({""})) {
            level = 1;
            return TexiChapter;
        }
        if (is("section") || is("heading") || either({"sec", "section"})) {
            level = 2;
            return TexiSection;
        }
        if (is("subsection") || is("subheading") || either({"subsec"})) {
            level = 3;
            return TexiSubsection;
        }
        if (is("subsubsection") || is("subsubheading") || either({"subsubsec"})) {
            level = 4;
            return TexiSubsubsection;
        }
        // Titles take a heading style but level 0, which EndLine reads as no section, so they
        // leave the fold levels as they were.
        if (is("title") || is("settitle") || is("top")) {
            level = 0;
            return TexiTitle;
        }
        return 0;
    }

    // A command inside a heading line hands the rest of the line back to the heading, unless a
    // brace is open; then the text goes on in the default style.
    Step OrdinaryEnd() {
        if (headingStyle != 0 && braceDepth == 0)
            return Heading(headingStyle, headingLevel);
        context.SetState(TexiDefault);
        return Step::Again;
    }

    // Also used to go back to a heading after a command within it. It forgets open braces and the
    // macro flags, so a heading met in a macro body ends that body's special treatment.
    Step Heading(int style, int level) {
        flags = 0;
        braceDepth = 0;
        headingStyle = style;
        headingLevel = level;
        sectionLevel = level;
        context.SetState(style);
        return Step::Again;
    }

    Step CompleteCommand() {
        char copy[TexiNameBuffer] = {};
        context.CopyToken(copy, sizeof(copy));
        // The token begins with "@", which the keyword lists and comparisons do without.
        const char *name = copy + 1;
        const int ch = context.currentChar;
        if (keywordLists[TexiListBlocks].Contains(name)) {
            blockDepth++;
            braceDepth = 0;
            if (std::strcmp(name, "ignore") == 0 || std::strcmp(name, "verbatim") == 0) {
                // SetState leaves "@ignore" or "@verbatim" itself in the command style and starts
                // the block style at the character after it. The comment commands below use
                // ChangeState instead, which recolours the command along with the text that
                // follows.
                context.SetState(name[0] == 'i' ? TexiIgnored : TexiVerbatim);
                return Step::Again;
            }
            if (std::strcmp(name, "macro") == 0 || std::strcmp(name, "rmacro") == 0) {
                flags = name[0] == 'm' ? TexiMacroBody : TexiRmacroBody;
                pendingWord = TexiMacro;
            } else if (std::strcmp(name, "tex") == 0 || std::strcmp(name, "latex") == 0 ||
                       std::strcmp(name, "displaymath") == 0) {
                // The first letter tells the three names apart. The kind must be the name's index
                // in TexiBlockNames plus one, as TexiEndCommand subtracts one. The macro bits are
                // kept.
                flags = (flags & ~TexiTexKindMask) | (name[0] == 't' ? 1 : name[0] == 'l' ? 2 : 3);
            }
            return OrdinaryEnd();
        }
        if (keywordLists[TexiListCommands].Contains(name)) {
            if (std::strcmp(name, "c") == 0 || std::strcmp(name, "comment") == 0) {
                context.ChangeState(TexiComment);
                return Step::Done;
            }
            if (std::strcmp(name, "end") == 0) {
                // May fall below the base when no block is open; EndLine puts that right.
                blockDepth--;
                pendingWord = TexiEndName;
                braceDepth = 0;
                context.SetState(TexiDefault);
                return Step::Again;
            }
            int level = 0;
            if (const int heading = HeadingOf(name, level); heading != 0)
                return Heading(heading, level);
            if (std::strcmp(name, "verb") == 0 && ch == '{') {
                // The delimiter must be a visible ASCII character other than "}"; otherwise "verb"
                // is coloured like any other command and its brace is counted by Text.
                const int delimiter = context.nextChar;
                if (delimiter >= 0x21 && delimiter <= 0x7E && delimiter != '}') {
                    verbDelimiter = delimiter;
                    context.SetState(TexiOperator);
                    PassWithTail();
                    context.SetState(TexiVerb);
                    // Done moves past the opening delimiter, so it is not tested as the closing
                    // one: "@verb{||}" ends at the second "|".
                    return Step::Done;
                }
            }
            if (std::strcmp(name, "math") == 0 && ch == '{')
                mathDepth = braceDepth + 1;
            return OrdinaryEnd();
        }
        // A name in neither list is taken for a user-defined macro and recoloured.
        context.ChangeState(TexiMacro);
        return OrdinaryEnd();
    }

    const KeywordLists &keywordLists;
    bool folding;
    int nextLevel = FoldLevelBase;
    int blockDepth = FoldLevelBase;
    // Carried from line to line in the line state, unlike mathDepth, which EndLine clears.
    int braceDepth = 0;
    int flags = 0;
    int mathDepth = 0;
    int headingStyle = 0;
    // Kept beside headingStyle so that OrdinaryEnd can restore both after a command in the
    // heading.
    int headingLevel = 0;
    int sectionLevel = 0;
    // The style awaited for the next word, or 0 when none is.
    int pendingWord = 0;
    int verbDelimiter = 0;
    bool contentSeen = false;
    bool lineStartPending = false;
    bool documentStart = false;
};

} // namespace

void LexTexi(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    TexiColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Run();
}

// The folder entry is null because the colouriser stores the fold levels itself. A const at
// namespace scope is local to its file unless declared extern, so the keyword must stay for the
// record to be linked from elsewhere.
extern const LexerRecord LexerRecordTexi{202, LexTexi, nullptr, nullptr, "texi"};

} // namespace Tessera::Internal
