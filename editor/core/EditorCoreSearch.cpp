// Search and the target: finding text in ranges, in the target and from the
// search anchor, replacing the target, regular-expression groups and adding
// further occurrences of the main selection's text to the selection.
#include <algorithm>
#include <cstring>
#include <string>

#include "document/TextDocument.h"
#include "document/search/RegexError.h"
#include "document/text/CaseConverter.h"
#include "editor/core/EditorCore.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Put in errorStatus when a search throws a RegexError. The find methods then return -1, just as
// for no match, so errorStatus is what tells the two apart.
constexpr int statusRegexError = 1001;
// RegexGroupText writes the group as one digit, so 9 is the highest it can express.
constexpr int highestGroup = 9;

// A negative length means the text ends at its nul; a length of 0 is kept and means an empty text.
Position TextLength(const char *text, Position length) noexcept {
    return length < 0 ? static_cast<Position>(std::strlen(text)) : length;
}

} // namespace

// Each search calls this first, so the converter is created once, on the first search, and then
// stays with the document.
void EditorCore::EnsureCaseConverter() {
    if (!document->HasCaseConverter())
        document->InstallCaseConverter(CreateCaseConverter());
}

// Finds a text in the range of the request. The request's found fields are written only on a
// match; after a miss or a bad expression they keep their old values.
Position EditorCore::FindText(int flags, FindTextRecord &request) {
    EnsureCaseConverter();
    // Goes into the search as the length of the pattern and comes back as the length of the match,
    // which may differ for a regular expression. Unlike TextLength, a length of 0 is measured here
    // too.
    Position length = request.length > 0 ? request.length : static_cast<Position>(std::strlen(request.text));
    try {
        const Position found = document->SearchRange(request.start, request.end, request.text, flags, &length);
        if (found < 0)
            return -1;
        Position end = found + length;
        // Only foundEnd is extended to the word's end; the value returned is still the start of
        // the match.
        if (flags & SEARCH_EXTEND_TO_WORD_END)
            end = document->ExtendOverWordClass(end, 1, true);
        request.foundStart = found;
        request.foundEnd = end;
        return found;
    } catch (const RegexError &) {
        errorStatus = statusRegexError;
        return -1;
    }
}

// Searches from targetStart to targetEnd and, on a match, makes the match the new target without
// virtual space. A miss leaves the target as it was, so the caller can try another text in the
// same range.
Position EditorCore::FindInTarget(const char *text, Position length) {
    EnsureCaseConverter();
    try {
        const Position found =
            document->SearchRange(targetStart.position, targetEnd.position, text, searchFlags, &length);
        if (found >= 0) {
            targetStart = VirtualPosition(found);
            targetEnd = VirtualPosition(found + length);
        }
        return found;
    } catch (const RegexError &) {
        errorStatus = statusRegexError;
        return -1;
    }
}

Position EditorCore::FindFromAnchor(unsigned int message, int flags, const char *text) {
    EnsureCaseConverter();
    Position length = static_cast<Position>(std::strlen(text));
    // The other message searches from the anchor back to position 0, so its range runs backwards.
    // The anchor itself is not moved here; a match is only selected.
    const Position end = message == ECM_FIND_NEXT_FROM_ANCHOR ? document->Length() : 0;
    try {
        const Position found = document->SearchRange(searchAnchor, end, text, flags, &length);
        if (found >= 0)
            SelectRangeVirtual(VirtualPosition(found), VirtualPosition(found + length));
        return found;
    } catch (const RegexError &) {
        errorStatus = statusRegexError;
        return -1;
    }
}

// Works in a fixed order: settle the text and the part to replace, check the room, then remove,
// realise virtual space and insert. The target ends up around what was inserted, and the result is
// the number of bytes inserted.
Position EditorCore::ReplaceTargetRange(unsigned int message, Position length, const char *text) {
    document->CheckPositionInText(targetStart.position);
    length = TextLength(text, length);
    if (message == ECM_REPLACE_TARGET_REGEX) {
        // Expands the group references of the last match; the length goes in for the pattern and
        // comes back for the expanded text. With no text to insert, the target is left alone.
        text = document->RegexReplacementText(text, &length);
        if (!text)
            return 0;
    }
    VirtualPosition insertAt = targetStart;
    // The part of the text that goes: [low, high).
    Position low = targetStart.position;
    // A target whose end comes before its start counts as empty: start 10 and end 4 give low and
    // high 10, so the text is inserted and nothing is removed.
    Position high = std::max(targetStart.position, targetEnd.position);
    if (message == ECM_REPLACE_TARGET_TRIMMED) {
        TextView replacement{length, text};
        Position start = targetStart.position;
        Position end = targetEnd.position;
        // Narrows the change to what differs: replacing abcXdef by abcYdef removes X and inserts
        // Y. The target set at the end then covers only that inserted part.
        document->TrimUnchangedEnds(replacement, start, end);
        text = replacement.text;
        length = replacement.length;
        low = std::min(start, end);
        high = std::max(start, end);
        // Virtual space belongs to the original start. It is used only if trimming left the start
        // in place and something remains to be removed.
        const bool keepsSpace = start < end && start == targetStart.position;
        insertAt = VirtualPosition(low, keepsSpace ? targetStart.virtualSpace : 0);
    }
    // Measured whole before the target goes: a replacement the document
    // cannot take leaves text, target and history as they were.
    document->CheckRoomForReplacing(high - low, length + RoomToRealise(insertAt, insertAt.position));
    // Removal, realised spaces and insertion form one undo step.
    const UndoGroupScope group(*document, true);
    if (high > low)
        document->RemoveRange(low, high - low);
    // Realising may rewrite the indentation and so move the place of insertion; the position it
    // returns has to be used from here on.
    const Position at = RealiseVirtualSpace(insertAt.position, insertAt.virtualSpace);
    const Position inserted = document->InsertBytes(at, text, length);
    targetStart = VirtualPosition(at);
    targetEnd = VirtualPosition(at + inserted);
    // What the document really took: a refused change must not count as
    // a replacement.
    return inserted;
}

// Lets a callback write the new text straight into room set aside by the document. It gets the old
// text and its length, may write up to capacity bytes, and returns how many it wrote, or a
// negative number to refuse.
Position EditorCore::RewriteTarget(Position capacity, const TargetRewriteRecord &request) {
    const Position start = targetStart.position;
    const Position count = targetEnd.position - start;
    // A reversed target has a negative count and is refused here, before the callback runs.
    if (!request.rewrite || capacity < 0 || count < 0 || !RangeFits(start, count, document->Length()))
        return -1;
    // The room is laid out before the target goes, so that the new text is
    // written where the document will keep it.
    ReplacementRoom room = document->RoomForReplacing(start, count, capacity);
    const char *text = document->Storage().ContiguousRange(start, count);
    const std::intptr_t written = request.rewrite(request.context, text ? text : "", count, room.text);
    // Nothing has been removed yet, so a refusal or a count past the capacity leaves the text and
    // the target unchanged.
    if (written < 0 || written > capacity)
        return -1;
    // Checked again with the length really written, and with the bytes that virtual space at the
    // target's start may need.
    document->CheckRoomForReplacing(count, written + RoomToRealise(targetStart, start));
    const UndoGroupScope group(*document, true);
    if (count > 0)
        document->RemoveRange(start, count);
    const Position at = RealiseVirtualSpace(start, targetStart.virtualSpace);
    const Position inserted = document->InsertFromRoom(at, room, written);
    targetStart = VirtualPosition(at);
    targetEnd = VirtualPosition(at + inserted);
    return inserted;
}

// Gets a group by expanding a replacement made only of its reference, a backslash and one digit. A
// group outside 0 to 9, or one with no text, counts as empty.
Position EditorCore::RegexGroupText(char *buffer, int group) {
    const char *text = nullptr;
    Position length = 0;
    if (group >= 0 && group <= highestGroup) {
        const char reference[3] = {'\\', static_cast<char>('0' + group), '\0'};
        length = 2;
        text = document->RegexReplacementText(reference, &length);
    }
    if (!text)
        length = 0;
    // Without a buffer only the length is returned, so a caller can ask for it first. The buffer
    // needs one byte more than that length for the nul.
    if (buffer) {
        if (length > 0)
            std::memcpy(buffer, text, static_cast<std::size_t>(length));
        buffer[length] = '\0';
    }
    return length;
}

// With nothing selected, or when several selections are not allowed, this only selects the word at
// the caret. Otherwise it searches for the main selection's text and adds the next match, or each
// match when every is set.
void EditorCore::SelectOccurrences(bool every) {
    const CaretRange main = selection.PrimaryRangeConst();
    if (selection.AllRangesEmpty() || !multipleSelection) {
        const Position caret = main.caret.position;
        const Position start = document->ExtendOverWordClass(caret, -1, true);
        // Measured from the word's start rather than from the caret, so a caret in the middle of a
        // word still gives the whole word.
        const Position end = document->ExtendOverWordClass(start, 1, true);
        SelectRangeVirtual(VirtualPosition(end), VirtualPosition(start));
        return;
    }
    EnsureCaseConverter();
    const Position s0 = main.Start().position;
    const Position s1 = main.End().position;
    std::string wanted;
    for (Position p = s0; p < s1; p++)
        wanted.push_back(document->ByteAt(p));
    const Position t0 = targetStart.position;
    const Position t1 = targetEnd.position;
    struct Part {
        Position from;
        Position to;
    };
    std::vector<Part> parts;
    // The main selection is left out and the search goes on after it before wrapping to the front:
    // for a target of 0 to 100 and a selection of 40 to 45, the parts are 45 to 100 and then 0 to
    // 40. Empty parts are not added.
    if (t0 <= t1) {
        if (std::max(t0, s1) < t1)
            parts.push_back({std::max(t0, s1), t1});
        if (t0 < std::min(t1, s0))
            parts.push_back({t0, std::min(t1, s0)});
    } else if (t0 <= s0 || t1 >= s1) {
        parts.push_back({t0, t1});
    }
    try {
        for (const Part &part : parts) {
            Position from = part.from;
            while (from != part.to) {
                Position length = static_cast<Position>(wanted.size());
                const Position found = document->SearchRange(from, part.to, wanted.c_str(), searchFlags, &length);
                if (found < 0)
                    break;
                // The caret goes to the end of the match and the anchor to its start.
                selection.AddRange(CaretRange(VirtualPosition(found + length), VirtualPosition(found)));
                pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
                ScrollCaretIntoView(true, true, true);
                RepaintAll();
                // An empty match would be found again at the same place
                // for ever: it ends the search.
                if (!every || length == 0)
                    return;
                from = found + length;
            }
        }
    } catch (const RegexError &) {
        // Ranges added before the error stay in the selection.
        errorStatus = statusRegexError;
    }
}

} // namespace Tessera::Internal
