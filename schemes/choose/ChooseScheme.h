// Choosing the scheme of a file: by name and extension, the first line (markup
// declarations, "#!" lines), the mode its file variables name, the encoding it
// was read in and a scan of its first bytes; and the scheme menu commands.
// Texts are the document's first bytes; every comparison is ASCII-only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "schemes/SchemeEngine.h"
#include "schemes/table/BuiltinSchemes.h"

namespace Korvelin::Schemes {

inline constexpr std::size_t SniffLength = 3999;    // bytes the content rules read
inline constexpr std::size_t FirstLineLength = 255; // bytes the first-line rules read

// By extension (byName false) or by the start of the name (byName true).
const SchemeRecord *FindScheme(SchemeEngine &engine, std::u16string_view text, bool byName, std::string_view head);

struct FileNameMatch {
    const SchemeRecord *scheme = nullptr;
    std::u16string extension; // without the dot, when nothing was found
    bool dotFile = false;
};
FileNameMatch FindSchemeForFileName(SchemeEngine &engine, std::u16string_view path, bool cgiGuess,
                                    std::string_view head);

// From a first line starting with "#!"; may set the C Shell sub-scheme.
const SchemeRecord *FindSchemeForShebang(SchemeEngine &engine, std::string_view line);

// A ".m" file: MATLAB, Octave, Mathematica or Objective-C.
const SchemeRecord *SniffMFileScheme(SchemeEngine &engine, std::string_view head);

// The web-page sub-scheme a text's declarations suggest, or 0.
int SniffWebPageScheme(std::string_view head);

// The lower-case word at position is one of C/C++ list 2 or 3.
bool IsWordInCppKeywordList(std::string_view text, std::size_t position, int list);

// Chooses and applies (mode Chosen) the scheme of the current document; true
// when a rule chose it, false when the default scheme was taken.
bool ChooseSchemeForFile(SchemeEngine &engine, std::u16string_view path, std::string_view head);

// The result of the content scan alone (null: the default scheme).
const SchemeRecord *ScanContentForScheme(SchemeEngine &engine, std::string_view head, bool dotFile);

void ApplySchemeByName(SchemeEngine &engine, std::u16string_view path, std::u16string_view name, std::string_view head);
void ApplySchemeById(SchemeEngine &engine, int stringId, std::string_view head);
void ApplySchemeMenuCommand(SchemeEngine &engine, int command, std::string_view head);

// The scheme menu commands first..last choose the scheme (each its sub-scheme).
struct SchemeCommandRange {
    int first;
    int last;
    BuiltinScheme scheme;
};
std::span<const SchemeCommandRange> SchemeCommandRanges() noexcept;

} // namespace Korvelin::Schemes
