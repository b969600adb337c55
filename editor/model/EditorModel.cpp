/*
 * Sets up and answers for the state behind an editor view. The constructor takes its own reference
 * on a new document and derives the layout budgets, and the destructor gives that reference back.
 * Most queries join the document with the selection or the display-line map. The undo selection
 * history is found through the model state that the document stores, so it can be picked up again
 * from there.
 */
#include "editor/model/EditorModel.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "editor/model/UndoSelectionHistory.h"

namespace Tessera::Internal {

namespace {
constexpr double layoutBudgetSeconds = 0.25;
constexpr Position stepBudgetFloor = 4096;
constexpr int stepBudgetShift = 7;
constexpr int changeMarksInMarkerMasks = 0x2;
} // namespace

LayoutBudgets ComputeLayoutBudgets(const StylingRateEstimate &rate, int processorCount) noexcept {
    const Position count = rate.BytesForTime(layoutBudgetSeconds);
    // A step is 1/128 of the count, with a floor: 1,048,576 gives 8192, while 262,144 would give
    // 2048 and is raised to 4096.
    const Position step = std::max<Position>(count >> stepBudgetShift, stepBudgetFloor);
    // A processor count of zero or less is taken as one.
    const std::int64_t total = static_cast<std::int64_t>(count) * std::max(processorCount, 1);
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return LayoutBudgets{static_cast<int>(step), static_cast<int>(std::min(total, limit))};
}

EditorModel::EditorModel() {
    displayLines = CreateDisplayLines(false);
    document = new TextDocument(TextDocument::optionNoStyles);
    document->AddReference();
    processorCount = Platform::ProcessorCount();
    layoutTimer.Start(layoutSliceMilliseconds);
    // Reads processorCount, so it must follow the assignment above.
    UpdateLayoutBudgets();
}

EditorModel::~EditorModel() {
    if (document) {
        document->StoreModelState(nullptr);
        document->DropReference();
        document = nullptr;
    }
    undoSelectionHistory.reset();
}

bool EditorModel::BidiActive() const noexcept {
    return bidirectional != 0 && DocumentCodePage() == Utf8CodePage;
}

int EditorModel::DocumentCodePage() const noexcept {
    return document->CodePage();
}

// Null and empty text both clear the setting, so the getter returns null and not an empty string.
// The new copy is complete before the old one is released.
void EditorModel::SetDefaultFoldDisplayText(const char *text) {
    if (!text || !*text) {
        defaultFoldDisplayText.reset();
        return;
    }
    const std::size_t length = std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    defaultFoldDisplayText = std::move(copy);
}

const char *EditorModel::DefaultFoldDisplayText() const noexcept {
    return defaultFoldDisplayText.get();
}

// With always set, neither the style nor the fold state matters, but the result is still null when
// no default text is set.
const char *EditorModel::TextAfterFold(Line line, bool always) const noexcept {
    if (!always && (foldDisplayTextStyle == 0 || displayLines->IsExpanded(line)))
        return nullptr;
    return defaultFoldDisplayText.get();
}

int EditorModel::LineEndSelectionKind(Line line) const noexcept {
    // A range has to reach the start of the next line to count. If the line's text ends at 10 and
    // the next line starts at 12, a range from 3 to 12 counts and one from 3 to 10 does not.
    return selection.SelectionKindBefore(document->StartOfLine(line + 1));
}

Position EditorModel::VirtualSpaceAfterLineEnd(Line line) const noexcept {
    return selection.VirtualSpaceAt(document->EndOfLine(line));
}

unsigned int EditorModel::LineMarkerMask(Line line) const noexcept {
    return document->MarkerMaskOfLine(line, (changeHistoryOption & changeMarksInMarkerMasks) != 0);
}

bool EditorModel::ArmIdleTimer(int milliseconds) {
    layoutTimer.Start(milliseconds);
    return true;
}

bool EditorModel::IdleTimerExpired() const {
    return layoutTimer.Expired();
}

// The budgets are stored results: a change to layoutRate or processorCount has no effect on them
// until this runs again.
void EditorModel::UpdateLayoutBudgets() noexcept {
    const LayoutBudgets budgets = ComputeLayoutBudgets(layoutRate, processorCount);
    layoutStepBudget = budgets.stepBudget;
    layoutTotalBudget = budgets.totalBudget;
}

void EditorModel::EnsureUndoSelectionHistory() {
    if (undoSelectionHistory || undoSelectionOption == 0)
        return;
    std::shared_ptr<ModelState> shared = document->SharedModelState();
    // The cast gives null both when nothing is stored and when the state is of another type; a new
    // history then takes its place.
    if (auto existing = std::dynamic_pointer_cast<UndoSelectionHistory>(shared)) {
        undoSelectionHistory = std::move(existing);
        return;
    }
    undoSelectionHistory = std::make_shared<UndoSelectionHistory>();
    document->StoreModelState(undoSelectionHistory);
}

void EditorModel::SetUndoSelectionOption(int option) {
    undoSelectionOption = option;
    if (option == 0) {
        undoSelectionHistory.reset();
        document->StoreModelState(nullptr);
    }
}

} // namespace Tessera::Internal
