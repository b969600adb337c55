// The version report of the About box.
#include "app/core/shell/VersionReport.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// Fills one set of facts, checks the whole report against it, then changes the same object to
// reach the edge cases of a missing extension and a build line that is too long. The extension is
// worked out by FileExtension first and handed over as a fact. A table of ids then checks the
// architecture names, known and unknown.
TEST(VersionReport, LinesInTheirOrderAndTheArchitectureNames) {
    VersionReportFacts facts{.productLine = u"Korvelin (32-bit) 0.1.0",
                             .buildLine = u"Compiled on Dec 15 2026 with GCC 12.2.0,\r\nTessera 0.1.0.",
                             .systemEncoding = u"Windows-1252",
                             .documentEncoding = u"UTF-8",
                             .extension = std::u16string(FileExtension(u"C:\\dir.d\\notes.txt")),
                             .scheme = u"Text File",
                             .major = 6,
                             .minor = 1,
                             .build = 7601,
                             .servicePack = u"Service Pack 1",
                             .architecture = 9};
    EXPECT_EQ(VersionReport(facts), u"Korvelin (32-bit) 0.1.0\n"
                                    u"Compiled on Dec 15 2026 with GCC 12.2.0,\r\nTessera 0.1.0.\n"
                                    u"Encoding: Windows-1252, UTF-8\n"
                                    u"Scheme: .txt, Text File\n"
                                    u"System: 6.1.7601 Service Pack 1 x64\n");

    facts.extension = std::u16string(FileExtension(u""));
    // Only 127 of the 200 characters may reach the report. The text searched for has a line break
    // on both sides, so 126 or 128 characters would not match.
    facts.buildLine = std::u16string(200, u'b');
    const std::u16string untitled = VersionReport(facts);
    EXPECT_NE(untitled.find(u"Scheme: , Text File\n"), std::u16string::npos) << "an untitled document has no extension";
    EXPECT_NE(untitled.find(u"\n" + std::u16string(127, u'b') + u"\nEncoding"), std::u16string::npos);
    // The dot in the folder name dir.d does not count as the start of an extension.
    EXPECT_EQ(FileExtension(u"C:\\dir.d\\Makefile"), u"");

    struct Case {
        unsigned id;
        std::u16string_view name;
    } const cases[] = {{0, u"x86"},     {5, u"ARM"},      {6, u"IA64"},     {9, u"x64"},         {12, u"ARM64"},
                       {1, u"Unknown"}, {11, u"Unknown"}, {13, u"Unknown"}, {0xFFFF, u"Unknown"}};
    for (const Case &c : cases)
        EXPECT_EQ(ArchitectureName(c.id), c.name) << c.id;
}

} // namespace
} // namespace Korvelin::App
