#include "app/core/shell/WindowTitle.h"

namespace Korvelin::App {

namespace {

constexpr std::size_t AppNameChars = 128;
constexpr std::size_t FolderChars = 260;
constexpr std::size_t ReadOnlyMarkChars = 32;
constexpr std::size_t TitleChars = 517;

std::u16string_view Cut(std::u16string_view text, std::size_t chars) {
    return text.substr(0, chars);
}

// The folder part as the title shows it: "C:\docs" for "C:\docs\a.txt", "C:\" for "C:\a.txt".
std::u16string_view FolderForTitle(std::u16string_view path) noexcept {
    const std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos)
        return {};
    if (slash == 2 && path[1] == u':')
        return path.substr(0, 3);
    return path.substr(0, slash);
}

} // namespace

std::u16string FillFormat(std::u16string_view format, std::u16string_view text) {
    const std::size_t at = format.find(u"%s");
    if (at == std::u16string_view::npos)
        return std::u16string(format);
    std::u16string result(format.substr(0, at));
    result += text;
    result += format.substr(at + 2);
    return result;
}

std::u16string_view FileNamePart(std::u16string_view path) noexcept {
    const std::size_t cut = path.find_last_of(u"\\:");
    return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

bool IsRootPath(std::u16string_view path) noexcept {
    if (path == u"\\")
        return true;
    if (path.size() >= 2 && path[1] == u':')
        return path.size() == 2 || (path.size() == 3 && path[2] == u'\\');
    if (path.size() > 2 && path.substr(0, 2) == u"\\\\") {
        // \\server\share with at most a trailing backslash.
        const std::size_t server = path.find(u'\\', 2);
        if (server == std::u16string_view::npos)
            return true;
        const std::size_t share = path.find(u'\\', server + 1);
        return share == std::u16string_view::npos || share + 1 == path.size();
    }
    return false;
}

WindowTitleBuilder::WindowTitleBuilder(DisplayNameSource source, TitleStrings strings)
    : displayNames(std::move(source)), texts(strings) {}

std::u16string WindowTitleBuilder::Build(const TitleState &state) {
    std::u16string appName(Cut(state.pasteBoard ? texts.pasteBoardAppName : texts.appName, AppNameChars));
    if (state.elevated)
        appName = Cut(FillFormat(texts.elevatedFormat, appName), AppNameChars);

    std::u16string title;
    if (state.modified)
        title = u"* ";
    if (!state.excerpt.empty()) {
        title += FillFormat(texts.excerptFormat, state.excerpt);
    } else if (state.path.empty()) {
        keptPath.clear();
        keptName.clear();
        title += texts.untitled;
    } else if (state.format == PathNameFormat::FullPath || IsRootPath(state.path)) {
        title += state.path;
    } else {
        if (state.path != keptPath) {
            keptPath = state.path;
            keptName = displayNames ? displayNames(state.path) : std::u16string();
            if (keptName.empty())
                keptName = FileNamePart(state.path);
        }
        title += keptName;
        if (state.format == PathNameFormat::FileNameAndFolder) {
            title += u" [";
            title += Cut(FolderForTitle(state.path), FolderChars);
            title += u"]";
        }
    }
    if (state.readOnlyAttribute) {
        title += u" ";
        title += Cut(texts.readOnlyFile, ReadOnlyMarkChars);
    } else if (state.readOnlyMode) {
        title += u" ";
        title += Cut(texts.readOnlyMode, ReadOnlyMarkChars);
    }
    title += u" - ";
    title += appName;
    if (title.size() > TitleChars)
        title.resize(TitleChars);
    return title;
}

} // namespace Korvelin::App
