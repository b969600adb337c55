// What the editors keep per document about their undo steps (such as the
// selections before and after each step). The document holds it so that all
// editors showing the document share it, and tells it when recorded steps
// are discarded.
#pragma once

namespace Tessera::Internal {

class ModelState {
public:
    virtual ~ModelState() = default;
    // Forgets what was recorded for the undo action and every later one.
    virtual void TruncateFrom(int action) = 0;
};

} // namespace Tessera::Internal
