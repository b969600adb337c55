#include "commands/open/OpenItem.h"

#include "base/paths/FilePaths.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "commands/open/ItemText.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The built-in engine's regular expressions with bare groups.
constexpr std::uintptr_t AnchorSearchFlags = 0x60;

// No is the second button, so pressing Enter without reading the question declines.
constexpr unsigned QuestionFlags = MessageFlags::YesNo | MessageFlags::Warning | MessageFlags::SecondButtonDefault;

// A text shorter than the prefix simply compares unequal. Case counts, so callers that accept any
// case pass the text through Lowered first.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Only A to Z change and the length stays the same, so an offset found in the lowered copy also
// holds in the original text.
std::u16string Lowered(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t &unit : lower) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return lower;
}

// "\\server\share", "\\?\..." and "\\.\..." reach other machines or devices.
bool ReachesNetworkOrDevice(std::u16string_view path) {
    return StartsWith(path, u"\\\\") || StartsWith(path, u"\\/") || StartsWith(path, u"/\\");
}

bool Ask(CommandShell &shell, unsigned id, std::u16string_view text) {
    const std::u16string_view arguments[] = {text};
    return shell.messages.Show(QuestionFlags, id, arguments) == MessageAnswer::Yes;
}

std::u16string Quoted(std::u16string_view path) {
    return u"\"" + std::u16string(path) + u"\"";
}

std::u16string ExtensionOf(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind(u'.');
    // Only the last dot counts: "a.tar.GZ" gives "gz". Both "name" and "name." give an empty
    // result, which OpenExisting treats as having no extension.
    return dot == std::u16string_view::npos ? std::u16string() : Lowered(name.substr(dot + 1));
}

void OpenInEditor(OpenItemHost &host, const ResolvedItem &item, const std::optional<LineSuffix> &suffix) {
    ProgramStart start{
        .file = host.OwnProgram(), .folder = std::u16string(FolderPart(item.fullPath)), .ownProgram = true};
    start.parameters =
        suffix ? u"-g " + suffix->line + u"," + suffix->column + u" " + Quoted(item.fullPath) : Quoted(item.fullPath);
    host.Start(start);
}

void OpenExisting(CommandShell &shell, OpenItemHost &host, const ResolvedItem &item,
                  const std::optional<LineSuffix> &suffix) {
    // Folders are settled first, so a line suffix has no effect on them.
    if (item.IsFolder()) {
        if (shell.settings.Number(u"OpenFolderWithBrolvane") != 0)
            host.BrowseFolder(item.fullPath);
        else
            host.ShowInFolder(item.fullPath, false);
        return;
    }
    // A line number means the text is to be read at that place, so the file opens in the editor
    // even when its type would otherwise be handed over.
    if (suffix) {
        OpenInEditor(host, item, suffix);
        return;
    }
    const std::u16string extension = ExtensionOf(item.fullPath);
    // The registered program gets the file only if the editor has no scheme for it and it has a
    // usable extension. The test for a leading dot is needed because ExtensionOf(".profile")
    // returns "profile", not an empty string.
    const bool handOver = !host.HasScheme(item.fullPath) && !extension.empty() && extension != u"cgi" &&
                          extension != u"fcgi" && !StartsWith(FileNamePart(item.fullPath), u".");
    if (!handOver) {
        OpenInEditor(host, item, std::nullopt);
        return;
    }
    // A file that runs code starts only when the user says so.
    if (host.RunsCode(item.fullPath) && !Ask(shell, IDS_MSG_START_PROGRAM_FILE, item.fullPath))
        return;
    host.Start({.file = item.fullPath});
}

// Selects the element named or identified by "#fragment" in the document.
void FollowAnchor(ComponentCaller &view, std::u16string_view text) {
    // A lone "#" has no fragment to look for, and text without "#" is ignored, so callers may pass
    // any leftover text.
    if (text.size() < 2 || text[0] != u'#')
        return;
    const int codePage = CodePageOf(view).codePage;
    // The "name" attribute is searched through the whole document before "id", so a later "name"
    // match wins over an earlier "id" match.
    for (const std::u16string_view attribute : {u"name", u"id"}) {
        const std::string expression = Utf16ToDocumentText(codePage, AnchorExpression(attribute, text.substr(1)));
        if (expression.empty())
            return;
        // The record points into expression, which must therefore stay alive until the search
        // returns.
        FindTextRecord find{
            0, Ecm::GetLength(view), expression.c_str(), static_cast<std::intptr_t>(expression.size()), 0, 0};
        if (Ecm::FindTextRequest(view, AnchorSearchFlags, &find) >= 0) {
            SelectRangeAndScroll(view, find.foundStart, find.foundEnd);
            return;
        }
    }
}

// A link: the web and mail open directly, "file:" follows the path rules,
// any other scheme only after the question.
void OpenLink(CommandShell &shell, OpenItemHost &host, const std::u16string &text,
              const std::function<bool(std::u16string_view)> &confirmNetwork) {
    const std::u16string lower = Lowered(text);
    if (StartsWith(lower, u"http:") || StartsWith(lower, u"https:") || StartsWith(lower, u"mailto:")) {
        host.Start({.file = text});
        return;
    }
    if (StartsWith(lower, u"file:")) {
        // Cutting five units from the original text keeps the case of the path.
        std::u16string path = text.substr(5);
        // "file:///C:/x" names "C:/x"; "file://server/share" a share.
        if (StartsWith(path, u"///"))
            path.erase(0, 3);
        else if (StartsWith(path, u"//"))
            path = u"\\\\" + path.substr(2);
        // The share form must already start with backslashes here. Left as "//server/share" it
        // would be taken for a scheme-relative URL, while "\\server/share" leads to the network
        // question.
        const ResolvedItem item = ResolveItemPath(path, host, confirmNetwork);
        if (item.Exists())
            OpenExisting(shell, host, item, std::nullopt);
        return;
    }
    if (Ask(shell, IDS_MSG_OPEN_OTHER_LINK, text))
        host.Start({.file = text});
}

} // namespace

ResolvedItem ResolveItemPath(std::u16string_view text, OpenItemHost &host,
                             const std::function<bool(std::u16string_view)> &confirmNetwork) {
    if (StartsWith(text, u"//"))
        return {.attributes = 0, .fullPath = u"http:" + std::u16string(text)};
    auto probe = [&](std::u16string_view path) -> std::optional<ResolvedItem> {
        // A refusal returns a filled optional holding a missing item, not nullopt. The caller then
        // stops at once instead of trying the remaining places.
        if (ReachesNetworkOrDevice(path) && !confirmNetwork(path))
            return ResolvedItem{};
        return host.Probe(path);
    };
    if (auto found = probe(text))
        return *found;
    // The literal text was tried first, so an existing file with "%" in its name wins. The
    // expanded path goes through probe again because a variable may hold a network path.
    if (StartsWith(text, u"%")) {
        if (auto found = probe(host.ExpandEnvironment(text)))
            return *found;
    }
    // The document's folder comes before the current directory. An untitled document or a text
    // with its own root skips this step.
    const std::u16string folder = host.DocumentFolder();
    if (!folder.empty() && PathRootLength(text) == 0) {
        if (auto found = host.Probe(JoinPath(folder, text)))
            return *found;
    }
    if (!ReachesNetworkOrDevice(text)) {
        if (auto found = host.Probe(host.FullPath(text)))
            return *found;
    }
    return {};
}

void OpenItemAtCaret(CommandShell &shell, OpenMode mode, OpenItemHost &host) {
    std::u16string text =
        TrimItemText(ItemTextAtCaret(shell.view, [&](int style) { return host.IsHotspotStyle(style); }));
    if (text.empty())
        return;
    std::optional<LineSuffix> suffix = TakeLineSuffix(text);
    const std::size_t dropped = DropBeforeScheme(text);
    // The cut position was measured before the front was dropped, so it moves along: 20 with 4
    // units dropped becomes 16. A cut inside the dropped part becomes 0, which rules out the
    // second lookup below.
    if (suffix)
        suffix->cutPosition = suffix->cutPosition >= dropped ? suffix->cutPosition - dropped : 0;
    DropUnmatchedClosingParenthesis(text);
    if (text.empty())
        return;

    // A network or device path from the text is touched only once the user agrees.
    std::optional<bool> networkAnswer;
    const auto confirmNetwork = [&](std::u16string_view path) {
        // The question appears at most once per command, even if both the whole and the cut text
        // are looked up; later paths get the first answer.
        if (!networkAnswer)
            networkAnswer = Ask(shell, IDS_MSG_OPEN_NETWORK_PATH, path);
        return *networkAnswer;
    };
    ResolvedItem item = ResolveItemPath(text, host, confirmNetwork);
    // The shorter text is tried only when the whole one names nothing, and only if the cut leaves
    // a real, shorter part.
    if (!item.Exists() && item.attributes != 0 && suffix && suffix->cutPosition > 0 &&
        suffix->cutPosition < text.size()) {
        const ResolvedItem cut =
            ResolveItemPath(std::u16string_view(text).substr(0, suffix->cutPosition), host, confirmNetwork);
        if (cut.Exists())
            item = cut;
    }
    if (item.Exists()) {
        if (mode == OpenMode::ContainingFolder)
            host.ShowInFolder(item.fullPath, true);
        else
            OpenExisting(shell, host, item, suffix);
        return;
    }
    // An optional without a value is not equal to false, so this stops only after an actual
    // refusal, not when no question was asked.
    if (networkAnswer == false)
        return;
    // In this mode nothing is started for text that names no file; only an anchor is still
    // followed.
    if (mode == OpenMode::ContainingFolder) {
        FollowAnchor(shell.view, text);
        return;
    }
    if (item.attributes == 0) {
        host.Start({.file = item.fullPath});
        return;
    }
    // The colon is tested before "@", so "mailto:a@b" reaches OpenLink whole and gets no second
    // "mailto:".
    if (text.find(u':') != std::u16string::npos) {
        OpenLink(shell, host, text, confirmNetwork);
        return;
    }
    if (text.find(u'@') != std::u16string::npos) {
        host.Start({.file = u"mailto:" + text});
        return;
    }
    if (StartsWith(Lowered(text), u"www.")) {
        host.Start({.file = u"http://" + text});
        return;
    }
    FollowAnchor(shell.view, text);
}

} // namespace Korvelin::Commands
