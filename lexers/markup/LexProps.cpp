// The properties and INI colouriser: each line on its own is a comment, a
// section header, a default-value line ("@=") or a key and its value with an
// optional trailing comment.
#include "lexers/markup/LexProps.h"

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/LineScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsPropsComment(int ch) noexcept {
    return ch == '!' || ch == '#' || ch == ';';
}

// The bytes a step takes at the position: a lead byte of a double-byte
// document takes its trail byte with it.
Position StepAt(const TextAccessor &accessor, Position position, bool doubleByte) {
    const int ch = accessor.CharAt(position);
    return doubleByte && ch >= 0x80 && accessor.Document().IsLeadByte(static_cast<unsigned char>(ch)) ? 2 : 1;
}

// Styles the line [lineStart, next) and returns its kind.
int StyleLine(TextAccessor &accessor, Position lineStart, Position next) {
    const bool doubleByte = accessor.EncodingKind() == EncodingDoubleByte;
    const Position last = next - 1;
    Position p = lineStart;
    while (p < last && IsAsciiWhitespace(accessor.CharAt(p)))
        p++;
    const int first = accessor.CharAt(p);
    if (IsPropsComment(first)) {
        accessor.StyleUpTo(next, PropsComment);
        return PropsCommentLine;
    }
    if (first == '[') {
        accessor.StyleUpTo(next, PropsSection);
        return PropsSectionLine;
    }
    if (first == '@') {
        accessor.StyleUpTo(p + 1, PropsDefaultValue);
        const int after = accessor.CharAt(p + 1);
        if (after == '=' || after == ':')
            accessor.StyleUpTo(p + 2, PropsAssignment);
        accessor.StyleUpTo(next, PropsDefault);
        return PropsOtherLine;
    }
    Position separator = p;
    while (separator < next && accessor.CharAt(separator) != '=' && accessor.CharAt(separator) != ':')
        separator += StepAt(accessor, separator, doubleByte);
    if (separator >= next) {
        accessor.StyleUpTo(next, PropsDefault);
        return PropsOtherLine;
    }
    accessor.StyleUpTo(separator, PropsKey);
    accessor.StyleUpTo(separator + 1, PropsAssignment);
    // A comment character after a blank starts a trailing comment.
    int previous = accessor.CharAt(separator);
    bool comment = false;
    for (Position q = separator + 1; q < next && !comment;) {
        const int ch = accessor.CharAt(q);
        comment = IsPropsComment(ch) && IsSpaceOrTab(previous);
        if (comment)
            accessor.StyleUpTo(q, PropsDefault);
        previous = ch;
        q += StepAt(accessor, q, doubleByte);
    }
    accessor.StyleUpTo(next, comment ? PropsComment : PropsDefault);
    return PropsOtherLine;
}

// One colourise call: each line styled and its kind kept as its line state.
class PropsColouriser : public LineScanner<PropsColouriser> {
public:
    PropsColouriser(Position start, Position length, TextAccessor &accessor_)
        : LineScanner(accessor_, accessor_.Document().LineOfPosition(start),
                      LastLineStartingBefore(accessor_.Document(), start + length)) {
        accessor.StartStylingAt(start);
    }

    void ScanLine() { document.SetLineStateOfLine(line, StyleLine(accessor, lineStart, nextLineStart)); }
};

// One fold call: comment blocks and sections fold by the kinds of the lines,
// from the range's first line to the line holding its end.
class PropsFolder : public LineScanner<PropsFolder> {
public:
    PropsFolder(Position start, Position length, TextAccessor &accessor_)
        : LineScanner(accessor_, accessor_.Document().LineOfPosition(start),
                      accessor_.Document().LineOfPosition(start + length)) {
        if (line > 0) {
            level = document.FoldLevelOfLine(line - 1);
            previousKind = document.LineStateOfLine(line - 1);
            kindBefore = line > 1 ? document.LineStateOfLine(line - 2) : PropsOtherLine;
            pending = previousKind == PropsCommentLine && (level & FoldLevelHeaderFlag) != 0;
        }
    }

    void ScanLine() {
        const int kind = document.LineStateOfLine(line);
        if (kind == PropsCommentLine) {
            if (level & FoldLevelHeaderFlag)
                level = FoldLevelNumber(level) + 1;
            pending = previousKind != PropsCommentLine;
            if (pending)
                level |= FoldLevelHeaderFlag;
        } else if (kind == PropsSectionLine) {
            // A lone comment line or an empty section is no fold point.
            if (pending || previousKind == PropsSectionLine)
                document.SetFoldLevelOfLine(line - 1, FoldLevelNumber(level));
            pending = false;
            level = FoldLevelBase | FoldLevelHeaderFlag;
        } else if (pending) {
            level = FoldLevelNumber(level);
            document.SetFoldLevelOfLine(line - 1, level);
            pending = false;
        } else if (level & FoldLevelHeaderFlag) {
            level = FoldLevelNumber(level) + 1;
        } else if (previousKind == PropsCommentLine && kindBefore == PropsCommentLine) {
            level--;
        }
        document.SetFoldLevelOfLine(line, level);
        kindBefore = previousKind;
        previousKind = kind;
    }

private:
    int level = FoldLevelBase;
    int previousKind = PropsOtherLine;
    int kindBefore = PropsOtherLine;
    bool pending = false; // a comment block's first line waits to become its header
};

} // namespace

void LexProps(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    PropsColouriser(start, length, accessor).Run();
}

void FoldProps(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    PropsFolder(start, length, accessor).Run();
}

extern const LexerRecord LexerRecordProps{9, LexProps, FoldProps, nullptr, "props"};

} // namespace Tessera::Internal
