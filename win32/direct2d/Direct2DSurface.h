// The drawing surface on a Direct2D render target, with DirectWrite for text:
// the window's target, the call tip's, the list's DC target, or a bitmap
// target it makes itself as an off-screen pixmap.
#pragma once

#include <windows.h>

#include <d2d1.h>
#include <dwrite.h>

#include "base/handles/ComReference.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

// Draws shapes and images with one solid brush recoloured for every call and
// text through DirectWrite layouts. Measuring needs only DirectWrite and the
// font, so a measuring surface without a target still measures, from any
// number of threads at once.
class Direct2DSurface : public DrawSurface {
public:
    Direct2DSurface() = default;
    ~Direct2DSurface() override;

    static std::unique_ptr<DrawSurface> Create();

    void InitForMeasuring(void *window) override;
    // The device is an ID2D1RenderTarget; the surface holds one reference.
    void InitWithDevice(void *device, void *window, bool printing) override;
    std::unique_ptr<DrawSurface> CreatePixmap(int width, int height) override;
    void SetCodePageMode(int mode) override;
    void SetRenderingParameters(void *defaultParameters, void *customParameters) override;
    void ReleaseDevice() override;
    bool SupportsFeature(int code) override;
    bool IsInitialised() override;
    int VerticalDpi() override;
    int PixelDivisions() override;
    int FontHeightForPoints(int size) override;

    void DrawLine(PointD from, PointD to, StrokeStyle stroke) override;
    void DrawPolyline(const PointD *points, std::size_t count, StrokeStyle stroke) override;
    void DrawPolygon(const PointD *points, std::size_t count, FillAndStroke fillStroke) override;
    void DrawRectangle(RectangleD rc, FillAndStroke fillStroke) override;
    void FrameRectangle(RectangleD rc, StrokeStyle stroke) override;
    void FillRectangle(RectangleD rc, RgbaColour colour) override;
    void FillAlignedRectangle(RectangleD rc, RgbaColour colour) override;
    void FillRectangleWithPattern(RectangleD rc, DrawSurface &pattern) override;
    void DrawRoundedRectangle(RectangleD rc, FillAndStroke fillStroke) override;
    void DrawTranslucentRectangle(RectangleD rc, double cornerSize, FillAndStroke fillStroke) override;
    void DrawGradientRectangle(RectangleD rc, const std::vector<GradientStop> &stops, int direction) override;
    void DrawRgbaImage(RectangleD rc, int width, int height, const unsigned char *pixels) override;
    void DrawEllipse(RectangleD rc, FillAndStroke fillStroke) override;
    void DrawStadium(RectangleD rc, FillAndStroke fillStroke, StadiumEnds ends) override;
    void CopyFromSurface(RectangleD destination, PointD source, DrawSurface &surface) override;

    std::unique_ptr<ScreenLineLayout> LayoutScreenLine(const ScreenLineText &text) override;

    void DrawTextOpaque(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                        RgbaColour fore, RgbaColour back) override;
    void DrawTextClipped(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                         RgbaColour fore, RgbaColour back) override;
    void DrawTextTransparent(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                             RgbaColour fore) override;
    void MeasureCharacterPositions(const PlatformFont *font, std::string_view text, double *positions) override;
    double MeasureTextWidth(const PlatformFont *font, std::string_view text) override;
    void DrawTextOpaqueUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                            RgbaColour fore, RgbaColour back) override;
    void DrawTextClippedUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                             RgbaColour fore, RgbaColour back) override;
    void DrawTextTransparentUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                 RgbaColour fore) override;
    void MeasureCharacterPositionsUtf8(const PlatformFont *font, std::string_view text, double *positions) override;
    double MeasureTextWidthUtf8(const PlatformFont *font, std::string_view text) override;
    SurfaceFontMetrics FontMetrics(const PlatformFont *font) override;

    void PushClip(RectangleD rc) override;
    void PopClip() override;
    void ForgetCachedObjects() override;
    void FlushDrawing() override;

private:
    // How the bytes of a text call are read: by the surface's code-page mode,
    // or as UTF-8 whatever the mode.
    enum class TextEncoding {
        CodePageMode,
        Utf8
    };

    bool IsUtf8(TextEncoding encoding) const noexcept;
    // The brush recoloured, null when none can be made.
    ID2D1SolidColorBrush *BrushOf(RgbaColour colour) noexcept;
    void ApplyTextQuality(int quality) noexcept;
    // Fills with the fill colour, then outlines with the stroke.
    void FillAndOutline(ID2D1Geometry *geometry, FillAndStroke fillStroke) noexcept;
    void FillAndOutline(const D2D1_ROUNDED_RECT &inside, const D2D1_ROUNDED_RECT &edge,
                        FillAndStroke fillStroke) noexcept;
    void DrawText(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text, RgbaColour fore,
                  TextEncoding encoding, bool clipped);
    // On a background of the back colour.
    void DrawTextOn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text, RgbaColour fore,
                    RgbaColour back, TextEncoding encoding, bool clipped);
    // Nothing for a text of spaces only.
    void DrawTextWithoutBackground(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                   RgbaColour fore, TextEncoding encoding);
    void MeasurePositions(const PlatformFont *font, std::string_view text, double *positions,
                          TextEncoding encoding) const;
    double MeasureWidth(const PlatformFont *font, std::string_view text, TextEncoding encoding) const;
    ID2D1Bitmap *BitmapOf(DrawSurface &surface) const noexcept;
    void CheckInvariants() const noexcept;

    Win32::ComReference<ID2D1RenderTarget> target;
    Win32::ComReference<ID2D1BitmapRenderTarget> bitmapTarget;
    Win32::ComReference<ID2D1SolidColorBrush> brush;
    int codePageMode = 0;
    int clipsPushed = 0;
    int textQuality = noTextQuality;
    int dpi = 96;
    // Borrowed from the host, which keeps them alive across the paint.
    IDWriteRenderingParams *defaultParameters = nullptr;
    IDWriteRenderingParams *customParameters = nullptr;

    static constexpr int noTextQuality = 15;
};

} // namespace Tessera::Internal
