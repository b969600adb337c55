// The nesting depth of fold headers where levels follow the indentation in
// columns: a header's depth is the number of open headers enclosing it. The
// stack of open levels grows with the nesting, however deep.
#pragma once

#include <cstddef>
#include <vector>

namespace Korvelin::Commands {

class HeaderDepths {
public:
    // The depth of the next header in document order at `level` (0 for an
    // outermost one); it then encloses the headers after it that are deeper.
    std::size_t Enter(int level);

private:
    std::vector<int> openLevels;
};

} // namespace Korvelin::Commands
