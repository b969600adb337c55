// The Edit menu's Insert items that the shell makes itself: a new GUID, the
// Unicode control characters, the date and timestamp texts, the file's names
// and the encoding identifier, each replacing the selection.
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/EncodingNames.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/edit/FileNameText.h"
#include "commands/insert/EncodingIdentifier.h"
#include "commands/insert/EpochTimestamp.h"
#include "commands/insert/GuidText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "win32/host/HostTextConversion.h"

#include <objbase.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// The text is passed without a length, so it ends at its first NUL. Callers hand over bytes
// already fit for the document, as no conversion happens here.
void ReplaceSelection(const std::string &text) {
    Ecm::ReplaceSel(ViewCaller(), text.c_str());
}

void InsertNewGuid(HWND, int, LPARAM) {
    GUID guid{};
    // Without a new GUID the selection stays as it is.
    if (FAILED(CoCreateGuid(&guid)))
        return;
    // The system's structure is copied field by field into the type that GuidText takes; the last
    // eight bytes follow in the loop.
    Commands::GuidValue value{.data1 = guid.Data1, .data2 = guid.Data2, .data3 = guid.Data3};
    for (std::size_t i = 0; i < value.data4.size(); i++)
        value.data4[i] = guid.Data4[i];
    ReplaceSelection(Commands::GuidText(value));
}

struct ControlCharacter {
    int command;
    // The number of bytes matters as well as their value: U+200E takes three, U+00AD two and
    // U+001E one, and InsertControlCharacter uses that size to decide what an ANSI document can
    // take.
    std::string_view utf8;
};

// The invisible characters of the Insert menu as the UTF-8 bytes they insert.
constexpr ControlCharacter ControlCharacters[] = {
    {.command = CMD_EDIT_INSERT_LRM, .utf8 = "\xE2\x80\x8E"},  // U+200E
    {.command = CMD_EDIT_INSERT_RLM, .utf8 = "\xE2\x80\x8F"},  // U+200F
    {.command = CMD_EDIT_INSERT_ZWJ, .utf8 = "\xE2\x80\x8D"},  // U+200D
    {.command = CMD_EDIT_INSERT_ZWNJ, .utf8 = "\xE2\x80\x8C"}, // U+200C
    {.command = CMD_EDIT_INSERT_LRE, .utf8 = "\xE2\x80\xAA"},  // U+202A
    {.command = CMD_EDIT_INSERT_RLE, .utf8 = "\xE2\x80\xAB"},  // U+202B
    {.command = CMD_EDIT_INSERT_LRO, .utf8 = "\xE2\x80\xAD"},  // U+202D
    {.command = CMD_EDIT_INSERT_RLO, .utf8 = "\xE2\x80\xAE"},  // U+202E
    {.command = CMD_EDIT_INSERT_PDF, .utf8 = "\xE2\x80\xAC"},  // U+202C
    {.command = CMD_EDIT_INSERT_NADS, .utf8 = "\xE2\x81\xAE"}, // U+206E
    {.command = CMD_EDIT_INSERT_NODS, .utf8 = "\xE2\x81\xAF"}, // U+206F
    {.command = CMD_EDIT_INSERT_ASS, .utf8 = "\xE2\x81\xAB"},  // U+206B
    {.command = CMD_EDIT_INSERT_ISS, .utf8 = "\xE2\x81\xAA"},  // U+206A
    {.command = CMD_EDIT_INSERT_AAFS, .utf8 = "\xE2\x81\xAD"}, // U+206D
    {.command = CMD_EDIT_INSERT_IAFS, .utf8 = "\xE2\x81\xAC"}, // U+206C
    {.command = CMD_EDIT_INSERT_RS, .utf8 = "\x1E"},           // U+001E
    {.command = CMD_EDIT_INSERT_US, .utf8 = "\x1F"},           // U+001F
    {.command = CMD_EDIT_INSERT_LS, .utf8 = "\xE2\x80\xA8"},   // U+2028
    {.command = CMD_EDIT_INSERT_PS, .utf8 = "\xE2\x80\xA9"},   // U+2029
    {.command = CMD_EDIT_INSERT_ZWSP, .utf8 = "\xE2\x80\x8B"}, // U+200B
    {.command = CMD_EDIT_INSERT_WJ, .utf8 = "\xE2\x81\xA0"},   // U+2060
    {.command = CMD_EDIT_INSERT_LRI, .utf8 = "\xE2\x81\xA6"},  // U+2066
    {.command = CMD_EDIT_INSERT_RLI, .utf8 = "\xE2\x81\xA7"},  // U+2067
    {.command = CMD_EDIT_INSERT_FSI, .utf8 = "\xE2\x81\xA8"},  // U+2068
    {.command = CMD_EDIT_INSERT_PDI, .utf8 = "\xE2\x81\xA9"},  // U+2069
    {.command = CMD_EDIT_INSERT_ALM, .utf8 = "\xD8\x9C"},      // U+061C
    {.command = CMD_EDIT_INSERT_SHY, .utf8 = "\xC2\xAD"},      // U+00AD
};

// An ANSI document cannot hold a character of several UTF-8 bytes: it is not inserted.
void InsertControlCharacter(HWND, int command, LPARAM) {
    for (const ControlCharacter &c : ControlCharacters) {
        if (c.command != command)
            continue;
        // The record and unit separators, U+001E and U+001F, are single bytes and pass this test,
        // so they can be inserted into an ANSI document too.
        if (c.utf8.size() > 1 && CurrentDocument().encoding == EncodingRows::Ansi)
            return;
        // The copy into a string supplies the terminating NUL that ReplaceSelection relies on and
        // a view does not promise.
        ReplaceSelection(std::string(c.utf8));
        return;
    }
}

// Serves three commands with fixed formats that do not depend on the locale. At five past seven on
// 5 March 2024 they give 2024-03-05, 2024-03-05 07:05:00 or, in UTC, 2024-03-05T07:05:00Z. The
// longest has 20 characters, which fits the buffer with its NUL.
void InsertDateText(HWND, int command, LPARAM) {
    SYSTEMTIME t{};
    char text[32];
    if (command == CMD_EDIT_INSERT_UTC_DATE_TIME) {
        GetSystemTime(&t);
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.wYear, t.wMonth, t.wDay, t.wHour,
                      t.wMinute, t.wSecond);
    } else if (GetLocalTime(&t); command == CMD_EDIT_INSERT_CURRENT_DATE) {
        // The local time was read in the condition above, before its test, so both this branch and
        // the last one have it.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                      t.wSecond);
    }
    ReplaceSelection(text);
}

void InsertEpochTimestamp(HWND, int command, LPARAM) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // Joins the two halves of the FILETIME, which counts steps of 100 nanoseconds since 1601. The
    // high half is widened before the shift, as a 32-bit value cannot be shifted by 32. A high
    // half of 1 and a low half of 5 give 4294967301.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // Seconds are the fallback, which is how the plain Unix timestamp command gets them. The ticks
    // are passed on still counted from 1601, so the change of era is left to EpochTimestampText.
    const Commands::EpochUnit unit = command == CMD_EDIT_INSERT_TIMESTAMP_MS   ? Commands::EpochUnit::Milliseconds
                                     : command == CMD_EDIT_INSERT_TIMESTAMP_US ? Commands::EpochUnit::Microseconds
                                     : command == CMD_EDIT_INSERT_TIMESTAMP_NS ? Commands::EpochUnit::Nanoseconds
                                                                               : Commands::EpochUnit::Seconds;
    ReplaceSelection(Commands::EpochTimestampText(ticks, unit));
}

// The name arrives as UTF-16 and is converted to the view's code page first, because
// ReplaceSelection inserts the bytes as they are.
void InsertFileNameText(HWND, int command, LPARAM) {
    const auto codePage = Ecm::GetCodePage(ViewCaller());
    ReplaceSelection(Tessera::Win32::Utf16ToDocumentText(codePage, FileNameText(command)));
}

// Gathers what the identifier's form depends on: the encoding's names, the lexer, the caret's line
// and whether the caret stands at that line's start.
void InsertEncodingIdentifier(HWND, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const DocumentState &document = CurrentDocument();
    const EncodingRow &row = GetEncodingRow(document.encoding);
    const std::string shortName =
        Tessera::Win32::Utf16ToDocumentText(CP_UTF8, EncodingShortNameText(document.encoding));
    const std::string name = Commands::EncodingIdentifierName(row.identifiers, shortName);
    // The caret and its line are read before the replacement, which changes the text and moves the
    // caret.
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t line = Ecm::LineFromPosition(view, caret);
    // With a line starting at position 120, a caret at 120 counts as the line start and one at 125
    // does not.
    const bool atLineStart = Ecm::PositionFromLine(view, line) == caret;
    // A document without a scheme passes 0 as its lexer.
    const int lexer = document.scheme != nullptr ? document.scheme->lexerId : 0;
    ReplaceSelection(Commands::EncodingIdentifierText(name, lexer, atLineStart, line));
}

// Several commands share one handler, which tells them apart by the command it is given. The
// control characters are missing here because their routes are made from their own table below.
constexpr CommandRoute InsertTextRoutes[] = {
    {CMD_EDIT_INSERT_NEW_GUID, InsertNewGuid},
    {CMD_EDIT_INSERT_CURRENT_DATE, InsertDateText},
    {CMD_EDIT_INSERT_CURRENT_DATE_TIME, InsertDateText},
    {CMD_EDIT_INSERT_UTC_DATE_TIME, InsertDateText},
    {CMD_EDIT_INSERT_UNIX_TIMESTAMP, InsertEpochTimestamp},
    {CMD_EDIT_INSERT_TIMESTAMP_MS, InsertEpochTimestamp},
    {CMD_EDIT_INSERT_TIMESTAMP_US, InsertEpochTimestamp},
    {CMD_EDIT_INSERT_TIMESTAMP_NS, InsertEpochTimestamp},
    {CMD_EDIT_INSERT_FILE_NAME, InsertFileNameText},
    {CMD_EDIT_INSERT_FILE_NAME_AND_EXTENSION, InsertFileNameText},
    {CMD_EDIT_INSERT_FULL_PATH_NAME, InsertFileNameText},
    {CMD_EDIT_INSERT_ENCODING_IDENTIFIER, InsertEncodingIdentifier},
};

} // namespace

// Joins the 12 fixed routes with one for each of the 27 control characters, 39 in all. A new row
// in ControlCharacters is thus routed without a second entry.
std::span<const CommandRoute> InsertTextCommandRoutes() {
    // The vector is static and not changed after it is built, so the returned span stays valid for
    // the life of the program.
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> all(std::begin(InsertTextRoutes), std::end(InsertTextRoutes));
        for (const ControlCharacter &c : ControlCharacters)
            all.push_back({c.command, InsertControlCharacter});
        return all;
    }();
    return routes;
}

} // namespace Korvelin::App
