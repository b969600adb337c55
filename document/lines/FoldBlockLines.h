// The fold block around a line as the view highlights it: where the block
// starts and ends and the nearest lines before and after the line at which
// the highlighted structure changes.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

struct FoldBlockLines {
    Line blockStart = -1;
    Line blockEnd = -1;
    Line firstChangeableBefore = -1;
    Line firstChangeableAfter = -1;
};

} // namespace Tessera::Internal
