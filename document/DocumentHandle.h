// The reference-counted handle of a document that the application passes
// around. It shares the one reference count of the document.
#pragma once

namespace Tessera::Internal {

class DocumentHandle {
public:
    // 0 for this version of the interface.
    virtual int InterfaceVersion() = 0;
    // Returns the count before the increment.
    virtual int AddReference() = 0;
    // Returns the count after the decrement; the document is deleted at 0.
    virtual int DropReference() = 0;

protected:
    ~DocumentHandle() = default;
};

} // namespace Tessera::Internal
