// The system's text statistics for the last steps of encoding detection.
#pragma once

#include "app/core/files/SystemTextDetector.h"

namespace Korvelin::App {

// IsTextUnicode for the UTF-16 test; no code-page detector is consulted.
class Win32TextDetector final : public SystemTextDetector {
public:
    unsigned TestUnicode(std::string_view bytes) const override;
    std::vector<CodePageGuess> GuessCodePages(std::string_view bytes, int maxGuesses) const override;
};

} // namespace Korvelin::App
