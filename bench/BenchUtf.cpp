// UTF-8 and UTF-16 conversion of a whole file, as opening and saving a UTF-16
// file convert it, beside a plain copy of the same bytes as the floor.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "document/text/UnicodeText.h"

namespace Korvelin::Bench {
namespace {

int RunUtf16(const std::vector<std::string> &args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: korvelin-bench utf16 FILE (UTF-8 text)\n");
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    double start = Now();
    const std::u16string units = Tessera::Internal::WideStringFromUtf8(text);
    const double toWideSeconds = Now() - start;
    start = Now();
    const std::string back = Tessera::Internal::Utf8StringFromWide(units);
    const double toUtf8Seconds = Now() - start;
    // The floors: each result's size copied into fresh memory.
    start = Now();
    const std::u16string unitsCopy(units);
    const double wideFloorSeconds = Now() - start;
    start = Now();
    const std::string bytesCopy(back);
    const double utf8FloorSeconds = Now() - start;
    const bool same = back == text && unitsCopy.size() == units.size() && bytesCopy.size() == back.size();

    char extra[256];
    std::snprintf(extra, sizeof(extra),
                  "units=%zu to_utf16_s=%.4f copy_floor_s=%.4f to_utf8_s=%.4f copy_floor_s=%.4f round_trip=%s",
                  units.size(), toWideSeconds, wideFloorSeconds, toUtf8Seconds, utf8FloorSeconds, same ? "yes" : "no");
    PrintResult("utf16", static_cast<long long>(text.size()), toWideSeconds + toUtf8Seconds, extra);
    return same ? 0 : 1;
}

const BenchCommand command("utf16", "FILE: UTF-8 to UTF-16 and back, beside a plain copy", RunUtf16);

} // namespace
} // namespace Korvelin::Bench
