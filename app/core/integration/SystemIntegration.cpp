/*
 * Reads and writes the registry entries that tie the program into the system: a context-menu
 * command, an application entry, the Notepad replacement and per-extension associations.
 * ReadIntegrationState reports what is in place as bits, and ApplyIntegration takes such bits to
 * know whether a replacement needs undoing. Replacing first records the old values under the same
 * root; restoring plays that record back and deletes it. Associations are separate and stay under
 * the current user. All state lives in the store, so each call works from what the registry holds.
 */
#include "app/core/integration/SystemIntegration.h"

namespace Korvelin::App {

namespace {

using Root = RegistryRoot;

constexpr std::u16string_view DefaultValue = u"";
constexpr std::u16string_view CommandSubkey = u"\\command";
constexpr std::u16string_view OpenCommandSubkey = u"\\shell\\open\\command";
constexpr std::u16string_view Debugger = u"Debugger";
constexpr std::u16string_view UseFilter = u"UseFilter";
constexpr std::u16string_view AliasRedirect = u"AppExecutionAliasRedirect";
constexpr std::u16string_view AliasRedirectPackages = u"AppExecutionAliasRedirectPackages";
// The values the replacement writes or deletes, all recorded before it does.
constexpr std::u16string_view ReplacedValues[] = {DefaultValue, Debugger, UseFilter, AliasRedirect,
                                                  AliasRedirectPackages};
// Marks a record as made (a record of values that were all missing holds nothing else).
constexpr std::u16string_view RecordMarker = u"Recorded";

std::u16string Joined(std::u16string_view key, std::u16string_view subkey) {
    return std::u16string(key) + std::u16string(subkey);
}

std::u16string Cut(std::u16string text) {
    if (text.size() > IntegrationTextLimit - 1)
        text.resize(IntegrationTextLimit - 1);
    return text;
}

// A missing value or one of another type counts as no. The path may stand anywhere in the text, so
// quotes and arguments around it do not matter.
bool StringNames(RegistryStore &store, Root root, std::u16string_view key, std::u16string_view name,
                 std::u16string_view exe) {
    const std::optional<std::u16string> text = ReadString(store, root, key, name);
    return text && ContainsIgnoringCase(*text, exe);
}

// The quotes keep a path with spaces together as one argument.
std::u16string DebuggerCommandOf(std::u16string_view exe) {
    return u"\"" + std::u16string(exe) + u"\" /z";
}

// Before the first replacement under a root: what it is about to change. A
// replacement by this program without a record (an earlier version) has
// nothing worth keeping; its removal takes the system's defaults.
void RecordReplacedValues(RegistryStore &store, Root root, std::u16string_view exe) {
    // With a record in place, the values now under the key may be this program's own; recording
    // again would lose the originals.
    if (store.Read(root, ReplacedNotepadRecordKey, RecordMarker) ||
        StringNames(store, root, NotepadOptionsKey, Debugger, exe))
        return;
    // The marker is written last, so a record without one was left half made. It is cleared here
    // so that its leftovers do not mix with the new values.
    store.DeleteTree(root, ReplacedNotepadRecordKey);
    for (const std::u16string_view name : ReplacedValues) {
        // A missing value is left out of the record, and the restore reads that absence as an
        // order to delete. Others are copied with their type and bytes unchanged.
        if (const std::optional<RegistryValue> value = store.Read(root, NotepadOptionsKey, name))
            store.Write(root, ReplacedNotepadRecordKey, name, *value);
    }
    store.Write(root, ReplacedNotepadRecordKey, RecordMarker, DwordValue(1));
}

void ReplaceNotepad(RegistryStore &store, Root root, std::u16string_view exe) {
    // This has to come before the first write, or the record would hold the replacement instead of
    // what it replaced.
    RecordReplacedValues(store, root, exe);
    store.Write(root, NotepadOptionsKey, DefaultValue, StringValue(exe));
    store.Write(root, NotepadOptionsKey, Debugger, StringValue(DebuggerCommandOf(exe)));
    store.Write(root, NotepadOptionsKey, UseFilter, DwordValue(0));
    store.DeleteValue(root, NotepadOptionsKey, AliasRedirect);
    store.DeleteValue(root, NotepadOptionsKey, AliasRedirectPackages);
}

// Puts back exactly what the replacement changed under the root; without a
// record, and only when the replacement there is this program's, the
// system's own values.
void RestoreNotepad(RegistryStore &store, Root root, std::u16string_view exe) {
    if (store.Read(root, ReplacedNotepadRecordKey, RecordMarker)) {
        for (const std::u16string_view name : ReplacedValues) {
            // For example, if UseFilter was recorded as 1 and Debugger was missing, UseFilter goes
            // back to 1 and Debugger is deleted.
            if (const std::optional<RegistryValue> value = store.Read(root, ReplacedNotepadRecordKey, name))
                store.Write(root, NotepadOptionsKey, name, *value);
            else
                store.DeleteValue(root, NotepadOptionsKey, name);
        }
        // The record goes last, so a restore cut short can run again from it. Once it is gone, the
        // next replacement records afresh.
        store.DeleteTree(root, ReplacedNotepadRecordKey);
        return;
    }
    // Without a record, a debugger that does not name this program belongs to someone else and
    // stays.
    if (!StringNames(store, root, NotepadOptionsKey, Debugger, exe))
        return;
    store.DeleteValue(root, NotepadOptionsKey, DefaultValue);
    store.DeleteValue(root, NotepadOptionsKey, Debugger);
    // Only the machine's key gets these defaults back; under the current user the values written
    // by the replacement are just removed.
    if (root == Root::LocalMachine) {
        store.Write(root, NotepadOptionsKey, UseFilter, DwordValue(1));
        store.Write(root, NotepadOptionsKey, AliasRedirect, DwordValue(1));
        store.Write(root, NotepadOptionsKey, AliasRedirectPackages, StringValue(u"*"));
    }
}

} // namespace

std::u16string OpenCommandOf(std::u16string_view exe) {
    // The shell puts the file's path in place of %1, and the quotes keep a path with spaces in one
    // argument: C:\K\k.exe gives "C:\K\k.exe" "%1".
    return u"\"" + std::u16string(exe) + u"\" \"%1\"";
}

IntegrationState ReadIntegrationState(RegistryStore &store, const IntegrationFacts &facts) {
    IntegrationState state;
    // A missing entry reads as an empty text, not as a failure.
    state.menuText = Cut(ReadString(store, Root::ClassesRoot, ContextMenuKey, DefaultValue).value_or(u""));
    if (StringNames(store, Root::ClassesRoot, Joined(ContextMenuKey, CommandSubkey), DefaultValue, facts.exe))
        state.bits |= IntegrationBit::ContextMenu;
    state.appName = Cut(ReadString(store, Root::ClassesRoot, ApplicationKey, u"FriendlyAppName").value_or(u""));
    // Both the ID and the open command must be this program's; a missing ID compares unequal to
    // any string.
    if (ReadString(store, Root::ClassesRoot, ApplicationKey, u"AppUserModelID") == facts.appId &&
        StringNames(store, Root::ClassesRoot, Joined(ApplicationKey, OpenCommandSubkey), DefaultValue, facts.exe))
        state.bits |= IntegrationBit::JumpList;
    // A replacement under either root sets the same bit, so the bit does not tell which one holds
    // it.
    if (StringNames(store, Root::LocalMachine, NotepadOptionsKey, Debugger, facts.exe) ||
        StringNames(store, Root::CurrentUser, NotepadOptionsKey, Debugger, facts.exe))
        state.bits |= IntegrationBit::NotepadReplaced;
    return state;
}

// The result is true only when the application entry was asked for, elevation allowed it and its
// command, the last part, was written. It says nothing of the menu or of the Notepad replacement.
bool ApplyIntegration(RegistryStore &store, const IntegrationFacts &facts, unsigned bitsBefore,
                      const IntegrationChoice &choice) {
    const std::u16string command = OpenCommandOf(facts.exe);
    bool jumpListWritten = false;
    // The classes root takes writes only with elevation.
    if (facts.elevated) {
        if (!choice.contextMenu) {
            // Deleting the tree takes the command subkey along with the texts.
            store.DeleteTree(Root::ClassesRoot, ContextMenuKey);
        } else {
            store.Write(Root::ClassesRoot, ContextMenuKey, DefaultValue, StringValue(choice.menuText));
            store.Write(Root::ClassesRoot, ContextMenuKey, u"icon", StringValue(facts.exe));
            store.Write(Root::ClassesRoot, Joined(ContextMenuKey, CommandSubkey), DefaultValue, StringValue(command));
        }
        if (!choice.jumpList) {
            store.DeleteTree(Root::ClassesRoot, ApplicationKey);
        } else {
            store.Write(Root::ClassesRoot, ApplicationKey, u"AppUserModelID", StringValue(facts.appId));
            store.Write(Root::ClassesRoot, ApplicationKey, u"FriendlyAppName", StringValue(choice.appName));
            jumpListWritten = store.Write(Root::ClassesRoot, Joined(ApplicationKey, OpenCommandSubkey), DefaultValue,
                                          StringValue(command));
        }
    }
    // At most one root is meant to hold the replacement, so setting it in one undoes it in the
    // other. The undo leaves another program's debugger alone when there is no record.
    if (choice.replaceNotepad) {
        if (facts.machineWide) {
            ReplaceNotepad(store, Root::LocalMachine, facts.exe);
            RestoreNotepad(store, Root::CurrentUser, facts.exe);
        } else {
            ReplaceNotepad(store, Root::CurrentUser, facts.exe);
            // A replacement every user runs stays only where users cannot change the program.
            if (facts.elevated)
                RestoreNotepad(store, Root::LocalMachine, facts.exe);
        }
    } else if ((bitsBefore & IntegrationBit::NotepadReplaced) != 0) {
        // Both roots are tried because the bit may come from either; one with no record and no
        // debugger of this program is left as it is.
        RestoreNotepad(store, Root::CurrentUser, facts.exe);
        // Without elevation the machine's key takes no writes: nothing changes there.
        RestoreNotepad(store, Root::LocalMachine, facts.exe);
    }
    return jumpListWritten;
}

// The size must follow the list: one entry too many does not compile, while one too few leaves an
// empty extension at the end.
const std::array<std::u16string_view, 24> AssociatedExtensions = {
    u".txt", u".log", u".ini", u".md", u".json", u".xml", u".c",   u".h",   u".cpp", u".hpp", u".cs",   u".java",
    u".py",  u".go",  u".rs",  u".js", u".ts",   u".php", u".sql", u".bat", u".ps1", u".sh",  u".yaml", u".toml",
};

std::u16string ProgIdOf(std::u16string_view extension) {
    // The extension brings its own dot, so .txt gives Korvelin.txt.
    return u"Korvelin" + std::u16string(extension);
}

namespace {

// The current user's own classes, which Windows merges into its view of the classes root; writing
// here needs no elevation.
constexpr std::u16string_view ClassesKey = u"Software\\Classes\\";

std::u16string ClassKey(std::u16string_view name, std::u16string_view subkey = u"") {
    // The prefix ends in a backslash and a subkey starts with one, so .txt with \OpenWithProgids
    // gives Software\Classes\.txt\OpenWithProgids.
    return std::u16string(ClassesKey) + std::u16string(name) + std::u16string(subkey);
}

} // namespace

bool IsExtensionAssociated(RegistryStore &store, std::u16string_view extension) {
    const std::u16string progId = ProgIdOf(extension);
    // Both halves are needed: an extension that points to a ProgID without an open command could
    // not open anything. The command only has to exist; its path is not compared.
    return ReadString(store, Root::CurrentUser, ClassKey(extension), DefaultValue) == progId &&
           ReadString(store, Root::CurrentUser, ClassKey(progId, OpenCommandSubkey), DefaultValue).has_value();
}

bool SetExtensionAssociation(RegistryStore &store, std::u16string_view extension, std::u16string_view exe, bool on) {
    const std::u16string progId = ProgIdOf(extension);
    if (on) {
        store.Write(Root::CurrentUser, ClassKey(progId), DefaultValue, StringValue(u"Text Document"));
        // The index 0 after the comma picks the first icon in the program file.
        store.Write(Root::CurrentUser, ClassKey(progId, u"\\DefaultIcon"), DefaultValue,
                    StringValue(u"\"" + std::u16string(exe) + u"\",0"));
        store.Write(Root::CurrentUser, ClassKey(progId, OpenCommandSubkey), DefaultValue,
                    StringValue(OpenCommandOf(exe)));
        // The extension is pointed at the ProgID only after its open command is written, so it
        // does not lead to an unfinished class in between.
        store.Write(Root::CurrentUser, ClassKey(extension), DefaultValue, StringValue(progId));
        // The value's name carries the ProgID and its data stays empty. Only this last write
        // decides the result.
        return store.Write(Root::CurrentUser, ClassKey(extension, u"\\OpenWithProgids"), progId, StringValue(u""));
    }
    store.DeleteTree(Root::CurrentUser, ClassKey(progId));
    // Another program's claim on the extension stays.
    if (ReadString(store, Root::CurrentUser, ClassKey(extension), DefaultValue) == progId)
        store.DeleteValue(Root::CurrentUser, ClassKey(extension), DefaultValue);
    // Only this program's name leaves the list; other programs offered for the extension stay.
    store.DeleteValue(Root::CurrentUser, ClassKey(extension, u"\\OpenWithProgids"), progId);
    return true;
}

} // namespace Korvelin::App
