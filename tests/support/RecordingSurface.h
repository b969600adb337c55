// A drawing surface for tests and benchmarks: fixed metrics (every character
// one width, fixed ascent and descent) and, when asked, a readable record of
// every drawing call, one call a line.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/text/Utf8LeadByteTable.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal::Testing {

// Answers measuring calls from constants and turns drawing calls into lines of text, without
// drawing a pixel. Each drawing method formats its arguments through the static helpers and hands
// the line to Record, which appends it to calls; Text then joins them for comparison. With
// recording off the drawing methods leave no trace, but measuring works the same, which suits
// benchmarks. The code page mode decides how the plain measuring methods split bytes into
// characters, so it has to be set before they are used on UTF-8 text.
class RecordingSurface final : public DrawSurface {
public:
    static constexpr double characterWidth = 8.0;
    static constexpr double fontAscent = 12.0;
    static constexpr double fontDescent = 3.0;
    static constexpr double fontInternalLeading = 2.0;

    // The size is only stored; no drawing call is clipped to it or checked against it.
    explicit RecordingSurface(bool recording_ = true, int width_ = 0, int height_ = 0)
        : recording(recording_), width(width_), height(height_) {}

    // Bytes measured character by character through any recording surface
    // (the width cache's fixed-pitch shortcut for ASCII text never asks):
    // tests count layout work with it. Layout workers measure concurrently.
    static inline std::atomic<std::size_t> bytesMeasured{0};

    // Belongs to this surface alone: what is drawn on a pixmap goes into the pixmap's own list.
    std::vector<std::string> calls;
    bool recording;
    int width;
    int height;
    // 65001 means UTF-8. Under any other value, double-byte pages included, each byte is measured
    // as one character.
    int codePageMode = 0;

    // Every call ends with a newline, the last one too, so an expected text needs it as well. No
    // calls give an empty string.
    std::string Text() const {
        std::string all;
        for (const std::string &call : calls)
            all += call + "\n";
        return all;
    }

    void InitForMeasuring(void *) override {}
    void InitWithDevice(void *, void *, bool) override {}
    std::unique_ptr<DrawSurface> CreatePixmap(int w, int h) override {
        // The pixmap takes over the recording switch and the code page mode, so its text measures
        // as it would on the parent.
        auto pixmap = std::make_unique<RecordingSurface>(recording, w, h);
        pixmap->codePageMode = codePageMode;
        if (recording)
            Record("CreatePixmap " + std::to_string(w) + "x" + std::to_string(h));
        return pixmap;
    }
    void SetCodePageMode(int mode) override { codePageMode = mode; }
    void SetRenderingParameters(void *, void *) override {}
    void ReleaseDevice() override {}
    bool SupportsFeature(int code) override { return code == featurePixelModification; }
    bool IsInitialised() override { return true; }
    int VerticalDpi() override { return 96; }
    int PixelDivisions() override { return 1; }
    // Converts points to pixels at the 96 dpi that VerticalDpi reports: a size of 10 gives 13.33,
    // rounded to 13, and 12 gives exactly 16.
    int FontHeightForPoints(int size) override { return static_cast<int>(std::lround(size * 96.0 / 72.0)); }

    void DrawLine(PointD from, PointD to, StrokeStyle stroke) override {
        if (recording)
            Record("Line " + Point(from) + " " + Point(to) + " " + Stroke(stroke));
    }
    void DrawPolyline(const PointD *points, std::size_t count, StrokeStyle stroke) override {
        // Fewer than two points make no line, so such a call is left out of the record.
        if (count < 2)
            return;
        if (recording)
            Record("Polyline " + Points(points, count) + " " + Stroke(stroke));
    }
    void DrawPolygon(const PointD *points, std::size_t count, FillAndStroke fs) override {
        if (recording)
            Record("Polygon " + Points(points, count) + " " + Fill(fs));
    }
    void DrawRectangle(RectangleD rc, FillAndStroke fs) override {
        if (recording)
            Record("Rectangle " + Rect(rc) + " " + Fill(fs));
    }
    void FrameRectangle(RectangleD rc, StrokeStyle stroke) override {
        if (recording)
            Record("Frame " + Rect(rc) + " " + Stroke(stroke));
    }
    void FillRectangle(RectangleD rc, RgbaColour colour) override {
        if (recording)
            Record("Fill " + Rect(rc) + " " + Colour(colour));
    }
    void FillAlignedRectangle(RectangleD rc, RgbaColour colour) override {
        // Recorded as a plain Fill with the aligned coordinates, so the record does not show which
        // of the two methods was called.
        FillRectangle(PixelAlignRectangle(rc, 1), colour);
    }
    // Only the target area is kept; the pattern surface is neither read nor named.
    void FillRectangleWithPattern(RectangleD rc, DrawSurface &) override {
        if (recording)
            Record("FillPattern " + Rect(rc));
    }
    void DrawRoundedRectangle(RectangleD rc, FillAndStroke fs) override {
        if (recording)
            Record("RoundedRectangle " + Rect(rc) + " " + Fill(fs));
    }
    void DrawTranslucentRectangle(RectangleD rc, double corner, FillAndStroke fs) override {
        if (recording)
            Record("TranslucentRectangle " + Rect(rc) + " corner=" + Number(corner) + " " + Fill(fs));
    }
    // The record holds the number of stops but not their positions or colours, so gradients that
    // differ only in those look equal.
    void DrawGradientRectangle(RectangleD rc, const std::vector<GradientStop> &stops, int direction) override {
        if (recording)
            Record("Gradient " + Rect(rc) + " stops=" + std::to_string(stops.size()) +
                   " dir=" + std::to_string(direction));
    }
    // The pixels are never read, so two images of the same size and place leave the same line.
    void DrawRgbaImage(RectangleD rc, int w, int h, const unsigned char *) override {
        if (recording)
            Record("Image " + Rect(rc) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void DrawEllipse(RectangleD rc, FillAndStroke fs) override {
        if (recording)
            Record("Ellipse " + Rect(rc) + " " + Fill(fs));
    }
    void DrawStadium(RectangleD rc, FillAndStroke fs, StadiumEnds ends) override {
        if (recording)
            Record("Stadium " + Rect(rc) + " " + Fill(fs) + " ends=" + std::to_string(ends.value));
    }
    void CopyFromSurface(RectangleD destination, PointD source, DrawSurface &) override {
        if (recording)
            Record("Copy " + Rect(destination) + " from " + Point(source));
    }
    // There is no layout object to give, so a caller must be ready for null.
    std::unique_ptr<ScreenLineLayout> LayoutScreenLine(const ScreenLineText &) override { return nullptr; }

    void DrawTextOpaque(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                        RgbaColour fore, RgbaColour back) override {
        if (recording)
            Record("TextOpaque " + Rect(rc) + " base=" + Number(baseline) + " \"" + std::string(text) + "\" " +
                   Colour(fore) + " on " + Colour(back) + FontName(font));
    }
    void DrawTextClipped(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                         RgbaColour fore, RgbaColour back) override {
        if (recording)
            Record("TextClipped " + Rect(rc) + " base=" + Number(baseline) + " \"" + std::string(text) + "\" " +
                   Colour(fore) + " on " + Colour(back) + FontName(font));
    }
    void DrawTextTransparent(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                             RgbaColour fore) override {
        // Transparent text that is empty or all spaces would put nothing on the screen, so it is
        // not recorded. The opaque and clipped forms are, since they carry a background.
        if (text.find_first_not_of(' ') == std::string_view::npos)
            return;
        if (recording)
            Record("Text " + Rect(rc) + " base=" + Number(baseline) + " \"" + std::string(text) + "\" " + Colour(fore) +
                   FontName(font));
    }
    void MeasureCharacterPositions(const PlatformFont *, std::string_view text, double *positions) override {
        Measure(text, positions, codePageMode == 65001);
    }
    double MeasureTextWidth(const PlatformFont *, std::string_view text) override {
        return Width(text, codePageMode == 65001);
    }
    void DrawTextOpaqueUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                            RgbaColour fore, RgbaColour back) override {
        // The UTF-8 drawing methods forward to the plain ones, so a record reads the same
        // whichever was called.
        DrawTextOpaque(rc, font, baseline, text, fore, back);
    }
    void DrawTextClippedUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                             RgbaColour fore, RgbaColour back) override {
        DrawTextClipped(rc, font, baseline, text, fore, back);
    }
    void DrawTextTransparentUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                 RgbaColour fore) override {
        DrawTextTransparent(rc, font, baseline, text, fore);
    }
    void MeasureCharacterPositionsUtf8(const PlatformFont *, std::string_view text, double *positions) override {
        // Splits the text as UTF-8 whatever the code page mode says.
        Measure(text, positions, true);
    }
    double MeasureTextWidthUtf8(const PlatformFont *, std::string_view text) override { return Width(text, true); }
    SurfaceFontMetrics FontMetrics(const PlatformFont *) override {
        // The last value is the height, 12 + 3 = 15; the internal leading is not added to it.
        return {fontAscent, fontDescent, fontInternalLeading, fontAscent + fontDescent};
    }
    // Clips are recorded but not kept on a stack, so an unmatched PopClip goes into the record
    // without an error.
    void PushClip(RectangleD rc) override {
        if (recording)
            Record("PushClip " + Rect(rc));
    }
    void PopClip() override {
        if (recording)
            Record("PopClip");
    }
    void ForgetCachedObjects() override {}
    void FlushDrawing() override {}

    static std::string Number(double value) {
        char buffer[32];
        // %g drops trailing zeros, so 8.0 reads "8" and 13.5 reads "13.5". It keeps six
        // significant digits, so larger values lose detail.
        std::snprintf(buffer, sizeof(buffer), "%g", value);
        return buffer;
    }
    static std::string Colour(RgbaColour colour) {
        char buffer[16];
        // Eight hex digits with leading zeros show the whole 32-bit value; with the # and the
        // terminator that is 10 of the 16 bytes.
        std::snprintf(buffer, sizeof(buffer), "#%08X", static_cast<unsigned>(colour.value));
        return buffer;
    }
    static std::string Rect(RectangleD rc) {
        return "(" + Number(rc.left) + "," + Number(rc.top) + "," + Number(rc.right) + "," + Number(rc.bottom) + ")";
    }

private:
    void Record(std::string call) {
        // The drawing methods test the same switch beforehand, which spares them building a string
        // that would be dropped here.
        if (recording)
            calls.push_back(std::move(call));
    }
    static std::string Point(PointD pt) { return "(" + Number(pt.x) + "," + Number(pt.y) + ")"; }
    static std::string Points(const PointD *points, std::size_t count) {
        std::string text;
        // Points are joined by a hyphen, as in "(0,0)-(8,0)"; no points give an empty string.
        for (std::size_t i = 0; i < count; i++)
            text += (i ? "-" : "") + Point(points[i]);
        return text;
    }
    static std::string Stroke(StrokeStyle stroke) { return Colour(stroke.colour) + " w=" + Number(stroke.width); }
    static std::string Fill(FillAndStroke fs) { return "fill " + Colour(fs.fill) + " stroke " + Stroke(fs.stroke); }
    static std::string FontName(const PlatformFont *font) {
        // The leading blank is part of the result, so a null font adds nothing to the line.
        return font ? " font=" + font->Parameters().name : std::string();
    }
    // Every character one width; the bytes of a UTF-8 sequence share its right edge.
    static void Measure(std::string_view text, double *positions, bool utf8) {
        // Counts bytes, not characters, and adds up over all surfaces until a test resets it.
        // Width does not add to it.
        bytesMeasured += text.size();
        double x = 0.0;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t length = 1;
            if (utf8)
                length = Utf8LeadByteTable[static_cast<unsigned char>(text[i])] & 7;
            // A length of zero would never move i forward and the loop would not end.
            if (length == 0)
                length = 1;
            x += characterWidth;
            // Writes one position per byte: an "a" and a two-byte character give 8, 16, 16 as
            // UTF-8, and 8, 16, 24 otherwise. The check on i keeps a sequence cut off by the end
            // of the text from writing past the array.
            for (std::size_t k = 0; k < length && i < text.size(); k++)
                positions[i++] = x;
        }
    }
    static double Width(std::string_view text, bool utf8) {
        if (!utf8)
            return characterWidth * static_cast<double>(text.size());
        double width = 0.0;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = Utf8LeadByteTable[static_cast<unsigned char>(text[i])] & 7;
            // May step past the end when the last sequence is cut short. The loop then stops with
            // that character counted once, so the width equals the last position from Measure.
            i += length ? length : 1;
            width += characterWidth;
        }
        return width;
    }
};

} // namespace Tessera::Internal::Testing
