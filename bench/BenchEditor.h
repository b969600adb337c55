// An editor with the real view on the measuring surface, showing a document
// of the benchmark's text in a 1280 x 1024 window with word wrapping: the
// setup the wrapping and typing benchmarks share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "document/TextDocument.h"
#include "editor/messages/EditorMessages.h"
#include "tests/editor/ViewedEditor.h"
#include "tests/support/RecordingSurface.h"

namespace Korvelin::Bench {

constexpr double benchWindowWidth = 1280;
constexpr double benchWindowHeight = 1024;

// Shows the document (the editor takes its own reference) in a wrapping window.
inline void ShowInWrappingWindow(Tessera::Internal::Testing::ViewedEditor &editor,
                                 Tessera::Internal::TextDocument *document) {
    using namespace Tessera::Internal;
    editor.AttachDocument(document);
    editor.Resize(benchWindowWidth, benchWindowHeight);
    editor.SetWrap(1);
}

// Opens a document loaded for a benchmark in the window as the program opens
// a file: the editor takes the loader's reference, undo collection starts,
// and the view is set up as the program sets its views up (change history,
// modification notices, scroll width tracking, idle styling of everything).
inline void OpenAsTheProgramDoes(Tessera::Internal::Testing::ViewedEditor &editor,
                                 Tessera::Internal::TextDocument *document, bool wrap) {
    using namespace Tessera;
    editor.AttachDocument(document);
    editor.Resize(benchWindowWidth, benchWindowHeight);
    editor.SetWrap(wrap ? 1 : 0);
    document->DropReference();
    document->SetCollectUndo(true);
    editor.Call(ECM_SET_MOD_EVENT_MASK, 3);
    editor.Call(ECM_SET_CHANGE_HISTORY, 3);
    editor.Call(ECM_SET_SCROLL_WIDTH_TRACKING, 1);
    editor.Call(ECM_SET_IDLE_STYLING, 3);
}

// The viewed editor as the program's window is: no host to notify, and no
// rectangle invalidated while redraw is suspended (the window is redrawn
// whole when it resumes).
class ProgramLikeEditor final : public Tessera::Internal::Testing::ViewedEditor {
public:
    void SendNotification(Tessera::ComponentNotification &) override {}
    void SendChangeCommand(int) override {}
    void SuspendRedraw() override { suspensions++; }
    void ResumeRedraw() override {
        if (suspensions > 0 && --suspensions == 0)
            RepaintAll();
    }
    bool RedrawSuspended() const override { return suspensions > 0; }
    void RepaintRectangle(const Tessera::Internal::RectangleD &area) override {
        if (suspensions == 0)
            ViewedEditor::RepaintRectangle(area);
    }

private:
    int suspensions = 0;
};

// One paint of an area of the window as the host does it, drawing nothing.
// A paint the editor abandons (the view had to change) is followed by one of
// the whole window, as the host does.
inline void PaintWindowArea(Tessera::Internal::Testing::ViewedEditor &editor, Tessera::Internal::RectangleD area) {
    using namespace Tessera::Internal;
    Testing::RecordingSurface surface(false, static_cast<int>(benchWindowWidth), static_cast<int>(benchWindowHeight));
    const RectangleD client = editor.ClientArea();
    editor.paintState = 1;
    editor.paintRectangle = area;
    editor.PaintWindow(surface, area);
    const bool abandoned = editor.paintState == 2;
    editor.paintState = 0;
    if (abandoned) {
        editor.paintState = 1;
        editor.paintRectangle = client;
        editor.PaintWindow(surface, client);
        editor.paintState = 0;
    }
}

// One paint of the whole window as the host does it, drawing nothing.
inline void PaintWindowOnce(Tessera::Internal::Testing::ViewedEditor &editor) {
    PaintWindowArea(editor, editor.ClientArea());
}

// The area a window system would ask the host to paint next: the bounding
// box of what the editor invalidated since the last call (empty when it
// invalidated nothing), clipped to the window.
inline Tessera::Internal::RectangleD TakeInvalidatedArea(Tessera::Internal::Testing::ViewedEditor &editor) {
    using namespace Tessera::Internal;
    std::vector<RectangleD> &invalidated = editor.window.invalidations;
    RectangleD area{};
    for (const RectangleD &rc : invalidated) {
        if (rc.Empty())
            continue;
        area = area.Empty() ? rc
                            : RectangleD{std::min(area.left, rc.left), std::min(area.top, rc.top),
                                         std::max(area.right, rc.right), std::max(area.bottom, rc.bottom)};
    }
    invalidated.clear();
    return area.Intersection(editor.ClientArea());
}

// A step the user takes (a key, a jump) with what the editor does at once
// and the paint of what it invalidated, as a window system asks the program
// to paint it; the seconds it took.
template <typename Step>
double TimedStep(Tessera::Internal::Testing::ViewedEditor &editor, Step step) {
    const double start = Now();
    step();
    editor.RunIdleWork();
    const Tessera::Internal::RectangleD area = TakeInvalidatedArea(editor);
    if (!area.Empty())
        PaintWindowArea(editor, area);
    return Now() - start;
}

// The seconds of steps of one kind (keys, idle steps).
struct StepTimes {
    std::vector<double> seconds;
    double Total() const {
        double total = 0;
        for (const double s : seconds)
            total += s;
        return total;
    }
    double Max() const { return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()); }
    double Median() const {
        if (seconds.empty())
            return 0.0;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Idle steps, each timed, until the editor has nothing left to do or
// capSeconds have passed. A key typed meanwhile waits for the step that runs.
inline StepTimes RunIdleSteps(Tessera::Internal::Testing::ViewedEditor &editor, double capSeconds) {
    StepTimes steps;
    const double begin = Now();
    for (;;) {
        const double start = Now();
        const bool more = editor.RunIdleStep();
        steps.seconds.push_back(Now() - start);
        if (!more || Now() - begin > capSeconds)
            break;
    }
    return steps;
}

// What the idle work after a step cost: its time, the process's processor
// time (worker threads included), how many steps it took and the longest, the
// most a key typed meanwhile waits.
struct IdleFigures {
    double seconds = 0;
    double cpuSeconds = 0;
    double longestStep = 0;
    std::size_t steps = 0;
};

inline IdleFigures RunIdleToEnd(Tessera::Internal::Testing::ViewedEditor &editor, double capSeconds) {
    const double cpuBegin = ProcessCpuSeconds();
    const StepTimes steps = RunIdleSteps(editor, capSeconds);
    return {steps.Total(), ProcessCpuSeconds() - cpuBegin, steps.Max(), steps.seconds.size()};
}

// One key typed at the other end of a bare document of the text: the gap
// moves over the whole text (the floor of a far key); now gives the time.
inline double GapMoveFloor(const std::string &text, double (*now)()) {
    using namespace Tessera::Internal;
    auto *document = new TextDocument();
    document->AddReference();
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    document->SetCollectUndo(true);
    const char key = 'x';
    document->InsertBytes(0, &key, 1);
    const double start = now();
    document->InsertBytes(document->Length(), &key, 1);
    const double seconds = now() - start;
    document->DropReference();
    return seconds;
}

} // namespace Korvelin::Bench
