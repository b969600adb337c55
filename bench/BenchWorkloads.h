// Workload pieces shared by the storage and document benchmarks, so that
// both measure exactly the same sequence of edits over the same file reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/Positions.h"

namespace Korvelin::Bench {

using Tessera::Internal::Position;

// Small fast generator so that the measured loops are not dominated by it.
struct XorShift {
    std::uint64_t state;
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    Position Below(Position n) { return static_cast<Position>(Next() % static_cast<std::uint64_t>(n)); }
};

// Opens a file for reading in binary; exits with a message when it cannot.
inline std::FILE *OpenInputOrExit(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    return file;
}

// Reads the rest of an open file in 1 MiB blocks, as the file reader does,
// handing each block to sink(data, length); closes the file at the end.
template <typename Sink>
void ReadInBlocks(std::FILE *file, Sink sink) {
    constexpr size_t blockSize = 1 << 20;
    std::vector<char> block(blockSize);
    for (;;) {
        const size_t got = std::fread(block.data(), 1, blockSize, file);
        if (got == 0)
            break;
        sink(block.data(), static_cast<Position>(got));
    }
    std::fclose(file);
}

// The typing workload: 1,000,000 typed bytes and 200,000 backspaces around a
// caret that starts in the middle and now and then moves a little, as a
// user's does. insert(caret, byte) types one byte and returns how far the
// caret advances; backspace(caret) removes the byte before the caret and
// returns whether it did; length() is the current text length.
struct TypingWorkload {
    static constexpr int insertions = 1000000;
    static constexpr int deletions = 200000;

    template <typename Insert, typename Backspace, typename Length>
    static void Run(Insert insert, Backspace backspace, Length length) {
        XorShift rng{0x9E3779B97F4A7C15ull};
        const char typed[] = "etaoin shrdlu\n";
        Position caret = length() / 2;
        int inserted = 0;
        int deleted = 0;
        while (inserted < insertions || deleted < deletions) {
            if ((rng.Next() & 63) == 0) {
                caret += rng.Below(401) - 200;
                if (caret < 1)
                    caret = 1;
                if (caret > length())
                    caret = length();
            }
            // Every sixth edit is a backspace.
            if (deleted < deletions && (inserted >= insertions || (inserted + deleted) % 6 == 5)) {
                if (caret > 0 && backspace(caret))
                    caret--;
                deleted++;
            } else {
                caret += insert(caret, &typed[rng.Below(sizeof(typed) - 1)]);
                inserted++;
            }
        }
    }
};

} // namespace Korvelin::Bench
