// What a window shows on the screen, read pixel by pixel after it painted
// everything; a failed check can keep the copy as a bitmap file to look at.
#pragma once

#include "win32app/support/PixelCopy.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Korvelin::App::Testing {

class ScreenCopy {
public:
    explicit ScreenCopy(HWND window) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        RECT client{};
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        HDC source = GetDC(window);
        copy = CopyPixels(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY); });
        ReleaseDC(window, source);
    }

    // The pixel as a COLORREF.
    COLORREF At(int x, int y) const {
        const std::uint32_t p = copy[static_cast<std::size_t>(y) * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int CountOf(COLORREF colour, const RECT &area) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }

    // Writes the copy as a 32-bit bitmap file beside the test program; returns its path.
    std::wstring SaveBesideProgram(const std::wstring &name) const {
        wchar_t self[MAX_PATH + 1]{};
        GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
        std::wstring path = self;
        path = path.substr(0, path.find_last_of(L'\\') + 1) + name;
        BITMAPINFOHEADER info{};
        info.biSize = sizeof(info);
        info.biWidth = width;
        info.biHeight = -height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        const DWORD bytes = static_cast<DWORD>(copy.size() * sizeof(std::uint32_t));
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42; // "BM"
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + bytes;
        FILE *out = _wfopen(path.c_str(), L"wb");
        if (out == nullptr)
            return {};
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info, sizeof(info), 1, out);
        std::fwrite(copy.data(), 1, bytes, out);
        std::fclose(out);
        return path;
    }

    int width = 0;
    int height = 0;

private:
    std::vector<std::uint32_t> copy;
};

} // namespace Korvelin::App::Testing
