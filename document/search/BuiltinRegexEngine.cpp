#include "document/search/BuiltinRegexEngine.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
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

std::int64_t BuiltinRegexEngine::StepBudgetFor(Position rangeLength) noexcept {
    // Lengths beyond 2^30 keep the product far from overflow; such budgets
    // are out of reach anyway.
    const std::int64_t n = std::clamp<std::int64_t>(rangeLength, 0, std::int64_t{1} << 30);
    return std::max(MinimumStepBudget, StepBudgetPerSquaredByte * n * n);
}

Position BuiltinRegexEngine::MatchFrom(const RegexCharacterAccessor &characters, Position p, Position end, int item) {
    // Straight-line items run in this loop; only repetitions recurse, so the
    // depth is bounded by the number of repetitions the program can hold.
    if (!TakeStep())
        return -1;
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
            // The byte after p is the real one even at the range end: a word
            // that goes on beyond the range does not end there.
            if (!(p != lineStart && IsWordByte(characters, characters.CharAt(p - 1)) &&
                  !IsWordByte(characters, characters.CharAtIgnoringRange(p))))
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

    if (program[static_cast<std::size_t>(rest)] == END)
        return e; // nothing follows: the longest extent, also for shortest-first
    // The first extent that lets the rest match wins, so the groups the rest
    // sets are those of the successful attempt and no later failure
    // overwrites them.
    if (code == LCLO) {
        for (Position k = p; k <= e; k++) {
            const Position r = MatchFrom(characters, k, end, rest);
            if (r != -1 || stepBudgetExhausted)
                return r;
        }
        return -1;
    }
    for (Position k = e; k >= p; k--) {
        const Position r = MatchFrom(characters, k, end, rest);
        if (r != -1 || stepBudgetExhausted)
            return r;
    }
    return -1;
}

void BuiltinRegexEngine::AnalyseProgram() noexcept {
    const auto at = [this](int offset) { return program[static_cast<std::size_t>(offset)]; };
    // The set's members when it has one or two.
    const auto fewMembers = [](const unsigned char *set, int &first, int &second) {
        int count = 0;
        for (int b = 0; b < 256; b++) {
            if (SetContains(set, b)) {
                (count == 0 ? first : second) = b;
                if (++count > 2)
                    return false;
            }
        }
        if (count == 1)
            second = first;
        return count > 0;
    };

    // The longest run of bytes matched one after the other by items that
    // every match passes through (the program has no alternation, so that is
    // every item outside a repetition). Zero-width items keep a run going;
    // a group end may move past a partial character and ends it.
    requiredLiteral.Clear();
    LiteralSequence run;
    firstBytesKnown = false;
    bool consumedYet = false;
    for (int item = 0; at(item) != END;) {
        const unsigned char code = at(item);
        int first = 0;
        int second = 0;
        if (!consumedYet && (code == CHR || code == CCL)) {
            firstBytes.Clear();
            if (code == CHR)
                firstBytes.SetBit(at(item + 1));
            else
                std::memcpy(&firstBytes, &program[static_cast<std::size_t>(item + 1)], RegexCharSet::ByteCount);
            firstBytesKnown = true;
        }
        if (code == CHR) {
            run.Append(at(item + 1), at(item + 1));
        } else if (code == CCL && fewMembers(&program[static_cast<std::size_t>(item + 1)], first, second)) {
            run.Append(static_cast<unsigned char>(first), static_cast<unsigned char>(second));
        } else if (code != BOL && code != EOL && code != BOW && code != EOW && code != BOT) {
            if (run.Size() > requiredLiteral.Size())
                requiredLiteral = run;
            run.Clear();
        }
        if (code != BOT && code != BOW && code != EOW)
            consumedYet = true;
        switch (code) {
        case CLO:
        case OPT:
        case LCLO:
            if (ElementLength(at(item + 1)) == 0)
                return; // a repetition the matcher cannot run: the program never matches
            item += 1 + ElementLength(at(item + 1)) + 1;
            break;
        case CHR:
        case BOT:
        case EOT:
        case REF:
            item += 2;
            break;
        default:
            item += code == CCL ? ElementLength(CCL) : 1;
            break;
        }
    }
    if (run.Size() > requiredLiteral.Size())
        requiredLiteral = run;
}

bool BuiltinRegexEngine::MatchRange(const RegexCharacterAccessor &characters, Position start, Position end) {
    ResetGroups();
    stepsLeft = StepBudgetFor(end - start);
    stepBudgetExhausted = false;
    const auto at = [this](int offset) { return program[static_cast<std::size_t>(offset)]; };
    switch (at(0)) {
    case END:
        return false;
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
    for (Position p = start; p < end && !stepBudgetExhausted; p++) {
        // Skip ahead over bytes no match starts with.
        if (firstBytesKnown && !firstBytes.Contains(characters.CharAt(p)))
            continue;
        const Position r = MatchFrom(characters, p, end, 0);
        if (r != -1 && characters.MovePositionOutsideChar(p, -1) == p) {
            groupStarts[0] = p;
            groupEnds[0] = characters.MovePositionOutsideChar(r, 1);
            return true;
        }
    }
    if (stepBudgetExhausted)
        return false;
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
