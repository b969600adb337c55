// An optional system library tried once for the process: kept with all of its
// entry points when every one is there, else freed and never tried again.
#pragma once

#include "app/win32/base/AppProcess.h"

#include <windows.h>

#include <array>
#include <cstddef>

namespace Korvelin::App {

// How a library is found: by default in the system folder only.
using LibraryLoader = HMODULE (*)(const wchar_t *name);

template <std::size_t Count>
class OptionalLibrary {
public:
    OptionalLibrary(const wchar_t *name, std::array<const char *, Count> entryNames,
                    LibraryLoader loader = LoadSystemLibrary)
        : name(name), entryNames(entryNames), loader(loader) {}

    // True when the library is loaded with every entry point; the first call tries.
    bool Load() {
        if (tried)
            return module != nullptr;
        tried = true;
        HMODULE loaded = loader(name);
        if (!loaded)
            return false;
        for (std::size_t i = 0; i < Count; i++) {
            entries[i] = GetProcAddress(loaded, entryNames[i]);
            if (!entries[i]) {
                FreeLibrary(loaded);
                return false;
            }
        }
        module = loaded;
        return true;
    }

    // The entry point of the index given at construction, as its function type.
    template <typename Function>
    Function Entry(std::size_t index) const {
        return reinterpret_cast<Function>(reinterpret_cast<void *>(entries[index]));
    }

private:
    const wchar_t *name;
    std::array<const char *, Count> entryNames;
    LibraryLoader loader;
    std::array<FARPROC, Count> entries{};
    bool tried = false;
    HMODULE module = nullptr;
};

} // namespace Korvelin::App
