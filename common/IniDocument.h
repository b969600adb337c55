// An ini file held as text: sections of "key=value" lines, read and replaced
// a whole section at a time, the one parser of the scheme engine's style sets
// and the application's settings. Section names compare without case
// (Tessera::Internal::EqualsIgnoringCase); keys are the caller's business.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin {

using IniLines = std::vector<std::u16string>;

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::u16string_view text);

    // The section's lines (trimmed, empty lines and comments skipped), or
    // nothing when the section does not exist.
    std::optional<IniLines> Section(std::u16string_view name) const;

    // Replaces the section's body; an empty body deletes the section.
    void ReplaceSection(std::u16string_view name, const IniLines &lines);

    std::u16string Text() const;

private:
    struct SectionBody {
        std::u16string name;
        IniLines lines;
    };
    std::vector<SectionBody> sections;
};

// Where the ini files live; the Win32 build maps this onto the profile API.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual bool FileExists(std::u16string_view path) = 0;
    virtual std::optional<IniLines> ReadSection(std::u16string_view path, std::u16string_view section) = 0;
    // An empty body deletes the section.
    virtual bool WriteSection(std::u16string_view path, std::u16string_view section, const IniLines &lines) = 0;
    // Creates the file (and its folder) when missing; false when it cannot be written.
    virtual bool PrepareFile(std::u16string_view path) = 0;
};

// The section of key=value lines that one read of a section yields: at most
// capacity entries (128 unless the reader says otherwise), keys matched
// exactly and removed once taken.
class IniKeyList {
public:
    static constexpr std::size_t MaxEntries = 128;

    explicit IniKeyList(const IniLines &lines, std::size_t capacity = MaxEntries);

    bool Empty() const noexcept { return entries.empty(); }
    std::size_t Size() const noexcept { return entries.size(); }
    std::optional<std::u16string> TakeValue(std::u16string_view key);

    struct Entry {
        std::u16string key;
        std::u16string value;
    };
    const std::vector<Entry> &Entries() const noexcept { return entries; }

private:
    std::vector<Entry> entries;
};

// Blanks and tabs removed from both ends.
std::u16string_view TrimBlanks(std::u16string_view text) noexcept;

} // namespace Korvelin
