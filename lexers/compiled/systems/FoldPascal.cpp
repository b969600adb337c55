// The Pascal folder: begin/end-style blocks, class, object and interface
// declarations (not their forward declarations), records with their variant
// "case", conditional-compilation and region directives (keywords do not
// fold inside them), multi-line comments and runs of "//" lines. It writes
// each line's own level alone (no next level in the high half) and keeps its
// directive count and flags in bits 0-11 of the line states.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "document/lexing/FoldLevel.h"
#include "lexers/compiled/systems/LexPascal.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Keywords and directive names are compared by their first 15 bytes.
constexpr std::size_t PascalFoldWordBuffer = 16;

bool IsPascalCommentStyle(int style) {
    return style == PascalBraceComment || style == PascalParenComment;
}

// The folder's word characters: letters, digits, '_' and bytes above 0x7F.
constexpr auto PascalWordTable = [] {
    std::array<unsigned char, 129> table{};
    for (int ch = 0; ch < 128; ch++)
        table[static_cast<std::size_t>(ch)] = IsAsciiIdentifierChar(ch) ? 1 : 0;
    table[128] = 1;
    return table;
}();

// The directive reader's name characters: letters only.
constexpr auto PascalDirectiveTable = [] {
    std::array<unsigned char, 129> table{};
    for (int ch = 0; ch < 128; ch++)
        table[static_cast<std::size_t>(ch)] = IsAsciiLetter(ch) ? 1 : 0;
    return table;
}();

bool IsPascalWordChar(int ch) noexcept {
    return PascalWordTable[static_cast<std::size_t>(ch >= 0x80 ? 128 : ch)] != 0;
}

// What the folder's byte loop must look at for a style: directive styles
// always, comment styles where a comment begins or ends.
constexpr unsigned char FoldLookNone = 0;
constexpr unsigned char FoldLookComment = 1;
constexpr unsigned char FoldLookDirective = 2;
constexpr auto PascalFoldLooks = ByteFlagsOf([](int style) {
    if (style == PascalBraceDirective || style == PascalParenDirective)
        return FoldLookDirective;
    return style == PascalBraceComment || style == PascalParenComment ? FoldLookComment : FoldLookNone;
});

// Opens or closes a directive block for the directive name at the position.
// The open count is held within its 8 bits: a closing directive with none
// open, or an opening one beyond the largest count, changes nothing.
void ApplyPascalDirective(int &nextLevel, int &foldState, Position namePosition, const TextAccessor &accessor) {
    char name[PascalFoldWordBuffer] = {};
    CopyWordInClassLower(accessor, namePosition, PascalDirectiveTable.data(), name, sizeof(name));
    const int count = PascalDirectiveCountField.Read(foldState);
    if (IsOneOfWords(name, {"if", "ifdef", "ifndef", "ifopt", "region"})) {
        if (count == PascalDirectiveCountField.Largest())
            return;
        foldState = (foldState & ~PascalDirectiveCountField.Pack(PascalDirectiveCountField.Largest())) |
                    PascalDirectiveCountField.Pack(count + 1) | PascalInsideDirectiveBlock;
        nextLevel++;
    } else if (IsOneOfWords(name, {"endif", "ifend", "endregion"})) {
        if (count == 0)
            return;
        foldState = (foldState & ~PascalDirectiveCountField.Pack(PascalDirectiveCountField.Largest())) |
                    PascalDirectiveCountField.Pack(count - 1);
        if (count == 1)
            foldState &= ~PascalInsideDirectiveBlock;
        if (nextLevel > FoldLevelBase)
            nextLevel--;
    }
}

// One fold call over Pascal text.
class PascalFolder {
public:
    PascalFolder(Position start_, Position length, int initialStyle, TextAccessor &accessor_)
        : accessor(accessor_), document(accessor_.Document()), start(start_), end(start_ + length),
          line(document.LineOfPosition(start_)), previousStyle(initialStyle) {
        current = document.FoldLevelOfLine(line) & FoldLevelNumberMask;
        next = current;
        if (line > 0)
            foldState = document.LineStateOfLine(line - 1) & PascalFolderBits;
    }

    void Run() {
        for (Position position = start; position < end; position++) {
            position = PassUnchangingBytes(position);
            const int ch = accessor.CharAt(position);
            const int style = accessor.StyleAt(position);
            const int nextCh = accessor.CharAt(position + 1);
            const int nextStyle = accessor.StyleAt(position + 1);
            const bool lineEnd = ch == '\n' || (ch == '\r' && nextCh != '\n');
            if (IsPascalCommentStyle(style)) {
                if (!IsPascalCommentStyle(previousStyle))
                    next++;
                else if (!lineEnd && !IsPascalCommentStyle(nextStyle))
                    next--;
            }
            if (!lineEnd) {
                if (style == PascalBraceDirective || style == PascalParenDirective) {
                    if (ch == '{' && nextCh == '$')
                        ApplyPascalDirective(next, foldState, position + 2, accessor);
                    else if (ch == '(' && nextCh == '*' && accessor.CharAt(position + 2) == '$')
                        ApplyPascalDirective(next, foldState, position + 3, accessor);
                }
                if (!(foldState & PascalInsideDirectiveBlock) && previousStyle == PascalKeyword &&
                    IsPascalWordChar(ch) && !IsPascalWordChar(nextCh))
                    ExamineKeyword(position);
            }
            previousStyle = style;
            if (lineEnd) {
                if (LineBeginsInStyle(accessor, line, PascalLineComment)) {
                    next += (LineBeginsInStyle(accessor, line + 1, PascalLineComment) ? 1 : 0) -
                            (LineBeginsInStyle(accessor, line - 1, PascalLineComment) ? 1 : 0);
                }
                StoreLine();
            } else if (position == end - 1) {
                StoreLine();
            }
        }
    }

private:
    // Most bytes change nothing: those not after a keyword, of a style that
    // neither comments nor directives have, or inside a comment (both
    // neighbours in comment styles), and no line end. They are passed in a
    // tight loop over the accessor's direct bytes, stopping before the call's
    // last byte. Returns the first position that needs the full look.
    Position PassUnchangingBytes(Position position) {
        const TextAccessor::DirectBytes bytes = accessor.DirectBytesFrom(position, end - 1);
        if (bytes.text == nullptr)
            return position;
        const unsigned char *text = bytes.text;
        const unsigned char *styles = bytes.styles;
        while (position < bytes.limit && previousStyle != PascalKeyword) {
            const int style = styles[position];
            const unsigned char look = PascalFoldLooks[static_cast<std::size_t>(style)];
            if (look == FoldLookDirective)
                break;
            if (look == FoldLookComment &&
                (!IsPascalCommentStyle(previousStyle) || !IsPascalCommentStyle(styles[position + 1])))
                break;
            const int ch = text[position];
            if (ch == '\n' || ch == '\r')
                break;
            previousStyle = style;
            position++;
        }
        return position;
    }

    void StoreLine() {
        next = LimitFoldLevel(next);
        document.SetFoldLevelOfLine(line, current | (next > current ? FoldLevelHeaderFlag : 0));
        const int state = document.LineStateOfLine(line);
        document.SetLineStateOfLine(line, (state & ~PascalFolderBits) | foldState);
        // A level decided from the styles of later lines, which a restyle
        // that begins there may change: that restyle begins here instead.
        if (lookedTo >= document.StartOfLine(line + 1))
            document.SetLineReadsAhead(line, true);
        line++;
        current = next;
    }

    // The keyword that ends at the position (its run of word characters).
    void ExamineKeyword(Position last) {
        Position first = last;
        while (first > start && IsPascalWordChar(accessor.CharAt(first - 1)))
            first--;
        char word[PascalFoldWordBuffer] = {};
        if (last + 1 - first >= static_cast<Position>(sizeof(word)))
            return;
        accessor.CopyRangeLower(first, last + 1, word, sizeof(word));
        if (IsWord(word, "record")) {
            next++;
            foldState |= PascalInsideRecord;
        } else if (IsOneOfWords(word, {"begin", "asm", "try"})) {
            next++;
        } else if (IsWord(word, "case")) {
            if (!(foldState & PascalInsideRecord))
                next++;
        } else if (IsWord(word, "class") || IsWord(word, "object")) {
            next += ClassOpens(last + 1, word[0] == 'c');
        } else if (IsWord(word, "interface")) {
            if (CharacterBefore(first) == '=')
                next += OpensUnlessSemicolon(last + 1);
        } else if (IsWord(word, "dispinterface")) {
            next += OpensUnlessSemicolon(last + 1);
        } else if (IsWord(word, "end")) {
            if (next > FoldLevelBase)
                next--;
            foldState &= ~PascalInsideRecord;
        }
    }

    // The first byte before the position that is neither blank nor in a
    // comment, looking no further back than the call's start.
    int CharacterBefore(Position position) const {
        while (position > start) {
            position--;
            const int ch = accessor.CharAt(position);
            if (!IsAsciiWhitespace(ch) && !IsPascalCommentStyle(accessor.StyleAt(position)))
                return ch;
        }
        return 0;
    }

    // The furthest position a look-ahead has read.
    Position Read(Position position) const {
        lookedTo = std::max(lookedTo, position);
        return position;
    }

    // The look-aheads read to the document end, so that a call whose range
    // ends right after the keyword decides as a whole pass does.
    int ClassOpens(Position after, bool isClass) const {
        const Position limit = accessor.Length();
        const Position p = Read(SkipWhileStyle(accessor, after, limit, IsPascalCommentStyle));
        if (p >= limit)
            return 1;
        const int ch = accessor.CharAt(p);
        if (ch == ';')
            return 0;
        if (!isClass)
            return 1;
        if (ch == '(') {
            const Position close =
                Read(SkipWhileStyleOrCharClass(accessor, p + 1, limit, IsPascalCommentStyle, PascalWordTable.data()));
            if (accessor.CharAt(close) != ')')
                return 1;
            const Position after2 = Read(SkipWhileStyle(accessor, close + 1, limit, IsPascalCommentStyle));
            return after2 < limit && accessor.CharAt(after2) == ';' ? 0 : 1;
        }
        if (IsAsciiLetter(ch)) {
            char word[PascalFoldWordBuffer] = {};
            CopyWordInClassLower(accessor, p, PascalWordTable.data(), word, sizeof(word));
            return IsOneOfWords(word, {"procedure", "function", "of", "var", "property", "operator"}) ? 0 : 1;
        }
        return 1;
    }

    int OpensUnlessSemicolon(Position after) const {
        const Position limit = accessor.Length();
        const Position p = Read(SkipWhitespace(accessor, after, limit));
        if (p >= limit)
            return 1;
        return accessor.CharAt(p) == ';' ? 0 : 1;
    }

    TextAccessor &accessor;
    LexerDocument &document;
    const Position start;
    const Position end;
    Line line;
    int previousStyle;
    int current = FoldLevelBase;
    int next = FoldLevelBase;
    int foldState = 0;
    mutable Position lookedTo = 0;
};

} // namespace

void FoldPascal(Position start, Position length, int initialStyle, const KeywordLists &, TextAccessor &accessor) {
    PascalFolder folder(start, length, initialStyle, accessor);
    folder.Run();
}

} // namespace Tessera::Internal
