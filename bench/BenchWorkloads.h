// Workload pieces shared by the storage and document benchmarks, so that
// both measure exactly the same sequence of edits over the same file reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/basics/Positions.h"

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

// The size of an open file, from its current position to its end.
inline long long RemainingFileSize(std::FILE *file) {
    const long long at = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long long size = std::ftell(file);
    std::fseek(file, at, SEEK_SET);
    return size - at;
}

// Reads the rest of an open file in 1 MiB blocks straight into memory that
// room(n) hands out (room for n bytes), committing each block read with
// commit(got); closes the file at the end.
template <typename Room, typename Commit>
void ReadStraightIn(std::FILE *file, Room room, Commit commit) {
    constexpr Position blockSize = 1 << 20;
    for (;;) {
        char *destination = room(blockSize);
        if (!destination)
            break;
        const size_t got = std::fread(destination, 1, static_cast<size_t>(blockSize), file);
        if (got == 0)
            break;
        commit(static_cast<Position>(got));
    }
    std::fclose(file);
}

// The floor for loading: the seconds a plain read of the whole file in
// 1 MiB blocks into freshly allocated memory takes, nothing else.
inline double ReadFloorSeconds(const std::string &path, double (*now)()) {
    const double start = now();
    std::FILE *file = OpenInputOrExit(path);
    const long long size = RemainingFileSize(file);
    std::unique_ptr<char[]> memory(new char[static_cast<size_t>(size) + 1]);
    long long done = 0;
    ReadStraightIn(
        file, [&](Position) { return done < size ? memory.get() + done : nullptr; },
        [&](Position got) { done += got; });
    volatile char sink = memory[static_cast<size_t>(size / 2)];
    (void)sink;
    return now() - start;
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
