/*
 * Composes the title from left to right: the modified mark, the document's name, a read-only mark
 * and the application name. The name comes from the excerpt, the untitled text, the full path or
 * the shell's display name, in that order of precedence. The builder remembers the last path with
 * its display name between calls, so one builder should serve one window for as long as titles are
 * needed. Single parts are cut to their own limits first and the whole title last.
 */
#include "app/core/shell/WindowTitle.h"

#include "base/paths/FilePaths.h"

#include <utility>

namespace Korvelin::App {

namespace {

constexpr std::size_t AppNameChars = 128;
constexpr std::size_t FolderChars = 260;
constexpr std::size_t ReadOnlyMarkChars = 32;
constexpr std::size_t TitleChars = 517;

std::u16string_view Cut(std::u16string_view text, std::size_t chars) {
    return text.substr(0, chars);
}

} // namespace

std::u16string FillFormat(std::u16string_view format, std::u16string_view text) {
    // A format without "%s" is returned as it is and the text is dropped; of several, the first is
    // filled and the others stay.
    const std::size_t at = format.find(u"%s");
    if (at == std::u16string_view::npos)
        return std::u16string(format);
    std::u16string result(format.substr(0, at));
    result += text;
    result += format.substr(at + 2);
    return result;
}

bool IsRootPath(std::u16string_view path) noexcept {
    // One separator may be left over after the root, so a share counts as a root with or without
    // it. An empty root length means the path has none.
    const std::size_t root = PathRootLength(path);
    return root > 0 &&
           (root == path.size() || (root + 1 == path.size() && (path.back() == u'\\' || path.back() == u'/')));
}

WindowTitleBuilder::WindowTitleBuilder(DisplayNameSource source, TitleStrings strings)
    : displayNames(std::move(source)), texts(std::move(strings)) {}

std::u16string WindowTitleBuilder::Build(const TitleState &state) {
    std::u16string appName(Cut(state.pasteBoard ? texts.pasteBoardAppName : texts.appName, AppNameChars));
    // The filled text is cut once more because the format lengthens a name that may already be at
    // the limit.
    if (state.elevated)
        appName = Cut(FillFormat(texts.elevatedFormat, appName), AppNameChars);

    std::u16string title;
    if (state.modified)
        title = u"* ";
    // An excerpt hides the path but leaves the kept name alone, so going back to the same path
    // needs no new query.
    if (!state.excerpt.empty()) {
        title += FillFormat(texts.excerptFormat, state.excerpt);
    } else if (state.path.empty()) {
        // Forgetting the name here makes a path that is opened again after an untitled document
        // ask the shell anew.
        keptPath.clear();
        keptName.clear();
        title += texts.untitled;
    } else if (state.format == PathNameFormat::FullPath || IsRootPath(state.path)) {
        title += state.path;
    } else {
        if (state.path != keptPath) {
            keptPath = state.path;
            // The source may be an empty function, which must not be called. The file name then
            // stands in, as it does for a failed query, and is kept too, so a failure is not
            // retried until the path changes.
            keptName = displayNames ? displayNames(state.path) : std::u16string();
            if (keptName.empty())
                keptName = FileNamePart(state.path);
        }
        title += keptName;
        if (state.format == PathNameFormat::FileNameAndFolder) {
            title += u" [";
            title += Cut(FolderPart(state.path), FolderChars);
            title += u"]";
        }
    }
    // The attribute goes before the mode: with both set, one mark is shown.
    if (state.readOnlyAttribute) {
        title += u" ";
        title += Cut(texts.readOnlyFile, ReadOnlyMarkChars);
    } else if (state.readOnlyMode) {
        title += u" ";
        title += Cut(texts.readOnlyMode, ReadOnlyMarkChars);
    }
    title += u" - ";
    title += appName;
    // The cut takes from the end, so a very long name costs the application name first.
    if (title.size() > TitleChars)
        title.resize(TitleChars);
    return title;
}

} // namespace Korvelin::App
