// Every dialog of the program, English and Simplified Chinese, created from
// its template in the dialog font and of the common controls the program's
// manifest asks for: each control's text, as wide as it is drawn, must fit
// its rectangle and no two shown controls may cover each other, at the
// system's 96 DPI and at 144 DPI. The 144 DPI run is this test program again in a
// process of its own, started while the Wine prefix's "LogPixels" says 144:
// the dialog manager, the system metrics and the fonts are then those of a
// 144 DPI screen, not an estimate from a scaled font. At both DPIs each
// dialog, made as the program makes it, must also be the size its template
// gives in the font of the dialogs' point size at 96 DPI, as this machine's
// fonts measure that font at the DPI (no one ratio holds: a face's hinted
// widths and heights do not grow in step with its size), and fit the
// screen's work area.
//
// The face is pinned to DejaVu Sans, which every machine running these tests
// has, and Liberation Sans where it is installed: the message font's face is
// whatever the machine substitutes for it, and a layout must not pass or fail
// by that. The dialog units follow the
// face's character widths, so a wide face is no harsher than a narrow one
// except where a text is narrow or wide for its length. Wide East Asian
// characters the face lacks count one em each, as the face a system links in
// for them draws them.
//
// A face may draw a text wider than the extent it reports for it (its hinted
// glyphs at small sizes add up to more than their advances), and the group
// box and the link clip their text to the extent they measure, whatever room
// their rectangle has: their texts must draw within that extent.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/LogPixelsSetting.h"
#include "win32app/support/TempFolder.h"

#include "support/EventWaitBound.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/FindDialogIds.h"
#include "app/resources/PrintDialogIds.h"
#include "app/resources/SuppressibleMessageDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/TextsCutAtExtent.h"
#include "app/win32/ui/system/ProjectHelp.h"
#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"
#include "win32/host/HostTextConversion.h"

#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Tessera::Win32::ModuleHandle;
using Tessera::Win32::Utf8FromWide;
using Testing::LogPixelsSetting;
using Testing::ProgramBeside;
using Testing::ProgramControls;
using Testing::PutFile;
using Testing::TempFolder;

// The faces the dialogs are laid out in: the first is on every machine that
// runs these tests; the others where they are installed.
constexpr const wchar_t *PinnedFaces[] = {L"DejaVu Sans", L"Liberation Sans"};
constexpr DWORD AsResources = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
constexpr int ScreenDpi = 96;
constexpr int HighDpi = 144;
// The room a control's own drawing takes beside its text, in pixels at 96 DPI.
constexpr int PushButtonInset = 3;                 // each side, inside the button's edge
constexpr int CheckBoxTextLeft = 17;               // the box and the gap after it
constexpr int GroupTitleLeft = 7;                  // the frame's corner before the title
constexpr int GroupTitleRight = 4;                 // the frame's corner after a full-width title
constexpr UINT LinkGetIdealSize = WM_USER + 0x301; // LM_GETIDEALSIZE, which older headers lack

// Controls of one dialog meant to lie over each other (besides group boxes
// around what they hold).
struct IntendedOverlap {
    WORD dialog;
    int first;
    int second;
};
constexpr IntendedOverlap IntendedOverlaps[] = {
    // The page setup's picture of the page: the sheet and its two shadows.
    {.dialog = IDD_PAGE_SETUP, .first = rct1, .second = rct2},
    {.dialog = IDD_PAGE_SETUP, .first = rct1, .second = rct3},
    {.dialog = IDD_PAGE_SETUP, .first = rct2, .second = rct3},
    // The message that can be turned off: the icon and the text lie on the
    // window-coloured area, and a message keeps either Yes and No or OK and
    // Cancel, which share their places.
    {.dialog = IDD_SUPPRESSIBLE_MESSAGE, .first = IDC_MESSAGE_AREA, .second = IDC_MESSAGE_ICON},
    {.dialog = IDD_SUPPRESSIBLE_MESSAGE, .first = IDC_MESSAGE_AREA, .second = IDC_MESSAGE_TEXT},
    {.dialog = IDD_SUPPRESSIBLE_MESSAGE, .first = IDYES, .second = IDOK},
    {.dialog = IDD_SUPPRESSIBLE_MESSAGE, .first = IDNO, .second = IDCANCEL},
};

bool Intended(WORD dialog, int first, int second) {
    return std::any_of(std::begin(IntendedOverlaps), std::end(IntendedOverlaps), [&](const IntendedOverlap &o) {
        return o.dialog == dialog &&
               ((o.first == first && o.second == second) || (o.first == second && o.second == first));
    });
}

BOOL CALLBACK CollectDialogId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD> *>(found)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::vector<WORD> DialogIds(HMODULE module) {
    std::vector<WORD> ids;
    EnumResourceNamesW(module, RT_DIALOG, CollectDialogId, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// A wide East Asian character: ideographs, kana, hangul, full-width forms.
bool IsWide(wchar_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// Measures texts in the font selected into a device context.
class TextMeasure {
public:
    explicit TextMeasure(HDC dc) : dc(dc) {
        GetTextMetricsW(dc, &metrics);
        em = metrics.tmHeight - metrics.tmInternalLeading;
    }
    int LineHeight() const { return metrics.tmHeight; }

    // The width the text takes as it is drawn: its extent, or the right edge
    // of its ink where the glyphs reach beyond it.
    int Width(const std::wstring &text) const { return std::max(Extent(text), InkRight(text)); }

    // The extent the font reports for the text (wide characters it lacks one em each).
    int Extent(const std::wstring &text) const {
        std::vector<WORD> glyphs(text.size());
        if (!text.empty())
            GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS);
        int width = 0;
        std::size_t runStart = 0;
        const auto measureRun = [&](std::size_t end) {
            if (end > runStart) {
                SIZE size{};
                GetTextExtentPoint32W(dc, text.c_str() + runStart, static_cast<int>(end - runStart), &size);
                width += size.cx;
            }
        };
        for (std::size_t i = 0; i < text.size(); i++) {
            if (glyphs[i] == 0xFFFF && IsWide(text[i])) {
                measureRun(i);
                width += em;
                runStart = i + 1;
            }
        }
        measureRun(text.size());
        return width;
    }

    // How far right of its start the text's drawn ink reaches (0 without ink).
    int InkRight(const std::wstring &text) const { return App::InkRight(dc, text); }

    // The lines a text takes when wrapped at spaces (and between wide
    // characters) to the width; a word wider than the width makes it
    // wider than the width, and the result says so.
    struct Wrapped {
        int lines = 0;
        int widest = 0;
    };
    Wrapped Wrap(const std::wstring &text, int width) const {
        Wrapped wrapped;
        std::size_t lineStart = 0;
        while (lineStart <= text.size()) {
            const std::size_t lineEnd = std::min(text.find(L'\n', lineStart), text.size());
            std::wstring line = text.substr(lineStart, lineEnd - lineStart);
            if (!line.empty() && line.back() == L'\r')
                line.pop_back();
            // The break opportunities: after a space, or before and after a wide character.
            std::vector<std::wstring> pieces;
            std::wstring piece;
            for (const wchar_t c : line) {
                if (IsWide(c) && !piece.empty()) {
                    pieces.push_back(piece);
                    piece.clear();
                }
                piece += c;
                if (c == L' ' || IsWide(c)) {
                    pieces.push_back(piece);
                    piece.clear();
                }
            }
            if (!piece.empty())
                pieces.push_back(piece);
            std::wstring current;
            const auto endLine = [&] {
                std::wstring shown = current;
                while (!shown.empty() && shown.back() == L' ')
                    shown.pop_back();
                wrapped.widest = std::max(wrapped.widest, Width(shown));
                wrapped.lines++;
                current.clear();
            };
            for (const std::wstring &p : pieces) {
                std::wstring trial = current + p;
                std::wstring trimmed = trial;
                while (!trimmed.empty() && trimmed.back() == L' ')
                    trimmed.pop_back();
                if (!current.empty() && Width(trimmed) > width)
                    endLine();
                current += p;
            }
            endLine();
            lineStart = lineEnd + 1;
        }
        return wrapped;
    }

private:
    HDC dc;
    TEXTMETRICW metrics{};
    int em = 0;
};

// A control's text as it is drawn: mnemonic marks taken out ("&&" is one
// ampersand), a link's markup dropped.
std::wstring ShownText(const std::wstring &text, bool link, bool prefixes) {
    std::wstring shown;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        const wchar_t c = text[i];
        if (link && c == L'<') {
            inTag = true;
            continue;
        }
        if (inTag) {
            inTag = c != L'>';
            continue;
        }
        if (prefixes && c == L'&') {
            if (i + 1 < text.size() && text[i + 1] == L'&')
                shown += text[++i];
            continue;
        }
        shown += c;
    }
    return shown;
}

struct Control {
    HWND window = nullptr;
    int id = 0;
    std::wstring className;
    DWORD style = 0;
    std::wstring text;
    RECT rect{}; // in the dialog's client area
};

BOOL CALLBACK CollectControl(HWND child, LPARAM found) {
    auto &controls = *reinterpret_cast<std::vector<Control> *>(found);
    HWND dialog = GetParent(child);
    Control control;
    control.window = child;
    control.id = GetDlgCtrlID(child);
    wchar_t name[64]{};
    GetClassNameW(child, name, 64);
    control.className = name;
    control.style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    const int length = GetWindowTextLengthW(child);
    control.text.resize(static_cast<std::size_t>(length) + 1);
    GetWindowTextW(child, control.text.data(), length + 1);
    control.text.resize(static_cast<std::size_t>(length));
    GetWindowRect(child, &control.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&control.rect), 2);
    controls.push_back(control);
    return TRUE;
}

bool IsClass(const Control &control, const wchar_t *name) {
    return _wcsicmp(control.className.c_str(), name) == 0;
}

// What the text of one control needs beyond its rectangle; empty when it fits.
std::string TextFault(const Control &c, const TextMeasure &measure, int dpi) {
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, ScreenDpi); };
    const int width = c.rect.right - c.rect.left;
    const int height = c.rect.bottom - c.rect.top;
    const auto single = [&](const std::wstring &text, int room) -> std::string {
        const int needed = measure.Width(text);
        if (needed > room)
            return "needs " + std::to_string(needed) + " px of " + std::to_string(room);
        if (measure.LineHeight() > height)
            return "a line " + std::to_string(measure.LineHeight()) + " px high in " + std::to_string(height);
        return {};
    };
    const auto wrapped = [&](const std::wstring &text, int room) -> std::string {
        const TextMeasure::Wrapped lines = measure.Wrap(text, room);
        if (lines.widest > room)
            return "a word needs " + std::to_string(lines.widest) + " px of " + std::to_string(room);
        if (lines.lines * measure.LineHeight() > height)
            return std::to_string(lines.lines) + " lines need " + std::to_string(lines.lines * measure.LineHeight()) +
                   " px of " + std::to_string(height);
        return {};
    };
    // The group box and the link cut what is drawn beyond the extent they measure.
    const auto clippedToExtent = [&](const std::wstring &text) -> std::string {
        const int drawn = measure.InkRight(text);
        const int extent = measure.Extent(text);
        if (drawn > extent)
            return "draws " + std::to_string(drawn) + " px but is cut at the " + std::to_string(extent) +
                   " px it measures";
        return {};
    };
    if (IsClass(c, WC_BUTTONW)) {
        const std::wstring text = ShownText(c.text, false, true);
        if (text.empty())
            return {};
        const DWORD type = c.style & BS_TYPEMASK;
        const bool multiline = (c.style & BS_MULTILINE) != 0;
        switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: {
            const int room = width - 2 * scaled(PushButtonInset);
            return multiline ? wrapped(text, room) : single(text, room);
        }
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            const int room = width - scaled(CheckBoxTextLeft);
            return multiline ? wrapped(text, room) : single(text, room);
        }
        case BS_GROUPBOX:
            if (std::string fault = clippedToExtent(text); !fault.empty())
                return fault;
            return single(text, width - scaled(GroupTitleLeft) - scaled(GroupTitleRight));
        default:
            return {};
        }
    }
    if (IsClass(c, WC_STATICW)) {
        const DWORD type = c.style & SS_TYPEMASK;
        if ((c.style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS)) != 0)
            return {};
        const std::wstring text = ShownText(c.text, false, (c.style & SS_NOPREFIX) == 0);
        if (text.empty())
            return {};
        // A label with alternatives ("a|b") shows one of them at a time.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(L'|', start), text.size());
            const std::wstring shown = text.substr(start, end - start);
            std::string fault;
            if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
                fault = wrapped(shown, width);
            else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
                fault = single(shown, width);
            if (!fault.empty())
                return fault;
            start = end + 1;
        }
        return {};
    }
    if (IsClass(c, WC_LINK)) {
        const std::wstring text = ShownText(c.text, true, false);
        if (text.empty())
            return {};
        if (std::string fault = wrapped(text, width); !fault.empty())
            return fault;
        if (std::string fault = clippedToExtent(text); !fault.empty())
            return fault;
        // The link lays out its own text, breaking a word it cannot fit.
        SIZE ideal{};
        SendMessageW(c.window, LinkGetIdealSize, static_cast<WPARAM>(width), reinterpret_cast<LPARAM>(&ideal));
        if (ideal.cy > height)
            return "its own layout needs " + std::to_string(ideal.cy) + " px of " + std::to_string(height);
        return {};
    }
    return {};
}

std::string Describe(const RECT &r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

bool Contains(const RECT &outer, const RECT &inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsGroupBox(const Control &c) {
    return IsClass(c, WC_BUTTONW) && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsSizeGrip(const Control &c) {
    return IsClass(c, WC_SCROLLBARW) && (c.style & SBS_SIZEGRIP) != 0;
}

// The part of a control another may not cover: all of it, but for a size
// grip only the lower-right corner where its ridges are drawn.
RECT Covered(const Control &c) {
    if (!IsSizeGrip(c))
        return c.rect;
    return RECT{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2, c.rect.right, c.rect.bottom};
}

// The faults of one created dialog: every control whose text does not fit,
// every pair of shown controls that cover each other and every shown control
// outside the dialog.
void CollectLayoutFaults(HWND dialog, WORD id, int dpi, const std::wstring &face, const std::string &where,
                         std::vector<std::string> &faults) {
    const Tessera::Win32::WindowDc dc(dialog);
    const Tessera::Win32::ScopedSelection selected(dc.Get(),
                                                   reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    wchar_t realised[LF_FACESIZE]{};
    GetTextFaceW(dc.Get(), LF_FACESIZE, realised);
    if (std::wstring(realised) != face) {
        faults.push_back(where + "the font realised " + Utf8FromWide(realised));
        return;
    }
    const TextMeasure measure(dc.Get());
    std::vector<Control> controls;
    EnumChildWindows(dialog, CollectControl, reinterpret_cast<LPARAM>(&controls));
    // Only the dialog's own children: a combo box's edit is its box's.
    std::erase_if(controls, [&](const Control &c) { return GetParent(GetDlgItem(dialog, c.id)) != dialog; });
    RECT client{};
    GetClientRect(dialog, &client);
    // A resizable dialog puts its size grip in the corner, the system's size.
    const int grip = GetSystemMetrics(SM_CXHTHUMB);
    for (Control &c : controls) {
        if (IsSizeGrip(c))
            c.rect = RECT{client.right - grip, client.bottom - grip, client.right, client.bottom};
    }
    const auto name = [](const Control &c) {
        return "control " + std::to_string(c.id) + " \"" + Utf8FromWide(c.text) + "\" ";
    };
    for (const Control &c : controls) {
        if (const std::string fault = TextFault(c, measure, dpi); !fault.empty())
            faults.push_back(where + name(c) + fault);
        if ((c.style & WS_VISIBLE) && !Contains(client, c.rect))
            faults.push_back(where + name(c) + "reaches outside the dialog: " + Describe(c.rect) + " in " +
                             Describe(client));
    }
    for (std::size_t a = 0; a < controls.size(); a++) {
        for (std::size_t b = a + 1; b < controls.size(); b++) {
            const Control &first = controls[a];
            const Control &second = controls[b];
            RECT common{};
            const RECT firstCovered = Covered(first);
            const RECT secondCovered = Covered(second);
            if (!(first.style & WS_VISIBLE) || !(second.style & WS_VISIBLE) ||
                !IntersectRect(&common, &firstCovered, &secondCovered))
                continue;
            if ((IsGroupBox(first) && Contains(first.rect, second.rect)) ||
                (IsGroupBox(second) && Contains(second.rect, first.rect)) || Intended(id, first.id, second.id))
                continue;
            faults.push_back(where + name(first) + "and " + name(second) + "overlap");
        }
    }
}

// Creates each dialog of the module in each pinned face at the message font's
// size and collects the faults of its layout.
void AddLayoutFaults(HMODULE module, const MessageFont &font, int dpi, const std::string &prefix,
                     std::vector<std::string> &faults);

BOOL CALLBACK NoteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    return FALSE;
}

bool FaceInstalled(const wchar_t *face) {
    const Tessera::Win32::WindowDc screen(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(screen.Get(), &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::vector<std::string> LayoutFaults(HMODULE module, const char *language) {
    std::vector<std::string> faults;
    MessageFont font;
    if (!GetMessageFont(font)) {
        faults.push_back("no message font");
        return faults;
    }
    const int dpi = static_cast<int>(GetDpiForSystem());
    for (const wchar_t *face : PinnedFaces) {
        if (face != PinnedFaces[0] && !FaceInstalled(face))
            continue;
        font.face = face;
        AddLayoutFaults(module, font, dpi,
                        std::string(language) + " in " + Utf8FromWide(face) + " at " + std::to_string(dpi) + " DPI, ",
                        faults);
    }
    return faults;
}

void AddLayoutFaults(HMODULE module, const MessageFont &font, int dpi, const std::string &prefix,
                     std::vector<std::string> &faults) {
    for (const WORD id : DialogIds(module)) {
        const std::string where = prefix + "dialog " + std::to_string(id) + ": ";
        HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
        const DWORD size = resource ? SizeofResource(module, resource) : 0;
        const void *data = resource ? LockResource(LoadResource(module, resource)) : nullptr;
        if (!data) {
            faults.push_back(where + "does not load");
            continue;
        }
        constexpr DWORD Slack = 128; // the face's name may be longer than the template's
        std::vector<DWORD> block((size + Slack) / sizeof(DWORD) + 1, 0);
        std::memcpy(block.data(), data, size);
        if (!SetTemplateFont(reinterpret_cast<BYTE *>(block.data()), size, size + Slack, font)) {
            faults.push_back(where + "takes no font");
            continue;
        }
        const Tessera::Win32::OwnedWindowHandle dialog(CreateDialogIndirectParamW(
            module, reinterpret_cast<LPCDLGTEMPLATEW>(block.data()), nullptr, Testing::PassiveDialogProc, 0));
        if (!dialog) {
            faults.push_back(where + "is not created");
            continue;
        }
        PadTextsCutAtExtent(dialog.Get()); // as every dialog of the program is prepared
        CollectLayoutFaults(dialog.Get(), id, dpi, font.face, where, faults);
    }
}

// The size a template gives its dialog in dialog units: 4 of them across and
// 8 down are the dialog font's base units.
constexpr WORD ExtendedTemplateSignature = 0xFFFF;
constexpr std::size_t ExtendedTemplateWidthWord = 11; // after version, signature, help id, styles, item count, x, y
constexpr std::size_t PlainTemplateWidthWord = 7;     // after the styles, item count, x, y
constexpr int UnitsPerBaseWidth = 4;
constexpr int UnitsPerBaseHeight = 8;

SIZE TemplateUnits(const void *dialogTemplate) {
    const auto *words = static_cast<const WORD *>(dialogTemplate);
    const bool extended = words[0] == 1 && words[1] == ExtendedTemplateSignature;
    const WORD *size = words + (extended ? ExtendedTemplateWidthWord : PlainTemplateWidthWord);
    return {size[0], size[1]};
}

// A font's base units as the dialog manager measures them at this process's
// DPI: the average width of the 52 Latin letters, rounded to a whole pixel,
// and the font's line height.
SIZE BaseUnitsOf(const LOGFONTW &font) {
    constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int LetterCount = 52;
    const Tessera::Win32::FontHandle handle(CreateFontIndirectW(&font));
    const Tessera::Win32::WindowDc screen(nullptr);
    const Tessera::Win32::ScopedSelection selected(screen.Get(), handle.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    SIZE letters{};
    GetTextExtentPoint32W(screen.Get(), Letters, LetterCount, &letters);
    return {(letters.cx / (LetterCount / 2) + 1) / 2, metrics.tmHeight};
}

// Each dialog made as the program makes it, from its template with the
// message font, must be the size its template's dialog units give in the
// base units of its face at `points` points (the message font's size at 96
// DPI: a point is the same length at every DPI) as this machine's fonts
// measure them at this process's DPI, with the frame of its styles at that
// DPI; and it must fit the screen's work area.
std::vector<std::string> SizeFaults(HMODULE module, const char *language, int points) {
    std::vector<std::string> faults;
    const int dpi = static_cast<int>(GetDpiForSystem());
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        faults.push_back("no work area");
    for (const WORD id : DialogIds(module)) {
        const std::string where =
            std::string(language) + " dialog " + std::to_string(id) + " at " + std::to_string(dpi) + " DPI: ";
        const DialogTemplate dialogTemplate = LoadDialogTemplate(id, module);
        const Tessera::Win32::OwnedWindowHandle dialog(
            dialogTemplate ? CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(dialogTemplate.get()),
                                                        nullptr, Testing::PassiveDialogProc, 0)
                           : nullptr);
        LOGFONTW font{};
        const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog.Get(), WM_GETFONT, 0, 0));
        if (!dialog || !dialogFont || !GetObjectW(dialogFont, sizeof(font), &font)) {
            faults.push_back(where + "is not made with a font of its own");
            continue;
        }
        font.lfHeight = -MulDiv(points, dpi, 72);
        const SIZE base = BaseUnitsOf(font);
        const SIZE units = TemplateUnits(dialogTemplate.get());
        RECT expected{0, 0, MulDiv(units.cx, base.cx, UnitsPerBaseWidth),
                      MulDiv(units.cy, base.cy, UnitsPerBaseHeight)};
        AdjustWindowRectExForDpi(
            &expected, static_cast<DWORD>(GetWindowLongPtrW(dialog.Get(), GWL_STYLE)), GetMenu(dialog.Get()) != nullptr,
            static_cast<DWORD>(GetWindowLongPtrW(dialog.Get(), GWL_EXSTYLE)), static_cast<UINT>(dpi));
        const RECT window = Testing::WindowRect(dialog.Get());
        const SIZE made{window.right - window.left, window.bottom - window.top};
        const SIZE wanted{expected.right - expected.left, expected.bottom - expected.top};
        const std::string sizes = std::to_string(made.cx) + " x " + std::to_string(made.cy);
        if (made.cx != wanted.cx || made.cy != wanted.cy)
            faults.push_back(where + sizes + ", where its " + std::to_string(units.cx) + " x " +
                             std::to_string(units.cy) + " dialog units in " + Utf8FromWide(font.lfFaceName) + " at " +
                             std::to_string(points) + " points (base units " + std::to_string(base.cx) + " x " +
                             std::to_string(base.cy) + ") make " + std::to_string(wanted.cx) + " x " +
                             std::to_string(wanted.cy));
        if (made.cx > work.right - work.left || made.cy > work.bottom - work.top)
            faults.push_back(where + sizes + " is larger than the work area");
    }
    return faults;
}

class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls.emplace();
        ASSERT_TRUE(controls->Active()) << "the program's manifest";
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_LINK_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&classes);
        program = ModuleHandle(LoadLibraryExW(ProgramBeside().c_str(), nullptr, AsResources));
        ASSERT_TRUE(program) << "Korvelin.exe is not beside the tests";
        HRSRC carried = FindResourceW(program.Get(), MAKEINTRESOURCEW(IDR_RCDATA_LANGUAGE_ZH_HANS), RT_RCDATA);
        ASSERT_NE(carried, nullptr);
        const auto *bytes = static_cast<const char *>(LockResource(LoadResource(program.Get(), carried)));
        PutFile(folder.File(L"Korvelin.dll"), std::string(bytes, SizeofResource(program.Get(), carried)));
        chinese = ModuleHandle(LoadLibraryExW(folder.File(L"Korvelin.dll").c_str(), nullptr, AsResources));
        ASSERT_TRUE(chinese);
    }

    void ExpectEveryDialogSized(int points) {
        for (const auto &[module, language] :
             {std::pair{program.Get(), "English"}, std::pair{chinese.Get(), "Chinese"}})
            for (const std::string &fault : SizeFaults(module, language, points))
                ADD_FAILURE() << fault;
    }

    void ExpectEveryDialogLaidOut() {
        EXPECT_GT(DialogIds(program.Get()).size(), 20u);
        for (const auto &[module, language] :
             {std::pair{program.Get(), "English"}, std::pair{chinese.Get(), "Chinese"}})
            for (const std::string &fault : LayoutFaults(module, language))
                ADD_FAILURE() << fault;
    }

    std::optional<ProgramControls> controls; // the last to go

    TempFolder folder;
    ModuleHandle program;
    ModuleHandle chinese;
};

TEST_F(DialogLayoutTest, EveryDialogFitsItsTextsWithoutOverlapsAtTheSystemsDpi) {
    ASSERT_EQ(GetDpiForSystem(), static_cast<UINT>(ScreenDpi)) << "the test prefix runs at 96 DPI";
    ExpectEveryDialogLaidOut();
    MessageFont font;
    ASSERT_TRUE(GetMessageFont(font));
    ExpectEveryDialogSized(font.pointSize);
}

// The command-line help box lines up its switches and what they do with a
// tab: each tab must leave a gap wider than the space between two words after
// the switches, whatever tab stop they end near in the box's font.
TEST_F(DialogLayoutTest, TheCommandLineHelpKeepsItsColumnsApart) {
    constexpr int MessageTextId = 0xFFFF;
    constexpr int ColumnGapSpaces = 2;
    constexpr int TabStopCharacters = 8; // the drawing's default tab: eight average characters
    const HINSTANCE kept = Process().resourceInstance;
    for (const auto &[module, language] : {std::pair{program.Get(), "English"}, std::pair{chinese.Get(), "Chinese"}}) {
        Process().resourceInstance = module;
        std::wstring text;
        std::vector<std::string> faults;
        Testing::DialogDriver driver([&](HWND box) {
            HWND message = GetDlgItem(box, MessageTextId);
            const int length = GetWindowTextLengthW(message);
            text.resize(static_cast<std::size_t>(length) + 1);
            GetWindowTextW(message, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            const Tessera::Win32::WindowDc dc(message);
            const Tessera::Win32::ScopedSelection selected(
                dc.Get(), reinterpret_cast<HFONT>(SendMessageW(message, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc.Get(), &metrics);
            const int tab = TabStopCharacters * metrics.tmAveCharWidth;
            const TextMeasure measure(dc.Get());
            const int space = measure.Width(L" ");
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = std::min(text.find(L'\n', start), text.size());
                const std::wstring line = text.substr(start, end - start);
                if (const std::size_t at = line.find(L'\t'); at != std::wstring::npos) {
                    std::wstring switches = line.substr(0, at);
                    while (!switches.empty() && switches.back() == L' ')
                        switches.pop_back();
                    const int width = measure.Width(line.substr(0, at));
                    const int stop = (width / tab + 1) * tab;
                    if (stop - measure.Width(switches) < ColumnGapSpaces * space)
                        faults.push_back("\"" + Utf8FromWide(switches) + "\" ends " +
                                         std::to_string(stop - measure.Width(switches)) + " px before its column");
                }
                start = end + 1;
            }
            Testing::Press(box, IDOK);
        });
        ShowCommandLineHelp(nullptr);
        EXPECT_TRUE(Testing::DialogDriver::Done()) << language << ": the help box was shown";
        EXPECT_NE(text.find(L'\t'), std::wstring::npos) << language;
        for (const std::string &fault : faults)
            ADD_FAILURE() << language << ": " << fault;
    }
    Process().resourceInstance = kept;
}

constexpr wchar_t HighDpiChildVariable[] = L"KORVELIN_LAYOUT_AT_144_DPI";
constexpr wchar_t PointsAtScreenDpiVariable[] = L"KORVELIN_DIALOG_POINTS_AT_96_DPI";

// This test runs alone (no other process of the prefix starts meanwhile): the
// setting is read by each process as it starts, and is put back as soon as
// the child says it has started at 144 DPI.
TEST_F(DialogLayoutTest, EveryDialogFitsItsTextsWithoutOverlapsAt144Dpi) {
    const std::wstring started = L"Local\\KorvelinLayoutChildStarted" + std::to_wstring(GetCurrentProcessId());
    const Tessera::Win32::KernelHandle startedEvent(CreateEventW(nullptr, TRUE, FALSE, started.c_str()));
    ASSERT_TRUE(startedEvent);
    wchar_t self[MAX_PATH + 1]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    std::wstring commandLine = L"\"" + std::wstring(self) +
                               L"\" --gtest_also_run_disabled_tests --gtest_brief=1"
                               L" --gtest_filter=DialogLayoutTest.DISABLED_LaidOutInTheChildAt144Dpi";
    // The dialogs' point size at this process's 96 DPI, which the child's must keep.
    MessageFont font;
    ASSERT_TRUE(GetMessageFont(font));
    PROCESS_INFORMATION child{};
    {
        LogPixelsSetting highDpi(HighDpi);
        ASSERT_TRUE(highDpi.Set());
        SetEnvironmentVariableW(HighDpiChildVariable, started.c_str());
        SetEnvironmentVariableW(PointsAtScreenDpiVariable, std::to_wstring(font.pointSize).c_str());
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        const bool ran =
            CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
        SetEnvironmentVariableW(HighDpiChildVariable, nullptr);
        SetEnvironmentVariableW(PointsAtScreenDpiVariable, nullptr);
        ASSERT_TRUE(ran);
        HANDLE waits[] = {startedEvent.Get(), child.hProcess};
        WaitForMultipleObjects(2, waits, FALSE, Korvelin::Testing::EventWaitBoundMilliseconds);
    } // the setting is back before the child's checks run
    const bool ended = WaitForSingleObject(child.hProcess, 600'000) == WAIT_OBJECT_0;
    DWORD exitCode = 1;
    if (!ended)
        TerminateProcess(child.hProcess, 1);
    GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_TRUE(ended);
    EXPECT_EQ(exitCode, 0u) << "the checks at 144 DPI (their output is above)";
}

// Run only by the test above, as its child.
TEST_F(DialogLayoutTest, DISABLED_LaidOutInTheChildAt144Dpi) {
    wchar_t started[128]{};
    if (GetEnvironmentVariableW(HighDpiChildVariable, started, 128) == 0)
        GTEST_SKIP() << "run by EveryDialogFitsItsTextsWithoutOverlapsAt144Dpi";
    // As the program's manifest declares it: aware of each monitor's DPI.
    // Nothing else of the program's start-up is needed for its dialogs' sizes.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const UINT dpi = GetDpiForSystem();
    if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, started)) {
        SetEvent(event);
        CloseHandle(event);
    }
    ASSERT_EQ(dpi, static_cast<UINT>(HighDpi)) << "the prefix's LogPixels was not taken";
    ExpectEveryDialogLaidOut();

    wchar_t points[16]{};
    ASSERT_NE(GetEnvironmentVariableW(PointsAtScreenDpiVariable, points, 16), 0u);
    ExpectEveryDialogSized(std::stoi(points));
}

} // namespace
} // namespace Korvelin::App
