/*
 * Builds a time text from the configured format or the locale, converts it to the document's code
 * page and replaces the selection with it.
 */
#include "commands/insert/DateTimeInsert.h"

#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <optional>

namespace Korvelin::Commands {

void InsertDateTime(CommandShell &shell, bool shortForm, DateTimeSource &source) {
    const std::u16string format = shell.settings.Text(shortForm ? u"DateTimeShort" : u"DateTimeLong");
    std::u16string text;
    if (!format.empty()) {
        // The format is cut to the capacity before use. If formatting fails, the selection stays
        // as it is.
        const std::optional<std::u16string> formatted = FormatTime(
            std::u16string_view(format).substr(0, TimeTextCapacity), source.LocalTime(), source.TimeFormatter());
        if (!formatted)
            return;
        text = *formatted;
    } else {
        // Without a format, the time comes before the date.
        text = source.LocaleTime() + u" " + source.LocaleDate(!shortForm);
    }
    const std::string bytes = Utf16ToDocumentText(CodePageOf(shell.view).codePage, text);
    Tessera::Ecm::ReplaceSel(shell.view, bytes.c_str());
}

} // namespace Korvelin::Commands
