// The program's version and the report the About box copies: the product and
// build lines, the system's and the document's encodings, the scheme and the
// Windows version.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

// The program's version; the data folder is named after major.minor.build.
namespace ProgramVersion {
inline constexpr int Major = 0;
inline constexpr int Minor = 1;
inline constexpr int Build = 0;
} // namespace ProgramVersion

struct VersionReportFacts {
    std::u16string productLine;
    std::u16string buildLine;        // as the About box shows it
    std::u16string systemEncoding;   // the short name of the row with the system's ANSI code page
    std::u16string documentEncoding; // the short name of the document's encoding
    std::u16string extension;        // the file's extension with its dot; empty without one
    std::u16string scheme;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    std::u16string servicePack;
    unsigned architecture = 0; // GetNativeSystemInfo's processor architecture
};

// "x86", "ARM", "IA64", "x64", "ARM64" or "Unknown".
std::u16string_view ArchitectureName(unsigned architecture);

// The lines the About box copies, each ending in a line feed; the build line
// keeps at most 127 characters.
std::u16string VersionReport(const VersionReportFacts &facts);

// The extension of a path's file name from its last dot; empty when it has none.
std::u16string_view FileExtension(std::u16string_view path);

} // namespace Korvelin::App
