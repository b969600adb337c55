// The drawing surface on a GDI device context: a window's paint context, a
// printer, a memory context for measuring, or an off-screen pixmap.
#pragma once

#include <windows.h>

#include <vector>

#include "base/handles/GdiHandles.h"
#include "platform/OsServices.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

// Draws with integer GDI calls; translucency, gradients and images go through
// 32-bit DIB sections blended with GdiAlphaBlend. Pens, brushes and fonts stay
// selected between calls and are put back when the device is released. A
// pixmap joins opaque fills of one colour that continue each other along a
// row into one fill, drawn before anything else touches it (FlushDrawing, a
// copy or pattern taken from it, any other drawing, a clip, the release).
class GdiSurface : public DrawSurface {
public:
    GdiSurface() = default;
    ~GdiSurface() override;

    static std::unique_ptr<DrawSurface> Create();

    void InitForMeasuring(void *window) override;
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

    HDC Dc() const noexcept { return dc; }

private:
    enum class TextEncoding {
        CodePageMode,
        Utf8
    };

    void Attach(HDC context, bool owned) noexcept;
    bool SelectStrokePen(StrokeStyle stroke) noexcept;
    bool SelectFillBrush(RgbaColour colour) noexcept;
    void SelectFont(const PlatformFont *font) noexcept;
    // These set the device context's state only when it differs from what
    // this surface last set: each GDI call costs far more than the check.
    void SetTextColour(COLORREF colour) noexcept;
    void SetBackColour(COLORREF colour) noexcept;
    void SetBackMode(int mode) noexcept;
    // Forgets the state above, after something else (RestoreDC, the caller)
    // may have changed the context.
    void ForgetDeviceState() noexcept;
    void FillOpaque(const RECT &r, COLORREF colour) noexcept;
    // Puts back the clip region from before the outermost PushClip still open.
    void RestoreFirstClip() noexcept;
    void DrawPendingFill() noexcept;
    bool UsesUtf16(TextEncoding encoding) const noexcept;
    void DrawText(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text, UINT options,
                  TextEncoding encoding);
    // Draws on a background of the back colour.
    void DrawTextOn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text, RgbaColour fore,
                    RgbaColour back, UINT options, TextEncoding encoding);
    void DrawTextTransparentIn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                               RgbaColour fore, TextEncoding encoding);
    void MeasurePositions(const PlatformFont *font, std::string_view text, double *positions, TextEncoding encoding);
    double MeasureWidth(const PlatformFont *font, std::string_view text, TextEncoding encoding);
    // Blends premultiplied BGRA pixels made by fill at (left, top).
    template <typename Fill>
    void BlendPixels(int left, int top, int width, int height, Fill fill);

    HDC dc = nullptr;
    Win32::MemoryDcHandle ownedDc;
    Win32::PenHandle pen;
    HGDIOBJ previousPen = nullptr;
    Win32::BrushHandle brush;
    HGDIOBJ previousBrush = nullptr;
    HGDIOBJ previousFont = nullptr;
    HFONT selectedFont = nullptr;
    static constexpr COLORREF unknownColour = CLR_INVALID;
    COLORREF textColour = unknownColour;
    COLORREF backColour = unknownColour;
    int backMode = 0; // 0: not known
    // The clip region from before each open PushClip, by depth.
    struct SavedClip {
        Win32::RegionHandle region;
        bool hadClip = false; // false: there was no clip region
    };
    std::vector<SavedClip> clips;
    std::size_t clipDepth = 0;
    bool fillPending = false;
    RECT pendingFill{};
    COLORREF pendingColour = 0;
    Win32::BitmapHandle bitmap;
    HGDIOBJ previousBitmap = nullptr;
    Platform::ExclusiveLock measuringLock;
    int codePageMode = 0;
    int dpi = 96;
};

} // namespace Tessera::Internal
