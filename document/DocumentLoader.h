// The interface that fills a new document with file data before any editor
// shows it, then turns it into a handle for the application.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class DocumentHandle;

class DocumentLoader {
public:
    // Returns the count after the decrement; the document is deleted at 0.
    virtual int DropReference() = 0;
    // Appends bytes at the end of the text: 0 success, 2 out of memory,
    // 1 any other failure. Never throws.
    virtual int AppendLoadedData(const char *data, Position length) = 0;
    virtual DocumentHandle *LoadedDocumentHandle() = 0;

protected:
    ~DocumentLoader() = default;
};

} // namespace Tessera::Internal
