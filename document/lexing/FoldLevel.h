// Fold-level words as the lexers write them: the line's level in the low 12
// bits (counted from a base so that a level can drop below the base without
// going negative), a white-line and a header flag, and, for folders that carry
// their state from line to line, the next line's level in bits 16-31.
#pragma once

namespace Tessera::Internal {

// The fold-level layout shared by the document's fold store and the lexers.
inline constexpr int FoldLevelBase = 0x400;
inline constexpr int FoldLevelWhiteFlag = 0x1000;
inline constexpr int FoldLevelHeaderFlag = 0x2000;
inline constexpr int FoldLevelNumberMask = 0xFFF;

// The level number of a fold word, without flags and without the next level.
constexpr int FoldLevelNumber(int level) noexcept {
    return level & FoldLevelNumberMask;
}

// The next line's level stored in bits 16-31 (arithmetic shift).
constexpr int FoldLevelNext(int level) noexcept {
    return level >> 16;
}

// The next level a folder carries over from the previous line's stored word.
// A word without one (never written by such a folder) counts as the base, so
// that no level starts below it.
constexpr int CarriedFoldLevel(int previousWord) noexcept {
    const int next = FoldLevelNext(previousWord);
    return next != 0 ? next : FoldLevelBase;
}

// The fold word of a folder that keeps no next level: the line's level, and
// the header flag when the level after it is deeper.
constexpr int PlainFoldWord(int level, int nextLevel) noexcept {
    return level | (nextLevel > level ? FoldLevelHeaderFlag : 0);
}

// The word written by folders that keep the next level: current | next << 16,
// with the header flag when the next level is deeper.
constexpr int PackFoldLevels(int current, int next) noexcept {
    return PlainFoldWord(current, next) | (next << 16);
}

} // namespace Tessera::Internal
