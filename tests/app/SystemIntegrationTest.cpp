// System integration and file associations on a registry held in a map: the
// state the dialog reads, what OK writes with and without elevation, the
// Notepad replacement's record of what it replaced, and associations that
// leave other programs' claims alone.
#include "app/core/integration/SystemIntegration.h"
#include "support/MapRegistry.h"
#include "tests/app/NarrowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Korvelin::App {
namespace {

using Testing::MapRegistry;
using Testing::Upper;

constexpr std::u16string_view Exe = u"C:\\Tools\\Korvelin\\Korvelin.exe";
constexpr std::u16string_view AppId = u"Korvelin Text Editor";
constexpr RegistryRoot Hkcr = RegistryRoot::ClassesRoot;
constexpr RegistryRoot Hkcu = RegistryRoot::CurrentUser;
constexpr RegistryRoot Hklm = RegistryRoot::LocalMachine;

// Exe and AppId stay fixed, so a test varies only elevation and machineWide. With the default
// machineWide of false, even an elevated run puts the Notepad replacement under the user's root,
// as the machine replacement test shows.
IntegrationFacts Facts(bool elevated, bool machineWide = false) {
    return {
        .exe = std::u16string(Exe), .appId = std::u16string(AppId), .elevated = elevated, .machineWide = machineWide};
}

TEST(SystemIntegration, StateBitsNameOnlyThisProgram) {
    const std::u16string command = OpenCommandOf(Exe);
    // The same helper builds both commands and only the path differs. The cases that store
    // otherCommand therefore prove that the state reader compares the program path and does not
    // stop at finding the key.
    const std::u16string otherCommand = OpenCommandOf(u"D:\\Old\\Korvelin.exe");
    struct Case {
        const char *name;
        std::function<void(MapRegistry &)> arrange;
        unsigned bits;
    };
    // Each case stores just the values its bit depends on. The Notepad cases write Debugger alone,
    // without UseFilter or a record, so that one value has to be enough for the bit.
    const Case cases[] = {
        {"nothing registered", [](MapRegistry &) {}, 0},
        {"context menu of this program, other letter case",
         [&](MapRegistry &r) {
             r.Write(Hkcr, u"*\\shell\\Korvelin", u"", StringValue(u"Edit"));
             // The stored command is in capitals while Exe is in mixed case, and the bit is still
             // expected. The comparison must ignore letter case, as Windows does for paths.
             r.Write(Hkcr, u"*\\shell\\Korvelin\\command", u"", StringValue(Upper(command)));
         },
         IntegrationBit::ContextMenu},
        {"context menu of another copy",
         [&](MapRegistry &r) { r.Write(Hkcr, u"*\\shell\\Korvelin\\command", u"", StringValue(otherCommand)); }, 0},
        {"registered with another identity",
         [&](MapRegistry &r) {
             // The open command is right but the identity is another one, so the result is 0.
             // JumpList needs both values to match; the next case changes only the AppUserModelID
             // and gets the bit.
             r.Write(Hkcr, u"Applications\\Korvelin.exe", u"AppUserModelID", StringValue(u"Other"));
             r.Write(Hkcr, u"Applications\\Korvelin.exe\\shell\\open\\command", u"", StringValue(command));
         },
         0},
        {"registered with this identity",
         [&](MapRegistry &r) {
             r.Write(Hkcr, u"Applications\\Korvelin.exe", u"AppUserModelID", StringValue(AppId));
             r.Write(Hkcr, u"Applications\\Korvelin.exe\\shell\\open\\command", u"", StringValue(command));
         },
         IntegrationBit::JumpList},
        {"Notepad replaced for the user",
         [&](MapRegistry &r) {
             r.Write(Hkcu, NotepadOptionsKey, u"Debugger", StringValue(u"\"" + std::u16string(Exe) + u"\" /z"));
         },
         IntegrationBit::NotepadReplaced},
        {"Notepad replaced for the machine",
         [&](MapRegistry &r) {
             // Same value as in the case before, but under the machine's root. Either root is
             // enough to set NotepadReplaced, and the caller need not be elevated to see it.
             r.Write(Hklm, NotepadOptionsKey, u"Debugger", StringValue(u"\"" + std::u16string(Exe) + u"\" /z"));
         },
         IntegrationBit::NotepadReplaced},
        {"Notepad replaced by another program",
         [&](MapRegistry &r) { r.Write(Hklm, NotepadOptionsKey, u"Debugger", StringValue(u"other.exe")); }, 0},
    };
    for (const Case &c : cases) {
        // A new registry for each case keeps the keys of one case from setting bits in the next.
        MapRegistry registry(true);
        c.arrange(registry);
        // The whole bit set is compared, so a bit that is set in addition fails the case just like
        // a missing one.
        EXPECT_EQ(ReadIntegrationState(registry, Facts(false)).bits, c.bits) << c.name;
    }
}

TEST(SystemIntegration, ElevatedOkWritesTheShellEntriesAndRemovesUncheckedOnes) {
    MapRegistry registry(true);
    const IntegrationChoice on{
        .contextMenu = true, .jumpList = true, .menuText = u"Edit with Korveli&n", .appName = u"Korvelin"};
    // The third argument is the set of bits that were on before OK, here none. The result is true
    // for this run, but false for the removal below and for the run without elevation, so it must
    // not be read as plain success or failure.
    EXPECT_TRUE(ApplyIntegration(registry, Facts(true), 0, on));
    const std::u16string command = OpenCommandOf(Exe);
    EXPECT_EQ(registry.Text(Hkcr, u"*\\shell\\Korvelin", u""), u"Edit with Korveli&n");
    EXPECT_EQ(registry.Text(Hkcr, u"*\\shell\\Korvelin", u"icon"), Exe);
    EXPECT_EQ(registry.Text(Hkcr, u"*\\shell\\Korvelin\\command", u""), command);
    EXPECT_EQ(registry.Text(Hkcr, u"Applications\\Korvelin.exe", u"AppUserModelID"), AppId);
    EXPECT_EQ(registry.Text(Hkcr, u"Applications\\Korvelin.exe", u"FriendlyAppName"), u"Korvelin");
    EXPECT_EQ(registry.Text(Hkcr, u"Applications\\Korvelin.exe\\shell\\open\\command", u""), command);
    // Reading back through ReadIntegrationState ties writer and reader together: the keys, the
    // identity and both texts must be where the dialog looks for them the next time it opens.
    const IntegrationState state = ReadIntegrationState(registry, Facts(true));
    EXPECT_EQ(state.bits, IntegrationBit::ContextMenu | IntegrationBit::JumpList);
    EXPECT_EQ(state.menuText, u"Edit with Korveli&n");
    EXPECT_EQ(state.appName, u"Korvelin");

    // The bits just read tell ApplyIntegration which entries exist, and the empty choice unchecks
    // them. Both pieces are needed, because removal follows from the difference between what was
    // on and what is wanted.
    EXPECT_FALSE(ApplyIntegration(registry, Facts(true), state.bits, IntegrationChoice{}));
    EXPECT_FALSE(registry.HasKey(Hkcr, u"*\\shell\\Korvelin\\command"));
    EXPECT_FALSE(registry.HasKey(Hkcr, u"Applications\\Korvelin.exe\\shell\\open\\command"));
    EXPECT_EQ(ReadIntegrationState(registry, Facts(true)).bits, 0u);
}

TEST(SystemIntegration, WithoutElevationOnlyTheUsersReplacementIsWritten) {
    MapRegistry registry(false);
    // All three options are asked for at once, so the checks below show which of them get through
    // without elevation: only the replacement, and only under the user's root.
    const IntegrationChoice choice{.contextMenu = true, .jumpList = true, .replaceNotepad = true};
    // The result is false although the Notepad values are written, so it does not report on the
    // replacement.
    EXPECT_FALSE(ApplyIntegration(registry, Facts(false), 0, choice));
    EXPECT_FALSE(registry.HasKey(Hkcr, u"*\\shell\\Korvelin"));
    EXPECT_FALSE(registry.HasKey(Hklm, NotepadOptionsKey));
    EXPECT_EQ(registry.Text(Hkcu, NotepadOptionsKey, u""), Exe);
    EXPECT_EQ(registry.Text(Hkcu, NotepadOptionsKey, u"Debugger"), u"\"" + std::u16string(Exe) + u"\" /z");
    EXPECT_EQ(registry.Read(Hkcu, NotepadOptionsKey, u"UseFilter"), DwordValue(0));
    EXPECT_EQ(ReadIntegrationState(registry, Facts(false)).bits, IntegrationBit::NotepadReplaced);

    // Off again, still without elevation: the user's values go, nothing else is touched.
    ApplyIntegration(registry, Facts(false), IntegrationBit::NotepadReplaced, IntegrationChoice{});
    // The unnamed value, Debugger and UseFilter must all be gone. Only the values are checked, so
    // an empty key may stay behind.
    EXPECT_TRUE(registry.KeyValues(Hkcu, NotepadOptionsKey).empty());
    EXPECT_FALSE(registry.HasKey(Hkcu, ReplacedNotepadRecordKey));
    EXPECT_FALSE(registry.HasKey(Hklm, NotepadOptionsKey)) << "no defaults written without elevation";
}

// The machine's values every user's Notepad runs: written only for a program
// users cannot change, and put back exactly as they were.
TEST(SystemIntegration, TheMachinesReplacementIsRecordedAndRestoredExactly) {
    struct Case {
        const char *name;
        bool machineWide;
    };
    // Both passes are elevated and differ only in machineWide. That shows elevation alone does not
    // decide where the replacement goes.
    for (const Case c : {Case{"machine-wide", true}, Case{"program folder users can change", false}}) {
        SCOPED_TRACE(c.name);
        MapRegistry registry(true);
        // These values stand for a machine that already has settings under the Notepad key. The
        // replacement changes some of them, while Other is a value it has no business with and
        // must survive both steps.
        registry.Write(Hklm, NotepadOptionsKey, u"UseFilter", DwordValue(1));
        registry.Write(Hklm, NotepadOptionsKey, u"AppExecutionAliasRedirect", DwordValue(1));
        registry.Write(Hklm, NotepadOptionsKey, u"AppExecutionAliasRedirectPackages", StringValue(u"*"));
        registry.Write(Hklm, NotepadOptionsKey, u"Other", StringValue(u"kept"));
        // The snapshot holds the complete set of values, so the comparisons with it also notice a
        // value that was added, lost or given another type.
        const MapRegistry::Values before = registry.KeyValues(Hklm, NotepadOptionsKey);

        ApplyIntegration(registry, Facts(true, c.machineWide), 0, IntegrationChoice{.replaceNotepad = true});
        // A machine-wide program is written to the machine's root and leaves the user's alone; for
        // the other pass the roles are swapped.
        const RegistryRoot written = c.machineWide ? Hklm : Hkcu;
        const RegistryRoot untouched = c.machineWide ? Hkcu : Hklm;
        EXPECT_EQ(registry.Text(written, NotepadOptionsKey, u"Debugger"), u"\"" + std::u16string(Exe) + u"\" /z");
        EXPECT_FALSE(registry.Read(untouched, NotepadOptionsKey, u"Debugger").has_value());
        if (c.machineWide) {
            // The redirect must be absent while the replacement stands. Since the snapshot
            // contains it with the value 1, the equality after the removal proves that it was
            // recorded and written back.
            EXPECT_FALSE(registry.Read(Hklm, NotepadOptionsKey, u"AppExecutionAliasRedirect").has_value());
            EXPECT_EQ(registry.Text(Hklm, NotepadOptionsKey, u"Other"), u"kept");
        } else {
            // In a folder that users can change, the program must not reach the machine's key even
            // when elevated; otherwise every user's Notepad would start a file that some user
            // could exchange.
            EXPECT_EQ(registry.KeyValues(Hklm, NotepadOptionsKey), before);
        }

        ApplyIntegration(registry, Facts(true, c.machineWide), IntegrationBit::NotepadReplaced, IntegrationChoice{});
        // Compared as a whole after both passes: in the first this proves the restore, in the
        // second that removing the user's replacement left the machine's values alone.
        EXPECT_EQ(registry.KeyValues(Hklm, NotepadOptionsKey), before);
        EXPECT_TRUE(registry.KeyValues(Hkcu, NotepadOptionsKey).empty());
        // The record has to go together with the replacement it describes. One left behind would
        // hold values that may be out of date by the next replacement.
        EXPECT_FALSE(registry.HasKey(Hklm, ReplacedNotepadRecordKey));
        EXPECT_FALSE(registry.HasKey(Hkcu, ReplacedNotepadRecordKey));
    }
}

TEST(SystemIntegration, AReplacementWithoutARecordTakesTheSystemsDefaultsAndForeignOnesStay) {
    MapRegistry registry(true);
    const std::u16string ours = u"\"" + std::u16string(Exe) + u"\" /z";
    // This is a replacement by this program with no record of what was there before, so the
    // original values cannot be known.
    registry.Write(Hklm, NotepadOptionsKey, u"", StringValue(Exe));
    registry.Write(Hklm, NotepadOptionsKey, u"Debugger", StringValue(ours));
    registry.Write(Hkcu, NotepadOptionsKey, u"Debugger", StringValue(u"other.exe /x"));
    // A second replacement over an unrecorded one of this program records nothing of it.
    ApplyIntegration(registry, Facts(true, true), IntegrationBit::NotepadReplaced,
                     IntegrationChoice{.replaceNotepad = true});
    // Had this program's own Debugger been recorded as the previous value, the removal below would
    // put the replacement back instead of ending it.
    EXPECT_FALSE(registry.HasKey(Hklm, ReplacedNotepadRecordKey));

    ApplyIntegration(registry, Facts(true, true), IntegrationBit::NotepadReplaced, IntegrationChoice{});
    EXPECT_FALSE(registry.Read(Hklm, NotepadOptionsKey, u"Debugger").has_value());
    EXPECT_FALSE(registry.Read(Hklm, NotepadOptionsKey, u"").has_value());
    // None of the three values checked from here on was in the registry at the start. With no
    // record to restore from, the removal writes them as defaults, which the test without
    // elevation expects not to happen there.
    EXPECT_EQ(registry.Read(Hklm, NotepadOptionsKey, u"UseFilter"), DwordValue(1));
    EXPECT_EQ(registry.Read(Hklm, NotepadOptionsKey, u"AppExecutionAliasRedirect"), DwordValue(1));
    EXPECT_EQ(registry.Text(Hklm, NotepadOptionsKey, u"AppExecutionAliasRedirectPackages"), u"*");
    EXPECT_EQ(registry.Text(Hkcu, NotepadOptionsKey, u"Debugger"), u"other.exe /x") << "another program's";
}

TEST(FileAssociations, FiveKeysPerExtensionAndOthersClaimsStay) {
    // Associations are written under the user's Software\Classes, so they succeed on the registry
    // that the tests without elevation use.
    MapRegistry registry(false);
    EXPECT_TRUE(SetExtensionAssociation(registry, u".txt", Exe, true));
    EXPECT_EQ(registry.Text(Hkcu, u"Software\\Classes\\Korvelin.txt", u""), u"Text Document");
    EXPECT_EQ(registry.Text(Hkcu, u"Software\\Classes\\Korvelin.txt\\DefaultIcon", u""),
              u"\"" + std::u16string(Exe) + u"\",0");
    EXPECT_EQ(registry.Text(Hkcu, u"Software\\Classes\\Korvelin.txt\\shell\\open\\command", u""), OpenCommandOf(Exe));
    // The extension's unnamed value points to the program id, whose own keys hold the description,
    // the icon and the open command. This link is what decides whether the extension counts as
    // associated.
    EXPECT_EQ(registry.Text(Hkcu, u"Software\\Classes\\.txt", u""), u"Korvelin.txt");
    EXPECT_EQ(registry.Read(Hkcu, u"Software\\Classes\\.txt\\OpenWithProgids", u"Korvelin.txt"), StringValue(u""));
    // The entry under OpenWithProgids counts by its name, so it must carry no data.
    EXPECT_TRUE(registry.Read(Hkcu, u"Software\\Classes\\.txt\\OpenWithProgids", u"Korvelin.txt")->data.empty());
    EXPECT_TRUE(IsExtensionAssociated(registry, u".txt"));
    EXPECT_FALSE(IsExtensionAssociated(registry, u".log"));

    // Another program took the extension: not associated, and turning it off keeps its claim.
    registry.Write(Hkcu, u"Software\\Classes\\.txt", u"", StringValue(u"OtherEditor.txt"));
    // The Korvelin.txt keys and the OpenWithProgids entry still exist at this point. Only the
    // extension's unnamed value has changed, and that alone ends the association.
    EXPECT_FALSE(IsExtensionAssociated(registry, u".txt"));
    // Turning the association off removes the program id's keys and the OpenWithProgids entry in
    // any case, but clears the extension's unnamed value only if it still names this program.
    EXPECT_TRUE(SetExtensionAssociation(registry, u".txt", Exe, false));
    EXPECT_EQ(registry.Text(Hkcu, u"Software\\Classes\\.txt", u""), u"OtherEditor.txt");
    EXPECT_FALSE(registry.HasKey(Hkcu, u"Software\\Classes\\Korvelin.txt"));
    EXPECT_FALSE(registry.Read(Hkcu, u"Software\\Classes\\.txt\\OpenWithProgids", u"Korvelin.txt").has_value());

    // Our own claim is removed with it.
    SetExtensionAssociation(registry, u".md", Exe, true);
    SetExtensionAssociation(registry, u".md", Exe, false);
    EXPECT_FALSE(registry.Read(Hkcu, u"Software\\Classes\\.md", u"").has_value());
}

TEST(FileAssociations, TheDialogsExtensionsAreDistinctAndDotted) {
    std::set<std::u16string_view> seen;
    for (const std::u16string_view extension : AssociatedExtensions) {
        // Key names such as Software\Classes\.txt and Korvelin.txt take the dot from the extension
        // itself, so an entry without one would end up under the wrong key.
        EXPECT_TRUE(extension.starts_with(u".")) << Narrow(extension);
        EXPECT_TRUE(seen.insert(extension).second) << Narrow(extension);
    }
    EXPECT_EQ(ProgIdOf(u".txt"), u"Korvelin.txt");
}

} // namespace
} // namespace Korvelin::App
