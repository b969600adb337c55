/*
 * Adapts the program's message boxes, call tips, clipboard and settings to the service interfaces
 * of the editing commands. MainCommandShell makes one object of each and ties them to the edit
 * view in a single shell. The adapters keep no state of their own: each call goes straight to the
 * program's functions or process-wide objects. Text passes between char16_t and wchar_t
 * unconverted, as both are 16-bit units on Windows.
 */
#include "app/win32/ui/commands/CommandShellServices.h"

#include "app/core/ui/ComponentMessages.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/ClipboardBlocks.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/bars/Chrome.h"

#include <string>
#include <vector>

namespace Korvelin::App {

namespace {

// A view of the same characters, not a copy, so the result is good only as long as the text behind
// it.
std::wstring_view Wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t *>(text.data()), text.size()};
}

// Only the vector of views is new; the argument texts must outlive the message call that uses
// them.
std::vector<std::wstring_view> WideArguments(Commands::MessageArguments arguments) {
    std::vector<std::wstring_view> wide;
    for (std::u16string_view argument : arguments)
        wide.push_back(Wide(argument));
    return wide;
}

class ProgramMessages final : public Commands::ShellMessages {
public:
    int Show(unsigned flags, unsigned id, Commands::MessageArguments arguments) override {
        const auto wide = WideArguments(arguments);
        return ShowMessageWithArguments(flags, id, wide);
    }
    int ShowSuppressible(unsigned flags, std::u16string_view key, unsigned id,
                         Commands::MessageArguments arguments) override {
        const auto wide = WideArguments(arguments);
        return ShowSuppressibleMessageWithArguments(flags, Wide(key), id, wide);
    }
    std::u16string GroupedNumber(std::int64_t value) override {
        // A negative value shows as 0; cast directly, -1 would become 18446744073709551615.
        const std::wstring text = GroupedNumberText(static_cast<std::uint64_t>(value < 0 ? 0 : value));
        return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
    }
    std::u16string ByteSize(std::int64_t bytes) override {
        const std::wstring text = ByteSizeText(static_cast<std::uint64_t>(bytes < 0 ? 0 : bytes));
        return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
    }
};

class ProgramCallTips final : public Commands::CallTips {
public:
    void ShowMessageTip(std::intptr_t where, unsigned id, Commands::MessageArguments arguments) override {
        const auto wide = WideArguments(arguments);
        ShowCallTipMessageWithArguments(where, id, wide);
    }
    void ShowTextTip(std::intptr_t where, std::string_view text) override {
        // The view need not end in a null; the std::string built here carries its own length and
        // terminator.
        ShowCallTip(ViewCaller(), TheChrome().callTip, where, std::string(text));
    }
};

class SystemClipboard final : public Commands::ClipboardAccess {
public:
    std::optional<std::u16string> Text() override { return ClipboardUnicodeText(TheMainWindow().Handle()); }
    bool SetText(std::u16string_view text) override { return PutClipboardUnicodeText(TheMainWindow().Handle(), text); }
};

// Looks the key up in the [Settings] table, then in [Settings2].
class ProgramSettings final : public Commands::SettingReader {
public:
    // An unknown key gives 0, which the caller cannot tell from a setting whose value is 0. A key
    // present in both tables is answered from the first.
    int Number(std::u16string_view key) const override {
        // The qualified call picks SettingStore's own Number, which is given the row's id.
        if (const int row = RowOf(SettingsKeys, key); row >= 0)
            return Process().settings.SettingStore::Number(row);
        if (const int row = RowOf(Settings2Keys, key); row >= 0)
            return Process().settings2.SettingStore::Number(row);
        return 0;
    }
    std::u16string Text(std::u16string_view key) const override {
        if (const int row = RowOf(SettingsKeys, key); row >= 0)
            return Process().settings.SettingStore::Text(row);
        if (const int row = RowOf(Settings2Keys, key); row >= 0)
            return Process().settings2.SettingStore::Text(row);
        return {};
    }

private:
    // The array's length is deduced, so one search serves both key tables. It is linear and the
    // first match wins. Ids must not be negative, because the callers read anything below 0 as not
    // found.
    template <std::size_t N>
    static int RowOf(const SettingKey (&keys)[N], std::u16string_view key) {
        for (const SettingKey &row : keys) {
            if (row.key == key)
                return row.id;
        }
        return -1;
    }
};

} // namespace

Commands::CommandShell &MainCommandShell() {
    // The services are built before the shell that is given them, on the first call. Static locals
    // are destroyed in reverse order, so the shell also goes before its services.
    static ProgramMessages messages;
    static ProgramCallTips callTips;
    static SystemClipboard clipboard;
    static ProgramSettings settings;
    static Commands::CommandShell shell{ViewCaller(), messages, callTips, clipboard, settings};
    return shell;
}

} // namespace Korvelin::App
