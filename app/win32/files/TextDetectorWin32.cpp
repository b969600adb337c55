#include "app/win32/files/TextDetectorWin32.h"

#include <windows.h>

#include <climits>

namespace Korvelin::App {

unsigned Win32TextDetector::TestUnicode(std::string_view bytes) const {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return UnicodeTest::Failed;
    INT tests = IS_TEXT_UNICODE_UNICODE_MASK | IS_TEXT_UNICODE_REVERSE_MASK | IS_TEXT_UNICODE_NOT_UNICODE_MASK |
                IS_TEXT_UNICODE_NOT_ASCII_MASK;
    IsTextUnicode(bytes.data(), static_cast<int>(bytes.size()), &tests);
    return static_cast<unsigned>(tests) & 0xFFFFu;
}

std::vector<CodePageGuess> Win32TextDetector::GuessCodePages(std::string_view, int) const {
    return {};
}

} // namespace Korvelin::App
