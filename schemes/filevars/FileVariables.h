// Editor settings a file carries in its own text: emacs-style variables
// ("-*- mode: c; tab-width: 4 -*-" or a local-variables block at the end),
// vim and other encoding tags, and the "SET NAMES" line of SQL dumps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Korvelin::Schemes {

class EditorSink;

namespace FileVariableFound {
inline constexpr std::uint32_t TabWidth = 0x1;
inline constexpr std::uint32_t IndentWidth = 0x2;
inline constexpr std::uint32_t TabsAsSpaces = 0x4;
inline constexpr std::uint32_t TabIndents = 0x8;
inline constexpr std::uint32_t WordWrap = 0x10;
inline constexpr std::uint32_t LongLineLimit = 0x20;
inline constexpr std::uint32_t Encoding = 0x40;
inline constexpr std::uint32_t Mode = 0x80;
} // namespace FileVariableFound

inline constexpr std::size_t FileVariableWindow = 512;
inline constexpr std::size_t FileVariableNameCapacity = 31;

// The settings that Parse reads; the shell supplies them from its ini.
struct FileVariableSettings {
    bool tabIndents = true;
    bool wordWrap = false;
    int longLinesLimit = 80;
    bool noFileVariables = false;
    bool noEncodingTags = false;
    // The encoding row for a name, or -1 when the name is unknown.
    std::function<int(std::string_view)> findEncodingByName;
};

struct FileVariables {
    std::uint32_t found = 0;
    int tabWidth = 0;
    int indentWidth = 0;
    bool tabsAsSpaces = false;
    bool tabIndents = false;
    bool wordWrap = false;
    int longLineLimit = 0;
    int encodingRow = -1;
    std::string encodingName; // at most 31 characters
    std::string modeName;     // at most 31 characters

    // Reads the variables of a file's bytes (UTF-16 files converted to UTF-8).
    void Parse(std::string_view text, const FileVariableSettings &settings);
};

// The encoding rows of UTF-16 (with and without byte-order mark); a tag never
// selects them.
inline constexpr int FirstUtf16Row = 2;
inline constexpr int LastUtf16Row = 5;

// Position of the key's value in a window, or npos.
std::size_t FindFileVariable(std::string_view window, std::string_view key) noexcept;
bool ReadFileVariableInt(std::string_view window, std::string_view key, int &value) noexcept;
bool ReadFileVariableString(std::string_view window, std::string_view key, std::string &name);

// The tab settings in force when the file sets none of its own.
struct TabSettings {
    int tabWidth = 4;
    int indentWidth = 4;
    bool tabsAsSpaces = false;
};

// Global settings that ApplyTabSettings and ApplyWrapIndent send.
struct EditSettings {
    TabSettings global;
    bool backspaceUnindents = false;
    int wordWrapMode = 1;
    int wordWrapIndent = 0; // 0..7
};

// Sends tab width, indentation, tabs, wrapping and the long-line column; what
// the file did not set comes from the scheme's own settings when it has them,
// else from the global ones.
void ApplyTabSettings(EditorSink &sink, const FileVariables &variables, const EditSettings &settings,
                      bool useGlobalTabSettings, const TabSettings &schemeTabs);

void ApplyWrapIndent(EditorSink &sink, int wordWrapIndent, int tabWidth, int indentWidth);

} // namespace Korvelin::Schemes
