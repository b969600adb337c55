#include "app/core/files/CopyNames.h"

#include <cstdio>

namespace Korvelin::App {

namespace {

constexpr std::u16string_view UntitledBase = u"Untitled";
constexpr std::u16string_view DefaultSuffix = u".bak";

bool IsSeparator(char16_t ch) {
    return ch == u'\\' || ch == u'/';
}

std::u16string Widen(const char *ascii) {
    std::u16string wide;
    for (; *ascii; ascii++)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*ascii)));
    return wide;
}

std::u16string Join(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    if (!path.empty() && !IsSeparator(path.back()))
        path.push_back(u'\\');
    path.append(name);
    return path;
}

} // namespace

std::u16string_view CopyFileName(std::u16string_view copyName) {
    std::size_t start = copyName.size();
    while (start > 0 && !IsSeparator(copyName[start - 1]) && copyName[start - 1] != u':')
        start--;
    return copyName.substr(start);
}

std::u16string CopySuffix(std::u16string_view path) {
    const std::u16string_view name = CopyFileName(path);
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
        std::snprintf(stamp, sizeof stamp, " %04d%02d%02d %02d%02d%02d %03d%u", time.year, time.month, time.day,
                      time.hour, time.minute, time.second, time.milliseconds, static_cast<unsigned>(processId));
    }
    std::u16string name(path.empty() ? UntitledBase : path);
    name += Widen(stamp);
    name += path.empty() ? std::u16string(DefaultSuffix) : CopySuffix(path);
    return name;
}

std::u16string CopyPathInFolder(std::u16string_view folder, std::u16string_view copyName) {
    return Join(folder, CopyFileName(copyName));
}

std::string CopyHeaderLine(std::string_view documentPath, std::string_view lineEnd) {
    std::string header = "AutoSave for ";
    header += documentPath;
    header += lineEnd;
    return header;
}

std::u16string AutoSaveFolderPath(std::u16string_view localAppData, std::u16string_view programFolder) {
    if (!localAppData.empty())
        return Join(Join(localAppData, u"Korvelin"), u"AutoSave");
    return Join(programFolder, u"AutoSave");
}

} // namespace Korvelin::App
