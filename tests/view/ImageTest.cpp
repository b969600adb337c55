/*
 * Checks how XPM pixmaps and RGBA images are parsed, converted, limited in size and drawn, alone
 * or through a marker symbol. Drawing goes to a RecordingSurface, which keeps the calls as text,
 * so an expected string is the complete output of one draw. A refused image is recognised by its
 * size: a pixmap falls back to 1 x 1, an RGBA image to 0 x 0 with no bytes. The marker tests draw
 * in a 16 x 16 cell, which the expected coordinates rest on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "support/RecordingSurface.h"
#include "view/images/RgbaImage.h"
#include "view/style/MarkerSymbol.h"

namespace Tessera::Internal {
namespace {

using Testing::RecordingSurface;

// The header gives width 2, height 1, two colours and one character per pixel; the row is a
// transparent pixel followed by a red one.
constexpr const char *twoPixels = "/* XPM */\nstatic const char *x[] = {\n\"2 1 2 1\",\n\". c None\",\n"
                                  "\"# c #FF0000\",\n\".#\"\n};\n";

TEST(PixmapImage, ParsesTextAndLinesAlike) {
    const PixmapImage fromText(twoPixels);
    const PixmapImage fromLines(std::vector<std::string_view>{"2 1 2 1", ". c None", "# c #FF0000", ".#"});
    for (const PixmapImage *image : {&fromText, &fromLines}) {
        EXPECT_EQ(image->Width(), 2);
        EXPECT_EQ(image->Height(), 1);
        EXPECT_EQ(image->PixelColour(0, 0).value, 0u);
        // The value holds alpha in its top byte and red in its lowest, while the RGBA bytes
        // checked below start with red.
        EXPECT_EQ(image->PixelColour(1, 0).value, 0xFF0000FFu);
    }
    RecordingSurface surface;
    fromText.Draw(surface, {0, 0, 2, 1});
    // The transparent pixel leaves no call at all; only the red one at x 1 is filled.
    EXPECT_EQ(surface.Text(), "Fill (1,0,2,1) #FF0000FF\n");
    const RgbaImage rgba = RgbaImage::FromPixmap(fromText);
    const std::vector<unsigned char> bytes(rgba.PixelBytes(), rgba.PixelBytes() + rgba.CountBytes());
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 0, 255, 0, 0, 255}));
}

TEST(PixmapImage, BadTextIsRefusedWithoutReadingPast) {
    const char *const badTexts[] = {
        "not an xpm",
        "/* XPM */ \"2 1 2 1\", \". c None\"",      // ends before the announced lines
        "/* XPM */ \"2 100000 2 1\", \". c None\"", // huge height, few lines
        "/* XPM */ \"-3 -1 2 1\"",                  // negative sizes
        "/* XPM */ \"2 1 2 1",                      // unterminated quote
    };
    for (const char *text : badTexts) {
        const PixmapImage image{std::string_view(text)};
        EXPECT_EQ(image.Width(), 1) << text;
        EXPECT_EQ(image.Height(), 1) << text;
        RecordingSurface surface;
        image.Draw(surface, {0, 0, 10, 10});
        // The 1 x 1 fallback paints nothing, so a refused pixmap leaves its target untouched.
        EXPECT_TRUE(surface.calls.empty()) << text;
    }
    // Lines claiming more rows than given are refused too.
    const PixmapImage shortLines(std::vector<std::string_view>{"2 3 1 1", "# c #000000", "##"});
    EXPECT_EQ(shortLines.Height(), 1);
    // Two characters per pixel keeps the size with code 0 pixels.
    const PixmapImage wide(std::vector<std::string_view>{"2 1 1 2", "## c #FF0000", "####"});
    EXPECT_EQ(wide.Width(), 2);
    // The colour defined for "##" is not looked up: the pixel is opaque black instead of red.
    EXPECT_EQ(wide.PixelColour(0, 0).value, 0xFF000000u);
}

// A header's size allocates the pixels: sizes the rows do not fill, or
// beyond the largest image, are refused before anything is allocated.
TEST(PixmapImage, SizesNotBackedByTheRowsAreRefused) {
    // Writes a single colour line, so each header passed in has to announce one colour and one
    // character per pixel.
    const auto xpm = [](const std::string &header, const std::vector<std::string> &rows) {
        std::string text = "/* XPM */\n\"" + header + "\",\n\"# c #FF0000\",\n";
        for (const std::string &row : rows)
            text += "\"" + row + "\",\n";
        return text;
    };
    struct Row {
        const char *name;
        std::string text;
        int width;
        int height;
    };
    // Only the total of the row lengths counts: "####" and an empty row give 4 of 8 pixels and are
    // refused, while 6 + 2 fill the area and pass. The row of 16777217 characters does fill its
    // area, so it is the limit of 4096 * 4096 = 16777216 pixels that turns it down.
    const Row rows[] = {
        {"16384 x 16384 in 49 KB of empty rows", xpm("16384 16384 1 1", std::vector<std::string>(16384)), 1, 1},
        {"rows shorter in all than the area", xpm("4 2 1 1", {"####", ""}), 1, 1},
        {"rows that fill the area between them", xpm("4 2 1 1", {"######", "##"}), 4, 2},
        {"one row beyond the largest image", xpm("16777217 1 1 1", {std::string(16777217, '#')}), 1, 1},
        {"numbers beyond an int", xpm("99999999999 99999999999 1 1", {"#"}), 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PixmapImage image{std::string_view(row.text)};
        EXPECT_EQ(image.Width(), row.width);
        EXPECT_EQ(image.Height(), row.height);
        const RgbaImage rgba = RgbaImage::FromPixmap(image);
        EXPECT_EQ(rgba.CountBytes(), static_cast<std::size_t>(row.width) * static_cast<std::size_t>(row.height) * 4);
    }
}

TEST(RgbaImage, SizesBeyondTheLargestImageAreRefused) {
    // Byte counts that overflow a 32-bit size or ask for gigabytes.
    const std::pair<int, int> sizes[] = {{65537, 65536}, {INT_MAX, INT_MAX}, {4097, 4096}, {1, 16777217}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const RgbaImage image(width, height, 1.0f, nullptr);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        EXPECT_EQ(image.CountBytes(), 0u);
        EXPECT_EQ(image.PixelBytes(), nullptr);
        MarkerSymbol marker;
        marker.SetRgbaImage(width, height, 1.0f, nullptr);
        RecordingSurface surface;
        marker.Draw(surface, {0, 0, 16, 16}, nullptr, 0, 0);
        // The marker still issues its image call, but with an empty rectangle at the middle of the
        // cell.
        EXPECT_EQ(surface.Text(), "Image (8,8,8,8) 0x0\n");
    }
    // Exactly at the limit the image is accepted, even with no pixels supplied, and takes 64 MiB.
    const RgbaImage largest(4096, 4096, 1.0f, nullptr);
    EXPECT_EQ(largest.CountBytes(), std::size_t{4096} * 4096 * 4);
}

TEST(RgbaImage, PremultipliedBgraAndImageSet) {
    const unsigned char in[] = {255, 255, 255, 255, 255, 255, 255, 128, 10, 20, 200, 0};
    unsigned char out[12];
    ConvertToPremultipliedBgra(out, in, 3);
    // White at alpha 128 becomes 255 * 128 / 255 = 128 in each channel, and the pixel with alpha 0
    // loses its colour entirely.
    EXPECT_EQ(std::vector<unsigned char>(out, out + 12),
              (std::vector<unsigned char>{255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0}));
    RgbaImageSet set;
    EXPECT_EQ(set.MaxWidth(), 0);
    set.AddImage(1, std::make_unique<RgbaImage>(16, 12, 1.0f, nullptr));
    set.AddImage(2, std::make_unique<RgbaImage>(20, 8, 1.0f, nullptr));
    // The two maxima are independent: the width comes from the second image and the height from
    // the first.
    EXPECT_EQ(set.MaxWidth(), 20);
    EXPECT_EQ(set.MaxHeight(), 12);
}

TEST(MarkerSymbol, ShapesDrawnAsTheCellAsks) {
    // Takes the marker by value and makes a new surface each time, so no calls carry over from one
    // check to the next.
    const auto draw = [](MarkerSymbol marker, int marginType, int foldPart = 0) {
        RecordingSurface surface;
        FontParameters parameters;
        parameters.name = "Margin";
        const auto font = PlatformFont::Create(parameters);
        marker.Draw(surface, {0, 0, 16, 16}, font.get(), foldPart, marginType);
        return surface.Text();
    };
    MarkerSymbol marker;
    for (int symbol : {25, 30, 34}) {
        marker.symbol = symbol;
        EXPECT_EQ(draw(marker, 0), "Fill (0,0,16,16) #FFFFFFFF\n") << symbol;
    }
    marker.symbol = markCircle;
    EXPECT_EQ(draw(marker, 0), "Ellipse (2,2,14,14) fill #FFFFFFFF stroke #FF000000 w=1\n");
    // In a line-number margin the circle sits at the left instead of the middle.
    EXPECT_EQ(draw(marker, 1), "Ellipse (1,2,13,14) fill #FFFFFFFF stroke #FF000000 w=1\n");
    marker.symbol = markCharacter + 'A';
    EXPECT_EQ(draw(marker, 0), "TextOpaque (4,1,12,15) base=13 \"A\" #FF000000 on #FFFFFFFF font=Margin\n");
    marker.symbol = markBar;
    EXPECT_EQ(draw(marker, 0, 0), "");
    // The bar reaches from -5 to 21, beyond the cell at both ends, so the clip cuts off its top
    // and bottom outline and leaves only the sides visible.
    EXPECT_EQ(draw(marker, 0, foldPartBody),
              "PushClip (0,0,16,16)\nRectangle (5,-5,11,21) fill #FFFFFFFF stroke #FF000000 w=1\nPopClip\n");
}

TEST(MarkerSymbol, FoldBoxSizeFollowsStrokeParity) {
    for (const auto &[stroke, boxSize] : {std::pair{1.0, 13.0}, std::pair{2.0, 12.0}}) {
        MarkerSymbol marker;
        marker.symbol = markBoxPlus;
        marker.strokeWidth = stroke;
        RecordingSurface surface;
        marker.Draw(surface, {0, 0, 16, 16}, nullptr, 0, 0);
        // Stops the test here when there are too few calls, since calls[1] is read next.
        ASSERT_GE(surface.calls.size(), 2u);
        // The second call draws the left half of the box outline.
        const std::string &call = surface.calls[1];
        const double left = std::stod(call.substr(call.find('(') + 1));
        // Finds the second comma after the bracket; the number behind it is the third, the
        // right-hand x, and std::stod stops reading at the character that ends it.
        const std::size_t third = call.find(',', call.find(',', call.find('(')) + 1);
        const double right = std::stod(call.substr(third + 1));
        EXPECT_EQ(right - left, boxSize) << call;
    }
}

TEST(MarkerSymbol, CopiesOwnTheirPixmap) {
    MarkerSymbol first;
    first.SetPixmapFromText(twoPixels);
    MarkerSymbol second = first;
    second.SetPixmapFromLines({"1 1 1 1", "# c #00FF00", "#"});
    // Were the pixmap shared and changed in place, the first marker would now report width 1.
    EXPECT_EQ(first.pixmap->Width(), 2);
    EXPECT_EQ(second.pixmap->Width(), 1);
    // Setting a pixmap also switches the symbol, with no separate assignment by the caller.
    EXPECT_EQ(first.symbol, markPixmap);
}

} // namespace
} // namespace Tessera::Internal
