// The Wine prefix's screen DPI ("LogPixels") set for the processes started
// while it is held: each process reads it as it starts.
#pragma once

#include <windows.h>

namespace Korvelin::App::Testing {

// The prefix's "LogPixels" as it was, put back when this goes.
class LogPixelsSetting {
public:
    explicit LogPixelsSetting(DWORD dpi) {
        DWORD size = sizeof(saved);
        had = RegGetValueW(HKEY_CURRENT_USER, DesktopKey, LogPixelsValue, RRF_RT_REG_DWORD, nullptr, &saved, &size) ==
              ERROR_SUCCESS;
        set = RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, LogPixelsValue, REG_DWORD, &dpi, sizeof(dpi)) ==
              ERROR_SUCCESS;
    }
    ~LogPixelsSetting() { Restore(); }
    LogPixelsSetting(const LogPixelsSetting &) = delete;
    LogPixelsSetting &operator=(const LogPixelsSetting &) = delete;
    bool Set() const { return set; }
    void Restore() {
        if (!set)
            return;
        set = false;
        if (had)
            RegSetKeyValueW(HKEY_CURRENT_USER, DesktopKey, LogPixelsValue, REG_DWORD, &saved, sizeof(saved));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, DesktopKey, LogPixelsValue);
    }

private:
    static constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
    static constexpr wchar_t LogPixelsValue[] = L"LogPixels";

    DWORD saved = 0;
    bool had = false;
    bool set = false;
};

} // namespace Korvelin::App::Testing
