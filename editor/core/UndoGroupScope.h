// An undo group of the document that stays open for one scope: opened on
// request, closed on leaving the scope also when an edit throws.
#pragma once

#include "document/TextDocument.h"

namespace Tessera::Internal {

class UndoGroupScope {
public:
    UndoGroupScope(TextDocument &document_, bool open) : document(open ? &document_ : nullptr) {
        if (document)
            document->BeginUndoGroup(false);
    }
    UndoGroupScope(const UndoGroupScope &) = delete;
    UndoGroupScope &operator=(const UndoGroupScope &) = delete;
    ~UndoGroupScope() {
        if (document)
            document->EndUndoGroup();
    }

private:
    TextDocument *document;
};

} // namespace Tessera::Internal
