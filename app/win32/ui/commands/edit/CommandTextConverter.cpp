/*
 * Answers the edit windows' requests to convert a range of text. InstallCommandTextConverter
 * registers ConvertTextForCommand with the component; each request then brings a kind, bytes and a
 * code page, which go to the conversion library together with the page details, the text mapping
 * and whether the scheme is a resource script. The result returns in a process-heap buffer. The
 * table of ties is read only by compile-time checks and plays no part in a conversion.
 */
#include "app/win32/ui/commands/edit/CommandTextConverter.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/CommandIdTies.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/text/WindowsTextMapping.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/text/conversion/TextCommandConversion.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeTable.h"
#include "win32/host/HostTextConversion.h"

#include <windows.h>

#include <cstring>

namespace Korvelin::App {

namespace {

using Kind = Commands::TextConversionKind;

// Pairs each conversion command id with its kind. A new kind needs its row here, in step with the
// order of the kinds.
constexpr CommandIdTie ConversionTies[] = {
    {CMD_EDIT_SPECIAL_CHARACTER_TO_HEX, static_cast<int>(Kind::CharacterToHex)},
    {CMD_EDIT_SPECIAL_HEX_TO_CHARACTER, static_cast<int>(Kind::HexToCharacter)},
    {CMD_EDIT_SPECIAL_ESCAPE_C_CHARS, static_cast<int>(Kind::EscapeCChars)},
    {CMD_EDIT_SPECIAL_UNESCAPE_C_CHARS, static_cast<int>(Kind::UnescapeCChars)},
    {CMD_TOOLS_WEB_ESCAPE_HTML_XML_CHARS, static_cast<int>(Kind::EscapeHtmlChars)},
    {CMD_TOOLS_WEB_UNESCAPE_HTML_XML_CHARS, static_cast<int>(Kind::UnescapeHtmlChars)},
    {CMD_EDIT_CONVERT_INVERT_CASE, static_cast<int>(Kind::InvertCase)},
    {CMD_EDIT_CONVERT_SENTENCE_CASE, static_cast<int>(Kind::SentenceCase)},
    {CMD_EDIT_CONVERT_TITLE_CASE, static_cast<int>(Kind::TitleCase)},
    {CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH, static_cast<int>(Kind::HalfwidthToFullwidth)},
    {CMD_TOOLS_TRANSLITERATE_FULLWIDTH_FORM_TO_HALFWIDTH, static_cast<int>(Kind::FullwidthToHalfwidth)},
    {CMD_TOOLS_TRANSLITERATE_CHINESE_TRADITIONAL_TO_SIMPLIFIED, static_cast<int>(Kind::ChineseTraditionalToSimplified)},
    {CMD_TOOLS_TRANSLITERATE_CHINESE_SIMPLIFIED_TO_TRADITIONAL, static_cast<int>(Kind::ChineseSimplifiedToTraditional)},
    {CMD_TOOLS_TRANSLITERATE_JAPANESE_KATAKANA_TO_HIRAGANA, static_cast<int>(Kind::KatakanaToHiragana)},
    {CMD_TOOLS_TRANSLITERATE_JAPANESE_HIRAGANA_TO_KATAKANA, static_cast<int>(Kind::HiraganaToKatakana)},
    {CMD_TOOLS_TRANSLITERATE_MALAYALAM_TO_LATIN, static_cast<int>(Kind::MalayalamToLatin)},
    {CMD_TOOLS_TRANSLITERATE_DEVANAGARI_TO_LATIN, static_cast<int>(Kind::DevanagariToLatin)},
    {CMD_TOOLS_TRANSLITERATE_CYRILLIC_TO_LATIN, static_cast<int>(Kind::CyrillicToLatin)},
    {CMD_TOOLS_TRANSLITERATE_BENGALI_TO_LATIN, static_cast<int>(Kind::BengaliToLatin)},
    {CMD_TOOLS_TRANSLITERATE_KOREAN_HANGUL_DECOMPOSITION, static_cast<int>(Kind::HangulDecomposition)},
};
static_assert(TiedIdsRunFrom(ConversionTies, Commands::FirstTextConversionKind));
// First and last kind both count, hence the + 1; extending the range of kinds without adding a row
// stops the build.
static_assert(std::size(ConversionTies) == Commands::LastTextConversionKind - Commands::FirstTextConversionKind + 1);

// With no current scheme the answer is false. The scheme is recognized by its index among the
// built-in ones.
bool InResourceScript() {
    const Schemes::SchemeRecord *scheme = TheSchemeEngine().current;
    return scheme && Schemes::SchemeTable::BuiltinIndexOf(*scheme) == Schemes::BuiltinResourceScript;
}

} // namespace

// The length is written only on success, so after a null result it still matches the caller's own
// text. Since the function is noexcept, an exception that got past the catch would end the
// process.
char *ConvertTextForCommand(int kind, const char *text, std::size_t *length, int codePage) noexcept {
    if (!text || !length || *length == 0)
        return nullptr;
    try {
        // The main view's page details serve when its code page is the requested one. Otherwise,
        // say 65001 in the view and 1252 in the request, a record with just the requested number
        // is used and its other members keep their defaults.
        Commands::DocumentCodePage page = Commands::CodePageOf(ViewCaller());
        if (page.codePage != codePage)
            page = {.codePage = codePage};
        const Commands::TextConversionContext context{
            .page = page, .mapping = TheTextMapping(), .resourceScript = InResourceScript()};
        const std::optional<std::string> converted =
            Commands::ConvertTextForCommand(kind, std::string_view(text, *length), context);
        // An empty result counts as no change, so a conversion cannot delete the range this way.
        if (!converted || converted->empty())
            return nullptr;
        // One byte more than the text: the zeroed allocation leaves a terminating null there. A
        // result of "abc" takes 4 bytes, while the length reported is 3.
        auto *buffer = static_cast<char *>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, converted->size() + 1));
        if (!buffer)
            return nullptr;
        // The result may be longer or shorter than the input, so it goes to a fresh buffer and
        // never over the caller's text.
        std::memcpy(buffer, converted->data(), converted->size());
        *length = converted->size();
        return buffer;
    } catch (...) {
        // A conversion that runs out of memory leaves the text as it was.
        return nullptr;
    }
}

void InstallCommandTextConverter() {
    Tessera::Win32::InstallTextCommandConverter(&ConvertTextForCommand);
}

} // namespace Korvelin::App
