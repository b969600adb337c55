/*
 * Forwards the print and page-setup dialogs and the calls of a print job to Windows, and keeps
 * what printing shares across the process: the installed service object, the last printer choice
 * and the page margins. Callers reach the services through ThePrintSystem, so SetPrintSystem can
 * swap them in one place. The margins live in the process settings; InitDefaultPrintMargins reads
 * them, fills the gaps by the user's measuring system and stores the result.
 */
#include "app/win32/print/PrintSystem.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"

namespace Korvelin::App {

BOOL PrintSystem::PrintDialog(PRINTDLGW &request) {
    return PrintDlgW(&request);
}

BOOL PrintSystem::PageSetupDialog(PAGESETUPDLGW &request) {
    // The system's dialog, caught as it opens to be prepared like the program's own.
    const DialogThemeHook hook(static_cast<HookedDialogKind>(DialogKind::PageSetup));
    // The hook is a local, so its lifetime spans the whole modal call.
    return PageSetupDlgW(&request);
}

int PrintSystem::StartDocument(HDC dc, const DOCINFOW &info) {
    return StartDocW(dc, &info);
}

int PrintSystem::StartPage(HDC dc) {
    // The :: is needed, since the member of the same name hides the Windows function.
    return ::StartPage(dc);
}

int PrintSystem::EndPage(HDC dc) {
    return ::EndPage(dc);
}

int PrintSystem::EndDocument(HDC dc) {
    return EndDoc(dc);
}

PrinterPage PrintSystem::PageOf(HDC dc) {
    return PrinterPage{.dpiX = GetDeviceCaps(dc, LOGPIXELSX),
                       .dpiY = GetDeviceCaps(dc, LOGPIXELSY),
                       .physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH),
                       .physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT),
                       .offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX),
                       .offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY),
                       .printableWidth = GetDeviceCaps(dc, HORZRES),
                       .printableHeight = GetDeviceCaps(dc, VERTRES)};
}

namespace {

// Not owned: whoever installs an object keeps it alive until another takes its place.
PrintSystem *installed = nullptr;

} // namespace

PrintSystem &ThePrintSystem() {
    static PrintSystem system;
    return installed != nullptr ? *installed : system;
}

PrintSystem *SetPrintSystem(PrintSystem *system) {
    PrintSystem *previous = installed;
    installed = system;
    return previous;
}

void PrinterChoice::Keep(HGLOBAL newDevMode, HGLOBAL newDevNames) {
    devMode = newDevMode;
    devNames = newDevNames;
}

PrinterChoice &ThePrinterChoice() {
    static PrinterChoice choice;
    return choice;
}

MeasureSystem UserMeasureSystem() {
    DWORD value = 0;
    // With LOCALE_RETURN_NUMBER a DWORD is written into the text buffer, whose size still counts
    // in wchar_t: 4 / 2 = 2. A failed call means Metric.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IMEASURE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&value), sizeof(value) / sizeof(wchar_t)) == 0)
        return MeasureSystem::Metric;
    return value == 1 ? MeasureSystem::Us : MeasureSystem::Metric;
}

PrintMargins StoredPrintMargins() {
    const SettingsValues &s = Process().settings;
    return PrintMargins{.left = s.Number(Setting::PrintMarginLeft),
                        .top = s.Number(Setting::PrintMarginTop),
                        .right = s.Number(Setting::PrintMarginRight),
                        .bottom = s.Number(Setting::PrintMarginBottom)};
}

void StorePrintMargins(const PrintMargins &margins) {
    SettingsValues &s = Process().settings;
    // Every negative margin is stored as the one unset value; zero is a real margin and stays.
    s.SetNumber(Setting::PrintMarginLeft, margins.left < 0 ? UnsetPrintMargin : margins.left);
    s.SetNumber(Setting::PrintMarginTop, margins.top < 0 ? UnsetPrintMargin : margins.top);
    s.SetNumber(Setting::PrintMarginRight, margins.right < 0 ? UnsetPrintMargin : margins.right);
    s.SetNumber(Setting::PrintMarginBottom, margins.bottom < 0 ? UnsetPrintMargin : margins.bottom);
}

void InitDefaultPrintMargins() {
    StorePrintMargins(WithDefaultPrintMargins(StoredPrintMargins(), UserMeasureSystem()));
}

} // namespace Korvelin::App
