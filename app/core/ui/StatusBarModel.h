// Fills the thirteen parts of the status bar, recomputing only what the dirty
// flags and the caret's line say changed: the caret line's totals when the
// caret changes line or the document changed, the width of a part only when
// its text changed.
#pragma once

#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/NotificationHandler.h"
#include "commands/ComponentCaller.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The status bar window as the model sees it.
class StatusBarSurface {
public:
    virtual ~StatusBarSurface() = default;
    // The text's extent in the bar's font: width and height.
    virtual std::pair<int, int> MeasureText(std::u16string_view text) = 0;
    virtual std::u16string FormatByteSize(std::int64_t bytes) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void SetParts(const std::array<int, StatusPartCount> &rightEdges) = 0;
    virtual void SetText(int part, std::u16string_view text) = 0;
};

// The texts of the parts that other code keeps.
struct StatusInputs {
    std::u16string_view schemeName;
    std::u16string_view encodingName;
    int eolMode = 0;
    FoundCount found;
    int clientWidth = 0;
    int gripWidth = 0;
    std::u16string_view separator = u",";
};

class StatusBarModel {
public:
    explicit StatusBarModel(std::u16string format = std::u16string(StatusFormat));

    void Update(Commands::ComponentCaller &view, StatusBarSurface &surface, StatusFeed &feed,
                const StatusInputs &inputs);

    const std::array<int, StatusPartCount> &Widths() const { return widths; }

private:
    std::u16string format;
    std::intptr_t keptLine = -1;
    std::int64_t keptCharacters = 0;
    std::int64_t keptColumns = 0;
    std::array<int, StatusPartCount> widths{};
};

} // namespace Korvelin::App
