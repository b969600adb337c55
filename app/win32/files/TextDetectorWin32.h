// The system's text statistics for the last steps of encoding detection.
#pragma once

#include "app/core/files/SystemTextDetector.h"

namespace Korvelin::App {

// IsTextUnicode for the UTF-16 test; the system's code-page detector (MLang) for the
// guesses, where the system has it.
class Win32TextDetector final : public SystemTextDetector {
public:
    unsigned TestUnicode(std::string_view bytes) const override;
    std::vector<CodePageGuess> GuessCodePages(std::string_view bytes, int maxGuesses) const override;
};

} // namespace Korvelin::App
