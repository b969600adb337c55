// korvelin-bench format rtf FILE [BYTES]: Copy as RTF's writer over the first
// BYTES (default 10,000,000) of a C++ file, beside colourising the same text
// from scratch with the C++ lexer, its floor.
// korvelin-bench format make-json OUT [BYTES]: writes BYTES (default
// 10,000,000) of minified JSON, the same every time.
// korvelin-bench format pretty FILE: pretty-prints a JSON file (after the
// JSON lexer styled it) beside node's JSON.stringify(JSON.parse(text), null,
// '\t') on the same file, both timed in the same run.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRegistry.h"
#include "app/core/ui/CommandSchemeFacts.h"
#include "commands/ComponentCaller.h"
#include "commands/format/CodePrettyPrint.h"
#include "commands/format/ReformatCode.h"
#include "commands/format/RtfWriter.h"
#include "schemes/table/BuiltinSchemes.h"
#include "tests/commands/CommandFixture.h"
#include "tests/editor/ViewedEditor.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera;
using Tessera::Internal::Testing::ViewedEditor;

constexpr long long DefaultBytes = 10000000;

// The text in a document with style bytes, the scheme's lexer and keyword
// lists set, and every style of the scheme given a look of its own, as a
// scheme would (colours, some bold, one filled to the line end).
template <typename Editor = ViewedEditor>
std::unique_ptr<Editor> EditorWith(const std::string &text, const Schemes::SchemeRecord &scheme) {
    auto editor = std::make_unique<Editor>();
    editor->UseDocumentWithStyles();
    editor->Call(ECM_SET_UNDO_COLLECTION, 0);
    editor->Call(ECM_SET_CODE_PAGE, 65001);
    editor->Call(ECM_STYLE_SET_FONT, 0, reinterpret_cast<std::intptr_t>("Consolas"));
    editor->Call(ECM_STYLE_SET_SIZE_HUNDREDTHS, 0, 1000);
    editor->Call(ECM_STYLE_CLEAR_ALL);
    for (std::uintptr_t style = 1; style < 64; style++) {
        editor->Call(ECM_STYLE_SET_FORE, style, static_cast<std::intptr_t>((style * 0x2F3B47) & 0xFFFFFF));
        editor->Call(ECM_STYLE_SET_BOLD, style, style % 3 == 0);
        editor->Call(ECM_STYLE_SET_ITALIC, style, style % 5 == 0);
    }
    editor->Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    editor->Call(ECM_SET_LEXER, static_cast<std::uintptr_t>(scheme.lexerId));
    scheme.ForEachLexerKeywordList([&](int list, int flags, const char *words) {
        editor->Call(ECM_SET_KEYWORDS, static_cast<std::uintptr_t>(list + flags * 256),
                     reinterpret_cast<std::intptr_t>(words));
    });
    return editor;
}

double Colourise(Tessera::Internal::Testing::TestEditor &editor) {
    const double start = Now();
    editor.Call(ECM_COLOURISE, 0, -1);
    return Now() - start;
}

int Rtf(const std::vector<std::string> &args) {
    std::string text = ReadWholeFile(args.at(1));
    const long long bytes = args.size() > 2 ? std::atoll(args[2].c_str()) : DefaultBytes;
    if (static_cast<long long>(text.size()) > bytes)
        text.resize(static_cast<std::size_t>(bytes));
    const Schemes::SchemeRecord &cpp = *Schemes::BuiltinSchemes()[Schemes::BuiltinCppSource];
    // The lexer's pass alone, in an editor whose view measures nothing.
    const double lexerOnly = Colourise(*EditorWith<Tessera::Internal::Testing::TestEditor>(text, cpp));
    const auto editor = EditorWith(text, cpp);
    const double colourise = Colourise(*editor);
    Korvelin::CommandsTest::EditorCaller view(*editor);
    const double start = Now();
    const std::string rtf = Commands::SelectionAsRtf(view, {.systemCodePage = 1252, .tabWidth = 4});
    const double seconds = Now() - start;
    char extra[200];
    std::snprintf(extra, sizeof extra,
                  "colourise_s=%.4f ratio=%.2f colourise_unviewed_s=%.4f ratio_unviewed=%.2f rtf_bytes=%zu", colourise,
                  seconds / colourise, lexerOnly, seconds / lexerOnly, rtf.size());
    PrintResult("format-rtf", static_cast<long long>(text.size()), seconds, extra);
    return 0;
}

// Minified JSON of records with nested arrays, objects, numbers, strings with
// escapes and literals, from a fixed generator.
int MakeJson(const std::vector<std::string> &args) {
    const long long bytes = args.size() > 2 ? std::atoll(args[2].c_str()) : DefaultBytes;
    std::string json = "[";
    unsigned state = 12345;
    const auto next = [&state] { return state = state * 1103515245 + 12345, (state >> 16) & 0x7FFF; };
    for (int record = 0; static_cast<long long>(json.size()) < bytes - 200; record++) {
        if (record > 0)
            json += ',';
        json += "{\"id\":" + std::to_string(record) + ",\"name\":\"item \\\"" + std::to_string(next()) +
                "\\\"\",\"price\":" + std::to_string(next() % 1000) + "." + std::to_string(next() % 100) +
                ",\"delta\":-" + std::to_string(next() % 50) +
                "e-3,\"tags\":[\"a\",\"b/c\",\"\\u00e9\"],\"ok\":" + (next() % 2 ? "true" : "false") +
                ",\"none\":null,\"dims\":{\"w\":" + std::to_string(next() % 640) +
                ",\"h\":" + std::to_string(next() % 480) + ",\"more\":[[1,2],[],{}]}}";
    }
    json += "]";
    std::ofstream(args.at(1), std::ios::binary) << json;
    std::printf("wrote %zu bytes to %s\n", json.size(), args[1].c_str());
    return 0;
}

// node's own time for parse and indented stringify, read from its output.
double NodeSeconds(const std::string &path) {
    const std::string command = "node -e \"const fs=require('fs');const t=fs.readFileSync(process.argv[1],'utf8');"
                                "const s=process.hrtime.bigint();const o=JSON.stringify(JSON.parse(t),null,'\\t');"
                                "const e=process.hrtime.bigint();console.log(Number(e-s)/1e9, o.length)\" " +
                                ShellQuoted(path);
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(pipe);
    return seconds;
}

int Pretty(const std::vector<std::string> &args) {
    const std::string text = ReadWholeFile(args.at(1));
    const Schemes::SchemeRecord &scheme = *Schemes::BuiltinSchemes()[Schemes::BuiltinJsonDocument];
    const auto editor = EditorWith(text, scheme);
    editor->Call(ECM_SET_EOL_MODE, 2);
    editor->Call(ECM_SET_USE_TABS, 1);
    const double colourise = Colourise(*editor);
    Korvelin::CommandsTest::EditorCaller view(*editor);
    const Commands::CodeFormatLanguage language = App::CodeFormatLanguageOf(scheme).value();
    // The layout alone: the styled range fetched and the new text built.
    const double layoutStart = Now();
    const Commands::StyledRange range(view, 0, editor->Call(ECM_GET_LENGTH));
    const std::size_t laidOut =
        Commands::PrettyPrintStyledCode(language, range, {.lineBreak = "\n", .indentUnit = "\t"}).size();
    const double layout = Now() - layoutStart;
    // The whole command: the same again, and the document's text replaced.
    const double start = Now();
    Commands::ReformatCode(view, language, Commands::CodeReformat::PrettyPrint);
    const double seconds = Now() - start;
    const double node = NodeSeconds(args[1]);
    char extra[240];
    std::snprintf(extra, sizeof extra,
                  "colourise_s=%.4f node_s=%.4f ratio=%.2f ratio_with_colourise=%.2f layout_s=%.4f layout_ratio=%.2f "
                  "out_bytes=%zu",
                  colourise, node, node > 0 ? seconds / node : 0.0, node > 0 ? (seconds + colourise) / node : 0.0,
                  layout, node > 0 ? layout / node : 0.0, laidOut);
    PrintResult("format-pretty", static_cast<long long>(text.size()), seconds, extra);
    return 0;
}

int Format(const std::vector<std::string> &args) {
    if (args.size() >= 2 && args[0] == "rtf")
        return Rtf(args);
    if (args.size() >= 2 && args[0] == "make-json")
        return MakeJson(args);
    if (args.size() >= 2 && args[0] == "pretty")
        return Pretty(args);
    std::fprintf(stderr, "usage: korvelin-bench format rtf FILE [BYTES] | make-json OUT [BYTES] | pretty FILE\n");
    return 2;
}

const BenchCommand registered("format", "rtf FILE [BYTES] | make-json OUT [BYTES] | pretty FILE", Format);

} // namespace

} // namespace Korvelin::Bench
