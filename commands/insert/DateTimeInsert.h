// Time/Date (Short Form) and (Long Form): the current time in the user's
// format from the settings, or the locale's time and date.
#pragma once

#include "commands/shell/CommandShell.h"
#include "commands/text/SafeTimeFormat.h"

#include <ctime>
#include <string>

namespace Korvelin::Commands {

// The clock and the locale's formats, which the platform supplies.
class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    // The local time with its daylight-saving flag (-1 unknown, 0 standard, 1 daylight).
    virtual std::tm LocalTime() = 0;
    // The locale's short or long date, and its time without seconds.
    virtual std::u16string LocaleDate(bool longForm) = 0;
    virtual std::u16string LocaleTime() = 0;
    // The C runtime's time formatter.
    virtual TimeFormatBackEnd TimeFormatter() = 0;
};

// Replaces the selection with the time ([Settings2] "DateTimeShort" or
// "DateTimeLong" as the format when set).
void InsertDateTime(CommandShell &shell, bool shortForm, DateTimeSource &source);

} // namespace Korvelin::Commands
