/*
 * Implements the registry store on the Win32 registry functions, turning UTF-16 views into the
 * terminated wide strings these need. Reads and deletions open an existing key, while writes
 * create a missing one on the way. Both helpers add the view flag for the root, so the machine's
 * key is addressed in the same view throughout. Failures come back as an empty optional or false,
 * without the system's error code.
 */
#include "app/win32/dialogs/system/WindowsRegistry.h"

#include "app/win32/base/WideText.h"
#include "base/handles/GdiHandles.h"

#include <string>

namespace Korvelin::App {

namespace {

using Tessera::Win32::RegistryKeyHandle;

HKEY RootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        break;
    }
    // The machine's root is returned after the switch, so the function has a result on all paths.
    return HKEY_LOCAL_MACHINE;
}

// The machine's key is the 64-bit one, also for the 32-bit program.
REGSAM View(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? KEY_WOW64_64KEY : 0;
}

// Failure yields an empty handle, which callers test before use. A missing key and a refused
// access look the same to them.
RegistryKeyHandle OpenKey(RegistryRoot root, std::u16string_view key, REGSAM access) {
    RegistryKeyHandle opened;
    if (RegOpenKeyExW(RootKey(root), ToWide(key).c_str(), 0, access | View(root), opened.Put()) != ERROR_SUCCESS)
        opened.Release();
    return opened;
}

// An existing key is opened and keeps its contents; missing keys along the path are created too.
RegistryKeyHandle CreatedKey(RegistryRoot root, std::u16string_view key) {
    RegistryKeyHandle created;
    if (RegCreateKeyExW(RootKey(root), ToWide(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | View(root),
                        nullptr, created.Put(), nullptr) != ERROR_SUCCESS)
        created.Release();
    return created;
}

} // namespace

LSTATUS RegSetString(HKEY key, const wchar_t *name, std::wstring_view text) {
    const std::wstring terminated(text);
    // The size is in bytes and counts the terminator: "ab" gives (2 + 1) * 2 = 6. The copy above
    // is needed because a view need not end in a terminator.
    const DWORD bytes = text.empty() ? 0 : static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(terminated.c_str()), bytes);
}

std::optional<RegistryValue> WindowsRegistry::Read(RegistryRoot root, std::u16string_view key,
                                                   std::u16string_view name) {
    const RegistryKeyHandle opened = OpenKey(root, key, KEY_QUERY_VALUE);
    if (!opened)
        return std::nullopt;
    const std::wstring valueName = ToWide(name);
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer and just learns the size, which the vector is then made to
    // fit.
    if (RegQueryValueExW(opened.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    RegistryValue value{.type = type, .data = std::vector<std::uint8_t>(size)};
    // Should the value have grown since the first query, the buffer is too small, the call fails
    // and the result is empty.
    if (RegQueryValueExW(opened.Get(), valueName.c_str(), nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second query reports the size really read, which can be smaller than the first; type is
    // taken from it as well, so both belong to the same data.
    value.data.resize(size);
    value.type = type;
    return value;
}

bool WindowsRegistry::Write(RegistryRoot root, std::u16string_view key, std::u16string_view name,
                            const RegistryValue &value) {
    const RegistryKeyHandle created = CreatedKey(root, key);
    if (!created)
        return false;
    const std::wstring valueName = ToWide(name);
    // Strings go through RegSetString, which sets the terminator and the byte count itself; other
    // types are written as the bytes they hold.
    if (value.type == RegistryType::String)
        return RegSetString(created.Get(), valueName.c_str(), ToWide(StringOf(value))) == ERROR_SUCCESS;
    return RegSetValueExW(created.Get(), valueName.c_str(), 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

bool WindowsRegistry::CreateKey(RegistryRoot root, std::u16string_view key) {
    return static_cast<bool>(CreatedKey(root, key));
}

// False also when the key or the value does not exist, so the result tells whether something was
// deleted.
bool WindowsRegistry::DeleteValue(RegistryRoot root, std::u16string_view key, std::u16string_view name) {
    const RegistryKeyHandle opened = OpenKey(root, key, KEY_SET_VALUE);
    return opened && RegDeleteValueW(opened.Get(), ToWide(name).c_str()) == ERROR_SUCCESS;
}

bool WindowsRegistry::DeleteTree(RegistryRoot root, std::u16string_view key) {
    const std::wstring name = ToWide(key);
    {
        // The subkeys first, through a handle of the right view; then the key itself.
        const RegistryKeyHandle opened = OpenKey(root, key, KEY_ALL_ACCESS);
        if (!opened)
            return false;
        // The result can be ignored: if a subkey is left, the deletion of the key below fails and
        // reports it.
        RegDeleteTreeW(opened.Get(), nullptr);
    }
    // This function takes the view as an argument of its own, since it starts from the root and
    // not from the handle opened above.
    return RegDeleteKeyExW(RootKey(root), name.c_str(), View(root), 0) == ERROR_SUCCESS;
}

} // namespace Korvelin::App
