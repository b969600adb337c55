// A Direct2D surface drawing into a white 32-bit DIB section through a DC
// render target, whose pixels the tests read after the drawing ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/handles/ComReference.h"
#include "view/surface/PlatformFont.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/Direct2DSurface.h"
#include "win32/direct2d/DirectWriteFont.h"
#include "win32/direct2d/WindowRenderTargets.h"
#include "win32/platform/DibSection.h"

namespace Tessera::Internal {

class Direct2DCanvas {
public:
    static constexpr int Width = 240;
    static constexpr int Height = 64;
    static constexpr RgbaColour White{0xFFFFFFFFu};

    Direct2DCanvas() {
        if (!Win32::LoadDirect2D() || !dib.Create(nullptr, Width, -Height))
            return;
        const RECT area{0, 0, Width, Height};
        if (FAILED(Win32::CreateDcRenderTarget(Win32::WindowRenderTargets::DcTargetProperties(), target.Put())) ||
            !target || FAILED(target->BindDC(dib.Dc(), &area)))
            return;
        target->BeginDraw();
        surface.InitWithDevice(target.Get(), nullptr, false);
        surface.FillRectangle({0, 0, Width, Height}, White);
        drawing = true;
    }
    ~Direct2DCanvas() { Finish(); }

    // False where this system cannot draw with Direct2D into a DC.
    bool Drawing() const { return drawing; }
    Direct2DSurface &Surface() { return surface; }
    ID2D1RenderTarget *Target() const { return target.Get(); }

    // Ends the drawing so the pixels can be read; true when Direct2D reports
    // no failure.
    bool Finish() {
        if (!drawing)
            return finished;
        drawing = false;
        surface.ReleaseDevice();
        finished = SUCCEEDED(target->EndDraw(nullptr, nullptr));
        ::GdiFlush();
        return finished;
    }

    // The pixel as 0xBBGGRR, the order colours are given in.
    std::uint32_t At(int x, int y) const {
        const std::uint32_t bgra = dib.Pixels()[y * Width + x];
        return ((bgra & 0xFF) << 16) | (bgra & 0xFF00) | ((bgra >> 16) & 0xFF);
    }

    int Count(std::uint32_t colour, int left = 0, int top = 0, int right = Width, int bottom = Height) const {
        int count = 0;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                count += At(x, y) == colour;
        return count;
    }

    // Pixels that are not white inside the area.
    int Inked(int left = 0, int top = 0, int right = Width, int bottom = Height) const {
        return (right - left) * (bottom - top) - Count(0xFFFFFF, left, top, right, bottom);
    }

private:
    Win32::DibSection dib;
    Win32::ComReference<ID2D1DCRenderTarget> target;
    Direct2DSurface surface;
    bool drawing = false;
    bool finished = false;
};

// A family DirectWrite has on this system: Wine's DirectWrite lists only the
// fonts it found, and its layouts fail for a family it does not have.
inline std::string DirectWriteFamilyForTests() {
    IDWriteFactory *factory = Win32::DirectWriteFactory();
    Win32::ComReference<IDWriteFontCollection> fonts;
    Win32::ComReference<IDWriteFontFamily> family;
    Win32::ComReference<IDWriteLocalizedStrings> names;
    wchar_t name[LF_FACESIZE]{};
    if (!factory || FAILED(factory->GetSystemFontCollection(fonts.Put(), FALSE)) || !fonts ||
        fonts->GetFontFamilyCount() == 0 || FAILED(fonts->GetFontFamily(0, family.Put())) ||
        FAILED(family->GetFamilyNames(names.Put())) || FAILED(names->GetString(0, name, LF_FACESIZE)))
        return "Tahoma";
    char utf8[LF_FACESIZE * 3]{};
    ::WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8, sizeof(utf8), nullptr, nullptr);
    return utf8;
}

// A font for a Direct2D technology that DirectWrite can lay out here.
inline FontParameters Direct2DFontParameters(double size = 16.0) {
    return {.name = DirectWriteFamilyForTests(),
            .size = size,
            .weight = 400,
            .extraFlags = 1,
            .technology = 1,
            .characterSet = DEFAULT_CHARSET,
            .locale = "en-us"};
}

// Tests that need DirectWrite and a font it can lay out.
class Direct2DFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Win32::LoadDirect2D())
            GTEST_SKIP() << "Direct2D and DirectWrite cannot be loaded here";
        font = CreateFontForTechnology(Direct2DFontParameters());
        ASSERT_NE(TextFormatOf(font.get()), nullptr);
    }

    std::shared_ptr<PlatformFont> font;
};

} // namespace Tessera::Internal
