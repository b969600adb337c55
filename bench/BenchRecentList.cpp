// korvelin-bench recent-list [ENTRIES]: a recent-files list of ENTRIES paths
// (100,000 by default, far more than the setting's range lets the program
// keep) read from its ini section, then merged at exit with the section as
// another instance rewrote it, every path there in other letter case. Both
// are to grow with the entries, not with their square. The floor is splitting
// the section into its entries, which both begin with.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "app/core/settings/IniSectionText.h"
#include "app/core/shell/RecentList.h"

namespace Korvelin::Bench {
namespace {

using namespace Korvelin::App;

constexpr int DefaultEntries = 100000;

// "01=C:\Users\ann\Documents\project\file-1.txt" and on; upper case for the other instance.
IniLines Section(int entries, bool upper) {
    IniLines lines;
    lines.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const std::string line =
            std::to_string(i + 1) +
            (upper ? "=C:\\USERS\\ANN\\DOCUMENTS\\PROJECT\\FILE-" : "=C:\\Users\\ann\\Documents\\project\\file-") +
            std::to_string(i) + (upper ? ".TXT" : ".txt");
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

long long SectionBytes(const IniLines &lines) {
    long long bytes = 0;
    for (const std::u16string &line : lines)
        bytes += static_cast<long long>(line.size() + 1) * 2;
    return bytes;
}

int RunRecentList(const std::vector<std::string> &args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: korvelin-bench recent-list [ENTRIES]\n");
        return 2;
    }
    const int entries = args.empty() ? DefaultEntries : std::stoi(args[0]);
    const IniLines mine = Section(entries, false);
    const IniLines other = Section(entries, true);

    double start = Now();
    const std::size_t parsed = ParseEntries(mine, static_cast<std::size_t>(entries), 0).size();
    const double floor = Now() - start;

    RecentList list(RecentFilesSection, entries, RecentFilesFlags(false, false));
    start = Now();
    list.Load(mine, nullptr);
    const double load = Now() - start;
    start = Now();
    list.MergeWithFile(other, nullptr);
    const double merge = Now() - start;
    if (parsed != static_cast<std::size_t>(entries) || list.Count() != entries) {
        std::fprintf(stderr, "recent-list: %d entries kept of %d\n", list.Count(), entries);
        return 1;
    }
    char extra[256];
    std::snprintf(extra, sizeof extra, "entries=%d load_s=%.4f merge_s=%.4f floor_s=%.4f load_per_floor=%.1f", entries,
                  load, merge, floor, floor > 0 ? load / floor : 0.0);
    PrintResult("recent-list", SectionBytes(mine), load + merge, extra);
    return 0;
}

const BenchCommand recentListCommand("recent-list", "[ENTRIES]", RunRecentList);

} // namespace
} // namespace Korvelin::Bench
