// For the popups' tests with a Direct2D technology: makers of render targets
// that count the popups' requests and keep the last target made (or refuse
// every request, as a system that cannot make targets), and a fixture that
// switches the editor to DirectWrite with a family Wine's DirectWrite has.
#pragma once

#include "Direct2DCanvas.h"
#include "TesseraWindowFixture.h"

#include <memory>
#include <string>

#include "win32/popuplist/PopupRenderTarget.h"

namespace Tessera::Win32::Testing {

// Render targets the popups asked for, made or refused.
struct TargetRequests {
    int window = 0;
    int dc = 0;
    int Total() const { return window + dc; }
};

class PopupTargetStandIn {
public:
    static inline TargetRequests requests;
    // The last target made, kept to see what was drawn through it.
    static inline ComReference<ID2D1RenderTarget> lastTarget;

    // Text drawn through the target with the aliased font quality these
    // tests set leaves the target in aliased mode: a fresh target is in the
    // default mode, and a GDI surface never touches it.
    static bool TextWasDrawnThroughLastTarget() {
        return lastTarget && lastTarget->GetTextAntialiasMode() == D2D1_TEXT_ANTIALIAS_MODE_ALIASED;
    }

    static PopupTargetMaker Counting() { return {.forWindow = CountedWindowTarget, .forDc = CountedDcTarget}; }
    static PopupTargetMaker Refusing() { return {.forWindow = RefusedWindowTarget, .forDc = RefusedDcTarget}; }

    explicit PopupTargetStandIn(const PopupTargetMaker &maker) : previous(ReplacePopupTargetMaker(maker)) {
        requests = {};
    }
    ~PopupTargetStandIn() {
        ReplacePopupTargetMaker(previous);
        lastTarget.Reset();
    }
    PopupTargetStandIn(const PopupTargetStandIn &) = delete;
    PopupTargetStandIn &operator=(const PopupTargetStandIn &) = delete;

private:
    static void Keep(ID2D1RenderTarget *target) {
        lastTarget.Reset();
        if (target) {
            target->AddRef();
            *lastTarget.Put() = target;
        }
    }
    static ComReference<ID2D1RenderTarget> CountedWindowTarget(int technology, HWND window, HDC dc,
                                                               const RECT &client) {
        requests.window++;
        ComReference<ID2D1RenderTarget> made = StandardPopupTargetMaker().forWindow(technology, window, dc, client);
        Keep(made.Get());
        return made;
    }
    static ComReference<ID2D1DCRenderTarget> CountedDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties) {
        requests.dc++;
        ComReference<ID2D1DCRenderTarget> made = StandardPopupTargetMaker().forDc(properties);
        Keep(made.Get());
        return made;
    }
    static ComReference<ID2D1RenderTarget> RefusedWindowTarget(int, HWND, HDC, const RECT &) {
        requests.window++;
        return {};
    }
    static ComReference<ID2D1DCRenderTarget> RefusedDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &) {
        requests.dc++;
        return {};
    }

    PopupTargetMaker previous;
};

// A popup fixture whose editor draws with DirectWrite (technology 1) in
// aliased text of a family DirectWrite has, with the counting maker in place.
template <typename PopupFixture>
class WithDirectWrite : public PopupFixture {
protected:
    static constexpr int technologyDirectWrite = 1;
    static constexpr int nonAntialiased = 1;

    void SetUp() override {
        PopupFixture::SetUp();
        if (!LoadDirect2D())
            GTEST_SKIP() << "Direct2D and DirectWrite cannot be loaded here";
        family = Internal::DirectWriteFamilyForTests();
        this->Call(ECM_STYLE_SET_FONT, 0, reinterpret_cast<std::intptr_t>(family.c_str()));
        // Aliased text keeps the exact colours.
        this->Call(ECM_SET_FONT_QUALITY, nonAntialiased);
        this->Send(ECM_SET_TECHNOLOGY, technologyDirectWrite);
        ASSERT_EQ(this->Call(ECM_GET_TECHNOLOGY), technologyDirectWrite);
        standIn = std::make_unique<PopupTargetStandIn>(PopupTargetStandIn::Counting());
    }
    void TearDown() override {
        standIn.reset();
        PopupFixture::TearDown();
    }
    // Puts the refusing maker in place of the counting one.
    void RefuseTargets() {
        standIn.reset();
        standIn = std::make_unique<PopupTargetStandIn>(PopupTargetStandIn::Refusing());
    }
    static TargetRequests &Requests() { return PopupTargetStandIn::requests; }

    std::string family;
    std::unique_ptr<PopupTargetStandIn> standIn;
};

} // namespace Tessera::Win32::Testing
