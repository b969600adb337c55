// View metrics for the window while the editor view is not yet attached to
// it: lines of a fixed height, no margins, no wrapping, no caches to drop.
#pragma once

#include "editor/services/ViewServices.h"

namespace Tessera::Win32 {

// Keeps no state: the queries return constants and the other overrides do nothing, so calls may
// come in any order and nothing passed in is remembered.
class InterimViewServices : public Internal::ViewServices {
public:
    // Serves both LineHeight and MarkerHeight so the two can't disagree. It must stay above zero
    // for callers that divide by it: a height of 160 gives 10 lines.
    static constexpr int lineHeight = 16;

    int LineHeight() const override { return lineHeight; }
    int LeftMarginsWidth() const override { return 0; }
    int LeftTextMargin() const override { return 1; }
    int RightTextMargin() const override { return 1; }
    // Independent of any font, and nonzero like the line height: 10 spaces take 80.
    double SpaceWidth() const override { return 8.0; }
    int MarkerHeight() const override { return lineHeight; }
    bool MarkersNeedWholeWidth() const override { return false; }
    // Agrees with LeftMarginsWidth being 0: no x lies in a margin, and -1 can't be mistaken for
    // margin index 0.
    int MarginAtX(double) const override { return -1; }
    bool MarginIsClickSensitive(int) const override { return false; }
    int WrapMode() const override { return 0; }
    bool AnnotationsVisible() const override { return false; }
    bool LineEndNotesVisible() const override { return false; }
    bool HasProtectedStyles() const override { return false; }
    bool StyleIsProtected(int) const override { return false; }
    bool FoldBlockHighlight() const override { return false; }
    void ReleaseAllExtendedStyles() override {}
    // The choice is dropped here, so the metrics above stay the same whichever technology is
    // passed.
    void SetTechnology(int) override {}
    bool DrawsInMultiplePhases() const override { return false; }
    int LineOverlap() const override { return 0; }
    void LinesInsertedOrRemoved(Internal::Line, Internal::Line) override {}
    void ClearAllTabStops() override {}
    void DropPixmaps() override {}
    void InvalidateLayouts(int) override {}
    void ReleaseAllLayouts() override {}
    void ClearWidthCache() override {}
    void SetRepresentationDefaults(int) override {}
};

} // namespace Tessera::Win32
