// The program must start on every Windows it supports: a function only newer
// systems have is looked up at run time, never imported, or the loader
// refuses the whole program there before it runs a line.

#include "win32app/support/DialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Korvelin::App::Testing {
namespace {

// Functions of Windows 8.1 and 10 that the platform layer finds by name.
constexpr const char *LateFunctions[] = {
    "GetDpiForWindow",
    "GetDpiForSystem",
    "GetSystemMetricsForDpi",
    "AdjustWindowRectExForDpi",
    "SystemParametersInfoForDpi",
    "EnableNonClientDpiScaling",
    "SetThreadDpiAwarenessContext",
    "GetThreadDpiAwarenessContext",
    "GetDpiForMonitor",
    "SetProcessDpiAwareness",
    "SetProcessDpiAwarenessContext",
};

// The imported function names of a PE image, read from its file.
class ImportTable {
public:
    explicit ImportTable(std::vector<char> bytes) : image(std::move(bytes)) {}

    // Walks the file as it lies on disk, not as the loader maps it, so every address inside the
    // tables goes through AtRva. A broken signature or an address outside the sections gives
    // nullopt, which keeps an unreadable file apart from one with few imports.
    std::optional<std::set<std::string>> Names() const {
        const auto *dos = At<IMAGE_DOS_HEADER>(0);
        if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE)
            return std::nullopt;
        // The header and thunk types take the bitness of this build, so the program must be built
        // for the same one as the tests.
        const auto *nt = At<IMAGE_NT_HEADERS>(static_cast<std::size_t>(dos->e_lfanew));
        if (!nt || nt->Signature != IMAGE_NT_SIGNATURE)
            return std::nullopt;
        // AtRva searches these two, so they must be set before the first address is looked up.
        sections = IMAGE_FIRST_SECTION(nt);
        sectionCount = nt->FileHeader.NumberOfSections;
        const IMAGE_DATA_DIRECTORY &directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::set<std::string> names;
        // The directory's size is not used: a descriptor with a zero Name ends the list.
        // Delay-loaded functions stand in another directory and are not collected.
        for (DWORD rva = directory.VirtualAddress;; rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto *module = AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva);
            if (!module)
                return std::nullopt;
            if (module->Name == 0)
                return names;
            // Some linkers leave OriginalFirstThunk zero; in the file FirstThunk then leads to the
            // names, as the loader has not yet put addresses there.
            DWORD thunkRva = module->OriginalFirstThunk != 0 ? module->OriginalFirstThunk : module->FirstThunk;
            for (;; thunkRva += sizeof(IMAGE_THUNK_DATA)) {
                const auto *thunk = AtRva<IMAGE_THUNK_DATA>(thunkRva);
                if (!thunk)
                    return std::nullopt;
                if (thunk->u1.AddressOfData == 0)
                    break;
                // An import by ordinal carries no name to compare.
                if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal))
                    continue;
                const auto *byName = AtRva<IMAGE_IMPORT_BY_NAME>(static_cast<DWORD>(thunk->u1.AddressOfData));
                if (!byName)
                    return std::nullopt;
                names.insert(reinterpret_cast<const char *>(byName->Name));
            }
        }
    }

private:
    template <typename T>
    const T *At(std::size_t offset) const {
        return offset + sizeof(T) <= image.size() ? reinterpret_cast<const T *>(image.data() + offset) : nullptr;
    }
    template <typename T>
    const T *AtRva(DWORD rva) const {
        for (WORD i = 0; i < sectionCount; i++) {
            const IMAGE_SECTION_HEADER &section = sections[i];
            // With VirtualAddress 0x2000, SizeOfRawData 0x600 and PointerToRawData 0x1400, address
            // 0x2010 is read at file offset 0x1410, while 0x2600 is already outside.
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
                return At<T>(rva - section.VirtualAddress + section.PointerToRawData);
        }
        return nullptr;
    }

    std::vector<char> image;
    // Points into image, so it holds only while those bytes stay in place; mutable because the
    // const Names fills it.
    mutable const IMAGE_SECTION_HEADER *sections = nullptr;
    mutable WORD sectionCount = 0;
};

TEST(ProgramImports, NoFunctionOfALaterWindowsIsImported) {
    // Binary, since text mode would translate line ends and shift every offset.
    std::ifstream file(std::filesystem::path(ProgramBeside()), std::ios::binary);
    if (!file)
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    const ImportTable table(std::vector<char>(std::istreambuf_iterator<char>(file), {}));
    const std::optional<std::set<std::string>> names = table.Names();
    ASSERT_TRUE(names.has_value()) << "the import table could not be read";
    // An empty set would pass all the checks below, so a function the program surely imports must
    // be found first.
    ASSERT_TRUE(names->contains("CreateWindowExW")) << "the import table was not read";
    for (const char *late : LateFunctions)
        EXPECT_FALSE(names->contains(late)) << late << " is imported; look it up at run time instead";
}

} // namespace
} // namespace Korvelin::App::Testing
