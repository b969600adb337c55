/*
 * Puts together the text report on the product, the encodings, the scheme and the Windows version
 * by appending to one string. The facts arrive filled in, so nothing here asks the system for
 * them. The processor number turns into a name through a small table, and the extension helper
 * works on the path's text alone.
 */
#include "app/core/shell/VersionReport.h"

#include "base/paths/FilePaths.h"
#include "base/text/DecimalText.h"

#include <algorithm>

namespace Korvelin::App {

using Tessera::Internal::DecimalText;

namespace {

constexpr std::size_t MaxBuildLineUnits = 127;

struct Architecture {
    unsigned id;
    std::u16string_view name;
};

constexpr Architecture Architectures[] = {
    {.id = 0, .name = u"x86"}, {.id = 5, .name = u"ARM"},    {.id = 6, .name = u"IA64"},
    {.id = 9, .name = u"x64"}, {.id = 12, .name = u"ARM64"},
};

} // namespace

std::u16string_view ArchitectureName(unsigned architecture) {
    // The ids have gaps, so the table is searched for the id rather than indexed by it.
    for (const Architecture &known : Architectures)
        if (known.id == architecture)
            return known.name;
    return u"Unknown";
}

std::u16string VersionReport(const VersionReportFacts &facts) {
    std::u16string report = facts.productLine + u"\n";
    // A shorter build line is taken whole. The line feed after it comes with the next append, so a
    // cut line is still ended.
    report += std::u16string_view(facts.buildLine).substr(0, std::min(facts.buildLine.size(), MaxBuildLineUnits));
    report += u"\nEncoding: " + facts.systemEncoding + u", " + facts.documentEncoding + u"\n";
    report += u"Scheme: " + facts.extension + u", " + facts.scheme + u"\n";
    report += u"System: " + DecimalText(facts.major) + u"." + DecimalText(facts.minor) + u"." +
              DecimalText(facts.build) + u" " + facts.servicePack + u" " +
              std::u16string(ArchitectureName(facts.architecture)) + u"\n";
    return report;
}

std::u16string_view FileExtension(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    // With several dots the last one counts: "a.tar.gz" gives ".gz", and a name that starts with
    // its sole dot is returned whole.
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
}

} // namespace Korvelin::App
