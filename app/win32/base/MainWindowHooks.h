// The places where the user-interface layer (menus, bars, status bar, title and
// command dispatch) plugs into the main window. Each hook may stay empty: the
// window then does without that part.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace Korvelin::App {

class MainWindow;

// Room the bars take at the top and the bottom of the client area.
struct BarSpace {
    int top = 0;
    int bottom = 0;
};

struct MainWindowHooks {
    // WM_CREATE, after the edit view and before the tab strip: toolbar, rebar, status bar.
    std::function<void(MainWindow &)> createBars;
    // WM_SIZE: places the bars in a client area of the given size and tells what they took.
    std::function<BarSpace(MainWindow &, int width, int height)> layoutBars;
    // WM_COMMAND: the command dispatcher.
    std::function<LRESULT(MainWindow &, WPARAM, LPARAM)> command;
    // WM_NOTIFY from every sender but the tab strip (the edit view's notifications included).
    std::function<LRESULT(MainWindow &, const NMHDR &, LPARAM)> notify;
    // WM_INITMENU: menu item states.
    std::function<void(MainWindow &, HMENU)> initMenu;
    // Another tab became the active one, before documentChanged: its scheme comes back to the view.
    std::function<void(MainWindow &)> documentActivated;
    // After the active document changed: title, status bar texts and toolbar states.
    std::function<void(MainWindow &)> documentChanged;
    // The window title (when empty the window builds a plain one itself).
    std::function<void(MainWindow &)> updateTitle;
    // A progress text in the status bar's simple part; empty text ends it.
    std::function<void(MainWindow &, const wchar_t *text)> progress;
    // WM_DPICHANGED, after the window took its new size: bars made for the DPI, margins measured again.
    std::function<void(MainWindow &)> dpiChanged;
    // WM_DESTROY, before the settings are saved.
    std::function<void(MainWindow &)> destroying;
    // Any other message the window does not answer itself; returns true when it was handled.
    std::function<bool(MainWindow &, UINT, WPARAM, LPARAM, LRESULT &)> other;
};

} // namespace Korvelin::App
