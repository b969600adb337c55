// The paste board's decisions: which clipboard changes are appended to the
// document. A burst of changes is taken once, with its last content, after a
// quiet time; the program's own copies and content its source marks as
// private are never taken.
#pragma once

#include <cstdint>

namespace Korvelin::App {

// What the paste board asks of the clipboard when a change is due.
class PasteBoardClipboard {
public:
    virtual ~PasteBoardClipboard() = default;
    virtual std::uint32_t SequenceNumber() = 0;
    virtual bool HasText() = 0;
    // Its source asked that monitors leave it alone (a password manager's secret).
    virtual bool IsPrivate() = 0;
    // The program put it there itself: one of its own windows owns the clipboard.
    virtual bool OwnedByThisProgram() = 0;
};

class PasteBoardState {
public:
    // Milliseconds a change must be left alone before it is taken.
    static constexpr std::uint32_t QuietTime = 200;

    // Starts collecting from the clipboard's present content on.
    void Start(std::uint32_t sequenceNumber);
    // A change of the clipboard at `now`; the program's own copies (its
    // windows own the clipboard) are let go.
    void OnClipboardUpdate(std::uint32_t now, PasteBoardClipboard &clipboard);
    // A timer tick at `now`: true when the clipboard's text is to be appended.
    bool OnTick(std::uint32_t now, PasteBoardClipboard &clipboard);

    bool Pending() const { return pendingSince != 0; }

private:
    std::uint32_t pendingSince = 0; // 0: no change waiting
    std::uint32_t lastSequence = 0;
};

} // namespace Korvelin::App
