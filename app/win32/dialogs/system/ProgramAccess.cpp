/*
 * Decides from Windows access lists whether ordinary users could alter the program's executable or
 * its folder. The public question goes through a replaceable reader, which by default checks the
 * folder first and then the file. Doubt counts as yes: a failed query ends in true.
 */
#include "app/win32/dialogs/system/ProgramAccess.h"

#include "base/handles/GdiHandles.h"
#include "base/paths/FilePaths.h"

#include <windows.h>

#include <aclapi.h>

#include <utility>

namespace Korvelin::App {

namespace {

// What lets someone change a folder's files or a file.
constexpr ACCESS_MASK FolderChanges =
    FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// DELETE matters for a file because removing it makes room for another of the same name.
constexpr ACCESS_MASK FileChanges =
    FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

constexpr WELL_KNOWN_SID_TYPE StandardUsers[] = {WinBuiltinUsersSid, WinAuthenticatedUserSid, WinInteractiveSid,
                                                 WinWorldSid};

// True when any of the standard users has one of the rights, or the list cannot be read.
bool AnyStandardUserMay(const std::wstring &path, ACCESS_MASK rights) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return true;
    // The list points into this descriptor, so the descriptor must stay allocated until the loop
    // below is done.
    const Tessera::Win32::LocalHandle owned(descriptor);
    if (dacl == nullptr)
        return true; // no list: everyone may do everything
    for (const WELL_KNOWN_SID_TYPE type : StandardUsers) {
        BYTE sid[SECURITY_MAX_SID_SIZE]{};
        DWORD size = sizeof(sid);
        if (!CreateWellKnownSid(type, nullptr, sid, &size))
            return true;
        TRUSTEE_W trustee{};
        BuildTrusteeWithSidW(&trustee, sid);
        ACCESS_MASK granted = 0;
        // A single matching right is enough. The mask may hold others, such as read access, which
        // the & leaves out.
        if (GetEffectiveRightsFromAclW(dacl, &trustee, &granted) != ERROR_SUCCESS || (granted & rights) != 0)
            return true;
    }
    return false;
}

bool ReadProgramAccess(const std::wstring &exePath) {
    const std::wstring folder(FolderPart(exePath));
    // An empty folder part leaves nothing to check and so answers true. The file's own list is
    // consulted after the folder's has passed.
    return folder.empty() || AnyStandardUserMay(folder, FolderChanges) || AnyStandardUserMay(exePath, FileChanges);
}

ProgramAccessReader &Reader() {
    static ProgramAccessReader reader = ReadProgramAccess;
    return reader;
}

} // namespace

bool StandardUsersCanChangeProgram(const std::wstring &exePath) {
    return Reader()(exePath);
}

ProgramAccessReader SetProgramAccessReader(ProgramAccessReader reader) {
    // An empty function is swapped for the real check, so Reader() stays callable.
    return std::exchange(Reader(), reader ? std::move(reader) : ProgramAccessReader(ReadProgramAccess));
}

} // namespace Korvelin::App
