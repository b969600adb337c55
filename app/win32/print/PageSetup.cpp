/*
 * Shows the system's page set-up dialog on a template from the program's resources and keeps what
 * the user picks. RunPageSetup builds the request from the kept printer and the stored margins,
 * and takes both back once the dialog is accepted. The hook runs inside that call: it fills the
 * added combo boxes from the settings when the dialog opens and stores them at OK, so these
 * choices are already in the settings when the printer and margins follow.
 */
#include "app/win32/print/PageSetup.h"

#include "app/core/print/PrintChoices.h"
#include "app/resources/PrintDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/ChoiceCombo.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/ZoomLevelCombo.h"
#include "app/win32/print/PrintSystem.h"
#include "base/handles/GdiHandles.h"

#include <dlgs.h>

#include <string>

namespace Korvelin::App {

namespace {

constexpr int ZoomTextCapacity = 16; // up to 15 characters are read

void StoreChoices(HWND dialog) {
    wchar_t text[ZoomTextCapacity]{};
    GetDlgItemTextW(dialog, IDC_PRINT_ZOOM, text, ZoomTextCapacity);
    SettingsValues &s = Process().settings;
    // The cast holds because wchar_t is a 16-bit unit on Windows, the same size as char16_t.
    s.SetNumber(Setting::PrintZoom, ParsePrintZoom(reinterpret_cast<const char16_t *>(text)));
    s.SetNumber(Setting::PrintHeader, ChoiceComboSelection(dialog, IDC_PRINT_HEADER));
    s.SetNumber(Setting::PrintFooter, ChoiceComboSelection(dialog, IDC_PRINT_FOOTER));
    s.SetNumber(Setting::PrintColorMode, ChoiceComboSelection(dialog, IDC_PRINT_COLOR_MODE));
}

// The system's dialog takes its template as a global memory handle; a fixed
// block is one whatever way the system reads it (locked or used directly).
HGLOBAL GlobalCopy(const DialogTemplate &source, Tessera::Win32::GlobalHandle &owner) {
    if (!source)
        return nullptr;
    // HeapSize works only on a block of the process heap, so the template has to be allocated
    // there; its failure value, all bits set, ends in null like a missing template.
    const SIZE_T size = HeapSize(GetProcessHeap(), 0, source.get());
    if (size == static_cast<SIZE_T>(-1))
        return nullptr;
    // The handle of a fixed block is also its address, which lets the copy go without a lock.
    // `owner` keeps the block; the caller gets a borrowed handle, null when the allocation failed.
    owner.Reset(GlobalAlloc(GMEM_FIXED, size));
    if (owner)
        CopyMemory(owner.Get(), source.get(), size);
    return owner.Get();
}

} // namespace

UINT_PTR CALLBACK PageSetupHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const SettingsValues &s = Process().settings;
        FillZoomLevelCombo(dialog, IDC_PRINT_ZOOM, s.Number(Setting::PrintZoom));
        FillChoiceCombo(dialog, IDC_PRINT_HEADER, IDS_PRINT_HEADER_CHOICES, s.Number(Setting::PrintHeader));
        FillChoiceCombo(dialog, IDC_PRINT_FOOTER, IDS_PRINT_FOOTER_CHOICES, s.Number(Setting::PrintFooter));
        FillChoiceCombo(dialog, IDC_PRINT_COLOR_MODE, IDS_PRINT_COLOR_MODES, s.Number(Setting::PrintColorMode));
        // cmb2 and cmb3 are the system dialog's own combo boxes, set here so that the Down key
        // opens every list alike.
        for (const int control : {IDC_PRINT_HEADER, IDC_PRINT_FOOTER, IDC_PRINT_COLOR_MODE, cmb2, cmb3})
            SendDlgItemMessageW(dialog, control, CB_SETEXTENDEDUI, TRUE, 0);
        // The system places its own dialog; only the look is prepared here.
        PrepareDialog(dialog, DialogKind::Unplaced);
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        StoreChoices(dialog);
    }
    return 0;
}

void RunPageSetup(HWND owner) {
    // Declared at function level because the system reads the block while the dialog is being
    // made; it must not be freed before PageSetupDialog returns.
    Tessera::Win32::GlobalHandle templateBlock;
    HGLOBAL dialogTemplate = GlobalCopy(LoadDialogTemplate(IDD_PAGE_SETUP, Process().resourceInstance), templateBlock);
    PrinterChoice &printer = ThePrinterChoice();
    PAGESETUPDLGW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.hDevMode = printer.devMode;
    request.hDevNames = printer.devNames;
    request.Flags = PSD_ENABLEPAGESETUPHOOK | (dialogTemplate != nullptr ? PSD_ENABLEPAGESETUPTEMPLATEHANDLE : 0);
    request.hPageSetupTemplate = dialogTemplate;
    request.hInstance = Process().resourceInstance;
    request.lpfnPageSetupHook = PageSetupHookProc;

    InitDefaultPrintMargins();
    const PrintMargins margins = StoredPrintMargins();
    // With all four margins zero the flag stays off, and the dialog starts from the system's own
    // margins instead of showing zeros.
    if (margins.AnyNonZero()) {
        request.Flags |= PSD_MARGINS;
        request.rtMargin = RECT{margins.left, margins.top, margins.right, margins.bottom};
    }
    if (!ThePrintSystem().PageSetupDialog(request))
        return;
    // The handles are taken from the request, since the dialog can replace the ones passed in.
    printer.Keep(request.hDevMode, request.hDevNames);
    // No unit flag is set in the request, so the system gives these in the unit of the user's
    // locale, thousandths of an inch or hundredths of a millimetre.
    StorePrintMargins(PrintMargins{.left = request.rtMargin.left,
                                   .top = request.rtMargin.top,
                                   .right = request.rtMargin.right,
                                   .bottom = request.rtMargin.bottom});
}

} // namespace Korvelin::App
