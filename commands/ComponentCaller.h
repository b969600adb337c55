// The one way the application and the editing commands talk to the edit
// view: a numbered message with two arguments and a result, as the
// component's direct-call entry takes them.
#pragma once

#include <cstdint>

namespace Korvelin::Commands {

class ComponentCaller {
public:
    virtual ~ComponentCaller() = default;
    virtual std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) = 0;
};

} // namespace Korvelin::Commands
