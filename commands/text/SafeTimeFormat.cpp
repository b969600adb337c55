/*
 * Formats a time from a user's format string. SanitizeTimeFormat copies the format, asking Allowed
 * about percent sequences and doubling the sign of those it turns down. FormatTime passes only
 * that copy to the back end and turns the result into UTF-16.
 */
#include "commands/text/SafeTimeFormat.h"

#include <vector>

namespace Korvelin::Commands {

namespace {

constexpr std::u16string_view StandardConversions = u"aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
constexpr std::u16string_view WithE = u"cCxXyY";
constexpr std::u16string_view WithO = u"deHImMSuUVwWy";

bool Allowed(char16_t modifier, char16_t conversion) {
    if (modifier == u'E')
        return WithE.find(conversion) != std::u16string_view::npos;
    if (modifier == u'O')
        return WithO.find(conversion) != std::u16string_view::npos;
    return StandardConversions.find(conversion) != std::u16string_view::npos;
}

} // namespace

std::wstring SanitizeTimeFormat(std::u16string_view format) {
    std::wstring out;
    for (std::size_t i = 0; i < format.size(); i++) {
        if (format[i] != u'%') {
            out += static_cast<wchar_t>(format[i]);
            continue;
        }
        // The letter after the sign counts as a modifier only if another character follows: a
        // format ending in "%E" is checked as the conversion E, which is not in the list, and
        // comes out as "%%E".
        const bool modified = i + 2 < format.size() && (format[i + 1] == u'E' || format[i + 1] == u'O');
        const std::size_t length = modified ? 3 : 2;
        // The length test also catches a lone "%" at the end, which is doubled.
        if (i + length - 1 < format.size() && Allowed(modified ? format[i + 1] : 0, format[i + length - 1])) {
            // The modifier only asks for the locale's alternative form, which
            // some runtimes reject: the plain conversion is passed.
            out += L'%';
            out += static_cast<wchar_t>(format[i + length - 1]);
            i += length - 1;
        } else {
            out += L"%%"; // the percent sign stands as typed; what follows is ordinary text
        }
    }
    return out;
}

std::optional<std::u16string> FormatTime(std::u16string_view format, const std::tm &time, TimeFormatBackEnd backEnd) {
    const std::wstring safe = SanitizeTimeFormat(format);
    std::vector<wchar_t> buffer(TimeTextCapacity + 1);
    const std::size_t written = backEnd(buffer.data(), buffer.size(), safe.c_str(), &time);
    // wcsftime answers 0 both for an empty result and for one that does not fit.
    if (written == 0 || written > TimeTextCapacity)
        return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < written; i++)
        text += static_cast<char16_t>(buffer[i]);
    return text;
}

} // namespace Korvelin::Commands
