// The interface through which a document tells the objects watching it (the
// editors showing it) about changes. Observers are told synchronously, in
// the order they were attached, and may call back into the document.
#pragma once

#include "document/ChangeNotice.h"
#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextDocument;

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // A change of the read-only document was attempted.
    virtual void NotifyReadOnlyAttempt(TextDocument *document, void *userData) = 0;
    virtual void NotifySavePointChanged(TextDocument *document, void *userData, bool atSavePoint) = 0;
    // Note the order: the notice comes before the user data.
    virtual void NotifyChanged(TextDocument *document, ChangeNotice notice, void *userData) = 0;
    virtual void NotifyDocumentDeleted(TextDocument *document, void *userData) = 0;
    // Styling is needed up to the position and the document has no lexer.
    virtual void NotifyStylingNeeded(TextDocument *document, void *userData, Position position) = 0;
    virtual void NotifyErrorStatus(TextDocument *document, void *userData, int status) = 0;
    // The outermost undo group was closed.
    virtual void NotifyUndoGroupClosed(TextDocument *document, void *userData) = 0;
};

} // namespace Tessera::Internal
