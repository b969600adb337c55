// The Tools menu's rows over the selection: the HTML escapes and the
// transliterations of the component's case mapping, the URL and Base64
// encodings, the web searches and custom actions, and opening what the
// selection names.
#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/edit/InsertCommands.h"
#include "app/win32/ui/commands/edit/TextCommands.h"
#include "app/win32/ui/commands/tools/OpenItemCommand.h"

namespace Korvelin::App {

namespace {

// Many rows share a handler because the handler receives the command id and can tell the rows
// apart by it. A new row therefore needs more than an entry here: its handler must also know the
// id. OpenItemCommand, for example, tests for the containing-folder id and treats everything else
// as a plain open, so an unfamiliar id sent to it would open the item. The handlers are defined
// elsewhere and all take the window, the command id and an LPARAM, the form the table's entries
// call for.
constexpr CommandRoute ToolsTextRoutes[] = {
    {CMD_TOOLS_WEB_ESCAPE_HTML_XML_CHARS, ConvertTextCommand},
    {CMD_TOOLS_WEB_UNESCAPE_HTML_XML_CHARS, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_FULLWIDTH_FORM_TO_HALFWIDTH, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_CHINESE_TRADITIONAL_TO_SIMPLIFIED, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_CHINESE_SIMPLIFIED_TO_TRADITIONAL, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_JAPANESE_KATAKANA_TO_HIRAGANA, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_JAPANESE_HIRAGANA_TO_KATAKANA, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_MALAYALAM_TO_LATIN, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_DEVANAGARI_TO_LATIN, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_CYRILLIC_TO_LATIN, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_BENGALI_TO_LATIN, ConvertTextCommand},
    {CMD_TOOLS_TRANSLITERATE_KOREAN_HANGUL_DECOMPOSITION, ConvertTextCommand},
    {CMD_TOOLS_WEB_URL_DECODE, UrlCommand},
    {CMD_TOOLS_WEB_URL_ENCODE, UrlCommand},
    {CMD_TOOLS_WEB_URL_COMPONENT_ENCODE, UrlCommand},
    {CMD_TOOLS_BASE64_STANDARD_ENCODE, Base64Command},
    {CMD_TOOLS_BASE64_URL_SAFE_ENCODE, Base64Command},
    {CMD_TOOLS_BASE64_ENCODE_AS_HTML_EMBEDDED_IMAGE, Base64Command},
    {CMD_TOOLS_BASE64_DECODE, Base64Command},
    {CMD_TOOLS_BASE64_DECODE_AS_HEX, Base64Command},
    {CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE, SearchOrActionCommand},
    {CMD_TOOLS_SELECTION_SEARCH_WITH_BING, SearchOrActionCommand},
    {CMD_TOOLS_SELECTION_SEARCH_ON_WIKIPEDIA, SearchOrActionCommand},
    {CMD_TOOLS_SELECTION_CUSTOM_ACTION_1, SearchOrActionCommand},
    {CMD_TOOLS_SELECTION_CUSTOM_ACTION_2, SearchOrActionCommand},
    {CMD_TOOLS_SELECTION_OPEN_FILE_FOLDER_LINK, OpenItemCommand},
    {CMD_TOOLS_SELECTION_OPEN_CONTAINING_FOLDER, OpenItemCommand},
};

} // namespace

// Hands out a view of the table without copying it. The table is a namespace-scope constant, so
// the caller may keep the span, and its length follows the rows by itself when one is added or
// removed.
std::span<const CommandRoute> ToolsTextCommandRoutes() {
    return ToolsTextRoutes;
}

} // namespace Korvelin::App
