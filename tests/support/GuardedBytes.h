// Bytes on pages of their own whose leading pages a test can make unreadable:
// a scan that strays before the place it was given faults there instead of
// only costing time (a text cut in pieces that looks back over the pieces
// already taken reads its whole length again for each piece).
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>

#ifdef _WIN32
// Only the memory functions are wanted: no min and max macros for the tests beside this one.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Korvelin::Testing {

class GuardedBytes {
public:
    explicit GuardedBytes(std::string_view content)
        : length(content.size()), reserved((content.size() / PageSize() + 1) * PageSize()) {
#ifdef _WIN32
        pages = static_cast<char *>(VirtualAlloc(nullptr, reserved, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (pages == nullptr)
            throw std::bad_alloc();
#else
        void *mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        pages = static_cast<char *>(mapped);
#endif
        std::memcpy(pages, content.data(), content.size());
    }
    ~GuardedBytes() {
#ifdef _WIN32
        VirtualFree(pages, 0, MEM_RELEASE);
#else
        munmap(pages, reserved);
#endif
    }
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    std::string_view View() const {
        return {pages, length};
    }

    // Makes the whole pages before offset unreadable (the page offset lies in stays readable).
    void ProtectBefore(std::size_t offset) {
        const std::size_t protectedLength = offset / PageSize() * PageSize();
        if (protectedLength == 0)
            return;
#ifdef _WIN32
        DWORD previous = 0;
        VirtualProtect(pages, protectedLength, PAGE_NOACCESS, &previous);
#else
        mprotect(pages, protectedLength, PROT_NONE);
#endif
    }

    static std::size_t PageSize() {
#ifdef _WIN32
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        return info.dwPageSize;
#else
        return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
    }

private:
    std::size_t length;
    std::size_t reserved;
    char *pages = nullptr;
};

} // namespace Korvelin::Testing
