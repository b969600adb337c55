#include "app/core/shell/ToolbarLayout.h"

#include "app/core/shell/BitmapPixels.h"
#include "document/text/DecimalNumber.h"

#include <algorithm>

namespace Korvelin::App {

constexpr ToolbarButton ToolbarButtons[ToolbarRowCount] = {
    {.command = 0, .text = u""},
    {.command = 40600, .text = u"New"},
    {.command = 40601, .text = u"Open", .dropDown = true},
    {.command = 40602, .text = u"Browse"},
    {.command = 40603, .text = u"Save"},
    {.command = 40604, .text = u"Undo"},
    {.command = 40605, .text = u"Redo"},
    {.command = 40606, .text = u"Cut"},
    {.command = 40607, .text = u"Copy"},
    {.command = 40608, .text = u"Paste"},
    {.command = 40609, .text = u"Find"},
    {.command = 40610, .text = u"Replace"},
    {.command = 40611, .text = u"Word Wrap"},
    {.command = 40612, .text = u"Zoom In"},
    {.command = 40613, .text = u"Zoom Out"},
    {.command = 40614, .text = u"Select Scheme"},
    {.command = 40615, .text = u"Customize Schemes"},
    {.command = 40616, .text = u"Exit"},
    {.command = 40617, .text = u"Save As"},
    {.command = 40618, .text = u"Save Copy"},
    {.command = 40619, .text = u"Delete"},
    {.command = 40620, .text = u"Print"},
    {.command = 40621, .text = u"Favorites"},
    {.command = 40622, .text = u"Add to Favorites"},
    {.command = 40623, .text = u"Toggle Folds", .dropDown = true},
    {.command = 40624, .text = u"Execute Document"},
    {.command = 40625, .text = u"Always On Top"},
    {.command = 40626, .text = u"New Window"},
};

namespace {

constexpr bool RowsFollowCommands() {
    for (int row = 1; row < ToolbarRowCount; ++row) {
        if (ToolbarButtons[row].command != FirstToolbarCommand + row - 1)
            return false;
    }
    return true;
}

constexpr std::size_t MaxSavedButtons = 64;
constexpr int FirstToolbarBitmap = 100;
constexpr int LastToolbarBitmap = 104;
constexpr std::size_t SavedTextLimit = 156;

} // namespace

std::vector<int> ParseToolbarLayout(std::u16string_view text) {
    std::vector<int> rows;
    while (const std::optional<Tessera::Internal::DecimalReading> number = Tessera::Internal::ReadDecimal(text)) {
        rows.push_back(std::clamp(number->value, 0, ToolbarRowCount - 1));
        text.remove_prefix(number->end);
    }
    return rows;
}

std::u16string FormatToolbarLayout(const std::vector<int> &rows) {
    std::u16string text;
    for (std::size_t i = 0; i < rows.size() && i < MaxSavedButtons && text.size() <= SavedTextLimit; ++i) {
        const std::string number = std::to_string(rows[i]) + " ";
        text.append(number.begin(), number.end());
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

int ToolbarRowOfCommand(int command) noexcept {
    const int row = command - FirstToolbarCommand + 1;
    return (row >= 1 && row < ToolbarRowCount) ? row : 0;
}

int EffectiveToolbarDpi(int windowDpi, int autoScaleToolbar) noexcept {
    return autoScaleToolbar >= 97 ? windowDpi + autoScaleToolbar - 96 : windowDpi;
}

int ToolbarBitmapForDpi(int dpi) noexcept {
    if (dpi <= 120)
        return FirstToolbarBitmap;
    return FirstToolbarBitmap - 2 + std::min((dpi + 23) / 48, 6);
}

int BuiltInStripHeight(int bitmapId) noexcept {
    return 16 + 8 * std::clamp(bitmapId - FirstToolbarBitmap, 0, LastToolbarBitmap - FirstToolbarBitmap);
}

ToolbarImageChoice ChooseToolbarImages(int windowDpi, int autoScaleToolbar) noexcept {
    const int dpi = EffectiveToolbarDpi(windowDpi, autoScaleToolbar);
    ToolbarImageChoice choice{.bitmapId = ToolbarBitmapForDpi(dpi), .scaledTo = 0, .imageSize = 0};
    if (autoScaleToolbar != 0)
        choice.scaledTo = ImageHeightForDpi(dpi);
    choice.imageSize = choice.scaledTo != 0 ? choice.scaledTo : BuiltInStripHeight(choice.bitmapId);
    return choice;
}

static_assert(RowsFollowCommands());

} // namespace Korvelin::App
