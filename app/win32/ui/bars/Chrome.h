// The main window's chrome as the user-interface layer keeps it: the bar
// windows, the status bar's state and model, the title builder and the call
// tips, with the refresh rules every command shares.
#pragma once

#include "app/core/files/FileIOStatus.h"
#include "app/core/shell/WindowTitle.h"
#include "app/core/ui/ComponentMessages.h"
#include "app/core/ui/NotificationHandler.h"
#include "app/core/ui/StatusBarModel.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditViewCaller.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <memory>
#include <string>

namespace Korvelin::App {

class MainWindow;

// The part texts the status bar update set last, and the bar it set them on:
// what an update changes is told without asking the bar.
struct StatusPartTexts {
    HWND bar = nullptr;
    std::array<std::u16string, StatusPartCount> texts;
};

struct Chrome {
    HWND toolbar = nullptr;
    HWND rebar = nullptr;
    HWND statusBar = nullptr;
    int rebarHeight = 0;
    int frameOffset = 0; // above the rebar: 2 without visual styles
    Tessera::Win32::ImageListHandle images;
    Tessera::Win32::ImageListHandle disabledImages;
    std::u16string schemeName; // the display name the scheme engine reported for schemeOfName
    const void *schemeOfName = nullptr;
    StatusFeed status;
    StatusBarModel statusModel;
    StatusPartTexts statusTexts;
    CallTipState callTip;
    WindowTitleBuilder title{[](std::u16string_view path) { return ShellDisplayName(path); }};
    std::unique_ptr<NotificationServices> notificationServices;
    std::unique_ptr<NotificationHandler> notifications;

    static std::u16string ShellDisplayName(std::u16string_view path);
    // The title's texts from the resources the strings are loaded from (the
    // language library when one is loaded); a text missing there stays English.
    static TitleStrings ResourceTitleStrings();
};

Chrome &TheChrome();

// The refresh rules after a command: toolbar and status bar only when shown
// and the interface is ready, the title not while a file is loading.
void RefreshToolbar();
void RefreshStatus();
void RefreshTitle();
// Gives the current document a line-ending mode and shows it in the status bar and title.
void ApplyDocumentLineEnding(EolMode mode);

// Shows a string-table text, filled with the arguments, in a call tip at where.
void ShowCallTipMessage(std::intptr_t where, UINT id, std::initializer_list<std::wstring_view> arguments = {});
void ShowCallTipMessageWithArguments(std::intptr_t where, UINT id, MessageArgumentList arguments);

} // namespace Korvelin::App
