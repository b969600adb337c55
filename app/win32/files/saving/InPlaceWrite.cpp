#include "app/win32/files/saving/InPlaceWrite.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string_view>
#include <vector>

namespace Korvelin::App {

namespace {

// The bytes written, checked, cut or taken back at once.
constexpr DWORD BlockBytes = 1u << 20;

// What a check of the file found.
enum class Found {
    Same,    // what the file held before the write, as the write expects it
    Changed, // another program wrote or cut it
    Failed,  // the file or the copy could not be read or written
};

// Reads `count` bytes from where the handle stands, fewer only at the end of
// the file; `read` gets how many.
bool ReadUpTo(FileSystem &files, HANDLE file, char *bytes, DWORD count, DWORD &read) {
    read = 0;
    while (read < count) {
        DWORD part = 0;
        if (!files.Read(file, bytes + read, count - read, part))
            return false;
        if (part == 0)
            break;
        read += part;
    }
    return true;
}

// One write of the content over the file's old content, and the taking back
// of its steps. The file's state as this write leaves it: the content's
// first `written` bytes from its start, and its old end cut back to `cutTo`
// (the old size while it is not cut).
//
// Another program's write anywhere else is found by a later check; what no
// check can see is a write landing between a check and the step it guards,
// the two system calls in a row. On Windows the caller's lock over the whole
// file and past its end refuses other programs' writes there; a program that
// ignores the lock (one of the host system under Wine) may have its write
// covered or cut in these windows, and only in them:
// - between the read of a block's place (with the file's end, for a block
//   that reaches it) and the block's write: a write there is covered, and an
//   append at that end by the block's bytes past it;
// - between the read of a block of the old end (with the end) and its cut:
//   a write there, or an append, is cut away;
// - while steps are taken back: between the read that finds the writer's
//   bytes and the write of the old ones over them, between the read of the
//   end the writer added and its cut, and between the read of the end and
//   the write of a block of the old end back there.
class InPlaceWriter {
public:
    InPlaceWriter(FileSystem &files_, HANDLE file_, HANDLE copy_, std::uint64_t oldSize_, std::uint64_t length_)
        : files(files_), file(file_), copy(copy_), oldSize(oldSize_), length(length_), cutTo(oldSize_) {
        block.reserve(BlockBytes);
    }

    InPlaceResult Write(const ContentSource &content) {
        InPlaceResult result;
        Found found = WriteContent(content);
        if (found == Found::Same && length < oldSize)
            found = CutOldEnd();
        CheckInvariants();
        result.touched = touched;
        switch (found) {
        case Found::Same:
            result.outcome = InPlaceOutcome::Written;
            break;
        case Found::Failed:
            result.outcome = InPlaceOutcome::Failed;
            SetLastError(error);
            break;
        case Found::Changed:
            result.outcome = InPlaceOutcome::ChangedOutside;
            result.takenBack = TakeBack(content);
            break;
        }
        return result;
    }

private:
    FileSystem &files;
    HANDLE file;
    HANDLE copy;
    std::uint64_t oldSize;
    std::uint64_t length;
    std::uint64_t written = 0;
    std::uint64_t cutTo;
    bool touched = false;
    DWORD error = ERROR_SUCCESS;
    std::vector<char> block;                                     // the content's bytes gathered for one step
    std::vector<char> old = std::vector<char>(BlockBytes);       // the old content's bytes where the step goes
    std::vector<char> found = std::vector<char>(BlockBytes + 2); // the file's bytes there, and one or two around them
    std::vector<char> added; // with a longer content: its first bytes past the old end, to take them back

    // The old end is cut only once the whole content is written, and never
    // past it; nothing is written or cut but what the write was given.
    void CheckInvariants() const {
#ifndef NDEBUG
        assert(written <= length && cutTo <= oldSize && cutTo >= std::min(length, oldSize));
        assert(cutTo == oldSize || written == length);
        assert(touched || (written == 0 && cutTo == oldSize));
#endif
    }

    Found Fail(DWORD why) {
        error = why != ERROR_SUCCESS ? why : ERROR_WRITE_FAULT;
        return Found::Failed;
    }

    // Adds the chunk to the block, handing each full block to `full` (which
    // returns false to stop).
    template <typename Full>
    bool Gather(std::string_view chunk, const Full &full) {
        while (!chunk.empty()) {
            const std::size_t part = std::min<std::size_t>(chunk.size(), BlockBytes - block.size());
            block.insert(block.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(part));
            chunk.remove_prefix(part);
            if (block.size() == BlockBytes && !full())
                return false;
        }
        return true;
    }

    // The old content's `count` bytes at `at` into `old`, from the copy.
    bool ReadOld(std::uint64_t at, DWORD count) {
        if (count == 0)
            return true;
        LARGE_INTEGER offset{};
        offset.QuadPart = static_cast<LONGLONG>(at);
        DWORD read = 0;
        if (!SetFilePointerEx(copy, offset, nullptr, FILE_BEGIN) || !ReadUpTo(files, copy, old.data(), count, read)) {
            Fail(GetLastError());
            return false;
        }
        if (read != count) {
            Fail(ERROR_HANDLE_EOF); // the copy lacks bytes it was written with
            return false;
        }
        return true;
    }

    // Whether the file holds at `at` the `count` bytes in `old` and, with
    // `end`, ends right after them: one read, the call right before the step
    // it guards. (An end with nothing before it is read with the byte before
    // it, so that a file cut shorter is not taken for one ending there.)
    Found FileHolds(std::uint64_t at, DWORD count, bool end) {
        const DWORD before = end && count == 0 && at > 0 ? 1 : 0;
        const DWORD asked = before + count + (end ? 1 : 0);
        DWORD read = 0;
        if (!files.ReadAt(file, found.data(), asked, at - before, read))
            return Fail(GetLastError());
        return read == before + count && std::memcmp(found.data() + before, old.data(), count) == 0 ? Found::Same
                                                                                                    : Found::Changed;
    }

    // The content's blocks in turn, each written at its own place.
    Found WriteContent(const ContentSource &content) {
        Found state = Found::Same;
        const auto full = [&] {
            state = PutBlock();
            return state == Found::Same;
        };
        const bool produced = content([&](std::string_view chunk) { return Gather(chunk, full); });
        if (state != Found::Same)
            return state;
        if (!produced)
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        if (!block.empty() && (state = PutBlock()) != Found::Same)
            return state;
        if (written != length)
            return Fail(ERROR_INVALID_DATA); // the content gave fewer bytes than when it was counted
        return Found::Same;
    }

    // Writes the gathered block at `written`. Before, the file must hold
    // there its old bytes (as many as the block covers) and, where the block
    // reaches the file's end as the write has left it so far, end there. (An
    // append while blocks short of the end are written covers nothing of
    // theirs: the block that reaches the end, or the cut, finds it.)
    Found PutBlock() {
        const auto size = static_cast<DWORD>(block.size());
        if (written + size > length)
            return Fail(ERROR_INVALID_DATA); // the content gave more bytes than when it was counted
        const std::uint64_t end = std::max(oldSize, written);
        const auto covered = static_cast<DWORD>(std::min<std::uint64_t>(end - written, size));
        const bool reachesEnd = written + size >= end;
        if (!ReadOld(written, covered))
            return Found::Failed;
        if (const Found check = FileHolds(written, covered, reachesEnd); check != Found::Same)
            return check;
        touched = true;
        if (!files.Write(file, block.data(), size, written))
            return Fail(GetLastError());
        written += size;
        block.clear();
        return Found::Same;
    }

    // Cuts the file's old end past the content, from the end back a block at
    // a time: each block of it, with the end, checked in the call right
    // before its cut.
    Found CutOldEnd() {
        while (cutTo > length) {
            const std::uint64_t at = cutTo - std::min<std::uint64_t>(cutTo - length, BlockBytes);
            const auto count = static_cast<DWORD>(cutTo - at);
            if (!ReadOld(at, count))
                return Found::Failed;
            if (const Found check = FileHolds(at, count, true); check != Found::Same)
                return check;
            touched = true;
            if (!files.Truncate(file, at))
                return Fail(GetLastError());
            cutTo = at;
        }
        return Found::Same;
    }

    // Takes back what the writer did, where the file still holds it: its
    // bytes over the old ones, the end it added, the old end it cut. False
    // when something could not be taken back.
    bool TakeBack(const ContentSource &content) {
        bool whole = GiveOldBytesBack(content);
        if (written > oldSize)
            whole = CutAddedEnd() && whole;
        if (cutTo < oldSize)
            whole = PutOldEndBack() && whole;
        return whole;
    }

    // The content asked for again, block by block up to what was written:
    // where the file still holds a block's bytes over the old ones, it gets
    // the old ones back. The first bytes past the old end are kept aside.
    bool GiveOldBytesBack(const ContentSource &content) {
        if (written == 0)
            return true;
        bool whole = true;
        bool stopped = false;
        std::uint64_t at = 0;
        block.clear();
        const auto full = [&] {
            const std::uint64_t size = block.size();
            const std::uint64_t overOld = std::min({at + size, oldSize, written});
            if (at < overOld)
                whole = GiveBack(at, static_cast<DWORD>(overOld - at)) && whole;
            const std::uint64_t addedFrom = std::max(at, oldSize);
            const std::uint64_t addedTo = std::min({at + size, written, oldSize + BlockBytes});
            if (addedFrom < addedTo)
                added.insert(added.end(), block.begin() + static_cast<std::ptrdiff_t>(addedFrom - at),
                             block.begin() + static_cast<std::ptrdiff_t>(addedTo - at));
            at += size;
            block.clear();
            stopped = at >= written;
            return !stopped;
        };
        const bool produced = content([&](std::string_view chunk) { return Gather(chunk, full); });
        if (!stopped && !block.empty())
            full();
        return whole && (produced || stopped);
    }

    // Gives the file its old bytes back at `at` where it holds the block's
    // bytes there (as many as it still holds), checked in the call right
    // before. Bytes of another program's there are left; false then.
    bool GiveBack(std::uint64_t at, DWORD count) {
        DWORD read = 0;
        if (!ReadOld(at, count) || !files.ReadAt(file, found.data(), count, at, read))
            return false;
        if (std::memcmp(found.data(), old.data(), read) == 0)
            return true;
        if (std::memcmp(found.data(), block.data(), read) != 0)
            return false;
        return files.Write(file, old.data(), read, at);
    }

    // Cuts the end the writer added past the old end, while the file holds
    // only the writer's bytes there and they fit one check, the call right
    // before the cut. False when other bytes are there or follow them.
    bool CutAddedEnd() {
        const WatchedFileFacts facts = files.Facts(file);
        if (!facts.readable)
            return false;
        if (facts.size <= oldSize)
            return true; // cut away by the other program
        const std::uint64_t count = facts.size - oldSize;
        if (facts.size > written || count > added.size())
            return false;
        DWORD read = 0;
        if (!files.ReadAt(file, found.data(), static_cast<DWORD>(count + 1), oldSize, read) || read != count ||
            std::memcmp(found.data(), added.data(), read) != 0)
            return false;
        return files.Truncate(file, oldSize);
    }

    // Puts the old end the writer cut back, a block at a time, each while
    // the file still ends where the writer left it, checked in the call right
    // before. A file the other program cut shorter still needs none of it;
    // one that goes on past the cut holds another program's bytes there, and
    // the old end cannot go back under them: false.
    bool PutOldEndBack() {
        const WatchedFileFacts facts = files.Facts(file);
        if (!facts.readable)
            return false;
        if (facts.size < cutTo)
            return true;
        for (std::uint64_t at = cutTo; at < oldSize;) {
            const auto count = static_cast<DWORD>(std::min<std::uint64_t>(oldSize - at, BlockBytes));
            if (!ReadOld(at, count) || FileHolds(at, 0, true) != Found::Same ||
                !files.Write(file, old.data(), count, at))
                return false;
            at += count;
        }
        return true;
    }
};

} // namespace

InPlaceResult WriteInPlace(FileSystem &files, HANDLE file, HANDLE copy, std::uint64_t oldSize,
                           const ContentSource &content, std::uint64_t length) {
    return InPlaceWriter(files, file, copy, oldSize, length).Write(content);
}

} // namespace Korvelin::App
