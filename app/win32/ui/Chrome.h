// The main window's chrome as the user-interface layer keeps it: the bar
// windows, the status bar's state and model, the title builder and the call
// tips, with the refresh rules every command shares.
#pragma once

#include "app/core/files/FileIOStatus.h"
#include "app/core/shell/WindowTitle.h"
#include "app/core/ui/ComponentCaller.h"
#include "app/core/ui/ComponentMessages.h"
#include "app/core/ui/NotificationHandler.h"
#include "app/core/ui/StatusBarModel.h"
#include "app/win32/editview/EditView.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

namespace Korvelin::App {

class MainWindow;

// The edit view behind the application's component-call interface.
class EditViewCaller : public ComponentCaller {
public:
    explicit EditViewCaller(EditView &view) : view(view) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        return view.Call(message, wParam, lParam);
    }

private:
    EditView &view;
};

struct Chrome {
    HWND toolbar = nullptr;
    HWND rebar = nullptr;
    HWND statusBar = nullptr;
    int rebarHeight = 0;
    int frameOffset = 0; // above the rebar: 2 without visual styles
    HIMAGELIST images = nullptr;
    HIMAGELIST disabledImages = nullptr;
    std::u16string schemeName; // the display name the scheme engine reported for schemeOfName
    const void *schemeOfName = nullptr;
    StatusFeed status;
    StatusBarModel statusModel;
    CallTipState callTip;
    WindowTitleBuilder title{[](std::u16string_view path) { return ShellDisplayName(path); }};
    std::unique_ptr<NotificationServices> notificationServices;
    std::unique_ptr<NotificationHandler> notifications;

    static std::u16string ShellDisplayName(std::u16string_view path);
};

Chrome &TheChrome();
EditViewCaller &ViewCaller();

// The refresh rules after a command: toolbar and status bar only when shown
// and the interface is ready, the title not while a file is loading.
void RefreshToolbar();
void RefreshStatus();
void RefreshTitle();
// Gives the current document a line-ending mode and shows it in the status bar and title.
void ApplyDocumentLineEnding(EolMode mode);

// Loads a string of the resource module as UTF-16.
std::u16string LoadUiText(UINT id);

// Shows a string-table text, filled with the arguments, in a call tip at where.
void ShowCallTipMessage(std::intptr_t where, UINT id, std::initializer_list<std::wstring_view> arguments = {});

} // namespace Korvelin::App
