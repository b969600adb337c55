/*
 * Keeps the main window's place and the remembered dialog sizes in one ini section for each screen
 * size. The rows of WindowKeys fall into two groups, the main window's first and the dialogs'
 * after them, and reading can leave out the first group.
 */
#include "app/core/settings/WindowPosition.h"

namespace Korvelin::App {

namespace {

using K = SettingKind;
using W = WriteRule;

constexpr int Id(WindowKey k) {
    return static_cast<int>(k);
}

// Zero is a valid coordinate, so "not set" needs a default of its own here, unlike in the dialog
// rows.
constexpr SettingKey Rect(WindowKey k, std::u16string_view name) {
    return {.id = Id(k), .key = name, .kind = K::Number, .defaultValue = UseDefaultPosition, .write = W::Always};
}
// Remembered dialog geometry: 0 means not remembered and is not written.
constexpr SettingKey Dialog(WindowKey k, std::u16string_view name) {
    return {.id = Id(k), .key = name, .kind = K::Number};
}

// Depends on WindowMaximized being the last of the main window's keys; a window key added after it
// would be treated as a dialog key.
bool IsWindowRow(int id) {
    return id <= Id(WindowKey::WindowMaximized);
}

} // namespace

constexpr SettingKey WindowKeys[static_cast<int>(WindowKey::Count)] = {
    Rect(WindowKey::WindowPosX, u"WindowPosX"),
    Rect(WindowKey::WindowPosY, u"WindowPosY"),
    Rect(WindowKey::WindowSizeX, u"WindowSizeX"),
    Rect(WindowKey::WindowSizeY, u"WindowSizeY"),
    {.id = Id(WindowKey::WindowMaximized), .key = u"WindowMaximized", .kind = K::Flag},
    Dialog(WindowKey::RunDlgSizeX, u"RunDlgSizeX"),
    Dialog(WindowKey::EncodingDlgSizeX, u"EncodingDlgSizeX"),
    Dialog(WindowKey::EncodingDlgSizeY, u"EncodingDlgSizeY"),
    Dialog(WindowKey::FileMRUDlgSizeX, u"FileMRUDlgSizeX"),
    Dialog(WindowKey::FileMRUDlgSizeY, u"FileMRUDlgSizeY"),
    Dialog(WindowKey::OpenWithDlgSizeX, u"OpenWithDlgSizeX"),
    Dialog(WindowKey::OpenWithDlgSizeY, u"OpenWithDlgSizeY"),
    Dialog(WindowKey::FavoritesDlgSizeX, u"FavoritesDlgSizeX"),
    Dialog(WindowKey::FavoritesDlgSizeY, u"FavoritesDlgSizeY"),
    Dialog(WindowKey::AddFavoritesDlgSizeX, u"AddFavoritesDlgSizeX"),
    Dialog(WindowKey::ModifyLinesDlgSizeX, u"ModifyLinesDlgSizeX"),
    Dialog(WindowKey::ModifyLinesDlgSizeY, u"ModifyLinesDlgSizeY"),
    Dialog(WindowKey::EncloseSelectionDlgSizeX, u"EncloseSelectionDlgSizeX"),
    Dialog(WindowKey::EncloseSelectionDlgSizeY, u"EncloseSelectionDlgSizeY"),
    Dialog(WindowKey::InsertTagDlgSizeX, u"InsertTagDlgSizeX"),
    Dialog(WindowKey::InsertTagDlgSizeY, u"InsertTagDlgSizeY"),
    Dialog(WindowKey::FindReplaceDlgPosX, u"FindReplaceDlgPosX"),
    Dialog(WindowKey::FindReplaceDlgPosY, u"FindReplaceDlgPosY"),
    Dialog(WindowKey::FindReplaceDlgSizeX, u"FindReplaceDlgSizeX"),
    Dialog(WindowKey::StyleSelectDlgSizeX, u"StyleSelectDlgSizeX"),
    Dialog(WindowKey::StyleSelectDlgSizeY, u"StyleSelectDlgSizeY"),
    Dialog(WindowKey::StyleCustomizeDlgSizeX, u"StyleCustomizeDlgSizeX"),
    Dialog(WindowKey::StyleCustomizeDlgSizeY, u"StyleCustomizeDlgSizeY"),
};

// IsWindowRow compares ids, so the build stops here if the rows and the enum get out of step.
static_assert(IdsFollowRows(WindowKeys));

// A 1920 by 1080 monitor gives "Window Position 1920x1080", so each resolution has its own
// geometry.
std::u16string WindowPositionSectionName(int monitorWidth, int monitorHeight) {
    return u"Window Position " + DecimalText(monitorWidth) + u"x" + DecimalText(monitorHeight);
}

WindowValues ReadWindowPosition(const IniLines &section, bool withWindowKeys) {
    WindowValues values(WindowKeys, nullptr);
    IniKeyList list(section);
    // Without the window keys, the five main window rows keep their initial values while the
    // dialog sizes are still read.
    ReadKeys(WindowKeys, list, values,
             [withWindowKeys](const SettingKey &key) { return withWindowKeys || !IsWindowRow(key.id); });
    return values;
}

// No filter is given, so the rows' own write rules and defaults alone decide what is written.
IniLines WriteWindowPosition(const WindowValues &values) {
    return WriteKeys(WindowKeys, values, nullptr);
}

} // namespace Korvelin::App
