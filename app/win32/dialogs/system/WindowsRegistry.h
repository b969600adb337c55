// The system's registry behind RegistryStore: the classes root, the current
// user's key and the machine's key in its 64-bit view, with keys created
// non-volatile for writing.
#pragma once

#include "app/core/integration/RegistryStore.h"

#include <windows.h>

#include <string_view>

namespace Korvelin::App {

// Writes a REG_SZ value: the text with its terminator, or no bytes for an empty text.
LSTATUS RegSetString(HKEY key, const wchar_t *name, std::wstring_view text);

class WindowsRegistry final : public RegistryStore {
public:
    std::optional<RegistryValue> Read(RegistryRoot root, std::u16string_view key, std::u16string_view name) override;
    bool Write(RegistryRoot root, std::u16string_view key, std::u16string_view name,
               const RegistryValue &value) override;
    bool CreateKey(RegistryRoot root, std::u16string_view key) override;
    bool DeleteValue(RegistryRoot root, std::u16string_view key, std::u16string_view name) override;
    bool DeleteTree(RegistryRoot root, std::u16string_view key) override;
};

} // namespace Korvelin::App
