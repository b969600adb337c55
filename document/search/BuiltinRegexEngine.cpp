#include "document/search/BuiltinRegexEngine.h"

#include <cassert>
#include <cstring>

namespace Tessera::Internal {

void RegexCharSet::AddChar(int byteValue, bool caseSensitive) noexcept {
    SetBit(byteValue);
    if (!caseSensitive) {
        if (byteValue >= 'a' && byteValue <= 'z')
            SetBit(byteValue - 'a' + 'A');
        else if (byteValue >= 'A' && byteValue <= 'Z')
            SetBit(byteValue - 'A' + 'a');
    }
}

void RegexCharSet::Complement() noexcept {
    for (unsigned char &b : bits)
        b = static_cast<unsigned char>(~b);
}

namespace {

// Writes program bytes, refusing any write that would not fit the buffer so a
// long pattern becomes a compile error instead of an overrun.
class ProgramWriter {
public:
    ProgramWriter(unsigned char *program, int size) noexcept : program(program), size(size) {}

    int Position() const noexcept { return written; }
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

int HexDigitValue(int c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the element item (CHR, ANY or CCL) at the start of a repetition's body.
int ElementLength(unsigned char code) noexcept {
    switch (code) {
    case BuiltinRegexEngine::CHR:
        return 2;
    case BuiltinRegexEngine::ANY:
        return 1;
    case BuiltinRegexEngine::CCL:
        return 1 + static_cast<int>(RegexCharSet::ByteCount);
    default:
        return 0;
    }
}

bool SetContains(const unsigned char *set, int byteValue) noexcept {
    return (set[byteValue >> 3] >> (byteValue & 7)) & 1u;
}

} // namespace

BuiltinRegexEngine::BuiltinRegexEngine() noexcept {
    ResetGroups();
    program[0] = END;
}

void BuiltinRegexEngine::ResetGroups() noexcept {
    groupStarts.fill(-1);
    groupEnds.fill(-1);
}

int BuiltinRegexEngine::ParseEscape(const RegexCharacterAccessor &characters, const unsigned char *text,
                                    Position available, Position &consumed) {
    assert(available >= 1);
    consumed = 1;
    const int c = text[0];
    switch (c) {
    case 'd':
    case 'D':
        for (int b = 0; b < 256; b++) {
            if ((b >= '0' && b <= '9') == (c == 'd'))
                workingSet.SetBit(b);
        }
        return -1;
    case 's':
    case 'S':
        for (int b = 0; b < 256; b++) {
            if ((b == ' ' || (b >= 0x09 && b <= 0x0D)) == (c == 's'))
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
    case 'a':
        return 0x07;
    case 'b':
        return 0x08;
    case 'e':
        return 0x1B;
    case 'f':
        return 0x0C;
    case 'n':
        return 0x0A;
    case 'r':
        return 0x0D;
    case 't':
        return 0x09;
    case 'v':
        return 0x0B;
    default:
        return c; // includes '\\'
    }
}

const char *BuiltinRegexEngine::CompilePattern(const RegexCharacterAccessor &characters, const char *pattern,
                                               Position length, int flags) {
    assert(length >= 0 && (pattern || length == 0));
    program[0] = END;
    compiled = false;
    workingSet.Clear();
    if (length <= 0) {
        compiled = true;
        return nullptr;
    }

    const auto *pat = reinterpret_cast<const unsigned char *>(pattern);
    const bool caseSensitive = (flags & SEARCH_MATCH_CASE) != 0;
    const bool bareGroups = (flags & SEARCH_BARE_GROUPS) != 0;
    ProgramWriter out(program.data(), ProgramSize);

    int lastItem = -1; // program offset of the item a repetition would apply to
    int openGroups[GroupCount] = {};
    int openCount = 0;
    int nextGroup = 1;

    auto fail = [this](const char *error) {
        program[0] = END;
        compiled = false;
        workingSet.Clear();
        return error;
    };
    // A plain byte: case-insensitive word bytes match either ASCII case.
    auto literal = [&](int byteValue) {
        lastItem = out.Position();
        if (!caseSensitive && IsWordByte(characters, byteValue)) {
            workingSet.AddChar(byteValue, false);
            const bool ok = out.PutSet(workingSet);
            workingSet.Clear();
            return ok;
        }
        return out.Put(CHR, static_cast<unsigned char>(byteValue));
    };
    // Group brackets give null or an error marker.
    auto openGroup = [&]() -> const char * {
        if (nextGroup >= GroupCount)
            return PatternError;
        lastItem = out.Position();
        if (!out.Put(BOT, static_cast<unsigned char>(nextGroup)))
            return PatternTooLong;
        openGroups[openCount++] = nextGroup++;
        return nullptr;
    };
    // Empty groups and unbalanced closings are errors.
    auto closeGroup = [&]() -> const char * {
        if (openCount == 0 || (lastItem >= 0 && program[static_cast<std::size_t>(lastItem)] == BOT))
            return PatternError;
        const int group = openGroups[--openCount];
        lastItem = out.Position();
        return out.Put(EOT, static_cast<unsigned char>(group)) ? nullptr : PatternTooLong;
    };

    for (Position i = 0; i < length; i++) {
        const int c = pat[i];
        // Repetition operators are not items of their own: they wrap the item
        // before, and the writer's room checks keep that inside the buffer.
        if (c != '*' && c != '+' && c != '?' && out.Position() > ItemStartLimit)
            return fail(PatternError);
        const char *error = nullptr;
        bool tooLong = false;
        switch (c) {
        case '.':
            lastItem = out.Position();
            tooLong = !out.Put(ANY);
            break;
        case '^':
            if (i == 0) {
                lastItem = out.Position();
                tooLong = !out.Put(BOL);
            } else {
                tooLong = !literal(c);
            }
            break;
        case '$':
            if (i == length - 1) {
                lastItem = out.Position();
                tooLong = !out.Put(EOL);
            } else {
                tooLong = !literal(c);
            }
            break;
        case '[': {
            lastItem = out.Position();
            i++;
            bool negate = false;
            if (i < length && pat[i] == '^') {
                negate = true;
                i++;
            }
            // A leading '-' or ']' is a member, not syntax.
            if (i < length && pat[i] == '-') {
                workingSet.SetBit('-');
                i++;
            }
            if (i < length && pat[i] == ']') {
                workingSet.SetBit(']');
                i++;
            }
            int previous = -1; // last single byte added, the low end of a range
            while (i < length && pat[i] != ']') {
                const int b = pat[i];
                if (b == '-' && previous >= 0 && i + 1 < length && pat[i + 1] != ']') {
                    i++;
                    int high = pat[i];
                    if (high == '\\' && i + 1 < length) {
                        Position consumed = 0;
                        high = ParseEscape(characters, pat + i + 1, length - i - 1, consumed);
                        i += consumed;
                    }
                    if (high < 0) {
                        // a class cannot end a range: the '-' is a member
                        workingSet.SetBit('-');
                    } else {
                        for (int v = previous; v <= high; v++)
                            workingSet.AddChar(v, caseSensitive);
                    }
                    previous = -1;
                } else if (b == '\\' && i + 1 < length) {
                    Position consumed = 0;
                    previous = ParseEscape(characters, pat + i + 1, length - i - 1, consumed);
                    if (previous >= 0)
                        workingSet.SetBit(previous);
                    i += consumed;
                } else {
                    workingSet.AddChar(b, caseSensitive);
                    previous = b;
                }
                i++;
            }
            if (i >= length)
                return fail(PatternError); // no closing ]
            if (negate)
                workingSet.Complement();
            tooLong = !out.PutSet(workingSet);
            workingSet.Clear();
            break; // i stands on the ']'
        }
        case '*':
        case '+':
        case '?': {
            if (lastItem < 0)
                return fail(PatternError); // nothing to repeat
            const unsigned char previousCode = program[static_cast<std::size_t>(lastItem)];
            if (previousCode == CLO || previousCode == LCLO)
                break; // "a**", and the '?' of "a*?" after it became shortest-first
            if (ElementLength(previousCode) == 0)
                return fail(PatternError); // anchors, groups, references and ? cannot repeat
            unsigned char code = CLO;
            if (c == '?')
                code = OPT;
            else if (i + 1 < length && pat[i + 1] == '?')
                code = LCLO;
            lastItem = out.WrapRepetition(lastItem, c == '+', code);
            tooLong = lastItem < 0;
            break;
        }
        case '\\': {
            if (i + 1 >= length) {
                tooLong = !literal('\\');
                break;
            }
            i++;
            const int e = pat[i];
            if (e == '<') {
                lastItem = out.Position();
                tooLong = !out.Put(BOW);
            } else if (e == '>') {
                if (lastItem >= 0 && program[static_cast<std::size_t>(lastItem)] == BOW)
                    return fail(PatternError); // \<\> can never match
                lastItem = out.Position();
                tooLong = !out.Put(EOW);
            } else if (e >= '1' && e <= '9') {
                const int group = e - '0';
                if (group >= nextGroup || (openCount > 0 && openGroups[openCount - 1] == group))
                    return fail(PatternError); // not yet opened, or refers to itself
                lastItem = out.Position();
                tooLong = !out.Put(REF, static_cast<unsigned char>(group));
            } else if (e == '(' && !bareGroups) {
                error = openGroup();
            } else if (e == ')' && !bareGroups) {
                error = closeGroup();
            } else if (e == '(' || e == ')') {
                tooLong = !literal(e);
            } else {
                Position consumed = 0;
                const int b = ParseEscape(characters, pat + i, length - i, consumed);
                i += consumed - 1;
                lastItem = out.Position();
                if (b >= 0) {
                    // an escaped byte is matched exactly, whatever the case flag
                    tooLong = !out.Put(CHR, static_cast<unsigned char>(b));
                } else {
                    tooLong = !out.PutSet(workingSet);
                    workingSet.Clear();
                }
            }
            break;
        }
        case '(':
            if (bareGroups)
                error = openGroup();
            else
                tooLong = !literal(c);
            break;
        case ')':
            if (bareGroups)
                error = closeGroup();
            else
                tooLong = !literal(c);
            break;
        case 0:
            tooLong = !literal('\\'); // a NUL in a pattern stands for a backslash
            break;
        default:
            tooLong = !literal(c);
            break;
        }
        if (error)
            return fail(error);
        if (tooLong)
            return fail(PatternTooLong);
    }
    if (openCount > 0)
        return fail(PatternError);
    if (!out.Put(END))
        return fail(PatternTooLong);
    compiled = true;
    return nullptr;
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

Position BuiltinRegexEngine::MatchFrom(const RegexCharacterAccessor &characters, Position p, Position end, int item) {
    // Straight-line items run in this loop; only repetitions recurse, so the
    // depth is bounded by the number of repetitions the program can hold.
    for (;;) {
        assert(item >= 0 && item < ProgramSize);
        const auto at = [this](int offset) { return program[static_cast<std::size_t>(offset)]; };
        switch (at(item)) {
        case END:
            return p;
        case CHR:
            // The range end is checked as for the other byte items, so a
            // pattern of NUL bytes cannot match past it.
            if (p >= end || characters.CharAt(p) != at(item + 1))
                return -1;
            p++;
            item += 2;
            break;
        case ANY:
            if (p >= end)
                return -1;
            p++;
            item += 1;
            break;
        case CCL:
            if (p >= end || !SetContains(&program[static_cast<std::size_t>(item + 1)], characters.CharAt(p)))
                return -1;
            p++;
            item += ElementLength(CCL);
            break;
        case BOL:
            if (p != lineStart)
                return -1;
            item += 1;
            break;
        case EOL:
            if (p < lineEnd)
                return -1;
            item += 1;
            break;
        case BOT:
            // a group starts only at a character start
            if (characters.MovePositionOutsideChar(p, -1) != p)
                return -1;
            groupStarts[at(item + 1)] = p;
            item += 2;
            break;
        case EOT:
            p = characters.MovePositionOutsideChar(p, 1);
            groupEnds[at(item + 1)] = p;
            item += 2;
            break;
        case BOW:
            if (!((p == lineStart || !IsWordByte(characters, characters.CharAt(p - 1))) &&
                  IsWordByte(characters, characters.CharAt(p))))
                return -1;
            item += 1;
            break;
        case EOW:
            if (!(p != lineStart && IsWordByte(characters, characters.CharAt(p - 1)) &&
                  !IsWordByte(characters, characters.CharAt(p))))
                return -1;
            item += 1;
            break;
        case REF: {
            const int group = at(item + 1);
            const Position from = groupStarts[group];
            const Position to = groupEnds[group];
            if (from >= 0 && to > from) {
                const Position count = to - from;
                // the copy must lie within the range, like every other byte matched
                if (count > end - p)
                    return -1;
                for (Position k = 0; k < count; k++) {
                    if (characters.CharAt(from + k) != characters.CharAt(p + k))
                        return -1;
                }
                p += count;
            }
            item += 2;
            break;
        }
        case CLO:
        case OPT:
        case LCLO:
            return MatchRepetition(characters, p, end, item);
        default:
            return -1;
        }
    }
}

Position BuiltinRegexEngine::MatchRepetition(const RegexCharacterAccessor &characters, Position p, Position end,
                                             int item) {
    const unsigned char code = program[static_cast<std::size_t>(item)];
    const int element = item + 1;
    const unsigned char elementCode = program[static_cast<std::size_t>(element)];
    const int elementLength = ElementLength(elementCode);
    if (elementLength == 0)
        return -1;
    const int rest = element + elementLength + 1; // past the element's END
    assert(program[static_cast<std::size_t>(rest - 1)] == END);
    const bool once = code == OPT;

    // The furthest extent of the element from p.
    Position e = p;
    switch (elementCode) {
    case CHR: {
        const int wanted = program[static_cast<std::size_t>(element + 1)];
        while (e < end && characters.CharAt(e) == wanted) {
            e++;
            if (once)
                break;
        }
        break;
    }
    case ANY:
        if (once)
            e = p < end ? p + 1 : p;
        else
            e = p < end ? end : p;
        break;
    default: { // CCL
        const unsigned char *set = &program[static_cast<std::size_t>(element + 1)];
        while (e < end && SetContains(set, characters.CharAt(e))) {
            e++;
            if (once)
                break;
        }
        break;
    }
    }

    const unsigned char restCode = program[static_cast<std::size_t>(rest)];
    if (restCode == END)
        return e; // nothing follows: the longest extent, also for shortest-first
    Position result = -1;
    Position chosen = -1;
    for (Position k = e; k >= p; k--) {
        const Position r = MatchFrom(characters, k, end, rest);
        if (r != -1) {
            result = r;
            chosen = k;
            if (code != LCLO)
                break;
        }
    }
    // Later tries may have overwritten the end of a group that closes right
    // after the repetition; run once more from the extent chosen.
    if (restCode == EOT)
        MatchFrom(characters, chosen != -1 ? chosen : e, end, rest);
    return result;
}

bool BuiltinRegexEngine::MatchRange(const RegexCharacterAccessor &characters, Position start, Position end) {
    ResetGroups();
    const auto at = [this](int offset) { return program[static_cast<std::size_t>(offset)]; };
    switch (at(0)) {
    case END:
        return false;
    case CHR: {
        // skip ahead to the first occurrence of the leading byte
        const int first = at(1);
        while (start < end && characters.CharAt(start) != first)
            start++;
        if (start >= end)
            return false;
        break;
    }
    case BOL: {
        const Position r = MatchFrom(characters, start, end, 0);
        if (r == -1)
            return false;
        groupStarts[0] = start;
        groupEnds[0] = characters.MovePositionOutsideChar(r, 1);
        return true;
    }
    case EOL:
        if (at(1) == END) {
            if (end != lineEnd)
                return false;
            groupStarts[0] = end;
            groupEnds[0] = end;
            return true;
        }
        break;
    default:
        break;
    }
    for (Position p = start; p < end; p++) {
        const Position r = MatchFrom(characters, p, end, 0);
        if (r != -1 && characters.MovePositionOutsideChar(p, -1) == p) {
            groupStarts[0] = p;
            groupEnds[0] = characters.MovePositionOutsideChar(r, 1);
            return true;
        }
    }
    // \> (optionally with $) can only match at the end of the range, which the
    // loop above does not try.
    if (end == lineEnd && at(0) == EOW && (at(1) == END || (at(1) == EOL && at(2) == END)) &&
        IsWordByte(characters, characters.CharAt(end - 1))) {
        groupStarts[0] = end;
        groupEnds[0] = end;
        return true;
    }
    return false;
}

} // namespace Tessera::Internal
