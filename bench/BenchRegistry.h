// Registry of korvelin-bench subcommands. Each subcommand lives in its own file
// and registers itself with a static BenchCommand object.
#pragma once

#include <string>
#include <vector>

namespace Korvelin::Bench {

using BenchMain = int (*)(const std::vector<std::string> &args);

struct BenchCommand {
    BenchCommand(const char *name, const char *usage, BenchMain run);
};

// Prints the one result line every subcommand ends with:
// name=<name> bytes=<n> seconds=<t> mb_per_s=<x> peak_rss_kb=<k> [extra]
void PrintResult(const std::string &name, long long bytes, double seconds, const std::string &extra = {});

// Reads a whole file; exits with a message when it cannot.
std::string ReadWholeFile(const std::string &path);

// One argument for the shell, in single quotes.
std::string ShellQuoted(const std::string &text);

// Seconds from a fixed origin.
double Now();

// Processor seconds the whole process (all its threads) has used.
double ProcessCpuSeconds();

// The process's resident memory now, in kilobytes.
long long ResidentKilobytes();

} // namespace Korvelin::Bench
