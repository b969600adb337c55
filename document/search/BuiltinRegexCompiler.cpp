// Compiling a pattern into the built-in engine's program: one step per kind
// of pattern item, each writing its items through a writer that refuses to
// overrun the fixed program buffer.
#include "document/search/BuiltinRegexEngine.h"

#include <cassert>
#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/text/EscapeLetters.h"

namespace Tessera::Internal {

namespace {

// Writes program bytes, refusing any write that would not fit the buffer so a
// long pattern becomes a compile error instead of an overrun.
class ProgramWriter {
public:
    ProgramWriter(unsigned char *program, int size) noexcept : program(program), size(size) {}

    int Position() const noexcept { return written; }
    unsigned char CodeAt(int offset) const noexcept { return program[offset]; }
    bool HasRoom(int count) const noexcept { return count <= size - written; }
    bool Put(unsigned char byte) noexcept {
        if (!HasRoom(1))
            return false;
        program[written++] = byte;
        return true;
    }
    bool Put(unsigned char code, unsigned char operand) noexcept {
        if (!HasRoom(2))
            return false;
        program[written++] = code;
        program[written++] = operand;
        return true;
    }
    bool PutSet(const RegexCharSet &set) noexcept {
        if (!HasRoom(1 + static_cast<int>(RegexCharSet::ByteCount)))
            return false;
        program[written++] = BuiltinRegexEngine::CCL;
        std::memcpy(program + written, set.Bytes(), RegexCharSet::ByteCount);
        written += static_cast<int>(RegexCharSet::ByteCount);
        return true;
    }
    // Turns the item [item, end) into a repetition: code, element, END. For +
    // the item is first duplicated so that one occurrence is compulsory.
    // Returns the offset of the repetition code, or -1 when it does not fit.
    int WrapRepetition(int item, bool duplicate, unsigned char code) noexcept {
        const int itemLength = written - item;
        if (!HasRoom((duplicate ? itemLength : 0) + 2))
            return -1;
        if (duplicate) {
            std::memcpy(program + written, program + item, static_cast<std::size_t>(itemLength));
            item = written;
            written += itemLength;
        }
        std::memmove(program + item + 1, program + item, static_cast<std::size_t>(itemLength));
        program[item] = code;
        program[item + 1 + itemLength] = BuiltinRegexEngine::END;
        written += 2;
        return item;
    }

private:
    unsigned char *program;
    int size;
    int written = 0;
};

} // namespace

// The state of one compile: where the pattern is read, what the program holds
// so far and which groups are open. Each Compile* step consumes one pattern
// item starting at index and leaves index on its last byte; it returns null
// or an error marker.
class BuiltinRegexEngine::Compiler {
public:
    Compiler(BuiltinRegexEngine &engine, const RegexCharacterAccessor &characters, const char *pattern, Position length,
             int flags) noexcept
        : engine(engine), characters(characters), pattern(reinterpret_cast<const unsigned char *>(pattern)),
          length(length), caseSensitive((flags & SEARCH_MATCH_CASE) != 0),
          bareGroups((flags & SEARCH_BARE_GROUPS) != 0), out(engine.program.data(), ProgramSize) {}

    const char *Run() {
        for (index = 0; index < length; index++) {
            const int c = pattern[index];
            // Repetition operators are not items of their own: they wrap the
            // item before, and the writer's room checks keep that inside the buffer.
            if (c != '*' && c != '+' && c != '?' && out.Position() > ItemStartLimit)
                return PatternError;
            if (const char *error = CompileItem(c))
                return error;
        }
        if (openCount > 0)
            return PatternError;
        return out.Put(END) ? nullptr : PatternTooLong;
    }

private:
    const char *CompileItem(int c) {
        if (characters.PatternCharacterWidth(pattern + index, length - index) == 2)
            return CompileDoubleByteCharacter();
        switch (c) {
        case '.':
            return PutItem(ANY);
        case '^':
            return index == 0 ? PutItem(BOL) : CompileLiteral(c);
        case '$':
            return index == length - 1 ? PutItem(EOL) : CompileLiteral(c);
        case '[':
            return CompileSet();
        case '*':
        case '+':
        case '?':
            return CompileRepetition(c);
        case '\\':
            return CompileEscape();
        case '(':
        case ')':
            if (bareGroups)
                return c == '(' ? OpenGroup() : CloseGroup();
            return CompileLiteral(c);
        case 0:
            return CompileLiteral('\\'); // a NUL in a pattern stands for a backslash
        default:
            return CompileLiteral(c);
        }
    }

    // An item without operand.
    const char *PutItem(unsigned char code) {
        StartItem();
        return out.Put(code) ? nullptr : PatternTooLong;
    }

    // A plain byte: case-insensitive word bytes match either ASCII case.
    const char *CompileLiteral(int byteValue) {
        StartItem();
        if (!caseSensitive && engine.IsWordByte(characters, byteValue)) {
            engine.workingSet.AddChar(byteValue, false);
            return PutWorkingSet();
        }
        return out.Put(CHR, static_cast<unsigned char>(byteValue)) ? nullptr : PatternTooLong;
    }

    // A lead and trail byte pair of a double-byte code page: matched exactly,
    // both bytes, since folding or reading the trail byte as syntax would
    // change which character it is.
    const char *CompileDoubleByteCharacter() {
        StartItem();
        lastItemIsPair = true;
        const bool fits = out.Put(CHR, pattern[index]) && out.Put(CHR, pattern[index + 1]);
        index++;
        return fits ? nullptr : PatternTooLong;
    }

    const char *CompileSet() {
        StartItem();
        index++;
        bool negate = false;
        if (index < length && pattern[index] == '^') {
            negate = true;
            index++;
        }
        // A leading '-' or ']' is a member, not syntax.
        if (index < length && pattern[index] == '-') {
            engine.workingSet.SetBit('-');
            index++;
        }
        if (index < length && pattern[index] == ']') {
            engine.workingSet.SetBit(']');
            index++;
        }
        int previous = -1; // last single byte added, the low end of a range
        while (index < length && pattern[index] != ']') {
            const int b = pattern[index];
            if (characters.PatternCharacterWidth(pattern + index, length - index) == 2) {
                // both bytes of a double-byte character are members, neither is syntax
                engine.workingSet.SetBit(b);
                engine.workingSet.SetBit(pattern[index + 1]);
                index++;
                previous = -1;
            } else if (b == '-' && previous >= 0 && index + 1 < length && pattern[index + 1] != ']') {
                AddSetRange(previous);
                previous = -1;
            } else if (b == '\\' && index + 1 < length) {
                Position consumed = 0;
                previous = engine.ParseEscape(characters, pattern + index + 1, length - index - 1, consumed);
                if (previous >= 0)
                    engine.workingSet.SetBit(previous);
                index += consumed;
            } else {
                engine.workingSet.AddChar(b, caseSensitive);
                previous = b;
            }
            index++;
        }
        if (index >= length)
            return PatternError; // no closing ]
        if (negate)
            engine.workingSet.Complement();
        return PutWorkingSet(); // index stands on the ']'
    }

    // The range from low to the byte after the '-' at index.
    void AddSetRange(int low) {
        index++;
        int high = pattern[index];
        if (high == '\\' && index + 1 < length) {
            Position consumed = 0;
            high = engine.ParseEscape(characters, pattern + index + 1, length - index - 1, consumed);
            index += consumed;
        }
        if (high < 0) {
            // a class cannot end a range: the '-' is a member
            engine.workingSet.SetBit('-');
            return;
        }
        for (int v = low; v <= high; v++)
            engine.workingSet.AddChar(v, caseSensitive);
    }

    const char *CompileRepetition(int c) {
        if (lastItem < 0)
            return PatternError; // nothing to repeat
        const unsigned char previousCode = out.CodeAt(lastItem);
        if (previousCode == CLO || previousCode == LCLO)
            return nullptr; // "a**", and the '?' of "a*?" after it became shortest-first
        // Anchors, groups, references, ? and double-byte characters (two
        // items) cannot repeat.
        if (ElementLength(previousCode) == 0 || lastItemIsPair)
            return PatternError;
        unsigned char code = CLO;
        if (c == '?')
            code = OPT;
        else if (index + 1 < length && pattern[index + 1] == '?')
            code = LCLO;
        lastItem = out.WrapRepetition(lastItem, c == '+', code);
        return lastItem < 0 ? PatternTooLong : nullptr;
    }

    const char *CompileEscape() {
        if (index + 1 >= length)
            return CompileLiteral('\\');
        index++;
        if (characters.PatternCharacterWidth(pattern + index, length - index) == 2)
            return CompileDoubleByteCharacter();
        const int e = pattern[index];
        switch (e) {
        case '<':
            return PutItem(BOW);
        case '>':
            if (lastItem >= 0 && out.CodeAt(lastItem) == BOW)
                return PatternError; // \<\> can never match
            return PutItem(EOW);
        case '(':
            return bareGroups ? CompileLiteral(e) : OpenGroup();
        case ')':
            return bareGroups ? CompileLiteral(e) : CloseGroup();
        default:
            break;
        }
        if (e >= '1' && e <= '9')
            return CompileBackReference(e - '0');
        Position consumed = 0;
        const int b = engine.ParseEscape(characters, pattern + index, length - index, consumed);
        index += consumed - 1;
        StartItem();
        if (b < 0)
            return PutWorkingSet();
        // an escaped byte is matched exactly, whatever the case flag
        return out.Put(CHR, static_cast<unsigned char>(b)) ? nullptr : PatternTooLong;
    }

    const char *CompileBackReference(int group) {
        if (group >= nextGroup || (openCount > 0 && openGroups[openCount - 1] == group))
            return PatternError; // not yet opened, or refers to itself
        StartItem();
        return out.Put(REF, static_cast<unsigned char>(group)) ? nullptr : PatternTooLong;
    }

    const char *OpenGroup() {
        if (nextGroup >= GroupCount)
            return PatternError;
        StartItem();
        if (!out.Put(BOT, static_cast<unsigned char>(nextGroup)))
            return PatternTooLong;
        openGroups[openCount++] = nextGroup++;
        return nullptr;
    }

    // Empty groups and unbalanced closings are errors.
    const char *CloseGroup() {
        if (openCount == 0 || (lastItem >= 0 && out.CodeAt(lastItem) == BOT))
            return PatternError;
        const int group = openGroups[--openCount];
        StartItem();
        return out.Put(EOT, static_cast<unsigned char>(group)) ? nullptr : PatternTooLong;
    }

    void StartItem() noexcept {
        lastItem = out.Position();
        lastItemIsPair = false;
    }

    const char *PutWorkingSet() {
        const bool fits = out.PutSet(engine.workingSet);
        engine.workingSet.Clear();
        return fits ? nullptr : PatternTooLong;
    }

    BuiltinRegexEngine &engine;
    const RegexCharacterAccessor &characters;
    const unsigned char *pattern;
    Position length;
    bool caseSensitive;
    bool bareGroups;
    ProgramWriter out;
    Position index = 0;
    int lastItem = -1; // program offset of the item a repetition would apply to
    bool lastItemIsPair = false;
    int openGroups[GroupCount] = {};
    int openCount = 0;
    int nextGroup = 1;
};

int BuiltinRegexEngine::ParseEscape(const RegexCharacterAccessor &characters, const unsigned char *text,
                                    Position available, Position &consumed) {
    assert(available >= 1);
    consumed = 1;
    const int c = text[0];
    switch (c) {
    case 'd':
    case 'D':
        for (int b = 0; b < 256; b++) {
            if (IsAsciiDigit(b) == (c == 'd'))
                workingSet.SetBit(b);
        }
        return -1;
    case 's':
    case 'S':
        for (int b = 0; b < 256; b++) {
            if (IsAsciiWhitespace(b) == (c == 's'))
                workingSet.SetBit(b);
        }
        return -1;
    case 'w':
    case 'W':
        for (int b = 0; b < 256; b++) {
            if (IsWordByte(characters, b) == (c == 'w'))
                workingSet.SetBit(b);
        }
        return -1;
    case 'x':
        if (available >= 3) {
            const int high = HexDigitValue(text[1]);
            const int low = HexDigitValue(text[2]);
            if (high >= 0 && low >= 0) {
                consumed = 3;
                return high * 16 + low;
            }
        }
        return 'x';
    default:
        if (const int control = ControlOfEscapeLetter(c); control >= 0)
            return control;
        return c; // includes '\\'
    }
}

const char *BuiltinRegexEngine::CompilePattern(const RegexCharacterAccessor &characters, const char *pattern,
                                               Position length, int flags) {
    assert(length >= 0 && (pattern || length == 0));
    program[0] = END;
    compiled = false;
    workingSet.Clear();
    const char *error = length > 0 ? Compiler(*this, characters, pattern, length, flags).Run() : nullptr;
    if (error) {
        program[0] = END;
        workingSet.Clear();
    } else {
        compiled = true;
    }
    AnalyseProgram();
    return error;
}

const char *BuiltinRegexEngine::CompilePatternCached(const RegexCharacterAccessor &characters, const char *pattern,
                                                     Position length, int flags) {
    if (compiled && flags == lastFlags && static_cast<std::size_t>(length) == lastPattern.size() &&
        (length == 0 || std::memcmp(pattern, lastPattern.data(), lastPattern.size()) == 0))
        return nullptr;
    const char *error = CompilePattern(characters, pattern, length, flags);
    if (!error) {
        lastFlags = flags;
        lastPattern.assign(pattern ? pattern : "", static_cast<std::size_t>(length));
    }
    return error;
}

} // namespace Tessera::Internal
