#include "app/win32/files/TextDetectorWin32.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

// Russian prose in Windows-1251: a text a code-page detector should place.
std::string CyrillicText() {
    const std::string sentence =
        "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! \xdd\xf2\xee \xef\xf0\xee\xe2\xe5\xf0\xea\xe0 "
        "\xea\xee\xe4\xe8\xf0\xee\xe2\xea\xe8 \xf2\xe5\xea\xf1\xf2\xe0. ";
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += sentence;
    return text;
}

TEST(TextDetector, GuessesAreBoundedAndPlausibleOrAbsent) {
    const Win32TextDetector detector;
    for (const int most : {1, 4}) {
        const std::vector<CodePageGuess> guesses = detector.GuessCodePages(CyrillicText(), most);
        // Without the system's detector the list is empty and detection falls through to ANSI.
        EXPECT_LE(guesses.size(), static_cast<std::size_t>(most));
        for (const CodePageGuess &guess : guesses) {
            EXPECT_NE(guess.codePage, 0u);
            EXPECT_LE(guess.confidence, 100);
        }
    }
    EXPECT_TRUE(detector.GuessCodePages("", 4).empty());
    EXPECT_TRUE(detector.GuessCodePages(CyrillicText(), 0).empty());
}

} // namespace
} // namespace Korvelin::App
