// Questions and error messages built from the string table. All of them go
// through one presenter, which tests replace to answer without a window.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Korvelin::App {

// Added to the message-box flags: the system's text for the recorded last error follows the message.
inline constexpr UINT MessageWithSystemError = 0x200000;
// Added to the message-box flags of a question the user did not call up (a
// file changed by another program, say), which may come up while the user is
// typing: keys typed before it is on screen, and those that follow them at
// typing speed, do not answer it. A key after a pause of TypeAheadPause does.
inline constexpr UINT MessageIgnoresTypeAhead = 0x400000;
inline constexpr DWORD TypeAheadPause = 1000; // milliseconds

// The ini section of the messages the user turned off: a key per message,
// SuppressedMessage answers it at once, AlwaysShownMessage keeps it showing
// with the "don't show again" box disabled, anything else shows it.
inline constexpr wchar_t SuppressedMessagesSection[] = L"Suppressed Messages";
inline constexpr int SuppressedMessage = 1;
inline constexpr int AlwaysShownMessage = 2;

// What a presenter is shown: the string id, the finished text and the message-box flags.
struct MessageRequest {
    UINT id = 0;
    std::wstring text;
    UINT flags = 0;
    std::wstring suppressKey; // empty for messages that cannot be turned off
    bool alwaysShown = false; // a suppressible message whose "don't show again" box is disabled
};

// The answer a message turned off gives at once: Yes to a question, else OK.
// Only that answer is remembered when the user checks "don't show again": a
// refusal remembered as this answer would agree on the user's behalf later.
int SuppressedAnswer(UINT flags);

using MessagePresenter = std::function<int(HWND owner, const MessageRequest &request)>;

// Replaces the presenter (an empty function restores the system message box); returns the previous one.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// A question or message is being shown: its box runs a message loop of its
// own, in which timers still run (and must not ask another question).
bool MessageOpen();

// The text of a message that reports a system error: the message, a line
// break and the system's text for the error without the blanks around it,
// then a full stop where that ends in a letter, a digit or a quotation mark.
std::wstring MessageWithSystemText(std::wstring_view message, std::wstring_view systemText);

// The style a message box is shown with for a message's flags: brought to the
// foreground, and read from right to left where the program's windows are laid
// out that way.
UINT MessageBoxStyle(UINT flags, bool rightToLeft);

// Fills the "%s" of a format with the arguments in order.
std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<std::wstring_view> arguments);
std::wstring FormatMessageText(std::wstring_view format, std::span<const std::wstring_view> arguments);

// Shows the string's message; returns the button pressed.
int ShowMessage(UINT flags, UINT id, std::initializer_list<std::wstring_view> arguments = {});

// A message the user may turn off with its ini key in [Suppressed Messages]:
// value 1 answers at once (IDOK or IDYES), anything else shows it in the
// connected dialog, which stores the key when its box is checked.
int ShowSuppressibleMessage(UINT flags, std::wstring_view key, UINT id,
                            std::initializer_list<std::wstring_view> arguments = {});

// The same two with arguments gathered at run time.
using MessageArgumentList = std::span<const std::wstring_view>;
int ShowMessageWithArguments(UINT flags, UINT id, MessageArgumentList arguments);
int ShowSuppressibleMessageWithArguments(UINT flags, std::wstring_view key, UINT id, MessageArgumentList arguments);

// Shows a suppressible message (the button kind, icon and text of the
// request) and returns the button pressed, or 0 or less when it could not be
// shown. Start-up connects the program's dialog; unconnected, and when the
// dialog fails, the message is a plain message box.
using SuppressibleMessageDialog = int (*)(HWND owner, const MessageRequest &request);
void ConnectSuppressibleMessageDialog(SuppressibleMessageDialog dialog);

} // namespace Korvelin::App
