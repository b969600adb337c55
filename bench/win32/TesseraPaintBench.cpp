// Paints a full 1280 x 1024 "Tessera" window of styled C++ into a memory
// bitmap many times with the GDI surface, and, as the floor to compare
// against, draws the same visible text with plain ExtTextOutW calls, one per
// run of one style. Windows only (run it under Wine on Linux).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/EditorMessages.h"
#include "view/editorview/EditorViewServices.h"
#include "view/style/ViewSettings.h"
#include "win32/Tessera.h"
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
    void *component = reinterpret_cast<void *>(::SendMessageW(editor, Win32::ECM_GET_COMPONENT_POINTER, 0, 0));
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

    // Each frame invalidates the whole window and prints it into the bitmap,
    // after one warm-up frame (fonts realised, layouts cached).
    const auto timeComponent = [&] {
        ::SendMessageW(editor, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; frame++) {
            core.RepaintAll();
            ::SendMessageW(editor, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        }
        ::GdiFlush();
        return MillisecondsPerFrame(std::chrono::steady_clock::now() - start);
    };
    const double componentMs = timeComponent();
    // Where the time goes: the same frames with the window's lines kept laid
    // out between paints, and drawn straight onto the bitmap without the line
    // buffer. Both are settings a user can choose; the defaults are restored.
    const int cachingLevel = static_cast<int>(call(component, ECM_GET_LAYOUT_CACHE, 0, 0));
    call(component, ECM_SET_LAYOUT_CACHE, 2, 0);
    const double pageCacheMs = timeComponent();
    call(component, ECM_SET_LAYOUT_CACHE, static_cast<std::uintptr_t>(cachingLevel), 0);
    call(component, ECM_SET_OFFSCREEN_DRAWING, 0, 0);
    const double unbufferedMs = timeComponent();
    call(component, ECM_SET_OFFSCREEN_DRAWING, 1, 0);

    LOGFONTW font{};
    font.lfHeight = -lineHeight * 3 / 4;
    wcscpy(font.lfFaceName, L"Courier New");
    HFONT plainFont = ::CreateFontIndirectW(&font);
    ::SelectObject(memory, plainFont);
    std::vector<std::wstring> wideLines;
    std::vector<std::vector<unsigned char>> lineStyleRuns;
    for (const std::string &line : lines) {
        wideLines.emplace_back(line.begin(), line.end());
        lineStyleRuns.push_back(StylesOf(line));
    }
    const int visibleLines = height / lineHeight + 1;
    const auto floorStart = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; frame++) {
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
    }
    ::GdiFlush();
    const double floorMs = MillisecondsPerFrame(std::chrono::steady_clock::now() - floorStart);

    std::printf("full %dx%d screen of styled C++, %d frames\n", width, height, frames);
    std::printf("  component, GDI surface : %.3f ms per frame\n", componentMs);
    std::printf("  plain ExtTextOutW floor: %.3f ms per frame\n", floorMs);
    std::printf("  ratio                  : %.2f\n", componentMs / floorMs);
    std::printf("  component, lines kept laid out (caching level 2): %.3f ms per frame\n", pageCacheMs);
    std::printf("  component, no line buffer                     : %.3f ms per frame\n", unbufferedMs);
    ::DeleteObject(plainFont);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    ::ReleaseDC(editor, windowDc);
    ::DestroyWindow(editor);
    UnregisterWindowClasses();
    return 0;
}
