// The window-position section: one per monitor size, holding the restored
// window rectangle, the maximised state and the remembered dialog sizes.
#pragma once

#include "app/core/settings/SettingKey.h"
#include "app/core/settings/SettingValues.h"

namespace Korvelin::App {

enum class WindowKey : int {
    WindowPosX,
    WindowPosY,
    WindowSizeX,
    WindowSizeY,
    WindowMaximized,
    RunDlgSizeX,
    EncodingDlgSizeX,
    EncodingDlgSizeY,
    FileMRUDlgSizeX,
    FileMRUDlgSizeY,
    OpenWithDlgSizeX,
    OpenWithDlgSizeY,
    FavoritesDlgSizeX,
    FavoritesDlgSizeY,
    AddFavoritesDlgSizeX,
    ModifyLinesDlgSizeX,
    ModifyLinesDlgSizeY,
    EncloseSelectionDlgSizeX,
    EncloseSelectionDlgSizeY,
    InsertTagDlgSizeX,
    InsertTagDlgSizeY,
    FindReplaceDlgPosX,
    FindReplaceDlgPosY,
    FindReplaceDlgSizeX,
    StyleSelectDlgSizeX,
    StyleSelectDlgSizeY,
    StyleCustomizeDlgSizeX,
    StyleCustomizeDlgSizeY,
    Count
};

// CW_USEDEFAULT: the system picks the position or size.
inline constexpr int UseDefaultPosition = static_cast<int>(0x80000000u);

extern const SettingKey WindowKeys[static_cast<int>(WindowKey::Count)];

using WindowValues = SettingValues<WindowKey>;

// "Window Position 1920x1080": every monitor size keeps its own positions.
std::u16string WindowPositionSectionName(int monitorWidth, int monitorHeight);

// withWindowKeys false: the command line gave the position, only the dialog sizes are read.
WindowValues ReadWindowPosition(const IniLines &section, bool withWindowKeys);
IniLines WriteWindowPosition(const WindowValues &values);

} // namespace Korvelin::App
