// Unicode character names and general categories from the system's ICU
// library (icu.dll), loaded on first use and kept for the process; without it
// Show Character Info shows the code units only.
#pragma once

#include "commands/text/encodings/CharacterInfo.h"

namespace Korvelin::App {

class IcuCharacterNames final : public Commands::CharacterNames {
public:
    std::optional<Commands::CharacterDescription> Describe(char32_t codePoint) override;
};

IcuCharacterNames &TheCharacterNames();

} // namespace Korvelin::App
