// A "Tessera" window inside a parent window that records what the editor
// tells it (WM_NOTIFY codes, WM_COMMAND codes), driven with real messages.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32::Testing {

// Gives each test a live editor window inside a hidden parent, and a record of what the editor
// reports to that parent. SetUp creates the parent, ties the record to it, creates the editor and
// fetches the component pointer that Call and Core depend on. Tests then drive the editor either
// through its window procedure with Send or straight through the direct function with Call.
// Notifications arrive in RecordingParentProcedure, which appends them to the record for the test
// to inspect.
inline constexpr int editorControlId = 7;

// What the parent window received from the editor.
struct ParentRecord {
    // This and the next three vectors grow together, so the same index in each describes one
    // notification.
    std::vector<unsigned int> notifyCodes;
    std::vector<HWND> notifyWindows;
    std::vector<UINT_PTR> notifyIds;
    std::vector<std::intptr_t> notifyLinesAdded;
    std::vector<int> commandCodes;
    std::vector<WPARAM> controlCharacters;
    // What the parent returns for WM_CHAR; a test sets it before sending the character.
    LRESULT controlCharacterAnswer = 0;
};

// The record is found through the window's user data. Messages that arrive while the parent is
// being created come before that is set, so they take the default path.
inline LRESULT CALLBACK RecordingParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *record = reinterpret_cast<ParentRecord *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (record) {
        switch (message) {
        case WM_NOTIFY: {
            const auto *header = reinterpret_cast<const ComponentNotification *>(lParam);
            record->notifyCodes.push_back(header->code);
            record->notifyWindows.push_back(static_cast<HWND>(header->window));
            record->notifyIds.push_back(header->controlId);
            record->notifyLinesAdded.push_back(header->linesAdded);
            return 0;
        }
        case WM_COMMAND:
            // The high word is the notification code; the control id in the low word is not kept.
            record->commandCodes.push_back(HIWORD(wParam));
            return 0;
        case WM_CHAR:
            record->controlCharacters.push_back(wParam);
            return record->controlCharacterAnswer;
        default:
            break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class TesseraWindowTest : public ::testing::Test {
protected:
    static constexpr int clientWidth = 400;
    static constexpr int clientHeight = 160; // ten lines of the interim 16-pixel line height

    // A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override {
        // Window classes last for the whole process and a second registration of the same name
        // fails, so this runs once and later tests reuse the result.
        static const bool registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = RecordingParentProcedure;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TesseraTestParent";
            ::RegisterClassExW(&wc);
            return RegisterWindowClass(::GetModuleHandleW(nullptr));
        }();
        ASSERT_TRUE(registered);
        parent = ::CreateWindowExW(0, L"TesseraTestParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        ::SetWindowLongPtrW(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record));
        // Created after the record is attached, so anything the editor reports during its own
        // creation is recorded too. WS_VISIBLE sets the style bit although the hidden parent keeps
        // the window off the screen; tests of suspended drawing read that bit.
        editor = ::CreateWindowExW(0, WindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, clientWidth, clientHeight,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(editorControlId)),
                                   ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(editor, nullptr);
        // The parent stays hidden: showing and hiding top-level windows
        // without a window manager makes the system wait for each.
        component = reinterpret_cast<void *>(Send(ECM_GET_COMPONENT_POINTER));
        ASSERT_NE(component, nullptr);
    }

    // Destroying the parent destroys the editor with it. The record is a member and still exists
    // then, so late notifications have somewhere to go. The parent is null if SetUp failed early.
    void TearDown() override {
        if (parent)
            ::DestroyWindow(parent);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(editor, message, wParam, lParam);
    }
    // Bypasses the window procedure and needs the component pointer, so it works only after SetUp
    // has succeeded.
    std::intptr_t Call(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
        return GetDirectFunction()(component, message, wParam, lParam);
    }
    // The cast is valid only while ECM_GET_COMPONENT_POINTER answers with the address of an
    // EditorCore.
    Internal::EditorCore &Core() const { return *static_cast<Internal::EditorCore *>(component); }

    // The text is passed without a length, so it ends at its first zero byte. Both calls are
    // ordinary edits that can raise notifications; a test that counts them clears the record
    // afterwards.
    void SetText(const std::string &text) {
        Call(ECM_CLEAR_ALL);
        Call(ECM_INSERT_TEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    }
    std::string Text() const {
        const auto length = static_cast<std::size_t>(Call(ECM_GET_LENGTH));
        // One byte more than the text for the terminating zero, which the resize below drops
        // again: "abc" is read into four bytes.
        std::string text(length + 1, '\0');
        Call(ECM_GET_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        text.resize(length);
        return text;
    }
    // The client point just right of the left edge of a position's
    // character, halfway down its line: the mouse lands on that position.
    POINT ClientPointAt(Internal::Position position) const {
        const Internal::PointD at = Core().PointFromPosition(position, 0);
        const auto lineHeight = static_cast<int>(Call(ECM_TEXT_HEIGHT, 0));
        return POINT{static_cast<LONG>(at.x) + 1, static_cast<LONG>(at.y) + lineHeight / 2};
    }
    // Packs x into the low word and y into the high word, as mouse messages carry them.
    LPARAM MouseAt(Internal::Position position) const {
        const POINT pt = ClientPointAt(position);
        return MAKELPARAM(pt.x, pt.y);
    }

    // Sends one WM_CHAR per UTF-16 unit, so a character outside the basic plane arrives as two
    // messages, high surrogate first.
    void Type(const std::wstring &units) const {
        for (const wchar_t unit : units)
            Send(WM_CHAR, unit, 1);
    }

    HWND parent = nullptr;
    HWND editor = nullptr;
    void *component = nullptr;
    // The parent window holds this member's address, so a test may assign a fresh record to it but
    // must not move it elsewhere.
    ParentRecord record;
};

} // namespace Tessera::Win32::Testing
