// Fixtures for the tests that run the program's windows and dialogs.
#pragma once

#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/TempFolder.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/main/StartUp.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App::Testing {

// The process prepared once for the suite, and for each test the program's
// resources (when Korvelin.exe is beside the tests) and a temporary folder.
class ProgramProcessFixture : public ::testing::Test {
protected:
    // Before the fixture takes the program's resources: the preparation resets them.
    static void SetUpTestSuite() {
        if (Process().moduleFolder.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
    }

    ProgramResources resources;
    TempFolder folder;
};

// Each test skipped without the program's resources, the settings fresh with
// the toolbar and status bar hidden, and the settings file pointed into the
// test's folder, restored after it.
class ProgramFixture : public ProgramProcessFixture {
protected:
    // A derived SetUp calls this first and returns at once when IsSkipped().
    void SetUp() override {
        savedIni = Process().iniPath;
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
    }

    // A derived TearDown calls this last, after its windows are closed.
    void TearDown() override {
        Process().iniPath = savedIni;
        Process().settings = SettingsValues();
    }

private:
    std::wstring savedIni;
};

} // namespace Korvelin::App::Testing
