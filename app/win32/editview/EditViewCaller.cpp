/*
 * The caller is built on first use and bound to the main window's edit view.
 */
#include "app/win32/editview/EditViewCaller.h"

#include "app/win32/base/MainWindow.h"

namespace Korvelin::App {

EditViewCaller &ViewCaller() {
    static EditViewCaller caller(TheMainWindow().Edit());
    return caller;
}

} // namespace Korvelin::App
