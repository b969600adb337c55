// korvelin-bench wrap FILE: wraps every line of the file in a 1280 pixel wide
// window on the measuring surface, first on the UI thread alone, then with
// the wrap workers of the thread pool; one warm-up pass fills the width cache
// before either is timed.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchRegistry.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;

// Seconds to wrap the whole document again.
double WrapEverything(Testing::ViewedEditor &editor, bool serial) {
    editor.forceSerialWrap = serial;
    editor.AddWrapPending(0, EditorModel::wrapWidthUnknown, true);
    const double start = Now();
    while (editor.wrapPendingStart < editor.wrapPendingEnd)
        editor.WrapPending(EditorCore::wrapScopeAll);
    return Now() - start;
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
    const double serial = WrapEverything(editor, true);
    const std::string subLines = "display_lines=" + std::to_string(editor.displayLines->DisplayLineCount().Value());
    PrintResult("wrap-serial", bytes, serial, subLines);
    const double parallel = WrapEverything(editor, false);
    char extra[160];
    std::snprintf(extra, sizeof(extra), "%s processors=%d speedup_vs_serial=%.2f", subLines.c_str(),
                  editor.processorCount, parallel > 0 ? serial / parallel : 0.0);
    PrintResult("wrap-parallel", bytes, parallel, extra);
    return 0;
}

const BenchCommand wrapCommand("wrap", "FILE", RunWrap);

} // namespace

} // namespace Korvelin::Bench
