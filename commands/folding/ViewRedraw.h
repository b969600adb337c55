// What the fold commands ask of the window around the edit view: redrawing
// stopped while they change many headers, then one repaint.
#pragma once

namespace Korvelin::Commands {

class ViewRedraw {
public:
    virtual ~ViewRedraw() = default;
    virtual void SetRedraw(bool on) = 0;
    virtual void InvalidateView() = 0;
};

} // namespace Korvelin::Commands
