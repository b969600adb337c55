#include "app/win32/files/TextDetectorWin32.h"

#include "app/win32/base/AppProcess.h"
#include "base/handles/ComReference.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <mlang.h>

#include <algorithm>
#include <climits>

namespace Korvelin::App {

namespace {

// The code-page detector's class and interface, spelled out so that no
// import library has to carry them.
constexpr CLSID MultiLanguageClass = {0x275c23e2, 0x3747, 0x11d0, {0x9f, 0xea, 0x00, 0xaa, 0x00, 0x3f, 0x86, 0x46}};
constexpr IID MultiLanguage2Interface = {0xdccfc164, 0x2b38, 0x11d2, {0xb7, 0xec, 0x00, 0xc0, 0x4f, 0x8f, 0x5d, 0x9a}};
constexpr int MaxGuesses = 16;

// The detector object, made on first need from the system folder's library
// (never through a registry path that could name another file) and kept for
// the process; a failed attempt is not repeated.
IMultiLanguage2 *Detector() {
    static bool tried = false;
    static Tessera::Win32::ComReference<IMultiLanguage2> detector;
    if (tried)
        return detector.Get();
    tried = true;
    Tessera::Win32::ModuleHandle library(LoadSystemLibrary(L"mlang.dll"));
    if (!library)
        return nullptr;
    using GetClassObjectFunction = HRESULT(WINAPI *)(REFCLSID, REFIID, void **);
    const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(
        reinterpret_cast<void *>(GetProcAddress(library.Get(), "DllGetClassObject")));
    Tessera::Win32::ComReference<IClassFactory> factory;
    if (getClassObject == nullptr || FAILED(getClassObject(MultiLanguageClass, IID_IClassFactory, factory.PutVoid())) ||
        FAILED(factory->CreateInstance(nullptr, MultiLanguage2Interface, detector.PutVoid()))) {
        detector.Reset();
        factory.Reset();
        return nullptr;
    }
    // The library stays loaded while the object lives, that is for the process.
    library.Release();
    return detector.Get();
}

} // namespace

unsigned Win32TextDetector::TestUnicode(std::string_view bytes) const {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return UnicodeTest::Failed;
    INT tests = IS_TEXT_UNICODE_UNICODE_MASK | IS_TEXT_UNICODE_REVERSE_MASK | IS_TEXT_UNICODE_NOT_UNICODE_MASK |
                IS_TEXT_UNICODE_NOT_ASCII_MASK;
    IsTextUnicode(bytes.data(), static_cast<int>(bytes.size()), &tests);
    return static_cast<unsigned>(tests) & 0xFFFFu;
}

std::vector<CodePageGuess> Win32TextDetector::GuessCodePages(std::string_view bytes, int maxGuesses) const {
    IMultiLanguage2 *detector = Detector();
    if (detector == nullptr || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) || maxGuesses <= 0)
        return {};
    DetectEncodingInfo found[MaxGuesses]{};
    INT scores = std::min(maxGuesses, MaxGuesses);
    INT size = static_cast<INT>(bytes.size());
    // The detector takes a writable pointer but only reads the bytes.
    if (detector->DetectInputCodepage(0, 0, const_cast<CHAR *>(bytes.data()), &size, found, &scores) != S_OK)
        return {};
    std::vector<CodePageGuess> guesses;
    for (INT i = 0; i < std::clamp(scores, 0, MaxGuesses); ++i)
        guesses.push_back({.codePage = found[i].nCodePage, .confidence = found[i].nConfidence});
    return guesses;
}

} // namespace Korvelin::App
