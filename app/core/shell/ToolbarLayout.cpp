/*
 * Describes the toolbar as a table of rows, converts saved layouts to and from row numbers, and
 * picks the image strip for a DPI. A row number is both the index into ToolbarButtons and the
 * number stored in the layout text. For images, the window's DPI and the scaling setting become an
 * effective DPI, which selects a strip and, where scaling is on, a final size.
 */
#include "app/core/shell/ToolbarLayout.h"

#include "app/core/settings/SettingsSection.h"
#include "app/core/shell/BitmapPixels.h"
#include "app/core/shell/TabStripMetrics.h"
#include "base/text/DecimalNumber.h"

#include <algorithm>

namespace Korvelin::App {

// The order matters: ToolbarRowOfCommand finds a row by arithmetic, and saved layouts hold row
// numbers, so moving a row would change what stored text means.
constexpr ToolbarButton ToolbarButtons[ToolbarRowCount] = {
    {.command = 0, .text = u""},
    {.command = ToolbarCommand::New, .text = u"New"},
    {.command = ToolbarCommand::Open, .text = u"Open", .dropDown = true},
    {.command = ToolbarCommand::Browse, .text = u"Browse"},
    {.command = ToolbarCommand::Save, .text = u"Save"},
    {.command = ToolbarCommand::Undo, .text = u"Undo"},
    {.command = ToolbarCommand::Redo, .text = u"Redo"},
    {.command = ToolbarCommand::Cut, .text = u"Cut"},
    {.command = ToolbarCommand::Copy, .text = u"Copy"},
    {.command = ToolbarCommand::Paste, .text = u"Paste"},
    {.command = ToolbarCommand::Find, .text = u"Find"},
    {.command = ToolbarCommand::Replace, .text = u"Replace"},
    {.command = ToolbarCommand::WordWrap, .text = u"Word Wrap"},
    {.command = ToolbarCommand::ZoomIn, .text = u"Zoom In"},
    {.command = ToolbarCommand::ZoomOut, .text = u"Zoom Out"},
    {.command = ToolbarCommand::SelectScheme, .text = u"Select Scheme"},
    {.command = ToolbarCommand::CustomizeSchemes, .text = u"Customize Schemes"},
    {.command = ToolbarCommand::Exit, .text = u"Exit"},
    {.command = ToolbarCommand::SaveAs, .text = u"Save As"},
    {.command = ToolbarCommand::SaveCopy, .text = u"Save Copy"},
    {.command = ToolbarCommand::Delete, .text = u"Delete"},
    {.command = ToolbarCommand::Print, .text = u"Print"},
    {.command = ToolbarCommand::Favorites, .text = u"Favorites"},
    {.command = ToolbarCommand::AddToFavorites, .text = u"Add to Favorites"},
    {.command = ToolbarCommand::ToggleFolds, .text = u"Toggle Folds", .dropDown = true},
    {.command = ToolbarCommand::ExecuteDocument, .text = u"Execute Document"},
    {.command = ToolbarCommand::AlwaysOnTop, .text = u"Always On Top"},
    {.command = ToolbarCommand::NewWindow, .text = u"New Window"},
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
        // A number past the table becomes the last row, 27, and a negative one the separator.
        rows.push_back(std::clamp(number->value, 0, ToolbarRowCount - 1));
        text.remove_prefix(number->end);
    }
    return rows;
}

std::u16string FormatToolbarLayout(const std::vector<int> &rows) {
    std::u16string text;
    // The length is tested before a number is added, so the text can pass the limit: two-digit
    // rows take three characters each, 52 make 156, the 53rd still goes in, and 158 remain once
    // the last blank is cut.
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
    // A command outside the table gives 0, the same as a separator.
    return (row >= 1 && row < ToolbarRowCount) ? row : 0;
}

// Settings below 97 leave the window's DPI as it is; from there on the excess over 96 is added:
// 120 with 144 gives 168 if the maximum allows 144.
int EffectiveToolbarDpi(int windowDpi, int autoScaleToolbar) noexcept {
    // The setting held at its most, whoever sets it, so that the sum stays a DPI.
    return autoScaleToolbar >= 97 ? windowDpi + std::min(autoScaleToolbar, MaximumAutoScaleToolbar) - 96 : windowDpi;
}

int ToolbarBitmapForDpi(int dpi) noexcept {
    return BitmapIdForDpi(FirstToolbarBitmap, dpi);
}

int BuiltInStripHeight(int bitmapId) noexcept {
    return 16 + 8 * std::clamp(bitmapId - FirstToolbarBitmap, 0, LastToolbarBitmap - FirstToolbarBitmap);
}

ToolbarImageChoice ChooseToolbarImages(int windowDpi, int autoScaleToolbar) noexcept {
    const int dpi = EffectiveToolbarDpi(windowDpi, autoScaleToolbar);
    ToolbarImageChoice choice{.bitmapId = ToolbarBitmapForDpi(dpi), .scaledTo = 0, .imageSize = 0};
    // A setting from 1 to 96 adds nothing to the DPI but still turns scaling on.
    if (autoScaleToolbar != 0)
        choice.scaledTo = ImageHeightForDpi(dpi);
    choice.imageSize = choice.scaledTo != 0 ? choice.scaledTo : BuiltInStripHeight(choice.bitmapId);
    return choice;
}

int LargestToolbarImageSize(int windowDpi, int autoScaleToolbar) noexcept {
    // Including the built-in choice keeps the limit from falling below what the toolbar itself may
    // show; at 144 DPI the largest strip alone gives 72.
    return std::max(ScaleForDpi(BuiltInStripHeight(LastToolbarBitmap), windowDpi),
                    ChooseToolbarImages(windowDpi, autoScaleToolbar).imageSize);
}

// Breaks the build when a row's command leaves the consecutive numbering that ToolbarRowOfCommand
// relies on.
static_assert(RowsFollowCommands());

} // namespace Korvelin::App
