// A file of a single-byte code page opened and saved as the program's file
// layer does it: the detection, the conversion to UTF-8 on the text's way
// into the document, the plan of a save and its bytes converted back in
// pieces. The peer is the same text as a UTF-8 file, which is validated on
// opening and written as it is; the floor a plain copy of the file's bytes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BenchRegistry.h"
#include "app/core/encoding/CodePageServices.h"
#include "app/core/files/EncodingDetection.h"
#include "app/core/files/SaveEncoding.h"

namespace Korvelin::Bench {
namespace {

using App::EncodingEnvironment;
using App::EncodingRowIndex;
using App::LoadedFile;
using App::LoadSettings;

constexpr int CodePageFileRounds = 3;

double MedianSeconds(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opens the bytes as the program does (the text handed over in pieces into
// fresh memory, as into the document); the text and the row it was read as.
double TimedFileOpen(std::string_view bytes, const EncodingEnvironment &env, std::string &text, EncodingRowIndex &row) {
    LoadSettings settings;
    settings.convertInPieces = true;
    const double start = Now();
    const LoadedFile file = App::DecodeFileInPlace(bytes, u"file.c", settings, env, nullptr);
    std::string taken;
    taken.reserve(App::TextLength(file));
    App::HandOverText(file, [&](std::string_view piece) {
        taken.append(piece);
        return true;
    });
    const double seconds = Now() - start;
    text = std::move(taken);
    row = file.status.encodingRow;
    return seconds;
}

// Saves the text in the row's form, held in two parts as the document's gap
// leaves it, into fresh memory as into the file; the bytes written.
double TimedFileSave(const std::string &text, EncodingRowIndex row, const EncodingEnvironment &env,
                     std::string &bytes) {
    const std::size_t middle = App::PieceEnd(text, 0, text.size() / 2);
    const std::array<std::string_view, 2> parts = {std::string_view(text).substr(0, middle),
                                                   std::string_view(text).substr(middle)};
    std::string written;
    const double start = Now();
    const App::SavePlan plan = App::PlanSave(parts, row, env, [] { return true; });
    written.reserve(text.size());
    const bool streamed = plan.outcome == App::SavePlan::Outcome::Ready &&
                          App::StreamSaveBytes(parts, row, env, [&](std::string_view chunk) {
                              written.append(chunk);
                              return true;
                          });
    const double seconds = Now() - start;
    if (!streamed) {
        std::fprintf(stderr, "codepage-file: the save failed\n");
        std::exit(1);
    }
    bytes = std::move(written);
    return seconds;
}

int RunCodePageFile(const std::vector<std::string> &args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: korvelin-bench codepage-file FILE [ANSI-CODE-PAGE]\n");
        return 2;
    }
    const std::string bytes = ReadWholeFile(args[0]);
    const App::SystemCodePages system;
    // The system's ANSI code page is the file's, as in the program on such a system.
    const EncodingEnvironment env{.ansiCodePage = args.size() == 2 ? static_cast<unsigned>(std::stoul(args[1])) : 1252,
                                  .loadAnsiAsUtf8 = true,
                                  .services = &system};
    std::vector<double> opens, saves, utf8Opens, utf8Saves, floors;
    EncodingRowIndex row = App::NoEncodingRow;
    bool same = true;
    std::size_t textLength = 0;
    for (int round = 0; round < CodePageFileRounds; round++) {
        std::string text, saved;
        opens.push_back(TimedFileOpen(bytes, env, text, row));
        saves.push_back(TimedFileSave(text, row, env, saved));
        same = same && saved == bytes;
        textLength = text.size();
        // The peer: the same text in a UTF-8 file.
        std::string utf8Text, utf8Saved;
        EncodingRowIndex utf8Row = App::NoEncodingRow;
        utf8Opens.push_back(TimedFileOpen(text, env, utf8Text, utf8Row));
        utf8Saves.push_back(TimedFileSave(utf8Text, utf8Row, env, utf8Saved));
        same = same && utf8Saved == text;
        const double start = Now();
        const std::string copy(bytes);
        floors.push_back(Now() - start);
        same = same && copy.size() == bytes.size();
    }
    const double open = MedianSeconds(opens), save = MedianSeconds(saves), utf8Open = MedianSeconds(utf8Opens),
                 utf8Save = MedianSeconds(utf8Saves);
    char extra[512];
    std::snprintf(extra, sizeof(extra),
                  "row=%d text_bytes=%zu open_s=%.4f save_s=%.4f utf8_open_s=%.4f utf8_save_s=%.4f copy_floor_s=%.4f "
                  "open_vs_utf8=%.2f save_vs_utf8=%.2f round_trip=%s (medians of %d)",
                  row, textLength, open, save, utf8Open, utf8Save, MedianSeconds(floors), open / utf8Open,
                  save / utf8Save, same ? "yes" : "no", CodePageFileRounds);
    PrintResult("codepage-file", static_cast<long long>(bytes.size()), open + save, extra);
    return same ? 0 : 1;
}

const BenchCommand
    codePageFileCommand("codepage-file",
                        "FILE [ANSI-CODE-PAGE]: open and save of a single-byte code page file beside the same text "
                        "as UTF-8",
                        RunCodePageFile);

} // namespace
} // namespace Korvelin::Bench
