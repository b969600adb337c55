// Writes shell shortcuts for tests through the shell's own link object.
#pragma once

#include "base/handles/ComReference.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

namespace Korvelin::App::Testing {

// False when this system cannot make one (the caller skips then). COM must be initialised.
inline bool MakeShortcut(const std::wstring &link, const std::wstring &target) {
    Tessera::Win32::ComReference<IShellLinkW> shellLink;
    if (FAILED(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shellLink.PutVoid())) ||
        FAILED(shellLink->SetPath(target.c_str())))
        return false;
    const Tessera::Win32::ComReference<IPersistFile> file = shellLink.As<IPersistFile>();
    return file && SUCCEEDED(file->Save(link.c_str(), TRUE));
}

// COM for the calling thread while it lives.
class ComForThread {
public:
    ComForThread() : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComForThread() {
        if (initialised)
            CoUninitialize();
    }
    ComForThread(const ComForThread &) = delete;
    ComForThread &operator=(const ComForThread &) = delete;

private:
    bool initialised;
};

} // namespace Korvelin::App::Testing
