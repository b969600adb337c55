// The small byte-oriented regular-expression engine that document search uses
// unless the full regular-expression library is asked for.
#pragma once

#include "document/basics/Positions.h"
#include "document/search/LiteralSequence.h"
#include "document/search/RegexCharacterAccessor.h"
#include "document/search/SearchFlags.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessera::Internal {

// A set of byte values: bit (c & 7) of byte (c >> 3) stands for byte value c,
// so membership is one shift and mask.
class RegexCharSet {
public:
    static constexpr std::size_t ByteCount = 32;

    void SetBit(int byteValue) noexcept {
        bits[static_cast<unsigned char>(byteValue) >> 3] |= static_cast<unsigned char>(1u << (byteValue & 7));
    }
    // Adds the byte and, when not case-sensitive, the other ASCII case of a letter.
    void AddChar(int byteValue, bool caseSensitive) noexcept;
    bool Contains(int byteValue) const noexcept {
        return (bits[static_cast<unsigned char>(byteValue) >> 3] >> (byteValue & 7)) & 1u;
    }
    void Complement() noexcept;
    void Clear() noexcept { bits.fill(0); }
    const unsigned char *Bytes() const noexcept { return bits.data(); }

private:
    std::array<unsigned char, ByteCount> bits{};
};

// Compiles a pattern into a program of one-byte operation codes held in a
// fixed buffer, keeps the last compiled program, and matches it by recursive
// backtracking over one line of a document read through a
// RegexCharacterAccessor. Records the whole match and groups 1-9. Multi-byte
// characters are plain byte sequences to it; only group boundaries are moved
// to character boundaries. It reads the flags SEARCH_MATCH_CASE and
// SEARCH_BARE_GROUPS; the whole flags word takes part in the recompile test.
class BuiltinRegexEngine {
public:
    static constexpr int GroupCount = 10;
    static constexpr int ProgramSize = 4096;
    // An item may not start once the program has grown beyond this many bytes.
    static constexpr int ItemStartLimit = 4054;

    // Operation codes of the program. The element of a repetition (CLO, OPT,
    // LCLO) is one CHR, ANY or CCL item followed by an END byte.
    enum OpCode : unsigned char {
        END = 0,  // success at the current position
        CHR = 1,  // one byte operand: that byte
        ANY = 2,  // any byte before the range end
        CCL = 3,  // 32-byte set operand: a byte of the set before the range end
        BOL = 4,  // the position is the line start
        EOL = 5,  // the position is at or after the line end
        BOT = 6,  // group number operand: start of a group
        EOT = 7,  // group number operand: end of a group
        BOW = 8,  // start of a word
        EOW = 9,  // end of a word
        REF = 10, // group number operand: the text of an earlier group
        CLO = 11, // element repeated, longest first
        OPT = 12, // element once or not at all
        LCLO = 13 // element repeated, shortest first
    };

    // Length of an element item (CHR, ANY or CCL, the items a repetition can
    // hold), 0 for any other code.
    static constexpr int ElementLength(unsigned char code) noexcept {
        switch (code) {
        case CHR:
            return 2;
        case ANY:
            return 1;
        case CCL:
            return 1 + static_cast<int>(RegexCharSet::ByteCount);
        default:
            return 0;
        }
    }

    // Error markers returned by the compile operations (null means success).
    // Pattern errors carry no text; a pattern whose program would not fit the
    // buffer says so.
    static constexpr const char *PatternError = "";
    static constexpr const char *PatternTooLong = "pattern too long";

    // Backtracking steps (attempts to match from a position) that one
    // MatchRange may take before it gives up: MinimumStepBudget, or twice the
    // square of the range length when that is more. Any pattern whose work
    // grows at most with the square of the line (".*x" and everything
    // simpler) therefore never reaches it, while patterns that nest
    // repetitions over one run ("a*a*b", ".*.*.*b") end in a fraction of a
    // second instead of running for minutes.
    static constexpr std::int64_t MinimumStepBudget = 20'000'000;
    static constexpr std::int64_t StepBudgetPerSquaredByte = 2;
    static std::int64_t StepBudgetFor(Position rangeLength) noexcept;

    BuiltinRegexEngine() noexcept;

    // Sets all group starts and ends to -1.
    void ResetGroups() noexcept;

    // Compiles the pattern for the given flags. The accessor supplies the byte
    // classes (for \w and for case-insensitive word bytes); nothing else of it
    // is read. Returns null on success, else an error marker.
    const char *CompilePattern(const RegexCharacterAccessor &characters, const char *pattern, Position length,
                               int flags);
    // As CompilePattern, but keeps the program when it already holds this
    // pattern compiled with these flags.
    const char *CompilePatternCached(const RegexCharacterAccessor &characters, const char *pattern, Position length,
                                     int flags);

    // Drops the compiled program so that the next cached compile builds it
    // again (the byte classes it was built with have changed).
    void ForgetCompiled() noexcept { compiled = false; }

    // True when the program matches somewhere in [start, end); then group 0
    // and the groups of the match are set. lineStart and lineEnd must have
    // been set to the line the range lies in. False also when the step
    // budget ran out (see StepBudgetExhausted).
    bool MatchRange(const RegexCharacterAccessor &characters, Position start, Position end);

    // A run of bytes that every match of the compiled program holds (empty
    // when there is none): a search need not run the program on a line
    // without it.
    const LiteralSequence &RequiredLiteral() const noexcept { return requiredLiteral; }

    // Whether the last MatchRange gave up because it reached its step budget
    // (the pattern backtracks too much for the text) rather than finding no match.
    bool StepBudgetExhausted() const noexcept { return stepBudgetExhausted; }

    // End position of a match of the program from the given item (an offset
    // into the program) at the position, or -1.
    Position MatchFrom(const RegexCharacterAccessor &characters, Position position, Position end, int item);

    // Groups of the last match (0 is the whole match); -1 when unset.
    std::array<Position, GroupCount> groupStarts{};
    std::array<Position, GroupCount> groupEnds{};
    // The document line being searched: ^ and \< look at lineStart, $ and \> at lineEnd.
    Position lineStart = 0;
    Position lineEnd = 0;

private:
    class Compiler;

    std::array<unsigned char, ProgramSize> program{};
    bool compiled = false;
    int lastFlags = 0;
    std::string lastPattern;
    RegexCharSet workingSet;
    // What the program tells before it runs: the required literal, and the
    // bytes a match can start with when that is not every byte.
    LiteralSequence requiredLiteral;
    RegexCharSet firstBytes;
    bool firstBytesKnown = false;
    std::int64_t stepsLeft = 0;
    bool stepBudgetExhausted = false;

    // The byte meant by the escape whose text (after the backslash) starts at
    // text, with available bytes; -1 after adding a class (\d \D \s \S \w \W)
    // to the working set. consumed receives the number of bytes used (>= 1).
    int ParseEscape(const RegexCharacterAccessor &characters, const unsigned char *text, Position available,
                    Position &consumed);
    Position MatchRepetition(const RegexCharacterAccessor &characters, Position position, Position end, int item);
    // Fills requiredLiteral, firstBytes and firstBytesKnown from the program.
    void AnalyseProgram() noexcept;
    // Counts one backtracking step; false once the budget is spent.
    bool TakeStep() noexcept {
        if (--stepsLeft >= 0)
            return true;
        stepBudgetExhausted = true;
        return false;
    }
    bool IsWordByte(const RegexCharacterAccessor &characters, int byteValue) const {
        return characters.CharacterClassOf(byteValue) == 3;
    }
};

} // namespace Tessera::Internal
