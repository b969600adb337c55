// The one top-level window of an instance: it owns the edit view, the tab strip
// and the hidden path holder, lays them out with the bars, routes commands and
// notifications to the user-interface layer, and runs the close and shutdown
// sequences.
#pragma once

#include "app/win32/base/MainWindowHooks.h"

#include <windows.h>

#include <memory>

namespace Korvelin::App {

class DocumentTabs;
class EditView;

inline constexpr int StatusBarControlId = 0xFB00;
inline constexpr int ToolbarControlId = 0xFB01;
inline constexpr int RebarControlId = 0xFB02;
inline constexpr int EditViewControlId = 0xFB03;
inline constexpr int PathHolderControlId = 0xFB05;

// Private messages of the main window.
inline constexpr UINT APPM_FILE_CHANGED = 0x8002;
inline constexpr UINT APPM_TRAY_ICON = 0x8004;
inline constexpr UINT APPM_RESTORE_SELECTION = 0x8005;
inline constexpr UINT APPM_DROP_FILES = 0x8007;

inline constexpr UINT_PTR TIMER_AUTOSAVE = 40962;

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    static bool RegisterWindowClass(HINSTANCE instance, const wchar_t *className);
    HWND Create(HINSTANCE instance, const wchar_t *className, RECT placement);

    HWND Handle() const { return window; }
    EditView &Edit() { return editView; }
    DocumentTabs &Tabs() { return tabs; }
    MainWindowHooks &Hooks() { return hooks; }
    int Dpi() const { return dpi; }

    // Places the children in a client area of the given size.
    void Layout(int width, int height);
    void LayoutNow();
    // Asks for every modified document in tab order; false when the user cancelled.
    bool CloseAllDocuments();
    void UpdateTitle();
    void DocumentChanged();

    // Enters full-screen mode (again, so that a changed title setting shows)
    // or leaves it, restoring the style and placement saved on the first entry.
    void ApplyFullScreen(bool active);
    bool FullScreenActive() const { return fullScreen.active; }
    // Attaches the menu bar kept since the creation, or takes it off the window.
    void ShowMenuBar(bool shown);

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window = nullptr;
    // Held apart so that this header needs neither; the references name them.
    std::unique_ptr<EditView> ownedEditView;
    std::unique_ptr<DocumentTabs> ownedTabs;
    EditView &editView;
    DocumentTabs &tabs;
    MainWindowHooks hooks;
    int dpi = USER_DEFAULT_SCREEN_DPI;
    bool shutdownDone = false;
    HMENU menuBar = nullptr; // kept while the menu bar is hidden

    // What full-screen mode changed, valid from the first entry until the leave.
    struct FullScreenMemory {
        bool active = false;
        bool saved = false;
        WINDOWPLACEMENT placement{};
        LONG_PTR style = 0;
    };
    FullScreenMemory fullScreen;

    void OnCreate();
    void OnSavePoint(bool left);
    void OnFileChanged();
    void OnContextMenu(HWND from, LPARAM lParam);
    void ShutdownCleanUp();
    void OnDropFiles(HDROP drop);
    void FullScreenMinMaxInfo(MINMAXINFO &info) const;
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
};

// The program's main window; lives for the process.
MainWindow &TheMainWindow();

// The window stays above others ("Always on Top").
bool IsTopmost(HWND window);

} // namespace Korvelin::App
