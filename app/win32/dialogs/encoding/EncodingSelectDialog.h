// The Select Encoding dialog: a tree of every encoding grouped by region, used
// to change the current file's encoding, to reload a file from another source
// encoding and to pick the default encoding of new files.
#pragma once

#include "app/core/encoding/EncodingTable.h"

#include <windows.h>

namespace Korvelin::App {

// The dialog's parameter, kept in DWLP_USER.
struct SelectEncodingRequest {
    bool sourceOnly = false;              // list only the rows a reload may start from
    EncodingRowIndex row = NoEncodingRow; // in: preselected; out: chosen
    UINT labelId = 0;                     // the text above the tree
};

// Runs the dialog; on OK stores the chosen row and returns true. The reload
// prompt lists only source encodings.
bool SelectEncoding(HWND owner, EncodingRowIndex &row, UINT labelId);

INT_PTR CALLBACK SelectEncodingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The row of the tree's selected item: false for no item or a group, and for a
// row whose code page the system cannot convert (reported unless quiet).
bool GetEncodingFromTreeView(HWND tree, EncodingRowIndex &row, bool quiet);

} // namespace Korvelin::App
