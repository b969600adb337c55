// Start-up of the Windows layer as the application does it, before any test
// runs, so that a test run alone sees the same fonts and DPI as in a full run.
#include "win32/direct2d/DrawingFactories.h"
#include "win32/platform/Dpi.h"

#include <ole2.h>

#include <gtest/gtest.h>

namespace {

class Win32Environment : public ::testing::Environment {
public:
    void SetUp() override {
        Tessera::Win32::InitializeDpiFunctions();
        Tessera::Internal::InstallWin32DrawingFactories();
        // Editor windows register as drop targets, which needs OLE.
        ::OleInitialize(nullptr);
    }
    void TearDown() override {
        ::OleUninitialize();
        Tessera::Win32::FinalizeDpiFunctions();
    }
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new Win32Environment);

} // namespace
