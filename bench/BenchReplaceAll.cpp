// korvelin-bench replace-all-window FILE FIND REPLACEMENT [--regex] [--scheme NAME] [nowrap]: Replace All
// (match case; with --regex an expression of the built-in engine) through
// the command the Replace dialog runs, in an editor opened as the program
// opens a file: styled by a built-in scheme's lexer (C/C++ Source unless
// named), shown in a 1280 x 1024 window with word wrap (or without), its
// idle work after opening done. Then the undo of it and the redo. Each is
// timed with what the editor does at once and the paint of what it
// invalidated; the idle work it leaves runs apart, step by step (a key typed
// meanwhile waits for the step that runs), and its longest step is given.
//
// The floor, from the same run: the file read into fresh memory, the same
// matches found by the component's find over the unchanged text of a bare
// document, and the replacement made in memory (the replacement taken as
// plain text). After the Replace All and after the redo the text must be
// the floor's, after the undo the file's, byte for byte.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchEditor.h"
#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "BenchWorkloads.h"
#include "base/text/Utf8CodePage.h"
#include "commands/ViewQueries.h"
#include "commands/find/FindReplace.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using namespace Tessera;
using Commands::FoundRange;

// Idle steps run until the editor has no more to do, or this long.
constexpr double replaceIdleSecondsCap = 900;

// A bare editor for the floor's search: no view, no lexer, no undo.
class BareEditor final : public Testing::TestEditor {
public:
    void SendNotification(ComponentNotification &) override {}
    void SendChangeCommand(int) override {}
};

// The matches the Replace All loop takes, found over the unchanged text:
// after each the search goes on from its end; for an anchored expression at
// a line's start from the next line's start (which the loop, searching on
// after a replacement that is not empty, still finds at the text's end), and
// after an empty match one character on.
std::vector<FoundRange> FindAsReplaceAllDoes(const Commands::FindState &state, Commands::ComponentCaller &view,
                                             bool replacementEmpty) {
    std::vector<FoundRange> matches;
    const bool anchored = (state.status & Commands::FindStatus::Anchored) != 0;
    const std::intptr_t end = Ecm::GetLength(view);
    std::intptr_t start = 0;
    while (start <= end) {
        const std::optional<FoundRange> found = Commands::SearchRange(state, view, start, end);
        if (!found)
            break;
        matches.push_back(*found);
        std::intptr_t next = found->end;
        if (next == end)
            break;
        if (anchored) {
            const std::intptr_t line = Commands::LineOfPosition(view, next);
            if (next == Ecm::PositionFromLine(view, line))
                next = Ecm::PositionFromLine(view, line + 1);
            if (next > end || (next == end && replacementEmpty))
                break;
        } else if (found->start == found->end) {
            next = Ecm::PositionAfter(view, next);
        }
        start = next;
    }
    return matches;
}

std::string Spliced(const std::string &text, const std::vector<FoundRange> &matches, const std::string &replacement) {
    std::string result;
    std::size_t removed = 0;
    for (const FoundRange &match : matches)
        removed += static_cast<std::size_t>(match.end - match.start);
    result.reserve(text.size() - removed + matches.size() * replacement.size());
    std::size_t copied = 0;
    for (const FoundRange &match : matches) {
        result.append(text, copied, static_cast<std::size_t>(match.start) - copied);
        result.append(replacement);
        copied = static_cast<std::size_t>(match.end);
    }
    result.append(text, copied);
    return result;
}

// The document's text is the expected one, byte for byte.
bool HoldsText(TextDocument &document, const std::string &expected) {
    if (static_cast<std::size_t>(document.Length()) != expected.size())
        return false;
    constexpr Position block = 1 << 20;
    std::vector<char> buffer(static_cast<std::size_t>(block));
    for (Position at = 0; at < document.Length(); at += block) {
        const Position count = std::min(block, document.Length() - at);
        document.Storage().CopyText(buffer.data(), at, count);
        if (std::memcmp(buffer.data(), expected.data() + at, static_cast<std::size_t>(count)) != 0)
            return false;
    }
    return true;
}

Commands::FindState ReplaceState(const std::string &find, const std::string &replacement, bool regex,
                                 Commands::CommandShell &shell) {
    Commands::FindState state;
    state.SetFindText(std::u16string(find.begin(), find.end()));
    state.replaceText = std::u16string(replacement.begin(), replacement.end());
    state.searchFlags =
        Commands::SearchFlag::MatchCase | (regex ? Commands::SearchFlag::Regex | Commands::SearchFlag::BareGroups : 0);
    if (!state.Prepare(Commands::FindStatus::ForReplace, shell)) {
        std::fprintf(stderr, "the find text cannot be prepared\n");
        std::exit(2);
    }
    return state;
}

struct Floor {
    double readSeconds = 0;
    double findSeconds = 0;
    double spliceSeconds = 0;
    std::string replaced;
    std::size_t matches = 0;
    double Seconds() const { return readSeconds + findSeconds + spliceSeconds; }
};

Floor MeasureFloor(const std::string &path, const std::string &text, const std::string &find,
                   const std::string &replacement, bool regex) {
    Floor floor;
    floor.readSeconds = ReadFloorSeconds(path, Now);
    BareEditor bare;
    bare.Call(ECM_SET_CODE_PAGE, Utf8CodePage);
    bare.Call(ECM_SET_UNDO_COLLECTION, 0);
    bare.Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    CommandsTest::EditorCaller view(bare);
    CommandsTest::ShellStandIns standIns;
    Commands::CommandShell shell = standIns.ShellFor(view);
    const Commands::FindState state = ReplaceState(find, replacement, regex, shell);
    const double findStart = Now();
    const std::vector<FoundRange> matches = FindAsReplaceAllDoes(state, view, replacement.empty());
    floor.findSeconds = Now() - findStart;
    floor.matches = matches.size();
    const double spliceStart = Now();
    floor.replaced = Spliced(text, matches, replacement);
    floor.spliceSeconds = Now() - spliceStart;
    return floor;
}

int RunReplaceAllWindow(const std::vector<std::string> &args) {
    bool wrap = true;
    bool regex = false;
    std::string schemeName = "C/C++ Source";
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); i++) {
        if (args[i] == "nowrap")
            wrap = false;
        else if (args[i] == "--regex")
            regex = true;
        else if (args[i] == "--scheme" && i + 1 < args.size())
            schemeName = args[++i];
        else
            given.push_back(args[i]);
    }
    const Schemes::SchemeRecord *scheme = BuiltinSchemeNamed(schemeName);
    if (given.size() != 3 || scheme == nullptr) {
        std::fprintf(stderr, "usage: korvelin-bench replace-all-window FILE FIND REPLACEMENT [--regex] [--scheme "
                             "NAME] [nowrap]\n");
        return 2;
    }
    const std::string &path = given[0];
    const std::string &find = given[1];
    const std::string &replacement = given[2];
    const std::string original = ReadWholeFile(path);
    const Floor floor = MeasureFloor(path, original, find, replacement, regex);

    TextDocument *document = LoadAsAFile(original);
    AttachSchemeLexer(document, scheme);
    ProgramLikeEditor editor;
    OpenAsTheProgramDoes(editor, document, wrap);
    const double openSeconds = TimedStep(editor, [] {});
    const IdleFigures idleAfterOpen = RunIdleToEnd(editor, replaceIdleSecondsCap);

    CommandsTest::EditorCaller view(editor);
    CommandsTest::ShellStandIns standIns;
    Commands::CommandShell shell = standIns.ShellFor(view);
    Commands::FindState state = ReplaceState(find, replacement, regex, shell);
    int replaced = 0;
    const double replaceSeconds = TimedStep(editor, [&] { replaced = Commands::ReplaceAllInDocument(state, shell); });
    const IdleFigures idleAfterReplace = RunIdleToEnd(editor, replaceIdleSecondsCap);
    const bool replacedRight = HoldsText(*document, floor.replaced);
    const double undoSeconds = TimedStep(editor, [&] { editor.Call(ECM_UNDO); });
    const IdleFigures idleAfterUndo = RunIdleToEnd(editor, replaceIdleSecondsCap);
    const bool undoneRight = HoldsText(*document, original) && !editor.Call(ECM_CAN_UNDO);
    const double redoSeconds = TimedStep(editor, [&] { editor.Call(ECM_REDO); });
    const IdleFigures idleAfterRedo = RunIdleToEnd(editor, replaceIdleSecondsCap);
    const bool redoneRight = HoldsText(*document, floor.replaced);

    const double floorSeconds = floor.Seconds();
    char extra[1024];
    std::snprintf(extra, sizeof extra,
                  "wrap=%s replaced=%d floor_matches=%zu floor_s=%.3f read_s=%.3f find_s=%.3f splice_s=%.3f "
                  "vs_floor=%.2f undo_s=%.3f undo_vs_floor=%.2f redo_s=%.3f redo_vs_floor=%.2f "
                  "open_s=%.3f idle_after_open_s=%.2f idle_after_replace_s=%.2f idle_after_replace_max_step_s=%.4f "
                  "idle_after_undo_s=%.2f idle_after_undo_max_step_s=%.4f idle_after_redo_s=%.2f "
                  "idle_after_redo_max_step_s=%.4f replaced_right=%s undone_right=%s redone_right=%s",
                  wrap ? "on" : "off", replaced, floor.matches, floorSeconds, floor.readSeconds, floor.findSeconds,
                  floor.spliceSeconds, replaceSeconds / floorSeconds, undoSeconds, undoSeconds / floorSeconds,
                  redoSeconds, redoSeconds / floorSeconds, openSeconds, idleAfterOpen.seconds, idleAfterReplace.seconds,
                  idleAfterReplace.longestStep, idleAfterUndo.seconds, idleAfterUndo.longestStep, idleAfterRedo.seconds,
                  idleAfterRedo.longestStep, replacedRight ? "yes" : "no", undoneRight ? "yes" : "no",
                  redoneRight ? "yes" : "no");
    PrintResult("replace-all-window", static_cast<long long>(original.size()), replaceSeconds, extra);
    const bool right =
        replacedRight && undoneRight && redoneRight && static_cast<std::size_t>(replaced) == floor.matches;
    return right ? 0 : 1;
}

const BenchCommand replaceAllWindowCommand("replace-all-window",
                                           "FILE FIND REPLACEMENT [--regex] [--scheme NAME] [nowrap]",
                                           RunReplaceAllWindow);

} // namespace

} // namespace Korvelin::Bench
