#include "app/core/settings/DefaultFonts.h"

namespace Korvelin::App {

namespace {

// In order of preference; the last one ships with every supported Windows.
constexpr std::u16string_view CodeFontChoices[] = {u"DejaVu Sans Mono", u"Cascadia Mono", u"Consolas"};

} // namespace

std::u16string_view ChooseDefaultCodeFont(const std::function<bool(std::u16string_view face)> &isInstalled) {
    for (std::size_t i = 0; i + 1 < std::size(CodeFontChoices); ++i) {
        if (isInstalled && isInstalled(CodeFontChoices[i]))
            return CodeFontChoices[i];
    }
    return CodeFontChoices[std::size(CodeFontChoices) - 1];
}

std::u16string ChooseDefaultTextFont(std::u16string_view messageFontFace) {
    return messageFontFace.empty() ? std::u16string(u"Segoe UI") : std::u16string(messageFontFace);
}

} // namespace Korvelin::App
