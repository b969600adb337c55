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
// The alpha setters take 0 to this value; they refuse other values and keep the old alpha.
constexpr int largestAlpha = 255;
// Counted in hundredths, so the widest indicator stroke stored is 1000 * 0.01 = 10.0.
constexpr int largestStrokeHundredths = 1000;
// Stroke widths and image scales arrive as whole hundredths because the message parameters are
// integers: 150 stands for 1.5.
constexpr double hundredth = 0.01;

// Turns the caller's RGB number into the bits of an RgbaColour by way of FromRgb, so that colours
// sent with the same number compare equal.
std::uint32_t OpaqueBits(std::intptr_t colour) noexcept {
    return RgbaColour::FromRgb(static_cast<std::uint32_t>(colour)).value;
}

// Masks away the top byte, so a getter returns the plain RGB number that callers send: 0xFF123456
// becomes 0x123456.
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

// The margin the caller names, or null: negative indexes arrive as huge
// unsigned values, out of range as well.
MarginRecord *MarginOf(ViewSettings &settings, const ViewMessage &message) {
    // The pointer leads into settings.margins, so it must not be kept across SetMarginCount, which
    // resizes that container.
    return message.wParam < settings.margins.size() ? &settings.margins[message.wParam] : nullptr;
}

// A setter of one field of the margin the caller names, and a getter (0
// without the margin).
template <typename Store>
bool SetMarginField(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply, Store store,
                    ViewRefresh refresh) {
    // The refresh is asked for whenever the margin exists, even if the store wrote the value
    // already there; SetIndicatorField and SetMarginWidth ask only after a change.
    if (MarginRecord *margin = MarginOf(settings, message)) {
        store(*margin);
        reply.refresh = refresh;
    }
    // A missing margin still counts as answered, so the message is not taken for an unknown one;
    // the reply then stays as it came.
    return true;
}

// The read callback runs only for a margin that exists. A 0 therefore means either no such margin
// or a field holding 0, and the caller has to know the margin count to tell them apart.
template <typename Read>
bool GetMarginField(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply, Read read) {
    const MarginRecord *margin = MarginOf(settings, message);
    reply.result = margin ? read(*margin) : 0;
    return true;
}

// The indicator the caller names, or null.
IndicatorLook *IndicatorOf(ViewSettings &settings, const ViewMessage &message) {
    return message.wParam < settings.indicators.size() ? &settings.indicators[message.wParam] : nullptr;
}

// A setter of one field of the indicator the caller names, restyling only
// when the stored value changed, and a getter (0 without the indicator).
template <typename Store>
bool SetIndicatorField(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply, Store store) {
    IndicatorLook *look = IndicatorOf(settings, message);
    // The store callback must return whether it changed something. False, for an equal value or
    // one out of range, skips the derived values and leaves the reply untouched.
    if (look && store(*look)) {
        // Comes after the store, as the derived values have to be worked out from the fields just
        // written; before it they would still match the old ones.
        look->RefreshDerived();
        reply.changed = true;
        reply.refresh = ViewRefresh::restyle;
    }
    return true;
}

template <typename Read>
bool GetIndicatorField(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply, Read read) {
    const IndicatorLook *look = IndicatorOf(settings, message);
    reply.result = look ? read(*look) : 0;
    return true;
}

// The fold margin colours: a set colour compares by colour, an unset pair by the flag.
bool StoreFoldMarginColour(RgbaColour &colour, bool &set, const ViewMessage &message) {
    // wParam is the use flag and lParam the colour. Starting unset, wParam 1 with 0x0000FF stores
    // it and returns true; the same message again returns false; wParam 0 then clears both and
    // returns true; a further wParam 0 returns false whatever lParam holds.
    const bool use = message.wParam != 0;
    // An unset colour is stored as 0, so no trace of the former colour is left behind the cleared
    // flag.
    const RgbaColour wanted{use ? OpaqueBits(message.lParam) : 0u};
    if (use == set && (!use || wanted == colour))
        return false;
    colour = wanted;
    set = use;
    return true;
}

} // namespace

// Finds the message number in annotationOptions and stores or reads the matching field; the empty
// second list stands for no flags. It returns false for a number that is not in the table. None of
// the entries sets lowest or highest, so the whole int range is accepted.
bool MarginAnswers::AnnotationOption(const ViewMessageTarget &target, const ViewMessage &message,
                                     ViewMessageReply &reply) {
    // The editor changes the display heights of annotated lines when their visibility changes.
    return HandleSettingsOptions(annotationOptions, {}, target.settings, message, reply);
}

bool MarginAnswers::SetMarginType(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    // The callback holds value by reference, which works because SetMarginField runs it before
    // returning and does not keep it. The other field setters here depend on this too.
    return SetMarginField(
        settings, message, reply, [&](MarginRecord &m) { m.type = static_cast<int>(value); }, ViewRefresh::restyle);
}

bool MarginAnswers::GetMarginType(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetMarginField(settings, message, reply, [](const MarginRecord &m) -> std::intptr_t { return m.type; });
}

// Does not go through SetMarginField, because the reply has to carry the old and the new width and
// a repeated width must not cause a restyle.
bool MarginAnswers::SetMarginWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarginRecord *margin = MarginOf(settings, message);
    const std::intptr_t value = message.lParam;
    // Widths out of range are pulled to the nearer end instead of being refused: -5 becomes 0, and
    // an int above largestMarginPixels becomes largestMarginPixels.
    const int width = std::clamp(static_cast<int>(value), 0, largestMarginPixels);
    if (margin && margin->width != width) {
        // Must be read before the new width is stored, or the reply would give the new width as
        // the previous one.
        reply.previous = margin->width;
        reply.changed = true;
        margin->width = width;
        reply.stored = width;
        reply.refresh = ViewRefresh::restyle;
    }
    return true;
}

bool MarginAnswers::GetMarginWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetMarginField(settings, message, reply, [](const MarginRecord &m) -> std::intptr_t { return m.width; });
}

// The low 32 bits of lParam become the mask, so -1 sets all 32 bits.
bool MarginAnswers::SetMarginMask(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetMarginField(
        settings, message, reply, [&](MarginRecord &m) { m.mask = static_cast<std::uint32_t>(value); },
        ViewRefresh::restyle);
}

bool MarginAnswers::GetMarginMask(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // The mask is unsigned, so where intptr_t has 64 bits a mask with all bits set reads as
    // 4294967295 and not as -1.
    return GetMarginField(settings, message, reply,
                          [](const MarginRecord &m) -> std::intptr_t { return static_cast<std::intptr_t>(m.mask); });
}

// Any non-zero value is stored as true, so GetMarginSensitive gives 1 after 7 was set.
bool MarginAnswers::SetMarginSensitive(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetMarginField(
        settings, message, reply, [&](MarginRecord &m) { m.sensitive = value != 0; }, ViewRefresh::restyle);
}

bool MarginAnswers::GetMarginSensitive(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetMarginField(settings, message, reply,
                          [](const MarginRecord &m) -> std::intptr_t { return m.sensitive ? 1 : 0; });
}

// Asks for no refresh, alone among the margin field setters: the mouse cursor is not part of what
// is drawn in the margin.
bool MarginAnswers::SetMarginCursor(const ViewMessageTarget &target, const ViewMessage &message,
                                    ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetMarginField(
        settings, message, reply, [&](MarginRecord &m) { m.cursor = static_cast<int>(value); }, ViewRefresh::none);
}

bool MarginAnswers::GetMarginCursor(const ViewMessageTarget &target, const ViewMessage &message,
                                    ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetMarginField(settings, message, reply, [](const MarginRecord &m) -> std::intptr_t { return m.cursor; });
}

bool MarginAnswers::SetMarginBack(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetMarginField(
        settings, message, reply, [&](MarginRecord &m) { m.background = RgbaColour{OpaqueBits(value)}; },
        ViewRefresh::restyle);
}

bool MarginAnswers::GetMarginBack(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetMarginField(settings, message, reply,
                          [](const MarginRecord &m) -> std::intptr_t { return RgbBits(m.background); });
}

// Changes how many margins exist. Counts from 0 to 999 are accepted; a negative count arrives as a
// huge unsigned value and fails the same test. Shrinking drops the records at the end with their
// settings, and growing again gives fresh records.
bool MarginAnswers::SetMarginCount(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    if (message.wParam < marginCountLimit) {
        settings.margins.resize(message.wParam);
        // Margins removed with their widths would leave the text where
        // it was until some other change: lay out again then.
        const int before = settings.totalMarginWidth;
        // The total is a stored sum and does not follow the resize by itself. The old one is read
        // first, so that the comparison shows whether the text has to move; if the sum stays the
        // same, no refresh is asked for.
        settings.CalculateMarginWidths();
        if (settings.totalMarginWidth != before)
            reply.refresh = ViewRefresh::restyle;
    }
    return true;
}

bool MarginAnswers::GetMarginCount(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = static_cast<std::intptr_t>(settings.margins.size());
    return true;
}

// Asks for a refresh of the markers even when the symbol stays the same. An unknown marker number
// is skipped, as is a negative one, which arrives as a huge unsigned value.
bool MarginAnswers::MarkerDefine(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker) {
        marker->symbol = static_cast<int>(value);
        reply.refresh = ViewRefresh::markers;
    }
    return true;
}

bool MarginAnswers::MarkerDefinePixmap(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    // Both the marker and the text must be there; a null lParam leaves the present picture alone
    // and still counts as answered.
    if (marker && value) {
        marker->SetPixmapFromText(reinterpret_cast<const char *>(value));
        reply.refresh = ViewRefresh::markers;
    }
    return true;
}

// Builds the picture from the width, height and scale set before by SetRgbaImageWidth,
// SetRgbaImageHeight and SetRgbaImageScale, so those messages must come first. The three values
// stay set, and further images of the same size need only this message.
bool MarginAnswers::MarkerDefineRgbaImage(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker && value) {
        // The pixel pointer carries no length: the caller's buffer has to cover the width and
        // height set earlier. The scale is kept in hundredths and turned into a factor here, so
        // 200 gives about 2.0.
        marker->SetRgbaImage(static_cast<int>(settings.rgbaImageWidth), static_cast<int>(settings.rgbaImageHeight),
                             settings.rgbaImageScale * static_cast<float>(hundredth),
                             reinterpret_cast<const unsigned char *>(value));
        reply.refresh = ViewRefresh::markers;
    }
    return true;
}

// Stores the low 32 bits of lParam as they come, top byte included, where SetMarginBack passes
// them through OpaqueBits. MarkerSetBack and MarkerSetBackSelected do the same with their own
// fields.
bool MarginAnswers::MarkerSetFore(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker)
        marker->foreground = RgbaColour{static_cast<std::uint32_t>(value)};
    // Set outside the test, so an unknown marker number asks for the refresh as well.
    reply.refresh = ViewRefresh::colours;
    return true;
}

bool MarginAnswers::MarkerSetBack(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker)
        marker->background = RgbaColour{static_cast<std::uint32_t>(value)};
    reply.refresh = ViewRefresh::colours;
    return true;
}

bool MarginAnswers::MarkerSetBackSelected(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker)
        marker->selectedBackground = RgbaColour{static_cast<std::uint32_t>(value)};
    reply.refresh = ViewRefresh::colours;
    return true;
}

// lParam counts hundredths: 150 is stored as about 1.5. The product is taken in double so that the
// fraction survives.
bool MarginAnswers::MarkerSetStrokeWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                         ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    if (marker)
        marker->strokeWidth = static_cast<double>(value) * hundredth;
    reply.refresh = ViewRefresh::colours;
    return true;
}

// Reads 0 for an unknown marker, which is also what a marker defined with symbol 0 reads.
bool MarginAnswers::MarkerSymbolDefined(const ViewMessageTarget &target, const ViewMessage &message,
                                        ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    reply.result = marker ? marker->symbol : 0;
    return true;
}

bool MarginAnswers::MarkerGetLayer(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    reply.result = marker ? marker->layer : 0;
    return true;
}

bool MarginAnswers::MarkerSetLayer(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    MarkerSymbol *marker = message.wParam < settings.markers.size() ? &settings.markers[message.wParam] : nullptr;
    const std::intptr_t value = message.lParam;
    // StoreChanged converts to the layer's own type before comparing, so equality is judged on
    // what would be stored. Moving to the same layer asks for nothing; a real move asks for a
    // restyle, where the colour setters ask for a colours refresh.
    if (marker && StoreChanged(marker->layer, value)) {
        reply.changed = true;
        reply.refresh = ViewRefresh::restyle;
    }
    return true;
}

// Only notes the width for an image defined later, which is why no refresh is asked for.
bool MarginAnswers::SetRgbaImageWidth(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    settings.rgbaImageWidth = static_cast<double>(static_cast<unsigned int>(message.wParam));
    return true;
}

bool MarginAnswers::SetRgbaImageHeight(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    settings.rgbaImageHeight = static_cast<double>(static_cast<unsigned int>(message.wParam));
    return true;
}

bool MarginAnswers::SetRgbaImageScale(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    // Kept in hundredths as the caller sent it; it becomes a factor only in MarkerDefineRgbaImage.
    settings.rgbaImageScale = static_cast<float>(static_cast<unsigned int>(message.wParam));
    return true;
}

bool MarginAnswers::IndicatorSetStyle(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    // SetStyle itself decides whether anything changed, and its answer drives the derived values
    // and the restyle in SetIndicatorField.
    return SetIndicatorField(settings, message, reply,
                             [&](IndicatorLook &l) { return l.SetStyle(static_cast<int>(value)); });
}

bool MarginAnswers::IndicatorGetStyle(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply, [](const IndicatorLook &l) -> std::intptr_t { return l.style; });
}

bool MarginAnswers::IndicatorSetFore(const ViewMessageTarget &target, const ViewMessage &message,
                                     ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply,
                             [&](IndicatorLook &l) { return l.SetColour(RgbaColour{OpaqueBits(value)}); });
}

bool MarginAnswers::IndicatorGetFore(const ViewMessageTarget &target, const ViewMessage &message,
                                     ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return RgbBits(l.colour); });
}

bool MarginAnswers::IndicatorSetHoverStyle(const ViewMessageTarget &target, const ViewMessage &message,
                                           ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply,
                             [&](IndicatorLook &l) { return StoreChanged(l.hoverStyle, value); });
}

bool MarginAnswers::IndicatorGetHoverStyle(const ViewMessageTarget &target, const ViewMessage &message,
                                           ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return l.hoverStyle; });
}

// Compares the whole colour value after OpaqueBits, so sending the same RGB number twice restyles
// only once.
bool MarginAnswers::IndicatorSetHoverFore(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply,
                             [&](IndicatorLook &l) { return StoreChanged(l.hoverColour.value, OpaqueBits(value)); });
}

bool MarginAnswers::IndicatorGetHoverFore(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return RgbBits(l.hoverColour); });
}

// The comparison with 0 comes before the store, so 1 followed by 5 is no change and causes no
// second restyle.
bool MarginAnswers::IndicatorSetUnder(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply,
                             [&](IndicatorLook &l) { return StoreChanged(l.under, value != 0); });
}

bool MarginAnswers::IndicatorGetUnder(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return l.under ? 1 : 0; });
}

bool MarginAnswers::IndicatorSetAlpha(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply, [&](IndicatorLook &l) {
        // An alpha outside 0 to 255 is refused, not pulled to the nearer end as a margin width is:
        // 256 keeps the old alpha. The range test stands first so that StoreChanged never converts
        // a value outside that range.
        return value >= 0 && value <= largestAlpha && StoreChanged(l.fillAlpha, value);
    });
}

bool MarginAnswers::IndicatorGetAlpha(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return l.fillAlpha; });
}

// Same range rule as IndicatorSetAlpha, on a separate field: the outline can be set without
// touching the fill.
bool MarginAnswers::IndicatorSetOutlineAlpha(const ViewMessageTarget &target, const ViewMessage &message,
                                             ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply, [&](IndicatorLook &l) {
        return value >= 0 && value <= largestAlpha && StoreChanged(l.outlineAlpha, value);
    });
}

bool MarginAnswers::IndicatorGetOutlineAlpha(const ViewMessageTarget &target, const ViewMessage &message,
                                             ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply,
                             [](const IndicatorLook &l) -> std::intptr_t { return l.outlineAlpha; });
}

// The flags are replaced as a whole, not merged; a caller who wants to add one reads
// IndicatorGetFlags first and sends the combined value.
bool MarginAnswers::IndicatorSetFlags(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply, [&](IndicatorLook &l) { return StoreChanged(l.flags, value); });
}

bool MarginAnswers::IndicatorGetFlags(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply, [](const IndicatorLook &l) -> std::intptr_t { return l.flags; });
}

bool MarginAnswers::IndicatorSetStrokeWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    return SetIndicatorField(settings, message, reply, [&](IndicatorLook &l) {
        // Takes 0 to 1000 hundredths, so 250 is stored as 2.5 and 1001 is refused. The same whole
        // number gives the same product each time, which lets StoreChanged compare fractions for
        // equality here.
        return value >= 0 && value <= largestStrokeHundredths &&
               StoreChanged(l.strokeWidth, static_cast<double>(value) * hundredth);
    });
}

bool MarginAnswers::IndicatorGetStrokeWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    return GetIndicatorField(settings, message, reply, [](const IndicatorLook &l) -> std::intptr_t {
        // Rounds, because the quotient of two inexact fractions can fall just short of the whole
        // number, and cutting it would then read back one hundredth less than was set. A stored
        // 2.5 reads as 250.
        return std::lround(l.strokeWidth / hundredth);
    });
}

// Serves both brace messages and tells them apart by message.number: the highlight number selects
// the highlight pair of fields, any other the bad-light pair. The flag and the indicator are
// stored together, so wParam 0 with lParam 5 turns the use off and still records 5. An indicator
// outside 0 to indicatorCount - 1 changes neither.
bool MarginAnswers::BraceHighlightIndicator(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    const std::intptr_t value = message.lParam;
    // Here wParam is the use flag and lParam the indicator.
    if (value < 0 || value >= indicatorCount)
        return true;
    const bool highlight = message.number == ECM_BRACE_HIGHLIGHT_INDICATOR;
    (highlight ? settings.braceHighlightIndicatorUsed : settings.braceBadLightIndicatorUsed) = message.wParam != 0;
    (highlight ? settings.braceHighlightIndicator : settings.braceBadLightIndicator) = static_cast<int>(value);
    return true;
}

// Forwards the message unchanged; its number is what makes BraceHighlightIndicator write the
// bad-light fields, so it must not be altered on the way.
bool MarginAnswers::BraceBadLightIndicator(const ViewMessageTarget &target, const ViewMessage &message,
                                           ViewMessageReply &reply) {
    return BraceHighlightIndicator(target, message, reply);
}

bool MarginAnswers::SetFoldMarginColour(const ViewMessageTarget &target, const ViewMessage &message,
                                        ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.changed = StoreFoldMarginColour(settings.foldMarginColour, settings.foldMarginColourSet, message);
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool MarginAnswers::SetFoldMarginHilightColour(const ViewMessageTarget &target, const ViewMessage &message,
                                               ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.changed =
        StoreFoldMarginColour(settings.foldMarginHighlightColour, settings.foldMarginHighlightColourSet, message);
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

// The switch lives in the margin painter and not in ViewSettings, so a view without a painter
// answers false. Only wParam 1 turns it on; 0, 2 or any other value turns it off.
bool MarginAnswers::SetFoldBlockHighlight(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    if (!target.marginPainter)
        return false;
    target.marginPainter->highlight.enabled = message.wParam == 1;
    reply.refresh = ViewRefresh::margin;
    return true;
}

} // namespace Tessera::Internal
