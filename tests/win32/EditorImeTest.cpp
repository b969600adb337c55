// Input-method composition driven through the window's input context.
#include <windows.h>

#include <imm.h>

#include "TesseraWindowFixture.h"
#include "win32/handles/InputContext.h"

namespace Tessera::Win32::Testing {
namespace {

class ImeTest : public TesseraWindowTest {
protected:
    // Sets the composition string of the window's input context; false when
    // the system's input method does not take it.
    bool SetComposition(const std::wstring &text) const {
        const InputContext context(editor);
        return context && ::ImmSetCompositionStringW(context.Get(), SCS_SETSTR, const_cast<wchar_t *>(text.c_str()),
                                                     static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
    }
};

TEST_F(ImeTest, InlineCompositionIsTentativeUntilTheInputMethodEnds) {
    Core().imeInteraction = 1;
    SetText("x");
    Call(ECM_SET_SEL, 1, 1);
    EXPECT_EQ(Send(WM_IME_STARTCOMPOSITION), 0) << "inline: the input method shows no window";
    if (!SetComposition(L"ab"))
        GTEST_SKIP() << "the input method of this system takes no composition strings";
    Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(Text(), "xab");
    EXPECT_TRUE(Core().document->HasTentative());
    ASSERT_TRUE(SetComposition(L"abc"));
    Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(Text(), "xabc") << "each step replaces the previous composition";
    Send(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Text(), "x");
    EXPECT_FALSE(Core().document->HasTentative());
}

TEST_F(ImeTest, ReadOnlyDocumentTakesNoComposition) {
    Core().imeInteraction = 1;
    SetText("x");
    Core().document->SetReadOnly(true);
    SetComposition(L"ab");
    Send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(Text(), "x");
}

} // namespace
} // namespace Tessera::Win32::Testing
