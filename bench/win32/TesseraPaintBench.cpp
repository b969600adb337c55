// Paints a full 1280 x 1024 "Tessera" window of styled C++ into a memory
// bitmap many times with the GDI surface, and, as the floor to compare
// against, draws the same visible text with plain ExtTextOutW calls, one per
// run of one style. Windows only (run it under Wine on Linux).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/EditorMessages.h"
#include "view/editorview/EditorViewServices.h"
#include "view/style/ViewSettings.h"
#include "view/surface/DrawSurface.h"
#include "win32/Tessera.h"
#include "win32/surface/Win32Font.h"
#include "win32/window/EditorWindow.h"

namespace {

using namespace Tessera;
using Internal::RgbaColour;

constexpr int width = 1280;
constexpr int height = 1024;
constexpr int frames = 1000;

// Styles of the tiny tokeniser below and their colours (0xAABBGGRR).
enum TokenStyle : unsigned char {
    plain = 0,
    keyword = 1,
    comment = 2,
    text = 3,
    number = 4,
};
constexpr RgbaColour styleColours[] = {
    {0xFF000000u}, {0xFF800000u}, {0xFF008000u}, {0xFF1515A3u}, {0xFF808000u},
};

const char *const sourceLines[] = {
    "// Reads the settings file and applies every key it knows.",
    "static int ApplySettings(const std::string &path, Settings &settings) {",
    "    std::ifstream in(path);",
    "    if (!in)",
    "        return -1; // nothing to read",
    "    int applied = 0;",
    "    for (std::string line; std::getline(in, line);) {",
    "        const auto equals = line.find('=');",
    "        if (equals == std::string::npos || line[0] == '#')",
    "            continue;",
    "        const std::string key = line.substr(0, equals);",
    "        const std::string value = line.substr(equals + 1);",
    "        if (settings.Set(key, value))",
    "            applied += 1;",
    "        else",
    "            std::fprintf(stderr, \"unknown key %s\\n\", key.c_str());",
    "    }",
    "    return applied * 100 / 42;",
    "}",
    "",
};

bool IsKeyword(const std::string &word) {
    static const char *const keywords[] = {"static", "int", "const", "if", "return", "for", "auto", "else", "continue"};
    for (const char *k : keywords)
        if (word == k)
            return true;
    return false;
}

// Style bytes for one line: comments, strings, numbers and keywords.
std::vector<unsigned char> StylesOf(const std::string &line) {
    std::vector<unsigned char> styles(line.size(), plain);
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            std::fill(styles.begin() + static_cast<std::ptrdiff_t>(i), styles.end(), comment);
            break;
        }
        if (c == '"' || c == '\'') {
            std::size_t end = line.find(c, i + 1);
            end = end == std::string::npos ? line.size() : end + 1;
            std::fill(styles.begin() + static_cast<std::ptrdiff_t>(i),
                      styles.begin() + static_cast<std::ptrdiff_t>(end), text);
            i = end;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = i;
            while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
                end++;
            const std::string word = line.substr(i, end - i);
            const unsigned char style = std::isdigit(static_cast<unsigned char>(c)) ? number
                                        : IsKeyword(word)                           ? keyword
                                                                                    : plain;
            std::fill(styles.begin() + static_cast<std::ptrdiff_t>(i),
                      styles.begin() + static_cast<std::ptrdiff_t>(end), style);
            i = end;
            continue;
        }
        i++;
    }
    return styles;
}

double MillisecondsPerFrame(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count() / frames;
}

} // namespace

int main() {
    RegisterWindowClass(::GetModuleHandleW(nullptr));
    HWND editor = ::CreateWindowExW(0, WindowClassName, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (!editor) {
        std::fprintf(stderr, "no editor window\n");
        return 1;
    }
    void *component = reinterpret_cast<void *>(::SendMessageW(editor, ECM_GET_COMPONENT_POINTER, 0, 0));
    auto &core = *static_cast<Internal::EditorCore *>(component);
    const DirectFunction call = GetDirectFunction();
    const std::intptr_t document = call(component, ECM_CREATE_DOCUMENT, 0, 0);
    call(component, ECM_SET_DOC_POINTER, 0, document);
    call(component, ECM_RELEASE_DOCUMENT, 0, document);

    std::string all;
    std::vector<unsigned char> styles;
    std::vector<std::string> lines;
    for (int repeat = 0; repeat < 10; repeat++) {
        for (const char *source : sourceLines) {
            lines.emplace_back(source);
            all += source;
            all += "\r\n";
            const std::vector<unsigned char> lineStyles = StylesOf(source);
            styles.insert(styles.end(), lineStyles.begin(), lineStyles.end());
            styles.push_back(plain);
            styles.push_back(plain);
        }
    }
    call(component, ECM_INSERT_TEXT, 0, reinterpret_cast<std::intptr_t>(all.c_str()));
    core.document->BeginStylingAt(0);
    core.document->WriteStyles(static_cast<Internal::Position>(styles.size()), styles.data());
    Internal::ViewSettings &settings = static_cast<Internal::EditorViewServices &>(core.View()).Settings();
    for (int style = 0; style < static_cast<int>(std::size(styleColours)); style++)
        settings.styles[static_cast<std::size_t>(style)].foreground = styleColours[style];
    core.RestyleAndRedraw();
    const int lineHeight = static_cast<int>(call(component, ECM_TEXT_HEIGHT, 0, 0));

    HDC windowDc = ::GetDC(editor);
    HDC memory = ::CreateCompatibleDC(windowDc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, width, height);
    ::SelectObject(memory, bitmap);

    // The floor draws with the editor's own font for style 0, so both paths
    // render the same glyphs.
    HFONT plainFont = GdiFontOf(settings.styles[0].Font());
    std::vector<std::wstring> wideLines;
    std::vector<std::vector<unsigned char>> lineStyleRuns;
    for (const std::string &line : lines) {
        wideLines.emplace_back(line.begin(), line.end());
        lineStyleRuns.push_back(StylesOf(line));
    }
    const int visibleLines = height / lineHeight + 1;
    const auto floorFrame = [&] {
        ::SelectObject(memory, plainFont);
        RECT whole{0, 0, width, height};
        ::SetBkColor(memory, RGB(255, 255, 255));
        ::ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &whole, L"", 0, nullptr);
        for (int row = 0; row < visibleLines && row < static_cast<int>(lines.size()); row++) {
            const std::vector<unsigned char> &lineStyles = lineStyleRuns[static_cast<std::size_t>(row)];
            const std::wstring &wide = wideLines[static_cast<std::size_t>(row)];
            int x = 0;
            for (std::size_t start = 0; start < wide.size();) {
                std::size_t end = start;
                while (end < wide.size() && lineStyles[end] == lineStyles[start])
                    end++;
                ::SetTextColor(memory, styleColours[lineStyles[start]].value & 0xFFFFFF);
                SIZE size{};
                ::GetTextExtentPoint32W(memory, wide.c_str() + start, static_cast<int>(end - start), &size);
                RECT run{x, row * lineHeight, x + size.cx, (row + 1) * lineHeight};
                ::ExtTextOutW(memory, x, row * lineHeight, ETO_OPAQUE, &run, wide.c_str() + start,
                              static_cast<UINT>(end - start), nullptr);
                x += size.cx;
                start = end;
            }
        }
    };
    // Each editor frame prints the whole client area into the bitmap, as a
    // paint of the whole window does. The window is not invalidated first:
    // that is a request to the window manager (under Wine a round trip to its
    // server), not painting, and the floor makes none either.
    const auto componentFrame = [&] {
        ::SendMessageW(editor, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    };
    // The editor's own painting without the window's message: the same
    // surface on the bitmap, without the check that the context is compatible
    // with the window's (which asks for the window's context each time).
    const Internal::RectangleD client{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const auto paintOnlyFrame = [&] {
        std::unique_ptr<Internal::DrawSurface> surface = Internal::DrawSurface::Create(0);
        surface->InitWithDevice(memory, editor, false);
        surface->SetCodePageMode(core.document->CodePage());
        core.PaintWindow(*surface, client);
        surface->ReleaseDevice();
    };

    // The paths take turns in rounds, so that the load of a shared machine
    // falls on all of them alike; each round starts with one untimed frame
    // (fonts realised, layouts cached).
    struct Path {
        const char *name;
        std::function<void()> frame;
        std::function<void(bool)> set = [](bool) {}; // before (true) and after (false) a round
        std::chrono::steady_clock::duration total{};
        std::chrono::steady_clock::duration bestRound = std::chrono::hours(1);
    };
    Path paths[] = {
        {"editor window, GDI surface", componentFrame},
        {"plain ExtTextOutW floor", floorFrame},
        {"editor's paint, no window message", paintOnlyFrame},
        // Where the time goes: the editor drawing straight onto the bitmap
        // without its line buffer (a setting a user can choose).
        {"editor window, no line buffer", componentFrame,
         [&](bool before) { call(component, ECM_SET_OFFSCREEN_DRAWING, before ? 0 : 1, 0); }},
    };
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; round++) {
        for (Path &path : paths) {
            path.set(true);
            path.frame();
            ::GdiFlush();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < frames / rounds; frame++)
                path.frame();
            ::GdiFlush();
            const auto elapsed = std::chrono::steady_clock::now() - start;
            path.total += elapsed;
            path.bestRound = std::min(path.bestRound, elapsed);
            path.set(false);
        }
    }

    std::printf("full %dx%d screen of styled C++, %d frames a path in %d rounds\n", width, height, frames, rounds);
    std::printf("  %-34s %12s %12s %8s\n", "path", "ms/frame", "best round", "ratio");
    const double floorMs = MillisecondsPerFrame(paths[1].total);
    for (const Path &path : paths) {
        const double ms = MillisecondsPerFrame(path.total);
        const double bestMs = MillisecondsPerFrame(path.bestRound * rounds);
        std::printf("  %-34s %12.3f %12.3f %8.2f\n", path.name, ms, bestMs, ms / floorMs);
    }
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    ::ReleaseDC(editor, windowDc);
    ::DestroyWindow(editor);
    UnregisterWindowClasses();
    return 0;
}
