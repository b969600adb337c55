/*
 * Prints the edit view's text, or its selection, on a printer chosen in the system's dialog or on
 * the default one. PrintDocument obtains the printer's device context, lays out the page from
 * margins and font heights, starts the job and hands a PrinterPages object to RunPageLoop. That
 * object measures or prints one page per call, and both go through the same Format, so a page
 * breaks at the same place either way. The fonts, the geometry and the device context belong to
 * PrintDocument and have to outlive the loop. Once the job has started, the code runs straight
 * through to EndDocument.
 */
#include "app/win32/print/PrintDocument.h"

#include "app/core/print/PageLoop.h"
#include "app/core/print/PrintChoices.h"
#include "app/core/print/PrintLayout.h"
#include "app/resources/PrintDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/print/PrintSystem.h"
#include "base/handles/GdiHandles.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "win32/host/HostTextConversion.h"

#include <richedit.h>

#include <string>

namespace Korvelin::App {

using namespace Tessera;

namespace {

constexpr int FirstPage = 1;
// The largest value the 16-bit page fields of PRINTDLGW can hold.
constexpr int LastPage = 0xFFFF;
constexpr int TextInset = 5;     // the header and footer texts keep this far from the band's ends
constexpr int DateBoxInset = 10; // the date's opaque box starts this far before its text
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// The short date of now in the user's locale, with the time without seconds when asked.
std::wstring DateText(bool withTime) {
    // The clock is read once for both parts, so the date and the time cannot fall on different
    // sides of midnight.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t date[128]{};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128, nullptr);
    std::wstring text = date;
    if (withTime) {
        wchar_t time[128]{};
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, time, 128);
        text += L' ';
        text += time;
    }
    return text;
}

// The face of the base style, which the header and footer use as well.
std::wstring BaseFontFace() {
    EditViewCaller &view = ViewCaller();
    const std::intptr_t length = Ecm::StyleGetFont(view, 0, nullptr); // the length, without writing
    if (length <= 0)
        return {};
    // One byte more than the name, for the terminating zero the view writes; the resize below
    // drops it again. A name of 8 bytes gets a buffer of 9 and ends as a string of 8.
    std::string face(static_cast<std::size_t>(length) + 1, '\0');
    Ecm::StyleGetFont(view, 0, face.data());
    face.resize(static_cast<std::size_t>(length));
    return Tessera::Win32::WideFromUtf8(face);
}

// A font of the given character height and its line height (height plus external leading) on the printer.
struct PrintFont {
    Win32::FontHandle font;
    int lineHeight = 0;
    // The negative height asks for a character height, without the internal leading, where a
    // positive one would mean the whole cell. The font has to be selected while the metrics are
    // read, because they describe the font selected in the device context. A tmHeight of 40 with
    // an external leading of 2 gives a line height of 42; when the metrics fail it stays 0.
    PrintFont(HDC dc, int height, const std::wstring &face)
        : font(CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str())) {
        const Win32::ScopedSelection selected(dc, font.Get());
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics))
            lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
};

RECT ToRect(const PixelBox &box) {
    return RECT{box.left, box.top, box.right, box.bottom};
}

// Measures with the font currently selected in `dc`, so callers select theirs first. A failed call
// gives 0.
int TextWidth(HDC dc, const std::wstring &text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawRule(HDC dc, int left, int right, int y) {
    const Win32::PenHandle pen(CreatePen(PS_SOLID, 1, Black));
    // Declared after the pen so that it is destroyed first: GDI does not delete a pen that is
    // still selected.
    const Win32::ScopedSelection selected(dc, pen.Get());
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

// The status bar's simple part shows the page being printed; an empty text ends that.
void ShowProgress(const std::wstring &text) {
    MainWindow &main = TheMainWindow();
    if (main.Hooks().progress)
        main.Hooks().progress(main, text.c_str());
}

// One print job's pages: header, the edit view's page, footer.
class PrinterPages : public PageSink {
public:
    // `geometry`, `header` and `footer` are kept as references and `dc` is borrowed, so the
    // caller's objects must live as long as this one. The separator and both formats are loaded
    // once here and serve each page of the job.
    PrinterPages(HDC dc, const PageGeometry &geometry, const HeaderFooterParts &parts, const PrintFont &header,
                 const PrintFont &footer, std::wstring title, std::wstring date)
        : dc(dc), geometry(geometry), parts(parts), header(header), footer(footer), title(std::move(title)),
          date(std::move(date)), separator(ThousandsSeparator()), pageFormat(LoadUiText(IDS_PRINT_PAGE_NUMBER)),
          progressFormat(LoadUiText(IDS_PRINTING_PAGE)) {}

    std::intptr_t Measure(std::intptr_t start, std::intptr_t end) override { return Format(false, start, end); }

    // The order matters on paper: the header is drawn, then the text, then the footer, all between
    // StartPage and EndPage. The result is the position after the last character that fitted,
    // where the next page begins.
    std::intptr_t Print(int page, std::intptr_t start, std::intptr_t end) override {
        const std::wstring number = ToWide(PageNumberText(u"%s", page, separator));
        ShowProgress(FormatMessageText(ToWide(progressFormat), {number}));
        PrintSystem &system = ThePrintSystem();
        system.StartPage(dc);
        DrawHeader();
        const std::intptr_t next = Format(true, start, end);
        DrawFooter(ToWide(PageNumberText(pageFormat, page, separator)));
        system.EndPage(dc);
        return next;
    }

private:
    HDC dc;
    const PageGeometry &geometry;
    HeaderFooterParts parts;
    const PrintFont &header;
    const PrintFont &footer;
    std::wstring title;
    std::wstring date;
    std::u16string separator;
    std::u16string pageFormat;
    std::u16string progressFormat;

    // The printer is both the drawing and the target device, so line breaks are worked out with
    // the metrics of the device that prints them. `draw` alone separates printing from measuring.
    std::intptr_t Format(bool draw, std::intptr_t start, std::intptr_t end) {
        FORMATRANGE range{};
        range.hdc = dc;
        range.hdcTarget = dc;
        range.rc = ToRect(geometry.text);
        range.rcPage = ToRect(geometry.page);
        range.chrg.cpMin = static_cast<LONG>(start);
        range.chrg.cpMax = static_cast<LONG>(end);
        return Ecm::FormatRange(ViewCaller(), draw, &range);
    }

    void DrawHeader() {
        SetTextColor(dc, Black);
        SetBkColor(dc, White);
        {
            const Tessera::Win32::ScopedSelection headerFont(dc, header.font.Get());
            const UINT align = SetTextAlign(dc, TA_BOTTOM);
            const PixelBox &band = geometry.headerBand;
            if (parts.header) {
                const RECT box = ToRect(band);
                // With TA_BOTTOM the y given is the bottom of the text, so the title rests on the
                // lower edge of the band. ETO_OPAQUE fills the whole band with white first.
                ExtTextOutW(dc, band.left + TextInset, band.bottom, ETO_OPAQUE, &box, title.c_str(),
                            static_cast<UINT>(title.size()), nullptr);
            }
            if (parts.date) {
                // The date stands in the header band but uses the footer's font, so its width must
                // be measured after this selection.
                const Tessera::Win32::ScopedSelection dateFont(dc, footer.font.Get());
                const int width = TextWidth(dc, date);
                // Drawn after the title, the opaque box covers the end of a title that reaches
                // this far. With the band ending at 2000 and a date 300 wide, the box starts at
                // 1690 and the text at 1695.
                const RECT box{band.right - DateBoxInset - width, band.top, band.right, band.bottom};
                ExtTextOutW(dc, band.right - TextInset - width, band.bottom, ETO_OPAQUE, &box, date.c_str(),
                            static_cast<UINT>(date.size()), nullptr);
            }
            SetTextAlign(dc, align);
        }
        if (parts.header)
            DrawRule(dc, geometry.text.left, geometry.text.right, geometry.headerRuleY);
    }

    void DrawFooter(const std::wstring &text) {
        // The view has drawn on the same device context since the header, so the colours are set
        // again here.
        SetTextColor(dc, Black);
        SetBkColor(dc, White);
        if (!parts.footer)
            return;
        {
            const Tessera::Win32::ScopedSelection footerFont(dc, footer.font.Get());
            const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT);
            const PixelBox &band = geometry.footerBand;
            const RECT box = ToRect(band);
            // Aligned to the right by measuring: in a band ending at 2000, a text 120 wide starts
            // at 1875.
            ExtTextOutW(dc, band.right - TextInset - TextWidth(dc, text), band.top, ETO_OPAQUE, &box, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
            SetTextAlign(dc, align);
        }
        DrawRule(dc, geometry.text.left, geometry.text.right, geometry.footerRuleY);
    }
};

} // namespace

// A print dialog that does not go through, as when the user cancels, counts as true. False means
// that no device context came back, that the margins leave no room for text, or that the job could
// not be started.
bool PrintDocument(HWND owner, const std::wstring &title, bool useDefault) {
    EditViewCaller &view = ViewCaller();
    // Read before the dialog: the same two values decide whether it offers "Selection" and later
    // bound the printed text.
    const std::intptr_t selectionStart = Ecm::GetSelectionStart(view);
    const std::intptr_t selectionEnd = Ecm::GetSelectionEnd(view);

    PrinterChoice &printer = ThePrinterChoice();
    PRINTDLGW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    // The default printer is asked for without a kept printer: the system
    // refuses to return the default when printer blocks are handed in.
    request.hDevMode = useDefault ? nullptr : printer.devMode;
    request.hDevNames = useDefault ? nullptr : printer.devNames;
    // PD_RETURNDC asks for the device context used below. Copies and collation are left to the
    // printer driver, which is why the text is sent once and no copy count is looked at
    // afterwards. PD_RETURNDEFAULT returns the default printer without showing a dialog.
    request.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE |
                    (selectionStart != selectionEnd ? PD_SELECTION : PD_NOSELECTION) |
                    (useDefault ? PD_RETURNDEFAULT : 0);
    request.nFromPage = FirstPage;
    request.nToPage = FirstPage;
    request.nMinPage = FirstPage;
    request.nMaxPage = LastPage;
    request.nCopies = 1;
    if (!ThePrintSystem().PrintDialog(request))
        return true;
    if (useDefault) {
        // The user's own choice stays kept for the next dialog; the default's blocks go.
        const Win32::GlobalHandle defaultMode(request.hDevMode);
        const Win32::GlobalHandle defaultNames(request.hDevNames);
    } else {
        printer.Keep(request.hDevMode, request.hDevNames);
    }
    // Owns the device context from here on, so each return below releases it.
    const Win32::DeviceDcHandle printerDc(request.hDC);
    if (!printerDc)
        return false;
    HDC dc = printerDc.Get();

    PrintSystem &system = ThePrintSystem();
    const PrinterPage page = system.PageOf(dc);
    InitDefaultPrintMargins();
    // The stored margins are in the user's locale unit, so the conversion to pixels needs the
    // measuring system as well as the page.
    const MeasureSystem measure = UserMeasureSystem();
    const PixelBox margins = MarginsInPixels(StoredPrintMargins(), page, measure);

    const SettingsValues &s = Process().settings;
    const HeaderFooterParts parts = PartsToPrint(s.Number(Setting::PrintHeader), s.Number(Setting::PrintFooter));
    const int size = Ecm::StyleGetSizeHundredths(view, 0);
    const std::wstring face = BaseFontFace();
    // Made on the printer's device context, because the line heights that enter the layout must be
    // in its pixels.
    const PrintFont header(dc, HeaderFontHeight(size, page.dpiY), face);
    const PrintFont footer(dc, FooterFontHeight(size, page.dpiY), face);
    // A part that is switched off counts with height 0: a header line of 42 and no footer go into
    // the layout as 42 and 0.
    const int headerHeight = parts.header ? header.lineHeight : 0;
    const int footerHeight = parts.footer ? footer.lineHeight : 0;

    // Margins larger than the page leave the text no room: no job is started
    // for pages that could never hold a character.
    const PageGeometry geometry = LayOutPage(page, margins, headerHeight, footerHeight);
    if (!HasTextArea(geometry))
        return false;

    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = title.c_str();
    if (system.StartDocument(dc, document) <= 0)
        return false;

    // Formatted once per job, so every page carries the same date and time even when printing
    // takes minutes.
    const std::wstring date = parts.date ? DateText(parts.time) : std::wstring();
    Ecm::SetPrintColourMode(view, s.Number(Setting::PrintColorMode));
    Ecm::SetPrintMagnification(view, s.Number(Setting::PrintZoom));

    std::intptr_t start = 0;
    std::intptr_t end = Ecm::GetLength(view);
    // The selection counts only when the dialog could offer it. In a text of 5000 with 120 to 480
    // selected, choosing it prints 120 to 480; otherwise the range stays 0 to 5000.
    if ((request.Flags & PD_NOSELECTION) == 0 && (request.Flags & PD_SELECTION) != 0) {
        start = selectionStart;
        end = selectionEnd;
    }
    PageRange range;
    // A page range leaves `start` and `end` as they are; it goes to the page loop separately, for
    // example as 3 to 5.
    if ((request.Flags & PD_PAGENUMS) != 0)
        range = PageRange{.chosen = true, .from = request.nFromPage, .to = request.nToPage};

    Ecm::SetCursor(view, ECCURSOR_WAIT);
    PrinterPages pages(dc, geometry, parts, header, footer, title, date);
    RunPageLoop(start, end, range, pages);

    // A null range tells the view to drop what it cached for this device, which has to happen
    // after the last page and while the device context still exists.
    Ecm::FormatRange(view, false, nullptr);
    system.EndDocument(dc);
    ShowProgress({});
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
    return true;
}

} // namespace Korvelin::App
