// One sub-line of a laid-out line described to a surface that lays text out
// itself (bidirectional layout): its bytes, size, tabs and the fonts and
// representation widths of its characters.
#pragma once

#include <cmath>
#include <string_view>

#include "view/layout/LaidOutLine.h"

namespace Tessera::Internal {

class ViewSettings;

class ScreenLineText {
public:
    ScreenLineText(const LaidOutLine &layout_, int subLine, const ViewSettings &viewSettings, double width_,
                   int minimumTabPixels_);
    virtual ~ScreenLineText() = default;

    virtual std::string_view GetText() const { return {layout->text + start, static_cast<std::size_t>(length)}; }
    virtual int GetLength() const { return length; }
    virtual int CountRepresentations() const;
    virtual double GetWidth() const { return width; }
    virtual double GetHeight() const { return height; }
    virtual const PlatformFont *FontOfCharacter(int i) const;
    virtual double WidthOfRepresentation(int i) const;
    virtual double NextTabPosition(double x) const {
        return (std::floor((x + minimumTabPixels) / tabWidth) + 1) * tabWidth;
    }

private:
    const LaidOutLine *layout;
    int start;
    int length;
    double width;
    double height;
    double tabWidth;
    int blobExtraWidth;
    int minimumTabPixels;
};

} // namespace Tessera::Internal
