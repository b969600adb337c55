// The main window's title: modified mark, the document's name in the chosen
// form, the read-only marks and the application name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The string-table texts the title is made of: built-in English, which the
// application replaces with those of the resources it loads its strings from.
struct TitleStrings {
    std::u16string appName = u"Korvelin";                        // 10000
    std::u16string pasteBoardAppName = u"Korvelin: Paste Board"; // 10001
    std::u16string elevatedFormat = u"%s (Administrator)";       // 10002
    std::u16string untitled = u"Untitled";                       // 10003
    std::u16string excerptFormat = u"\"%s\"";                    // 10004
    std::u16string readOnlyFile = u"(Read Only File)";           // 10005
    std::u16string readOnlyMode = u"(Read Only Mode)";           // 50041
};

enum class PathNameFormat {
    FileName = 0,
    FileNameAndFolder = 1,
    FullPath = 2
};

struct TitleState {
    std::u16string path; // empty: untitled
    std::u16string excerpt;
    PathNameFormat format = PathNameFormat::FileNameAndFolder;
    bool modified = false; // modified, or the encoding differs from the one loaded
    bool readOnlyAttribute = false;
    bool readOnlyMode = false;
    bool pasteBoard = false;
    bool elevated = false;
};

// Fetches the shell's display name of a path; empty when that fails.
using DisplayNameSource = std::function<std::u16string(std::u16string_view path)>;

// Keeps the display name of the last path so the shell is asked only when the path changes.
class WindowTitleBuilder {
public:
    explicit WindowTitleBuilder(DisplayNameSource source, TitleStrings strings = {});

    std::u16string Build(const TitleState &state);

private:
    DisplayNameSource displayNames;
    TitleStrings texts;
    std::u16string keptPath;
    std::u16string keptName;
};

// Fills the single "%s" of a format.
std::u16string FillFormat(std::u16string_view format, std::u16string_view text);

// "C:\", "C:" and "\\server\share" (with or without a separator after them)
// stand for themselves in the title.
bool IsRootPath(std::u16string_view path) noexcept;

} // namespace Korvelin::App
