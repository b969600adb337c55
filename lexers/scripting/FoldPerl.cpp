// The Perl folder: bracket operators, "qw" lists, POD blocks with their
// "=head" sections nested by number (the heading's number in bits 4-7 of the
// level), the data section, comment runs, here-document bodies and
// "package" declarations, all from the styles the colouriser wrote.
#include "base/text/AsciiCharacters.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/scripting/LexPerl.h"

namespace Tessera::Internal {

namespace {

// The POD heading's number within a level.
constexpr int PerlHeadingMask = 0xF0;
constexpr int PerlHeadingShift = 4;

constexpr bool IsHereBody(int style) noexcept {
    return style == PerlHereSingleQuoted || style == PerlHereDoubleQuoted || style == PerlHereBackticks;
}

// A line that begins in column 0 with the keyword "package".
bool PerlIsPackageLine(const TextAccessor &accessor, Line line) {
    const Position start = accessor.Document().StartOfLine(line);
    // The bound is tested first because the folder also asks about line + 1, which may lie past
    // the end of the text. The style test keeps the same word in a string or in POD from counting.
    return start < accessor.Length() && accessor.StyleAt(start) == PerlKeyword && accessor.MatchesAt(start, "package");
}

// The heading number of a "=head" line, 0 for none of 1 to 4.
int PerlHeadingAt(const TextAccessor &accessor, Position position) {
    // The digit follows the five characters of "=head", so position must be that of the '='.
    // "=head2" gives 2; "=head5" and "=heading" give 0, which the folder takes as no heading.
    const int digit = accessor.CharAt(position + 5);
    return digit >= '1' && digit <= '4' ? digit - '0' : 0;
}

} // namespace

// Start must be a line's first position, as atLineStart begins true. The level is taken up from
// the word of the line before and is written, line by line, into the high half of each new word
// for the next line or a later call.
void FoldPerl(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Position end = start + length;
    Line line = document.LineOfPosition(start);
    int startLevel = line > 0 ? CarriedFoldLevel(document.FoldLevelOfLine(line - 1)) : FoldLevelBase;
    int level = startLevel;
    int heading = 0;
    bool packageLine = false;
    bool atLineStart = true;
    Position nextLineStart = document.StartOfLine(line + 1);
    int previousStyle = start > 0 ? accessor.StyleAt(start - 1) : 0;
    int style = accessor.StyleAt(start);
    for (Position i = start; i < end; i++) {
        const int nextStyle = accessor.StyleAt(i + 1);
        const int ch = accessor.CharAt(i);
        if (style == PerlOperator) {
            if (ch == '(' || ch == '[' || ch == '{')
                level++;
            else if (ch == ')' || ch == ']' || ch == '}')
                level--;
        } else if (style == PerlStringArray) {
            if (previousStyle != PerlStringArray)
                level++;
            else if (nextStyle != PerlStringArray)
                level--;
        } else if (atLineStart) {
            if (style == PerlPod) {
                // The block's first character only opens it; "=cut" and "=head" are looked for on
                // later lines. "=cut" clears the heading bits too, so base + 0x21 goes back to
                // base.
                if (previousStyle != PerlPod && previousStyle != PerlPodVerbatim)
                    level++;
                else if (accessor.MatchesAt(i, "=cut"))
                    level = (level & ~PerlHeadingMask) - 1;
                else if (accessor.MatchesAt(i, "=head"))
                    heading = PerlHeadingAt(accessor, i);
            } else if (style == PerlDataSection) {
                // Only the base level lets a command open a block here, so a following "=item"
                // does not nest. The last branch drops levels left open above the section.
                if (ch == '=' && IsAsciiLetter(accessor.CharAt(i + 1)) && level == FoldLevelBase)
                    level = FoldLevelBase + 1;
                else if (accessor.MatchesAt(i, "=cut") && level > FoldLevelBase)
                    level = (level & ~PerlHeadingMask) - 1;
                else if (accessor.MatchesAt(i, "=head"))
                    heading = PerlHeadingAt(accessor, i);
                else if (previousStyle != PerlDataSection)
                    level = FoldLevelBase;
            }
        }
        if (atLineStart)
            packageLine = PerlIsPackageLine(accessor, line) && !PerlIsPackageLine(accessor, line + 1);
        // Tested apart from the chain above, because the character after a body may itself be an
        // operator or a line's first. A change between two body styles counts for nothing.
        if (IsHereBody(style) && !IsHereBody(previousStyle))
            level++;
        else if (!IsHereBody(style) && IsHereBody(previousStyle))
            level--;
        atLineStart = false;
        if (i == nextLineStart - 1) {
            if (level < FoldLevelBase)
                level = FoldLevelBase;
            if (LineBeginsInStyle(accessor, line, PerlComment)) {
                // Of three comment lines the first adds 1, the second adds and takes 1, the third
                // takes 1. A lone comment line leaves the level alone.
                if (LineBeginsInStyle(accessor, line + 1, PerlComment))
                    level++;
                if (line > 0 && LineBeginsInStyle(accessor, line - 1, PerlComment))
                    level--;
            }
            level = LimitFoldLevel(level);
            int startHalf = startLevel;
            if (heading != 0) {
                // The heading goes over the level at the line's start, so brackets counted along
                // this line are dropped: from base + 0x11, "=head2" gives base + 0x21, with base +
                // 0x20 as the start half. The header flag is set here because a "=head1" after a
                // "=head2" ends lower than it began, and the comparison below would not set it.
                level = (startLevel & ~PerlHeadingMask) | heading << PerlHeadingShift;
                startHalf = (level - 1) | FoldLevelHeaderFlag;
                heading = 0;
            }
            int word = 0;
            if (packageLine) {
                // A package starts afresh from the base, whatever was left open above it.
                level = FoldLevelBase + 1;
                word = FoldLevelBase | FoldLevelHeaderFlag | level << 16;
            } else {
                word = level << 16 | startHalf | (level > startLevel ? FoldLevelHeaderFlag : 0);
            }
            document.SetFoldLevelOfLine(line, word);
            line++;
            nextLineStart = document.StartOfLine(line + 1);
            startLevel = level;
            atLineStart = true;
            packageLine = false;
        }
        previousStyle = style;
        style = nextStyle;
    }
}

} // namespace Tessera::Internal
