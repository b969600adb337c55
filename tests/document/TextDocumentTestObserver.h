// An observer for document tests that writes every call it receives as one
// line of text, so that whole notice sequences compare exactly and print
// readably when they differ. Optional hooks let a test act from inside a
// notice.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "document/DocumentObserver.h"
#include "document/TextDocument.h"

namespace Tessera::Internal::Testing {

inline std::string Hex(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%X", static_cast<unsigned>(value));
    return buffer;
}

// "changed 0x11 pos=3 len=2 lines=0 text=ab" with the other fields added
// only when they are not at their usual values.
inline std::string Describe(const ChangeNotice &n) {
    std::string s = "changed " + Hex(n.flags) + " pos=" + std::to_string(n.position) +
                    " len=" + std::to_string(n.length) + " lines=" + std::to_string(n.linesAdded);
    if (n.text)
        s += " text=" + std::string(n.text, static_cast<std::size_t>(n.length > 0 ? n.length : 0));
    if (n.line)
        s += " line=" + std::to_string(n.line);
    if (n.foldLevelNow || n.foldLevelBefore)
        s += " fold=" + Hex(n.foldLevelNow) + "<-" + Hex(n.foldLevelBefore);
    if (n.annotationLinesAdded)
        s += " annotationLines=" + std::to_string(n.annotationLinesAdded);
    if (n.token)
        s += " token=" + std::to_string(n.token);
    if (n.caretPosition != -1)
        s += " caret=" + std::to_string(n.caretPosition);
    return s;
}

class RecordingObserver : public DocumentObserver {
public:
    std::vector<std::string> log;
    std::string name;
    std::function<void(TextDocument *, const ChangeNotice &)> onChanged;
    std::function<void(TextDocument *)> onReadOnlyAttempt;
    std::function<void(TextDocument *, Position)> onStylingNeeded;

    void NotifyReadOnlyAttempt(TextDocument *document, void *userData) override {
        Record("readonly", userData);
        if (onReadOnlyAttempt)
            onReadOnlyAttempt(document);
    }
    void NotifySavePointChanged(TextDocument *, void *userData, bool atSavePoint) override {
        Record(atSavePoint ? "savepoint true" : "savepoint false", userData);
    }
    void NotifyChanged(TextDocument *document, ChangeNotice notice, void *userData) override {
        Record(Describe(notice), userData);
        if (onChanged)
            onChanged(document, notice);
    }
    void NotifyDocumentDeleted(TextDocument *document, void *userData) override {
        Record("deleted length=" + std::to_string(document->Length()), userData);
    }
    void NotifyStylingNeeded(TextDocument *document, void *userData, Position position) override {
        Record("styling " + std::to_string(position), userData);
        if (onStylingNeeded)
            onStylingNeeded(document, position);
    }
    void NotifyErrorStatus(TextDocument *, void *userData, int status) override {
        Record("error " + std::to_string(status), userData);
    }
    void NotifyUndoGroupClosed(TextDocument *, void *userData) override { Record("group closed", userData); }

    // The log since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

private:
    void Record(std::string entry, void *userData) {
        if (!name.empty())
            entry = name + ": " + entry;
        if (userData)
            entry += " user=" + std::to_string(reinterpret_cast<std::uintptr_t>(userData));
        log.push_back(std::move(entry));
    }
};

// The document's text as a string.
inline std::string TextOf(TextDocument &document) {
    return std::string(document.ContiguousText(), static_cast<std::size_t>(document.Length()));
}

} // namespace Tessera::Internal::Testing
