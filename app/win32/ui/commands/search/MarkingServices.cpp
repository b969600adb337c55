/*
 * Builds the one marking context of the program and lets marking go on in slices from background
 * work. The context ties the global mark state to the main command shell, a host that refreshes
 * the status bar and a clock; after each slice backgroundWorkPending is set again from the
 * unfinished flag.
 */
#include "app/win32/ui/commands/search/MarkingServices.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/BackgroundWork.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/apply/ApplyScheme.h"

namespace Korvelin::App {

namespace {

// The find field of the status bar reads the mark state; this refreshes it.
class StatusBarMarkingHost final : public Commands::MarkingHost {
public:
    void ShowFoundCount(std::intptr_t, bool) override {
        TheChrome().status.dirty |= 1u << StatusFoundPart;
        UpdateStatusBar();
    }
    void RefreshBookmarkMarker() override { Schemes::ApplyBookmarkMarker(TheSchemeEngine()); }
};

} // namespace

Commands::MarkingContext &MainMarkingContext() {
    static StatusBarMarkingHost host;
    static const std::unique_ptr<Commands::SliceClock> clock = Commands::MakePlatformSliceClock();
    // The host and the clock are declared before the context that is built on them, and so are
    // destroyed after it.
    static Commands::MarkingContext context{Commands::GlobalMarkState(), MainCommandShell(), host, *clock};
    return context;
}

void ScheduleMarkingSlices() {
    Process().backgroundWorkPending = Commands::GlobalMarkState().unfinished;
    SetBackgroundSlice([] {
        Commands::MarkAllSlice(MainMarkingContext());
        Process().backgroundWorkPending = Commands::GlobalMarkState().unfinished;
    });
}

} // namespace Korvelin::App
