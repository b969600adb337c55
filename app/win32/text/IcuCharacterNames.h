// Unicode character names and general categories from the system's ICU
// library (icu.dll), loaded on first use and kept for the process; without it
// Show Character Info shows the code units only.
#pragma once

#include "app/win32/base/OptionalLibrary.h"
#include "commands/text/encodings/CharacterInfo.h"

namespace Korvelin::App {

class IcuCharacterNames final : public Commands::CharacterNames {
public:
    // The system's library; another one where a test gives it.
    explicit IcuCharacterNames(const wchar_t *libraryName = L"icu.dll", LibraryLoader loader = LoadSystemLibrary);
    std::optional<Commands::CharacterDescription> Describe(char32_t codePoint) override;

private:
    OptionalLibrary<3> library;
};

IcuCharacterNames &TheCharacterNames();

} // namespace Korvelin::App
