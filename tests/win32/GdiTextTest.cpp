/*
 * Follows text from a font request to pixels and positions: the LOGFONT made from the parameters,
 * the metrics of the realised font, drawing with and without a background, and measuring. Drawing
 * checks count ink colours on a SurfaceCanvas, while measuring checks compare positions, which are
 * given per byte even where several bytes form one character. A surface's code-page mode, text
 * colours and background mode persist between calls, so the order of calls matters within a test.
 * The last tests check the UTF-16 conversion and the spreading of extents directly, without a
 * surface.
 */
#include "SurfaceCanvas.h"

#include "base/handles/GdiHandles.h"
#include "win32/surface/SurfaceText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Tessera::Internal {
namespace {

// Red and green are the two lowest bytes; the pixel value leaves out the alpha byte.
constexpr RgbaColour Yellow{0xFF00FFFFu};
constexpr std::uint32_t YellowPixel = 0x00FFFF;

TEST(Win32Font, LogicalFontFollowsTheRequest) {
    struct Case {
        double size;
        int quality;
        LONG height;
        BYTE lfQuality;
    };
    // A negative lfHeight asks for a character height and not a cell height. The size's sign is
    // dropped and its value rounded, so 13.5 and -13.5 both give -14 and 12.4 gives -12. A quality
    // with no match, such as 5, falls back to the default.
    const Case cases[] = {
        {13.5, 0, -14, DEFAULT_QUALITY},     {-13.5, 1, -14, NONANTIALIASED_QUALITY},
        {12.4, 2, -12, ANTIALIASED_QUALITY}, {9.0, 3, -9, CLEARTYPE_QUALITY},
        {9.0, 5, -9, DEFAULT_QUALITY},       {9.0, 0x13, -9, CLEARTYPE_QUALITY}, // only the low four bits count
    };
    for (const Case &c : cases) {
        FontParameters parameters = TestFontParameters(c.size);
        parameters.extraFlags = c.quality;
        parameters.weight = 700;
        parameters.italic = true;
        parameters.characterSet = 128;
        const LOGFONTW lf = LogicalFontOf(parameters);
        EXPECT_EQ(lf.lfHeight, c.height) << c.size;
        EXPECT_EQ(lf.lfQuality, c.lfQuality) << c.quality;
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfItalic, 1);
        EXPECT_EQ(lf.lfCharSet, 128);
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    }
}

TEST(Win32Font, FaceNamesAreCutToTheFieldAndDecodedFromUtf8) {
    FontParameters parameters = TestFontParameters();
    parameters.name = std::string(40, 'a');
    LOGFONTW lf = LogicalFontOf(parameters);
    // The field holds LF_FACESIZE units including the terminator, so a name of 40 letters keeps
    // 31.
    EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(LF_FACESIZE - 1, L'a')); // terminated inside the field
    // Each full-width letter takes three bytes in UTF-8 but one UTF-16 unit: EF BC AD becomes
    // U+FF2D.
    parameters.name = "\xEF\xBC\xAD\xEF\xBC\xB3 Gothic";                         // full-width "MS"
    lf = LogicalFontOf(parameters);
    EXPECT_STREQ(lf.lfFaceName, L"\xFF2D\xFF33 Gothic");
}

TEST(Win32Font, FontsAreRealisedAndMeasuredConsistently) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference small = PlatformFont::Create(TestFontParameters(12));
    const FontReference large = PlatformFont::Create(TestFontParameters(24));
    ASSERT_NE(GdiFontOf(small.get()), nullptr);
    const SurfaceFontMetrics smallMetrics = surface.FontMetrics(small.get());
    const SurfaceFontMetrics largeMetrics = surface.FontMetrics(large.get());
    // The metrics must add up exactly for both sizes, because ascent, descent and height are
    // reported separately.
    for (const SurfaceFontMetrics &m : {smallMetrics, largeMetrics}) {
        EXPECT_GT(m.ascent, 0);
        EXPECT_GT(m.descent, 0);
        EXPECT_GE(m.internalLeading, 0);
        EXPECT_EQ(m.ascent + m.descent, m.height);
    }
    // A character height of 12 pixels: the cell is 12 plus the internal
    // leading, as GDI realises that request in the face the machine has for
    // the name (one whose ascent and descent round up separately comes out
    // a pixel higher).
    const LOGFONTW requested = LogicalFontOf(TestFontParameters(12));
    // The reference measurement uses its own context and font, so it does not depend on what the
    // surface has selected or remembered.
    const Win32::MemoryDcHandle screen(::CreateCompatibleDC(nullptr));
    const Win32::FontHandle reference(::CreateFontIndirectW(&requested));
    TEXTMETRICW realised{};
    {
        // The inner scope puts the old font back before the reference font is deleted, since a
        // font should not be deleted while it is selected.
        const Win32::ScopedSelection selected(screen.Get(), reference.Get());
        ASSERT_TRUE(::GetTextMetricsW(screen.Get(), &realised));
    }
    EXPECT_EQ(smallMetrics.height, realised.tmHeight);
    EXPECT_EQ(smallMetrics.internalLeading, realised.tmInternalLeading);
    // Taking the internal leading off the cell height leaves the requested character height of 12;
    // one pixel is allowed for rounding.
    EXPECT_NEAR(smallMetrics.height - smallMetrics.internalLeading, 12, 1);
    EXPECT_GT(largeMetrics.height, smallMetrics.height);
    const double narrow = surface.MeasureTextWidth(small.get(), "xxxxxxxxxx");
    const double wide = surface.MeasureTextWidth(large.get(), "xxxxxxxxxx");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
}

TEST(GdiSurface, TextIsDrawnInTheGivenColoursAtTheBaseline) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    // Without antialiasing there are no blended edge pixels, so exact colour counts find the
    // letters' full ink.
    const FontReference font = PlatformFont::Create(TestFontParameters(20)); // not antialiased
    const SurfaceFontMetrics metrics = surface.FontMetrics(font.get());
    // The rectangle starts at row 4, so adding the ascent puts the top of the font's cell at the
    // top of the rectangle.
    const double baseline = 4 + metrics.ascent;
    surface.DrawTextOpaque({10, 4, 110, 4 + metrics.height}, font.get(), baseline, "HHHH", Red, Yellow);
    const int ink = canvas.Count(RedPixel, 10, 4, 110, 4 + static_cast<int>(metrics.height));
    EXPECT_GT(ink, 20);
    // The rectangle's red count was taken first; an equal count for the whole canvas means that no
    // letter spilled over.
    EXPECT_EQ(canvas.Count(RedPixel), ink); // nothing outside the rectangle
    EXPECT_GT(canvas.Count(YellowPixel, 10, 4, 110, 4 + static_cast<int>(metrics.height)), 0);
    // Capital letters sit on the baseline and do not reach below it.
    EXPECT_EQ(canvas.Count(RedPixel, 0, static_cast<int>(baseline), SurfaceCanvas::Width, SurfaceCanvas::Height), 0);
    // The row just above the baseline must hold ink. Together with the empty rows from the
    // baseline down, this fixes the bottom of the letters to the exact row.
    EXPECT_GT(
        canvas.Count(RedPixel, 0, static_cast<int>(baseline) - 1, SurfaceCanvas::Width, static_cast<int>(baseline)), 0);
}

TEST(GdiSurface, ClippedTextTouchesNothingOutsideItsRectangle) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference font = PlatformFont::Create(TestFontParameters(24));
    const SurfaceFontMetrics metrics = surface.FontMetrics(font.get());
    // A rectangle narrower and shorter than the text.
    surface.DrawTextClipped({20, 10, 40, 20}, font.get(), 10 + metrics.ascent, "WWWWWW", Red, Yellow);
    // The rectangle is 20 * 10 = 200 pixels. The whole canvas has 200 coloured pixels and the
    // rectangle itself has 200 that are not white, so it is completely covered and nothing lies
    // outside.
    EXPECT_EQ(canvas.Count(YellowPixel) + canvas.Count(RedPixel), 200);
    EXPECT_EQ(canvas.Inked(20, 10, 40, 20), 200);
    EXPECT_GT(canvas.Count(RedPixel), 0);
    // The same clip pushed as a clip region for transparent text.
    surface.PushClip({100, 10, 120, 20});
    // The text rectangle is far larger than the clip, so here the pushed clip alone confines the
    // letters.
    surface.DrawTextTransparent({100, 0, 240, 64}, font.get(), 10 + metrics.ascent, "WWWWWW", Red);
    surface.PopClip();
    EXPECT_GT(canvas.Count(RedPixel, 100, 10, 120, 20), 0);
    // The larger area starts at column 80, clear of the first drawing, which ends at column 39.
    // Equal counts mean that no ink fell outside the clip.
    EXPECT_EQ(canvas.Inked(80, 0, 240, 64), canvas.Inked(100, 10, 120, 20));
}

TEST(GdiSurface, TextColoursAndBackgroundsHoldAcrossCallsAndClips) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference font = PlatformFont::Create(TestFontParameters(20));
    const SurfaceFontMetrics metrics = surface.FontMetrics(font.get());
    // Boxes are 40 wide and start 50 apart, so the result of each call can be counted on its own.
    const auto box = [&](double left) { return RectangleD{left, 4, left + 40, 4 + metrics.height}; };
    const auto inkOf = [&](double left, std::uint32_t colour) {
        return canvas.Count(colour, static_cast<int>(left), 4, static_cast<int>(left) + 40,
                            4 + static_cast<int>(metrics.height));
    };
    // Transparent text, then opaque text: the second has its background again.
    surface.DrawTextTransparent(box(0), font.get(), 4 + metrics.ascent, "HH", Red);
    // The call before left the context in transparent mode, so this one has to switch the
    // background back on.
    surface.DrawTextOpaque(box(50), font.get(), 4 + metrics.ascent, "HH", Red, Yellow);
    EXPECT_GT(inkOf(50, YellowPixel), 0);
    // The same colours again inside and after a clip still draw in them.
    surface.PushClip({100, 0, 240, 64});
    // Colours and mode match the previous opaque call, so a surface may skip setting them again.
    // That is right only if pushing the clip left them unchanged in the context.
    surface.DrawTextOpaque(box(100), font.get(), 4 + metrics.ascent, "HH", Red, Yellow);
    surface.PopClip();
    // The text colour is the same as inside the popped clip, but the background mode has to
    // change.
    surface.DrawTextTransparent(box(150), font.get(), 4 + metrics.ascent, "HH", Red);
    EXPECT_GT(inkOf(100, YellowPixel), 0);
    EXPECT_GT(inkOf(150, RedPixel), 0);
    EXPECT_EQ(inkOf(150, YellowPixel), 0);
    EXPECT_EQ(canvas.Inked(150, 4, 190, 4 + static_cast<int>(metrics.height)), inkOf(150, RedPixel)); // no background
    // Releasing leaves the context drawing text backgrounds, as it found it.
    HDC dc = surface.Dc();
    // Draws transparent text last, so that the release has a changed background mode to put back.
    surface.DrawTextTransparent(box(0), font.get(), 4 + metrics.ascent, "HH", Red);
    surface.ReleaseDevice();
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
}

TEST(GdiSurface, TransparentTextOfSpacesDrawsNothing) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference font = PlatformFont::Create(TestFontParameters(20));
    // The empty string and the spaces go through both the byte and the UTF-8 operation, and
    // neither may paint a background.
    for (const char *text : {"", "   "}) {
        surface.DrawTextTransparent({0, 0, 100, 30}, font.get(), 20, text, Red);
        surface.DrawTextTransparentUtf8({0, 0, 100, 30}, font.get(), 20, text, Red);
    }
    EXPECT_EQ(canvas.Inked(), 0);
    // Counterpart to the blank texts: one visible letter with the same font, rectangle and
    // baseline does leave ink, so the zero above is not caused by the arguments.
    surface.DrawTextTransparentUtf8({0, 0, 100, 30}, font.get(), 20, "\xC3\x84", Red);
    EXPECT_GT(canvas.Count(RedPixel), 0);
    EXPECT_EQ(canvas.Inked(), canvas.Count(RedPixel)); // no background
}

TEST(GdiSurface, Utf8TextDrawsTheSameAsItsCharacters) {
    // In code-page mode 65001 the byte operations decode UTF-8 just as the UTF-8 ones do.
    const std::string text = "\xC3\x84\xE2\x82\xAC\xC3\x9F"; // Ä€ß
    SurfaceCanvas direct;
    SurfaceCanvas byMode;
    const FontReference font = PlatformFont::Create(TestFontParameters(20));
    direct.Surface().DrawTextOpaqueUtf8({0, 0, 100, 30}, font.get(), 20, text, Red, Yellow);
    // CP_UTF8 is 65001. The mode belongs to the surface, so it is set on this one alone and the
    // two canvases stay independent.
    byMode.Surface().SetCodePageMode(CP_UTF8);
    byMode.Surface().DrawTextOpaque({0, 0, 100, 30}, font.get(), 20, text, Red, Yellow);
    // Rules out that two blank canvases compare as equal.
    EXPECT_GT(direct.Count(RedPixel), 0);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 100; x++)
            ASSERT_EQ(direct.At(x, y), byMode.At(x, y)) << x << "," << y;
}

TEST(GdiSurface, PositionsOfUtf8TextRiseToTheFullWidth) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference font = PlatformFont::Create(TestFontParameters(16));
    // a, Ä (2 bytes), € (3 bytes), U+1F600 (4 bytes, two UTF-16 units), b
    const std::string text = "a\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80"
                             "b";
    // Starting from -1 exposes bytes that were never written, because real positions rise from
    // zero.
    std::vector<double> positions(text.size(), -1.0);
    surface.MeasureCharacterPositionsUtf8(font.get(), text, positions.data());
    // Byte indexes grouped by character: 1 + 2 + 3 + 4 + 1 = 11 bytes. The bytes of a group share
    // the position of their character's right edge, and that edge must lie beyond the previous
    // group's.
    const std::vector<std::vector<std::size_t>> characters = {{0}, {1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {10}};
    double previous = 0.0;
    for (const auto &bytes : characters) {
        for (std::size_t byte : bytes)
            EXPECT_EQ(positions[byte], positions[bytes.front()]) << byte;
        EXPECT_GT(positions[bytes.front()], previous) << bytes.front();
        previous = positions[bytes.front()];
    }
    EXPECT_EQ(positions.back(), surface.MeasureTextWidthUtf8(font.get(), text));

    // The byte operation in mode 65001 agrees; in mode 0 every byte is a character.
    std::vector<double> byMode(text.size(), -1.0);
    surface.SetCodePageMode(CP_UTF8);
    surface.MeasureCharacterPositions(font.get(), text, byMode.data());
    EXPECT_EQ(byMode, positions);
    surface.SetCodePageMode(0);
    // Pure ASCII gives one character per byte in mode 0 too, so the positions can be compared byte
    // by byte.
    const std::string ascii = "iiWW";
    std::vector<double> bytes(ascii.size(), -1.0);
    surface.MeasureCharacterPositions(font.get(), ascii, bytes.data());
    EXPECT_LT(bytes[0], bytes[1]);
    // Compares the advance of the second i with that of the second W; if the advances were not
    // separate for each character, they could come out equal.
    EXPECT_LT(bytes[1] - bytes[0], bytes[3] - bytes[2]);
    EXPECT_EQ(bytes[3], surface.MeasureTextWidth(font.get(), ascii));
}

TEST(GdiSurface, LongTextsAreMeasuredBeyondTheFixedBuffers) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const FontReference font = PlatformFont::Create(TestFontParameters(12));
    std::string text;
    for (int i = 0; i < 300; i++)
        text += "\xC3\xA9"; // 600 bytes, 300 units
    std::vector<double> positions(text.size(), -1.0);
    surface.MeasureCharacterPositionsUtf8(font.get(), text, positions.data());
    const double one = positions[0];
    EXPECT_GT(one, 0);
    EXPECT_DOUBLE_EQ(positions.back(), surface.MeasureTextWidthUtf8(font.get(), text));
    // The same letter repeated 300 times should measure about 300 times its first position. The
    // margin allows one pixel of rounding per letter.
    EXPECT_NEAR(positions.back(), 300 * one, 300);

    // Mode 0 measures at most 65,535 bytes of a text.
    const std::string huge(70000, 'x');
    // The last 70,000 - 65,535 = 4,465 bytes add nothing, so the text measures the same as its
    // first 65,535 bytes.
    EXPECT_EQ(surface.MeasureTextWidth(font.get(), huge),
              surface.MeasureTextWidth(font.get(), std::string_view(huge).substr(0, 65535)));
}

TEST(GdiSurface, MeasuringFromSeveralThreadsGivesTheSamePositions) {
    // Layout workers measure on one measuring surface at once, with two fonts.
    InstallWin32DrawingFactories();
    GdiSurface surface;
    surface.InitForMeasuring(nullptr);
    // The fonts are created once, before the threads start, and shared by them, so the fonts as
    // well as the surface are used concurrently.
    const FontReference fonts[] = {PlatformFont::Create(TestFontParameters(12)),
                                   PlatformFont::Create(TestFontParameters(20))};
    const std::string text = "Measure \xC3\xA9\xE2\x82\xAC and WWW iii";
    std::vector<double> expected[2];
    // The expected positions are measured on this thread alone, before any worker runs.
    for (int f = 0; f < 2; f++) {
        expected[f].assign(text.size(), 0.0);
        surface.MeasureCharacterPositionsUtf8(fonts[f].get(), text, expected[f].data());
    }
    // If both fonts gave the same positions, measuring with the wrong one would go unnoticed.
    ASSERT_NE(expected[0], expected[1]);
    constexpr int threadCount = 4;
    constexpr int rounds = 200;
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < threadCount; t++) {
        // The thread number is captured by value because the loop variable changes. The rest is
        // captured by reference, which holds because the threads are joined before those variables
        // go out of scope.
        threads.emplace_back([&, t] {
            std::vector<double> positions(text.size());
            for (int i = 0; i < rounds; i++) {
                // Neighbouring threads start on different fonts and switch every round: thread 0
                // begins with font 0 and thread 1 with font 1. A font left selected by one thread
                // would thus show up as a wrong result in another.
                const int f = (t + i) % 2;
                surface.MeasureCharacterPositionsUtf8(fonts[f].get(), text, positions.data());
                // Workers only add to an atomic counter, by 1 for each differing result; the
                // expectation itself is checked on the main thread.
                mismatches += positions != expected[f];
            }
        });
    }
    // Joining makes the count final: 4 * 200 = 800 comparisons are done before it is read.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(SurfaceText, Utf16FormOfAsciiAndOtherText) {
    struct Case {
        std::string text;
        std::u16string units;
    };
    // The number of units can be smaller than the number of bytes: the emoji's four bytes become a
    // surrogate pair, and 599 letters plus a two-byte one are 601 bytes but 600 units.
    const Case cases[] = {
        {"", u""},
        {"int x = 1;", u"int x = 1;"},
        {"a\xC3\x84z", u"a\u00C4z"},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"a\xE2\x82", u"a\u00E2"},                          // a cut sequence becomes its lead byte
        {std::string(600, 'q'), std::u16string(600, u'q')}, // longer than the in-place buffer
        {std::string(599, 'q') + "\xC3\xA9", std::u16string(599, u'q') + u"\u00E9"},
    };
    for (const Case &c : cases) {
        Utf16Text converted(c.text);
        // The units are compared by length and not up to a terminator. The converted text is a
        // named object, so it is still alive while they are copied.
        const std::u16string units(reinterpret_cast<const char16_t *>(converted.Units()),
                                   static_cast<std::size_t>(converted.Length()));
        EXPECT_EQ(units, c.units) << c.text.substr(0, 20);
    }
}

TEST(SurfaceText, ExtentsOfUnitsSpreadOverTheBytesOfTheirCharacters) {
    // Extents are running widths, one per UTF-16 unit; positions are the expected results, one per
    // byte.
    struct Case {
        std::string text;
        std::vector<int> extents;
        std::vector<double> positions;
    };
    // In the emoji case the pair has extents 4 and 10. Its four bytes take 10, the extent after
    // the second unit, and the letter that follows takes 15. With no extents at all the positions
    // are 0.
    const Case cases[] = {
        {"ab", {3, 7}, {3, 7}},
        {"\xC3\x84z", {5, 9}, {5, 5, 9}},
        {"\xF0\x9F\x98\x80"
         "a",
         {4, 10, 15},
         {10, 10, 10, 10, 15}},
        // A sequence cut by the end decodes as its lead byte; the rest takes the last position.
        {"a\xE2\x82", {3, 8}, {3, 8, 8}},
        // Fewer extents than characters (a failed fit): the rest repeat the last.
        {"abc", {2}, {2, 2, 2}},
        {"ab", {}, {0, 0}},
    };
    for (const Case &c : cases) {
        std::vector<double> positions(c.text.size(), -1.0);
        // The number of extents is passed separately from the text, so the function can stop
        // reading them when there are fewer than the text needs.
        SpreadUtf16ExtentsOverUtf8(c.text, c.extents.data(), c.extents.size(), positions.data());
        EXPECT_EQ(positions, c.positions) << c.text;
    }
}

} // namespace
} // namespace Tessera::Internal
