// The system services printing uses: the print and page-setup dialogs, the
// print job's document and page calls and what a printer context reports
// about its page. They sit behind one interface so that tests can stand in
// for a printer, which the test machines do not have.
#pragma once

#include "app/core/print/PrintLayout.h"

#include <windows.h>

#include <commdlg.h>

namespace Korvelin::App {

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual BOOL PrintDialog(PRINTDLGW &request);
    virtual BOOL PageSetupDialog(PAGESETUPDLGW &request);
    virtual int StartDocument(HDC dc, const DOCINFOW &info);
    virtual int StartPage(HDC dc);
    virtual int EndPage(HDC dc);
    virtual int EndDocument(HDC dc);
    virtual PrinterPage PageOf(HDC dc);
};

// The services in use; the system's own unless a test installed others.
PrintSystem &ThePrintSystem();
// Installs a stand-in (null: the system's own again); returns the previous one (null for the system's).
PrintSystem *SetPrintSystem(PrintSystem *system);

// The printer the user chose last in the print or page-setup dialog: its
// DEVMODE and DEVNAMES blocks, kept for the life of the process.
struct PrinterChoice {
    HGLOBAL devMode = nullptr;
    HGLOBAL devNames = nullptr;

    // Takes the blocks a dialog returned; the dialog itself frees the ones it replaced.
    void Keep(HGLOBAL newDevMode, HGLOBAL newDevNames);
};
PrinterChoice &ThePrinterChoice();

// The user locale's measuring system, which gives the margins their unit.
MeasureSystem UserMeasureSystem();

// The page margins of the settings; `InitDefaultPrintMargins` fills unset ones
// with the locale's default and stores them.
PrintMargins StoredPrintMargins();
void StorePrintMargins(const PrintMargins &margins);
void InitDefaultPrintMargins();

} // namespace Korvelin::App
