// Access to the ini file through the system's profile functions: whole
// sections in and out, one key, and the preparation of the file and its folder
// before the first write.
#pragma once

#include "app/core/settings/IniSectionText.h"

#include <string>
#include <vector>

namespace Korvelin::App {

class IniFile {
public:
    explicit IniFile(std::wstring path) : path(std::move(path)) {}
    const std::wstring &Path() const { return path; }

    // The section's "key=value" lines; empty when it is missing.
    IniLines ReadSection(const std::wstring &section) const;
    // Replaces the section's content.
    bool WriteSection(const std::wstring &section, const IniLines &lines) const;
    bool WriteKey(const std::wstring &section, const std::wstring &key, const std::wstring &value) const;
    // Removes the key, so that its default applies again.
    bool DeleteKey(const std::wstring &section, const std::wstring &key) const;
    bool DeleteSection(const std::wstring &section) const;
    // Every section's name, however many there are.
    std::vector<std::wstring> SectionNames() const;

    // Makes the folder and, for a file of at most one byte, writes the UTF-16
    // seed; false when the file cannot take writes.
    bool Prepare() const;

private:
    std::wstring path;
};

// The ini file's location: beside the program when one exists there, else in
// the per-user data folder.
std::wstring LocateIniFile(const std::wstring &moduleFolder);

// A missing ini gets the templates beside the program copied next to it, then the seed.
void SeedIniFile(const std::wstring &iniPath, const std::wstring &moduleFolder);

} // namespace Korvelin::App
