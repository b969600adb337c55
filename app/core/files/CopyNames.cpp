/*
 * Builds the names of a document's copies, the autosave folder's path and the line that opens a
 * copy there. MakeCopyName keeps the whole original path, so its result lies beside the document
 * until CopyPathInFolder strips the directory and joins the name to another folder. Everything is
 * string work: whether a name is already taken is not tested.
 */
#include "app/core/files/CopyNames.h"

#include "base/paths/FilePaths.h"

#include <cstdio>

namespace Korvelin::App {

namespace {

constexpr std::u16string_view UntitledBase = u"Untitled";
constexpr std::u16string_view DefaultSuffix = u".bak";

std::u16string Widen(const char *ascii) {
    std::u16string wide;
    // Widening byte by byte is enough because the stamp holds only digits and spaces.
    for (; *ascii; ascii++)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*ascii)));
    return wide;
}

} // namespace

std::u16string CopySuffix(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    // Searches from the front, so "a.tar.gz" gives ".tar.gz" and a name starting with a dot is
    // returned whole.
    const std::size_t dot = name.find(u'.');
    if (dot == std::u16string_view::npos)
        return std::u16string(DefaultSuffix);
    return std::u16string(name.substr(dot));
}

std::u16string MakeCopyName(std::u16string_view path, const CopyTime &time, std::uint32_t processId, CopyKind kind) {
    char stamp[96];
    if (kind == CopyKind::Backup) {
        std::snprintf(stamp, sizeof stamp, " %04d%02d%02d %02d%02d%02d", time.year, time.month, time.day, time.hour,
                      time.minute, time.second);
    } else {
        // Milliseconds are padded to three digits and the process id follows directly: 7 and 4120
        // give "0074120".
        std::snprintf(stamp, sizeof stamp, " %04d%02d%02d %02d%02d%02d %03d%u", time.year, time.month, time.day,
                      time.hour, time.minute, time.second, time.milliseconds, static_cast<unsigned>(processId));
    }
    std::u16string name(path.empty() ? UntitledBase : path);
    name += Widen(stamp);
    // The suffix is repeated after the stamp, so a copy of "a.txt" still ends in ".txt".
    name += path.empty() ? std::u16string(DefaultSuffix) : CopySuffix(path);
    return name;
}

std::u16string CopyPathInFolder(std::u16string_view folder, std::u16string_view copyName) {
    return JoinPath(folder, FileNamePart(copyName));
}

std::string CopyHeaderLine(std::string_view documentPath, std::string_view lineEnd) {
    std::string header = "AutoSave for ";
    header += documentPath;
    header += lineEnd;
    return header;
}

std::u16string AutoSaveFolderPath(std::u16string_view localAppData, std::u16string_view programFolder) {
    if (!localAppData.empty())
        return JoinPath(JoinPath(localAppData, u"Korvelin"), u"AutoSave");
    return JoinPath(programFolder, u"AutoSave");
}

} // namespace Korvelin::App
