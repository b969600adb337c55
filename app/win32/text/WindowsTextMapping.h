// The system's character mappings behind the text conversion commands: the
// user locale's LCMapStringEx, the per-character case functions, and the
// transliteration services of elscore.dll, loaded on first use.
#pragma once

#include "app/win32/base/OptionalLibrary.h"
#include "commands/text/conversion/TextMapping.h"

namespace Korvelin::App {

class WindowsTextMapping final : public Commands::TextMapping {
public:
    // The system's transliteration library; another one where a test gives it.
    explicit WindowsTextMapping(const wchar_t *servicesLibrary = L"elscore.dll",
                                LibraryLoader loader = LoadSystemLibrary);
    std::u16string MapWideString(std::u16string_view text, unsigned flags) override;
    bool IsUpper(char16_t unit) override;
    bool IsLower(char16_t unit) override;
    bool IsAlphaNumeric(char16_t unit) override;
    char16_t ToUpper(char16_t unit) override;
    char16_t ToLower(char16_t unit) override;
    bool MapsTitleCase() override;
    std::u16string Transliterate(Commands::TransliterationService service, std::u16string_view text) override;

private:
    OptionalLibrary<4> library;
};

// The one mapping of the process.
WindowsTextMapping &TheTextMapping();

// The locale mapping of a UTF-16 text into a new buffer; empty when it fails.
std::u16string MapWideString(std::u16string_view text, unsigned flags);

} // namespace Korvelin::App
