// The Korean input method's Hanja dictionary as far as the editor uses it:
// whether a Hangul syllable has Hanja forms, and its first Hanja form.
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <unknwn.h>

#include <string>

#include "base/handles/ComReference.h"

namespace Tessera::Win32 {

// The dictionary's interface. Only the methods' places are fixed; the
// third and fourth are never called.
struct HanjaDictionary : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Open() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnusedThird() = 0;
    virtual HRESULT STDMETHODCALLTYPE UnusedFourth() = 0;
    // The first Hanja form of a one-unit string.
    virtual HRESULT STDMETHODCALLTYPE ConvertCharacter(BSTR hangul, BSTR *hanja) = 0;
    // 1 or more when the unit has Hanja forms.
    virtual HRESULT STDMETHODCALLTYPE CharacterKind(WCHAR unit, LONG *kind) = 0;
};

inline constexpr IID hanjaDictionaryInterface = {
    0xAD75F3AC, 0x18CD, 0x48C6, {0xA2, 0x7D, 0xF1, 0xE9, 0xA7, 0xDC, 0xE4, 0x32}};

// The system's dictionary, made and opened, with one reference for the
// caller; null when the system has none that opens.
ComReference<HanjaDictionary> OpenSystemHanjaDictionary();

// Replaces each unit that has a Hanja form by its first form, in an open
// dictionary; true when any changed.
bool ConvertWithDictionary(HanjaDictionary &dictionary, std::wstring &text);

// The same with the system's dictionary, made, closed and released within
// the call (through the active input-method calls); false when no
// dictionary opens.
bool ConvertWithHanjaDictionary(std::wstring &text);

} // namespace Tessera::Win32
