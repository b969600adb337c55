// What makes Windows offer the program: a context-menu entry for every file,
// the program's registration under "Applications" (its taskbar jump list),
// Windows Notepad replaced through the "Debugger" value of its Image File
// Execution Options, and per-user associations of 24 file extensions. The
// state is read from the registry; only the differences are written.
#pragma once

#include "app/core/integration/RegistryStore.h"

#include <array>
#include <string>
#include <string_view>

namespace Korvelin::App {

namespace IntegrationBit {
inline constexpr unsigned ContextMenu = 0x1;
inline constexpr unsigned JumpList = 0x2;
inline constexpr unsigned NotepadReplaced = 0x4;
} // namespace IntegrationBit

inline constexpr std::u16string_view ContextMenuKey = u"*\\shell\\Korvelin";
inline constexpr std::u16string_view ApplicationKey = u"Applications\\Korvelin.exe";
inline constexpr std::u16string_view NotepadOptionsKey =
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notepad.exe";
// Where the values the replacement overwrote are kept until it is removed.
inline constexpr std::u16string_view ReplacedNotepadRecordKey = u"Software\\Korvelin\\Replaced Notepad Values";
// The longest menu text and application name the dialog reads and shows.
inline constexpr std::size_t IntegrationTextLimit = 130;

struct IntegrationFacts {
    std::u16string exe;   // the executable's full path
    std::u16string appId; // the application identity
    bool elevated = false;
    // Elevated, and standard users cannot change the executable or its
    // folder: only then may a value that every user's Notepad runs name it.
    bool machineWide = false;
};

struct IntegrationState {
    unsigned bits = 0;       // IntegrationBit
    std::u16string menuText; // empty when there is no entry
    std::u16string appName;  // empty when the program is not registered
};
IntegrationState ReadIntegrationState(RegistryStore &store, const IntegrationFacts &facts);

struct IntegrationChoice {
    bool contextMenu = false; // these two count only when elevated
    bool jumpList = false;
    bool replaceNotepad = false;
    std::u16string menuText;
    std::u16string appName;
};
// Writes the choice over the state read before (its bits). True when the
// jump list was registered: the shell's recent list must then be in use.
bool ApplyIntegration(RegistryStore &store, const IntegrationFacts &facts, unsigned bitsBefore,
                      const IntegrationChoice &choice);

// "\"exe\" \"%1\"": the command a registration runs.
std::u16string OpenCommandOf(std::u16string_view exe);

// The 24 extensions of the File Type Associations dialog, in the order of its
// check boxes.
extern const std::array<std::u16string_view, 24> AssociatedExtensions;

// "Korvelin" followed by the extension with its dot.
std::u16string ProgIdOf(std::u16string_view extension);

// The extension's default names the program's ProgID, and that ProgID has an
// open command.
bool IsExtensionAssociated(RegistryStore &store, std::u16string_view extension);

// On: the ProgID, its icon and command, the extension's default and its
// OpenWithProgids entry. Off: the ProgID removed, and of the extension only
// what names it. False when the last key could not be written.
bool SetExtensionAssociation(RegistryStore &store, std::u16string_view extension, std::u16string_view exe, bool on);

} // namespace Korvelin::App
