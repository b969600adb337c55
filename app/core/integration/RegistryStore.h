// The registry as the system integration sees it: typed values in keys under
// three roots, read, written, and deleted by value or by whole tree. Windows
// supplies the real one; tests use a map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

enum class RegistryRoot {
    ClassesRoot,
    CurrentUser,
    LocalMachine, // its 64-bit view
};

// Value types as the registry numbers them.
namespace RegistryType {
inline constexpr std::uint32_t String = 1; // REG_SZ
inline constexpr std::uint32_t Dword = 4;  // REG_DWORD
} // namespace RegistryType

struct RegistryValue {
    std::uint32_t type = RegistryType::String;
    std::vector<std::uint8_t> data;
    bool operator==(const RegistryValue &) const = default;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    // An empty name is the key's default value.
    virtual std::optional<RegistryValue> Read(RegistryRoot root, std::u16string_view key, std::u16string_view name) = 0;
    // Creates the key (and its parents) when missing.
    virtual bool Write(RegistryRoot root, std::u16string_view key, std::u16string_view name,
                       const RegistryValue &value) = 0;
    virtual bool CreateKey(RegistryRoot root, std::u16string_view key) = 0;
    virtual bool DeleteValue(RegistryRoot root, std::u16string_view key, std::u16string_view name) = 0;
    virtual bool DeleteTree(RegistryRoot root, std::u16string_view key) = 0;
};

// A REG_SZ value: the text in UTF-16LE with its terminator, or no bytes at
// all for an empty text.
RegistryValue StringValue(std::u16string_view text);
RegistryValue DwordValue(std::uint32_t number);

// The text of a string value's bytes, up to its first NUL.
std::u16string StringOf(const RegistryValue &value);

// The text of a REG_SZ value (up to its first NUL); nothing for another type
// or a missing value.
std::optional<std::u16string> ReadString(RegistryStore &store, RegistryRoot root, std::u16string_view key,
                                         std::u16string_view name);

// Whether fragment occurs in text, letters compared without case as file names are.
bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view fragment);

} // namespace Korvelin::App
