// korvelin-bench: speed and memory measurements of the editing component.
#include "BenchRegistry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>

namespace Korvelin::Bench {

namespace {

struct Entry {
    const char *usage;
    BenchMain run;
};

// The map is built on the first call, so a BenchCommand constructed before main finds it ready
// whatever the order of initialisation.
std::map<std::string, Entry> &Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in kilobytes and is the highest value of the process so far, so it never
    // falls between two results.
    return usage.ru_maxrss;
}

} // namespace

BenchCommand::BenchCommand(const char *name, const char *usage, BenchMain run) {
    // Only the pointer to the usage text is kept, so that text must outlive the map; a name
    // registered twice keeps the later entry.
    Commands()[name] = Entry{usage, run};
}

void PrintResult(const std::string &name, long long bytes, double seconds, const std::string &extra) {
    // Megabytes are 10^6 bytes: 50,000,000 bytes in 0.25 s give 200.0.
    const double mbPerSecond = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
    std::printf("name=%s bytes=%lld seconds=%.4f mb_per_s=%.1f peak_rss_kb=%ld%s%s\n", name.c_str(), bytes, seconds,
                mbPerSecond, PeakRssKb(), extra.empty() ? "" : " ", extra.c_str());
}

std::string ReadWholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return std::move(contents).str();
}

std::string ShellQuoted(const std::string &text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote can't be escaped inside single quotes, so the string is closed, an
        // escaped quote added and the string reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
    // CPU time of the whole process, so with several busy threads it can advance faster than
    // Now().
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    // Counts 4 kB a page: 2560 resident pages give 10240.
    return resident * 4;
}

} // namespace Korvelin::Bench

int main(int argc, char **argv) {
    using namespace Korvelin::Bench;
    // The name is looked up with count because operator[] would insert an entry with a null run
    // for an unknown one.
    if (argc < 2 || !Commands().count(argv[1])) {
        std::fprintf(stderr, "usage: korvelin-bench COMMAND ARGS...\n");
        for (const auto &[name, entry] : Commands())
            std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage);
        return 2;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    return Commands()[argv[1]].run(args);
}
