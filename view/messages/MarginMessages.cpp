// Margin, marker, indicator and annotation-display messages.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "editor/messages/EditorMessages.h"
#include "view/margins/MarginPainter.h"
#include "view/messages/SettingsOptionTable.h"
#include "view/messages/ViewMessages.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Margin counts from this value on are refused.
constexpr std::uintptr_t marginCountLimit = 1000;
constexpr int largestAlpha = 255;
constexpr int largestStrokeHundredths = 1000;
constexpr double hundredth = 0.01;

std::uint32_t OpaqueBits(std::intptr_t colour) noexcept {
    return RgbaColour::FromRgb(static_cast<std::uint32_t>(colour)).value;
}

std::intptr_t RgbBits(RgbaColour colour) noexcept {
    return colour.value & 0xFFFFFFu;
}

// The offsets and visibilities of margin texts and annotations.
constexpr SettingsOption annotationOptions[] = {
    {.setter = ECM_SET_MARGIN_STYLE_OFFSET,
     .getter = ECM_GET_MARGIN_STYLE_OFFSET,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::marginStyleOffset},
    {.setter = ECM_SET_ANNOTATION_VISIBLE,
     .getter = ECM_GET_ANNOTATION_VISIBLE,
     .refresh = ViewRefresh::repaint,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::annotationVisibility},
    {.setter = ECM_SET_ANNOTATION_STYLE_OFFSET,
     .getter = ECM_GET_ANNOTATION_STYLE_OFFSET,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::annotationStyleOffset},
    {.setter = ECM_SET_EOL_ANNOTATION_VISIBLE,
     .getter = ECM_GET_EOL_ANNOTATION_VISIBLE,
     .refresh = ViewRefresh::repaint,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::endOfLineAnnotationVisibility},
    {.setter = ECM_SET_EOL_ANNOTATION_STYLE_OFFSET,
     .getter = ECM_GET_EOL_ANNOTATION_STYLE_OFFSET,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::endOfLineAnnotationStyleOffset},
};

bool HandleMarginRecordMessage(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply) {
    // Negative indexes arrive as huge unsigned values: out of range as well.
    MarginRecord *margin = message.wParam < settings.margins.size() ? &settings.margins[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    const auto setter = [&](auto store, ViewRefresh refresh) {
        if (margin) {
            store(*margin);
            reply.refresh = refresh;
        }
        return true;
    };
    const auto getter = [&](auto read) {
        reply.result = margin ? read(*margin) : 0;
        return true;
    };
    switch (message.number) {
    case ECM_SET_MARGIN_TYPE:
        return setter([&](MarginRecord &m) { m.type = static_cast<int>(value); }, ViewRefresh::restyle);
    case ECM_GET_MARGIN_TYPE:
        return getter([](const MarginRecord &m) -> std::intptr_t { return m.type; });
    case ECM_SET_MARGIN_WIDTH: {
        const int width = std::clamp(static_cast<int>(value), 0, largestMarginPixels);
        if (margin && margin->width != width) {
            reply.previous = margin->width;
            reply.changed = true;
            margin->width = width;
            reply.stored = width;
            reply.refresh = ViewRefresh::restyle;
        }
        return true;
    }
    case ECM_GET_MARGIN_WIDTH:
        return getter([](const MarginRecord &m) -> std::intptr_t { return m.width; });
    case ECM_SET_MARGIN_MASK:
        return setter([&](MarginRecord &m) { m.mask = static_cast<std::uint32_t>(value); }, ViewRefresh::restyle);
    case ECM_GET_MARGIN_MASK:
        return getter([](const MarginRecord &m) -> std::intptr_t { return static_cast<std::intptr_t>(m.mask); });
    case ECM_SET_MARGIN_SENSITIVE:
        return setter([&](MarginRecord &m) { m.sensitive = value != 0; }, ViewRefresh::restyle);
    case ECM_GET_MARGIN_SENSITIVE:
        return getter([](const MarginRecord &m) -> std::intptr_t { return m.sensitive ? 1 : 0; });
    case ECM_SET_MARGIN_CURSOR:
        return setter([&](MarginRecord &m) { m.cursor = static_cast<int>(value); }, ViewRefresh::none);
    case ECM_GET_MARGIN_CURSOR:
        return getter([](const MarginRecord &m) -> std::intptr_t { return m.cursor; });
    case ECM_SET_MARGIN_BACK:
        return setter([&](MarginRecord &m) { m.background = RgbaColour{OpaqueBits(value)}; }, ViewRefresh::restyle);
    case ECM_GET_MARGIN_BACK:
        return getter([](const MarginRecord &m) -> std::intptr_t { return RgbBits(m.background); });
    case ECM_SET_MARGIN_COUNT:
        if (message.wParam < marginCountLimit) {
            settings.margins.resize(message.wParam);
            // Margins removed with their widths would leave the text where
            // it was until some other change: lay out again then.
            const int before = settings.totalMarginWidth;
            settings.CalculateMarginWidths();
            if (settings.totalMarginWidth != before)
                reply.refresh = ViewRefresh::restyle;
        }
        return true;
    case ECM_GET_MARGIN_COUNT:
        reply.result = static_cast<std::intptr_t>(settings.margins.size());
        return true;
    default:
        return false;
    }
}

// The fold margin colours: a set colour compares by colour, an unset pair by the flag.
bool StoreFoldMarginColour(RgbaColour &colour, bool &set, const ViewMessage &message) {
    const bool use = message.wParam != 0;
    const RgbaColour wanted{use ? OpaqueBits(message.lParam) : 0u};
    if (use == set && (!use || wanted == colour))
        return false;
    colour = wanted;
    set = use;
    return true;
}

bool HandleMarkerMessage(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply) {
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    switch (message.number) {
    case ECM_MARKER_DEFINE:
        if (marker) {
            marker->symbol = static_cast<int>(value);
            reply.refresh = ViewRefresh::markers;
        }
        return true;
    case ECM_MARKER_DEFINE_PIXMAP:
        if (marker && value) {
            marker->SetPixmapFromText(reinterpret_cast<const char *>(value));
            reply.refresh = ViewRefresh::markers;
        }
        return true;
    case ECM_MARKER_DEFINE_RGBA_IMAGE:
        if (marker && value) {
            marker->SetRgbaImage(static_cast<int>(settings.rgbaImageWidth), static_cast<int>(settings.rgbaImageHeight),
                                 settings.rgbaImageScale * static_cast<float>(hundredth),
                                 reinterpret_cast<const unsigned char *>(value));
            reply.refresh = ViewRefresh::markers;
        }
        return true;
    case ECM_MARKER_SET_FORE:
        if (marker)
            marker->foreground = RgbaColour{static_cast<std::uint32_t>(value)};
        reply.refresh = ViewRefresh::colours;
        return true;
    case ECM_MARKER_SET_BACK:
        if (marker)
            marker->background = RgbaColour{static_cast<std::uint32_t>(value)};
        reply.refresh = ViewRefresh::colours;
        return true;
    case ECM_MARKER_SET_BACK_SELECTED:
        if (marker)
            marker->selectedBackground = RgbaColour{static_cast<std::uint32_t>(value)};
        reply.refresh = ViewRefresh::colours;
        return true;
    case ECM_MARKER_SET_STROKE_WIDTH:
        if (marker)
            marker->strokeWidth = static_cast<double>(value) * hundredth;
        reply.refresh = ViewRefresh::colours;
        return true;
    case ECM_MARKER_SYMBOL_DEFINED:
        reply.result = marker ? marker->symbol : 0;
        return true;
    case ECM_MARKER_GET_LAYER:
        reply.result = marker ? marker->layer : 0;
        return true;
    case ECM_MARKER_SET_LAYER:
        if (marker && StoreChanged(marker->layer, value)) {
            reply.changed = true;
            reply.refresh = ViewRefresh::restyle;
        }
        return true;
    case ECM_SET_RGBA_IMAGE_WIDTH:
        settings.rgbaImageWidth = static_cast<double>(static_cast<unsigned int>(message.wParam));
        return true;
    case ECM_SET_RGBA_IMAGE_HEIGHT:
        settings.rgbaImageHeight = static_cast<double>(static_cast<unsigned int>(message.wParam));
        return true;
    case ECM_SET_RGBA_IMAGE_SCALE:
        settings.rgbaImageScale = static_cast<float>(static_cast<unsigned int>(message.wParam));
        return true;
    default:
        return false;
    }
}

bool HandleIndicatorMessage(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply) {
    IndicatorLook *look = message.wParam < settings.indicators.size() ? &settings.indicators[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    // Setters restyle only when the stored value changed.
    const auto setter = [&](auto store) {
        if (look && store(*look)) {
            look->RefreshDerived();
            reply.changed = true;
            reply.refresh = ViewRefresh::restyle;
        }
        return true;
    };
    const auto getter = [&](auto read) {
        reply.result = look ? read(*look) : 0;
        return true;
    };
    switch (message.number) {
    case ECM_INDICATOR_SET_STYLE:
        return setter([&](IndicatorLook &l) { return l.SetStyle(static_cast<int>(value)); });
    case ECM_INDICATOR_GET_STYLE:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.style; });
    case ECM_INDICATOR_SET_FORE:
        return setter([&](IndicatorLook &l) { return l.SetColour(RgbaColour{OpaqueBits(value)}); });
    case ECM_INDICATOR_GET_FORE:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return RgbBits(l.colour); });
    case ECM_INDICATOR_SET_HOVER_STYLE:
        return setter([&](IndicatorLook &l) { return StoreChanged(l.hoverStyle, value); });
    case ECM_INDICATOR_GET_HOVER_STYLE:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.hoverStyle; });
    case ECM_INDICATOR_SET_HOVER_FORE:
        return setter([&](IndicatorLook &l) { return StoreChanged(l.hoverColour.value, OpaqueBits(value)); });
    case ECM_INDICATOR_GET_HOVER_FORE:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return RgbBits(l.hoverColour); });
    case ECM_INDICATOR_SET_UNDER:
        return setter([&](IndicatorLook &l) { return StoreChanged(l.under, value != 0); });
    case ECM_INDICATOR_GET_UNDER:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.under ? 1 : 0; });
    case ECM_INDICATOR_SET_ALPHA:
        return setter(
            [&](IndicatorLook &l) { return value >= 0 && value <= largestAlpha && StoreChanged(l.fillAlpha, value); });
    case ECM_INDICATOR_GET_ALPHA:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.fillAlpha; });
    case ECM_INDICATOR_SET_OUTLINE_ALPHA:
        return setter([&](IndicatorLook &l) {
            return value >= 0 && value <= largestAlpha && StoreChanged(l.outlineAlpha, value);
        });
    case ECM_INDICATOR_GET_OUTLINE_ALPHA:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.outlineAlpha; });
    case ECM_INDICATOR_SET_FLAGS:
        return setter([&](IndicatorLook &l) { return StoreChanged(l.flags, value); });
    case ECM_INDICATOR_GET_FLAGS:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return l.flags; });
    case ECM_INDICATOR_SET_STROKE_WIDTH:
        return setter([&](IndicatorLook &l) {
            return value >= 0 && value <= largestStrokeHundredths &&
                   StoreChanged(l.strokeWidth, static_cast<double>(value) * hundredth);
        });
    case ECM_INDICATOR_GET_STROKE_WIDTH:
        return getter([](const IndicatorLook &l) -> std::intptr_t { return std::lround(l.strokeWidth / hundredth); });
    case ECM_BRACE_HIGHLIGHT_INDICATOR:
    case ECM_BRACE_BAD_LIGHT_INDICATOR: {
        // Here wParam is the use flag and lParam the indicator.
        if (value < 0 || value >= indicatorCount)
            return true;
        const bool highlight = message.number == ECM_BRACE_HIGHLIGHT_INDICATOR;
        (highlight ? settings.braceHighlightIndicatorUsed : settings.braceBadLightIndicatorUsed) = message.wParam != 0;
        (highlight ? settings.braceHighlightIndicator : settings.braceBadLightIndicator) = static_cast<int>(value);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool HandleMarginMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // The editor changes the display heights of annotated lines when their visibility changes.
    if (HandleSettingsOptions(annotationOptions, {}, settings, message, reply) ||
        HandleMarginRecordMessage(settings, message, reply) || HandleMarkerMessage(settings, message, reply) ||
        HandleIndicatorMessage(settings, message, reply))
        return true;
    switch (message.number) {
    case ECM_SET_FOLD_MARGIN_COLOUR:
        reply.changed = StoreFoldMarginColour(settings.foldMarginColour, settings.foldMarginColourSet, message);
        if (reply.changed)
            reply.refresh = ViewRefresh::restyle;
        return true;
    case ECM_SET_FOLD_MARGIN_HILIGHT_COLOUR:
        reply.changed =
            StoreFoldMarginColour(settings.foldMarginHighlightColour, settings.foldMarginHighlightColourSet, message);
        if (reply.changed)
            reply.refresh = ViewRefresh::restyle;
        return true;
    case ECM_SET_FOLD_BLOCK_HIGHLIGHT:
        if (!target.marginPainter)
            return false;
        target.marginPainter->highlight.enabled = message.wParam == 1;
        reply.refresh = ViewRefresh::margin;
        return true;
    default:
        return false;
    }
}

} // namespace Tessera::Internal
