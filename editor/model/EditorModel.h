// The model half of the editor object: the state the view reads while it
// lays out and paints (document, caret, selection, highlights, display-line
// map, offsets, wrap width), the layout budgets with their throughput
// estimate and timer, and the undo-selection memory.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "document/StrongIndex.h"
#include "document/StylingRateEstimate.h"
#include "document/basics/Positions.h"
#include "editor/display/DisplayLines.h"
#include "editor/selection/SelectionSet.h"
#include "editor/services/Geometry.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

class TextDocument;
class UndoSelectionHistory;

// Layout work sizes derived from the measured throughput.
struct LayoutBudgets {
    int stepBudget = 0;
    int totalBudget = 0;
};

// Budgets for an estimate and a processor count. The total is computed
// wide and clamped so that many processors cannot overflow it.
LayoutBudgets ComputeLayoutBudgets(const StylingRateEstimate &rate, int processorCount) noexcept;

class EditorModel {
public:
    static constexpr int wrapWidthUnknown = 0x7FFFFFF;
    // The pending wrap range's empty value, and the end that stands for the
    // document's end: above every line number, as a file can hold more lines
    // than wrapWidthUnknown. Line is 32 bits wide in the x86 build, so this
    // is the type's largest value and nothing is ever added to it.
    static constexpr Line wrapPendingNone = std::numeric_limits<Line>::max();
    static constexpr double initialLayoutSecondsPerKilobyte = 0.00015625;
    static constexpr int layoutSliceMilliseconds = 250;

    EditorModel();
    EditorModel(const EditorModel &) = delete;
    EditorModel &operator=(const EditorModel &) = delete;
    virtual ~EditorModel();

    virtual DisplayLine MainViewTopLine() const = 0;
    virtual PointD VisibleOriginOffset() const = 0;
    virtual Line VisibleLineCount() const = 0;
    virtual bool SetWrappedLineCount(Line line, Line subLines, bool defer) = 0;

    bool BidiActive() const noexcept;
    int DocumentCodePage() const noexcept;
    void SetDefaultFoldDisplayText(const char *text);
    const char *DefaultFoldDisplayText() const noexcept;
    const char *TextAfterFold(Line line, bool always) const noexcept;
    int LineEndSelectionKind(Line line) const noexcept;
    Position VirtualSpaceAfterLineEnd(Line line) const noexcept;
    unsigned int LineMarkerMask(Line line) const noexcept;
    bool ArmIdleTimer(int milliseconds);
    bool IdleTimerExpired() const;
    void UpdateLayoutBudgets() noexcept;
    void EnsureUndoSelectionHistory();
    void SetUndoSelectionOption(int option);

    TextDocument *document = nullptr;
    bool overtype = false;
    bool trackScrollWidth = false;
    bool hasFocus = false;
    bool primarySelection = true;
    int xOffset = 0;
    bool caretActive = false;
    bool caretShown = false;
    int caretPeriod = 500;
    VirtualPosition dropCaret{InvalidPosition, 0};
    // The styles that draw highlighted braces: a matched pair, an unmatched one.
    static constexpr int braceMatchedStyle = 34;
    static constexpr int braceUnmatchedStyle = 35;
    Position bracePositions[2] = {InvalidPosition, InvalidPosition};
    int braceStyle = braceUnmatchedStyle;
    int highlightGuideColumn = 0;
    SelectionSet selection;
    std::string copySeparator;
    int imeInteraction = 0;
    int bidirectional = 0;
    int foldFlags = 0;
    int foldDisplayTextStyle = 0;
    std::unique_ptr<char[]> defaultFoldDisplayText;
    std::unique_ptr<DisplayLines> displayLines;
    Position hotspotStart = 0;
    Position hotspotEnd = 0;
    bool hotspotSingleLine = true;
    bool selectionChangePending = false;
    Position hoverIndicatorPosition = InvalidPosition;
    int changeHistoryOption = 0;
    int undoSelectionOption = 0;
    std::shared_ptr<UndoSelectionHistory> undoSelectionHistory;
    int wrapWidth = wrapWidthUnknown;
    int processorCount = 1;
    int layoutStepBudget = 0;
    int layoutTotalBudget = 0;
    StylingRateEstimate layoutRate{initialLayoutSecondsPerKilobyte};
    Platform::BudgetTimer layoutTimer;
};

} // namespace Tessera::Internal
