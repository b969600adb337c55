// The edit view behind the application's component-call interface, which the
// platform-neutral application code drives it through.
#pragma once

#include "app/core/ui/ComponentCaller.h"
#include "app/win32/editview/EditView.h"

namespace Korvelin::App {

class EditViewCaller : public ComponentCaller {
public:
    explicit EditViewCaller(EditView &view) : view(view) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        return view.Call(message, wParam, lParam);
    }

private:
    EditView &view;
};

// The main window's edit view as a component caller; lives for the process.
EditViewCaller &ViewCaller();

} // namespace Korvelin::App
