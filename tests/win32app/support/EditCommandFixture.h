// A fixture for the tests of editing commands on the program's main window:
// an untitled document in a fresh window with its settings reset, the
// program's resources loaded, and the edit view's text to set and read.
#pragma once

#include "win32app/support/ProgramFixture.h"

#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace Korvelin::App::Testing {

class EditCommandFixture : public ProgramProcessFixture {
protected:
    // className: the main window's class, one per test program file.
    void OpenWindow(const wchar_t *className) {
        savedIni = Process().iniPath;
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings2 = Settings2Values(Settings2Keys, nullptr);
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        main.emplace(className);
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        Edit().Call(Tessera::ECM_SET_EOL_MODE, 2);
    }

    // The program's whole user interface for the window opened next, so that
    // commands and notifications take the program's ways; the hooks it
    // replaces come back at tear-down.
    void InstallProgramInterface() {
        replacedHooks.emplace(TheMainWindow().Hooks(), FileHooks());
        InstallUserInterface(TheMainWindow());
    }

    void TearDown() override {
        if (main) {
            Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
        }
        if (replacedHooks) {
            Chrome &chrome = TheChrome();
            chrome.statusBar = nullptr;
            chrome.toolbar = nullptr;
            chrome.rebar = nullptr;
            TheMainWindow().Hooks() = replacedHooks->first;
            FileHooks() = replacedHooks->second;
            replacedHooks.reset();
        }
        Process().iniPath = savedIni;
        Process().settings = SettingsValues();
        Process().settings2 = Settings2Values(Settings2Keys, nullptr);
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    // The text, all of it selected.
    static void Load(const std::string &text) {
        Edit().Call(Tessera::ECM_CLEAR_ALL);
        Edit().Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        Edit().Call(Tessera::ECM_SET_SEL, 0, static_cast<std::intptr_t>(text.size()));
    }
    static std::string Text() {
        const auto length = static_cast<std::size_t>(Edit().Call(Tessera::ECM_GET_LENGTH));
        std::string text(length + 1, '\0');
        Edit().Call(Tessera::ECM_GET_TEXT, length + 1, reinterpret_cast<std::intptr_t>(text.data()));
        text.resize(length);
        return text;
    }

    std::optional<TestMainWindow> main;
    HWND window = nullptr;
    std::wstring savedIni;
    std::optional<std::pair<MainWindowHooks, DocumentFileHooks>> replacedHooks;
};

} // namespace Korvelin::App::Testing
