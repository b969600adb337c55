// korvelin-bench wrap FILE: wraps every line of the file in a 1280 pixel wide
// window on the measuring surface, first on the UI thread alone, then with
// the wrap workers of the thread pool; one warm-up pass fills the width cache
// before either is timed. Each pass reports its wall time, the processor time
// of the whole process and, for the parallel pass, of each thread that ran.
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchEditor.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// Processor seconds used so far by each thread of this process (Linux:
// the first field of /proc/self/task/TID/schedstat, in nanoseconds).
std::map<int, double> ThreadCpuSeconds() {
    std::map<int, double> seconds;
    DIR *tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return seconds;
    while (const dirent *entry = readdir(tasks)) {
        const int tid = std::atoi(entry->d_name);
        if (tid <= 0)
            continue;
        std::ifstream stat("/proc/self/task/" + std::string(entry->d_name) + "/schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds)
            seconds[tid] = nanoseconds * 1e-9;
    }
    closedir(tasks);
    return seconds;
}

struct PassTimes {
    double wall = 0;
    double cpu = 0;
    double uiCpu = 0;              // the calling (UI) thread's share
    std::vector<double> workerCpu; // pool threads that ran in the pass, busiest first
};

PassTimes WrapEverything(Testing::ViewedEditor &editor, bool serial) {
    editor.forceSerialWrap = serial;
    editor.AddWrapPending(0, EditorModel::wrapPendingNone, true);
    const std::map<int, double> threadsBefore = ThreadCpuSeconds();
    const double cpuBefore = ProcessCpuSeconds();
    const double start = Now();
    while (editor.wrapPendingStart < editor.wrapPendingEnd)
        editor.WrapPending(EditorCore::wrapScopeAll);
    PassTimes times;
    times.wall = Now() - start;
    times.cpu = ProcessCpuSeconds() - cpuBefore;
    constexpr double idleThreadSeconds = 0.001;
    for (const auto &[tid, seconds] : ThreadCpuSeconds()) {
        const auto before = threadsBefore.find(tid);
        const double used = seconds - (before == threadsBefore.end() ? 0.0 : before->second);
        if (tid == getpid())
            times.uiCpu = used;
        else if (used > idleThreadSeconds)
            times.workerCpu.push_back(used);
    }
    std::sort(times.workerCpu.rbegin(), times.workerCpu.rend());
    return times;
}

int RunWrap(const std::vector<std::string> &args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvelin-bench wrap FILE\n");
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    auto *document = new TextDocument();
    document->AddReference();
    document->SetCollectUndo(false);
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    Testing::ViewedEditor editor;
    ShowInWrappingWindow(editor, document);
    document->DropReference();
    WrapEverything(editor, true);
    const long long bytes = static_cast<long long>(text.size());
    const PassTimes serial = WrapEverything(editor, true);
    const std::string subLines = "display_lines=" + std::to_string(editor.displayLines->DisplayLineCount().Value());
    char extra[160];
    std::snprintf(extra, sizeof(extra), "%s cpu_s=%.4f", subLines.c_str(), serial.cpu);
    PrintResult("wrap-serial", bytes, serial.wall, extra);
    const PassTimes parallel = WrapEverything(editor, false);
    std::string threads;
    for (const double seconds : parallel.workerCpu) {
        char one[16];
        std::snprintf(one, sizeof(one), "%s%.3f", threads.empty() ? "" : ",", seconds);
        threads += one;
    }
    const double workers = std::accumulate(parallel.workerCpu.begin(), parallel.workerCpu.end(), 0.0);
    char line[400];
    std::snprintf(line, sizeof(line),
                  "%s processors=%d speedup_vs_serial=%.2f cpu_s=%.4f cpu_vs_serial=%.2f ui_cpu_s=%.3f "
                  "workers_cpu_s=%.3f worker_cpu_s=%s",
                  subLines.c_str(), editor.processorCount, parallel.wall > 0 ? serial.wall / parallel.wall : 0.0,
                  parallel.cpu, serial.cpu > 0 ? parallel.cpu / serial.cpu : 0.0, parallel.uiCpu, workers,
                  threads.c_str());
    PrintResult("wrap-parallel", bytes, parallel.wall, line);
    return 0;
}

const BenchCommand wrapCommand("wrap", "FILE", RunWrap);

} // namespace

} // namespace Korvelin::Bench
