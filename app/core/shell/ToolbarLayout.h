// The toolbar's buttons as data, and the layout text of the "ToolbarButtons"
// setting: row numbers of the button table separated by blanks, 0 a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

struct ToolbarButton {
    int command; // 0 for the separator row
    std::u16string_view text;
    bool dropDown = false;
};

// The buttons' commands, one a button row in row order. The resource header
// numbers them too (for the button texts); the application ties the two at
// compile time.
namespace ToolbarCommand {
inline constexpr int New = 40600;
inline constexpr int Open = 40601;
inline constexpr int Browse = 40602;
inline constexpr int Save = 40603;
inline constexpr int Undo = 40604;
inline constexpr int Redo = 40605;
inline constexpr int Cut = 40606;
inline constexpr int Copy = 40607;
inline constexpr int Paste = 40608;
inline constexpr int Find = 40609;
inline constexpr int Replace = 40610;
inline constexpr int WordWrap = 40611;
inline constexpr int ZoomIn = 40612;
inline constexpr int ZoomOut = 40613;
inline constexpr int SelectScheme = 40614;
inline constexpr int CustomizeSchemes = 40615;
inline constexpr int Exit = 40616;
inline constexpr int SaveAs = 40617;
inline constexpr int SaveCopy = 40618;
inline constexpr int Delete = 40619;
inline constexpr int Print = 40620;
inline constexpr int Favorites = 40621;
inline constexpr int AddToFavorites = 40622;
inline constexpr int ToggleFolds = 40623;
inline constexpr int ExecuteDocument = 40624;
inline constexpr int AlwaysOnTop = 40625;
inline constexpr int NewWindow = 40626;
} // namespace ToolbarCommand

inline constexpr int ToolbarRowCount = 28;
inline constexpr int FirstToolbarCommand = ToolbarCommand::New;
// The built-in strips hold one image per button row.
inline constexpr int ToolbarImageCount = ToolbarRowCount - 1;

extern const ToolbarButton ToolbarButtons[ToolbarRowCount];

// The rows of a layout text: numbers read until one no longer follows, each
// clamped to the table; empty when the text holds no number.
std::vector<int> ParseToolbarLayout(std::u16string_view text);

// The layout text of the toolbar's rows: at most 64 buttons, and no more once
// the text passes 156 characters.
std::u16string FormatToolbarLayout(const std::vector<int> &rows);

// The table row of a button's command (0 for a separator).
int ToolbarRowOfCommand(int command) noexcept;

// The DPI the toolbar images are drawn for, from the window's DPI and the
// "AutoScaleToolbar" setting (held at MaximumAutoScaleToolbar).
int EffectiveToolbarDpi(int windowDpi, int autoScaleToolbar) noexcept;

// The built-in strip (bitmap 100-104, 16 to 48 pixels) for an effective DPI.
int ToolbarBitmapForDpi(int dpi) noexcept;

// The image height of a built-in strip: 16, 24, 32, 40 or 48 pixels.
int BuiltInStripHeight(int bitmapId) noexcept;

struct ToolbarImageChoice {
    int bitmapId;  // the built-in strip
    int scaledTo;  // the image size it is scaled to, 0 when it is used as it is
    int imageSize; // the size of the images the toolbar shows
};

// The built-in strip and its final size for the window's DPI and the
// "AutoScaleToolbar" setting (0: chosen by the window's DPI, never scaled).
ToolbarImageChoice ChooseToolbarImages(int windowDpi, int autoScaleToolbar) noexcept;

// The tallest image a user's strip may give the toolbar: the largest built-in
// strip at the window's DPI, or the built-in choice where that is larger. The
// band is as tall as its buttons, so a taller strip would leave no room for
// the text and the status bar.
int LargestToolbarImageSize(int windowDpi, int autoScaleToolbar) noexcept;

} // namespace Korvelin::App
