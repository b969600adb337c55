// The only way the component draws or measures: an abstract surface that the
// platform layer implements (GDI, Direct2D) and that tests implement as a
// recording surface. Surfaces are short-lived: one per paint, measuring pass
// or off-screen pixmap.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "view/surface/PixelGeometry.h"
#include "view/surface/PlatformFont.h"
#include "view/surface/RgbaColour.h"

namespace Tessera::Internal {

class ScreenLineText;

// An outline: colour and width in pixels.
struct StrokeStyle {
    RgbaColour colour;
    double width = 1.0;
};

// An area with an outline.
struct FillAndStroke {
    RgbaColour fill;
    StrokeStyle stroke;
};

// One stop of a linear gradient, position 0.0-1.0.
struct GradientStop {
    double position = 0.0;
    RgbaColour colour;
};

// Shapes of the two ends of a stadium: low four bits the left end, high four
// bits the right end (0 semicircle, 1 flat, 2 angled point).
struct StadiumEnds {
    int value = 0;
};

// The vertical metrics of a font as one surface measures them.
struct SurfaceFontMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    double internalLeading = 0.0;
    double height = 0.0;
};

// Feature codes asked through DrawSurface::SupportsFeature.
enum SurfaceFeature : int {
    featureLineIncludesEnd = 0,
    featurePixelDivisions = 1,
    featureFractionalStrokes = 2,
    featureTranslucentStrokes = 3,
    featurePixelModification = 4,
    featureThreadSafeMeasure = 5,
};

// A sub-line laid out by the platform for bidirectional text.
class ScreenLineLayout {
public:
    virtual ~ScreenLineLayout() = default;
    virtual std::size_t PositionFromX(double x, bool byCharacter) = 0;
    virtual double XFromPosition(std::size_t position) = 0;
    virtual std::vector<IntervalD> FindRangeIntervals(std::size_t start, std::size_t end) = 0;
};

// The drawing and measuring interface.
class DrawSurface {
public:
    DrawSurface() = default;
    DrawSurface(const DrawSurface &) = delete;
    DrawSurface &operator=(const DrawSurface &) = delete;
    virtual ~DrawSurface() = default;

    virtual void InitForMeasuring(void *window) = 0;
    virtual void InitWithDevice(void *device, void *window, bool printing) = 0;
    virtual std::unique_ptr<DrawSurface> CreatePixmap(int width, int height) = 0;
    virtual void SetCodePageMode(int mode) = 0;
    virtual void SetRenderingParameters(void *defaultParameters, void *customParameters) = 0;
    virtual void ReleaseDevice() = 0;
    virtual bool SupportsFeature(int code) = 0;
    virtual bool IsInitialised() = 0;
    virtual int VerticalDpi() = 0;
    virtual int PixelDivisions() = 0;
    virtual int FontHeightForPoints(int size) = 0;

    virtual void DrawLine(PointD from, PointD to, StrokeStyle stroke) = 0;
    virtual void DrawPolyline(const PointD *points, std::size_t count, StrokeStyle stroke) = 0;
    virtual void DrawPolygon(const PointD *points, std::size_t count, FillAndStroke fillStroke) = 0;
    virtual void DrawRectangle(RectangleD rc, FillAndStroke fillStroke) = 0;
    virtual void FrameRectangle(RectangleD rc, StrokeStyle stroke) = 0;
    virtual void FillRectangle(RectangleD rc, RgbaColour colour) = 0;
    virtual void FillAlignedRectangle(RectangleD rc, RgbaColour colour) = 0;
    virtual void FillRectangleWithPattern(RectangleD rc, DrawSurface &pattern) = 0;
    virtual void DrawRoundedRectangle(RectangleD rc, FillAndStroke fillStroke) = 0;
    virtual void DrawTranslucentRectangle(RectangleD rc, double cornerSize, FillAndStroke fillStroke) = 0;
    virtual void DrawGradientRectangle(RectangleD rc, const std::vector<GradientStop> &stops, int direction) = 0;
    virtual void DrawRgbaImage(RectangleD rc, int width, int height, const unsigned char *pixels) = 0;
    virtual void DrawEllipse(RectangleD rc, FillAndStroke fillStroke) = 0;
    virtual void DrawStadium(RectangleD rc, FillAndStroke fillStroke, StadiumEnds ends) = 0;
    virtual void CopyFromSurface(RectangleD destination, PointD source, DrawSurface &surface) = 0;

    virtual std::unique_ptr<ScreenLineLayout> LayoutScreenLine(const ScreenLineText &text) = 0;

    virtual void DrawTextOpaque(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                RgbaColour fore, RgbaColour back) = 0;
    virtual void DrawTextClipped(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                 RgbaColour fore, RgbaColour back) = 0;
    virtual void DrawTextTransparent(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                     RgbaColour fore) = 0;
    virtual void MeasureCharacterPositions(const PlatformFont *font, std::string_view text, double *positions) = 0;
    virtual double MeasureTextWidth(const PlatformFont *font, std::string_view text) = 0;
    virtual void DrawTextOpaqueUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                    RgbaColour fore, RgbaColour back) = 0;
    virtual void DrawTextClippedUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                     RgbaColour fore, RgbaColour back) = 0;
    virtual void DrawTextTransparentUtf8(RectangleD rc, const PlatformFont *font, double baseline,
                                         std::string_view text, RgbaColour fore) = 0;
    virtual void MeasureCharacterPositionsUtf8(const PlatformFont *font, std::string_view text, double *positions) = 0;
    virtual double MeasureTextWidthUtf8(const PlatformFont *font, std::string_view text) = 0;
    virtual SurfaceFontMetrics FontMetrics(const PlatformFont *font) = 0;

    virtual void PushClip(RectangleD rc) = 0;
    virtual void PopClip() = 0;
    virtual void ForgetCachedObjects() = 0;
    virtual void FlushDrawing() = 0;

    // Makes a surface of a drawing technology (0 GDI, others Direct2D) through
    // the creator the platform layer installed; null when none is installed.
    using Creator = std::unique_ptr<DrawSurface> (*)(int technology);
    static void InstallCreator(Creator creator) noexcept;
    static std::unique_ptr<DrawSurface> Create(int technology);
};

} // namespace Tessera::Internal
