// Style and font messages: the fields of each style, the style table as a
// whole, extra line spacing, font quality and font locale.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "editor/messages/CopyResults.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/MessageCatalogue.h"
#include "view/messages/ViewMessages.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// The bold message writes only these two weights, while the weight message stores any int; the
// bold getter calls everything above 400 bold, so a weight of 500 reads as bold.
constexpr int normalWeight = 400;
constexpr int boldWeight = 700;
// Sizes are held in hundredths of a point: size 10 is stored as 1000.
constexpr int hundredthsPerPoint = 100;
// The low four bits of fontQuality, which the caller may set; SetFontQuality keeps the bits above
// them.
constexpr int fontQualityMask = 0xF;
// Style numbers stay small enough for every store that is indexed by them.
constexpr int largestStyleCount = 0x10000;
// Index into settings.indicators of the look that RefreshUrlIndicator rewrites.
constexpr int urlIndicator = 7;
// Extra space above and below lines is held to this many pixels either way:
// added to the fonts' ascent and descent it must still give a line height.
constexpr int largestExtraSpacing = 10000;
// Setting the hotspot field of this style, and of no other, brings the URL indicator up to date.
constexpr int styleUrlHotspot = 33;

// A setter of one style field: whether it changes the fonts, and the store.
struct StyleSetter {
    unsigned int message;
    // True where the field takes part in choosing a font. SetStyleField then clears fontsValid;
    // with false here for such a field, the fonts would still count as valid after the change.
    bool fonts;
    // A plain function pointer, so an entry's lambda must not capture anything; what it needs
    // comes in as parameters, such as the settings for the font name.
    void (*store)(ViewSettings &settings, TextStyle &style, std::intptr_t value);
};

bool IsOn(std::intptr_t value) noexcept {
    return value != 0;
}

// SetStyleField scans this table for the message number. A new style setter needs an entry here as
// well as a matching row in the message table, which the static_assert below checks while
// compiling.
constexpr StyleSetter styleSetters[] = {
    {.message = ECM_STYLE_SET_FORE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s,
                 std::intptr_t v) { s.foreground = RgbaColour::FromRgb(static_cast<std::uint32_t>(v)); }},
    {.message = ECM_STYLE_SET_BACK,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s,
                 std::intptr_t v) { s.background = RgbaColour::FromRgb(static_cast<std::uint32_t>(v)); }},
    {.message = ECM_STYLE_SET_BOLD,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.weight = IsOn(v) ? boldWeight : normalWeight; }},
    {.message = ECM_STYLE_SET_ITALIC,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.italic = static_cast<int>(v); }},
    {.message = ECM_STYLE_SET_SIZE,
     .fonts = true,
     .store =
         [](ViewSettings &, TextStyle &s, std::intptr_t v) {
             // Held at the ends of int rather than wrapping for sizes no font has.
             const std::int64_t hundredths = std::int64_t{static_cast<int>(v)} * hundredthsPerPoint;
             // 12 becomes 1200. 30000000 would give 3000000000, beyond a 32-bit int, so the
             // product is formed in 64 bits and then held at 2147483647.
             s.size = static_cast<int>(std::clamp<std::int64_t>(hundredths, std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
         }},
    {.message = ECM_STYLE_SET_FONT,
     .fonts = true,
     .store =
         [](ViewSettings &settings, TextStyle &s, std::intptr_t v) {
             // A null name leaves the style with the font it had. Otherwise the style keeps the
             // pointer that InternFontName returns, because fontName is only a pointer and does
             // not hold the text itself.
             if (v)
                 s.fontName = settings.InternFontName(reinterpret_cast<const char *>(v));
         }},
    {.message = ECM_STYLE_SET_EOL_FILLED,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.endOfLineFilled = IsOn(v); }},
    {.message = ECM_STYLE_SET_UNDERLINE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.underline = IsOn(v); }},
    {.message = ECM_STYLE_SET_STRIKE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.strikeThrough = IsOn(v); }},
    {.message = ECM_STYLE_SET_OVERLINE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.overline = IsOn(v); }},
    {.message = ECM_STYLE_SET_CASE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.caseMode = static_cast<std::uint8_t>(v); }},
    {.message = ECM_STYLE_SET_SIZE_HUNDREDTHS,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.size = static_cast<int>(v); }},
    {.message = ECM_STYLE_SET_WEIGHT,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.weight = static_cast<int>(v); }},
    {.message = ECM_STYLE_SET_CHARSET,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.characterSet = static_cast<int>(v); }},
    {.message = ECM_STYLE_SET_VISIBLE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.visible = IsOn(v); }},
    {.message = ECM_STYLE_SET_CHANGEABLE,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.changeable = IsOn(v); }},
    {.message = ECM_STYLE_SET_INVISIBLE_TEXT,
     .fonts = false,
     .store =
         [](ViewSettings &, TextStyle &s, std::intptr_t v) {
             // Cut to the 15 bytes the field holds.
             s.SetInvisibleRepresentation(reinterpret_cast<const char *>(v));
         }},
    {.message = ECM_STYLE_SET_STRETCH,
     .fonts = true,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.stretch = static_cast<int>(v); }},
    {.message = ECM_STYLE_SET_HOTSPOT,
     .fonts = false,
     .store = [](ViewSettings &, TextStyle &s, std::intptr_t v) { s.hotspot = IsOn(v); }},
};

// A getter of one style field.
struct StyleGetter {
    unsigned int message;
    std::intptr_t (*read)(const TextStyle &style);
};

// Fields whose answer is a number. The font name and the invisible text have to be copied to the
// caller, so StyleGetFont and StyleGetInvisibleText answer those. The point size is cut to whole
// points: 1050 hundredths read as 10, and only the hundredths getter gives 1050.
constexpr StyleGetter styleGetters[] = {
    {.message = ECM_STYLE_GET_FORE,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.foreground.value & 0xFFFFFFu; }},
    {.message = ECM_STYLE_GET_BACK,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.background.value & 0xFFFFFFu; }},
    {.message = ECM_STYLE_GET_BOLD,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.weight > normalWeight ? 1 : 0; }},
    {.message = ECM_STYLE_GET_ITALIC, .read = [](const TextStyle &s) -> std::intptr_t { return s.italic; }},
    {.message = ECM_STYLE_GET_SIZE,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.size / hundredthsPerPoint; }},
    {.message = ECM_STYLE_GET_EOL_FILLED,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.endOfLineFilled ? 1 : 0; }},
    {.message = ECM_STYLE_GET_UNDERLINE,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.underline ? 1 : 0; }},
    {.message = ECM_STYLE_GET_STRIKE,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.strikeThrough ? 1 : 0; }},
    {.message = ECM_STYLE_GET_CASE, .read = [](const TextStyle &s) -> std::intptr_t { return s.caseMode; }},
    {.message = ECM_STYLE_GET_CHARSET, .read = [](const TextStyle &s) -> std::intptr_t { return s.characterSet; }},
    {.message = ECM_STYLE_GET_VISIBLE, .read = [](const TextStyle &s) -> std::intptr_t { return s.visible ? 1 : 0; }},
    {.message = ECM_STYLE_GET_CHANGEABLE,
     .read = [](const TextStyle &s) -> std::intptr_t { return s.changeable ? 1 : 0; }},
    {.message = ECM_STYLE_GET_HOTSPOT, .read = [](const TextStyle &s) -> std::intptr_t { return s.hotspot ? 1 : 0; }},
    {.message = ECM_STYLE_GET_SIZE_HUNDREDTHS, .read = [](const TextStyle &s) -> std::intptr_t { return s.size; }},
    {.message = ECM_STYLE_GET_WEIGHT, .read = [](const TextStyle &s) -> std::intptr_t { return s.weight; }},
    {.message = ECM_STYLE_GET_STRETCH, .read = [](const TextStyle &s) -> std::intptr_t { return s.stretch; }},
};

// The row table sends the style-setting rows to the setters and the
// style-reading rows without an answer of their own to the getters.
static_assert(MatchesRoute(
    styleSetters, [](const StyleSetter &setter) { return setter.message; }, MessageRoute::styleSetting));
// Checks one direction only: each getter here must have a style-reading row. A row without a
// getter still compiles, and ReadStyleField returns false for its number.
static_assert(std::all_of(std::begin(styleGetters), std::end(styleGetters), [](const StyleGetter &getter) {
    return TakesRoute(getter.message, MessageRoute::styleReading);
}));

// The look of the URL indicator follows the hotspot style and URL marking.
void RefreshUrlIndicator(ViewSettings &settings, bool urlMarking) {
    IndicatorLook &look = settings.indicators[urlIndicator];
    // The on or off state comes from the URL marking that the message carries, not from the
    // hotspot value just stored.
    const int style = urlMarking ? indicatorTextColour : indicatorPlain;
    look.style = style;
    look.hoverStyle = style;
    // The colour is copied at this moment. The hover colour is taken from the copy, so the two are
    // the same, hovered or not.
    look.colour = settings.styles[styleUrlHotspot].foreground;
    look.hoverColour = look.colour;
    look.isUrl = urlMarking;
    // The fields were written directly and not through the look's own setters, so the derived
    // values must be brought up to date here, after the last of them.
    look.RefreshDerived();
}

// The text copy of the string getters: length, and the text with its NUL when a buffer is given.
std::intptr_t CopyString(const ViewMessage &message, const char *text) {
    return CopyTextResult(reinterpret_cast<char *>(message.lParam), text);
}

} // namespace

// Runs the matching table entry on the style named by wParam, with lParam as the value. Returning
// false tells that no entry has the message number; an unknown style number is still answered with
// true and a restyle.
bool StyleAnswers::SetStyleField(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::size_t styleNumber = message.wParam;
    // Style numbers come from the caller: one the view does not hold is
    // ignored by setters and reads as 0.
    const bool styleValid = settings.IsValidStyle(styleNumber);
    for (const StyleSetter &setter : styleSetters) {
        if (setter.message != message.number)
            continue;
        if (styleValid) {
            TextStyle &style = settings.styles[styleNumber];
            // Cleared for any message on a font field, even if the value turns out equal: the
            // stores do not report a change.
            if (setter.fonts)
                settings.fontsValid = false;
            setter.store(settings, style, message.lParam);
            if (message.number == ECM_STYLE_SET_HOTSPOT && styleNumber == styleUrlHotspot)
                RefreshUrlIndicator(settings, message.urlMarking);
        }
        reply.refresh = ViewRefresh::restyle;
        return true;
    }
    return false;
}

bool StyleAnswers::ReadStyleField(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::size_t styleNumber = message.wParam;
    const bool styleValid = settings.IsValidStyle(styleNumber);
    for (const StyleGetter &getter : styleGetters) {
        if (getter.message == message.number) {
            // The style is looked up only when a getter matches, and the number is tested first
            // because styles is indexed directly.
            reply.result = styleValid ? getter.read(settings.styles[styleNumber]) : 0;
            return true;
        }
    }
    return false;
}

bool StyleAnswers::StyleGetFont(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::size_t styleNumber = message.wParam;
    const bool styleValid = settings.IsValidStyle(styleNumber);
    reply.result = CopyString(message, styleValid ? settings.styles[styleNumber].fontName : nullptr);
    return true;
}

bool StyleAnswers::StyleGetInvisibleText(const ViewMessageTarget &target, const ViewMessage &message,
                                         ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const std::size_t styleNumber = message.wParam;
    const bool styleValid = settings.IsValidStyle(styleNumber);
    // Gives back the text as stored, so one longer than the field allows comes back cut.
    reply.result = CopyString(message, styleValid ? settings.styles[styleNumber].invisibleRepresentation : nullptr);
    return true;
}

bool StyleAnswers::StyleClearAll(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.ClearAllStyles();
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::StyleResetDefault(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.ResetDefaultStyle();
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::CopyStyle(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.CopyStyleToList(static_cast<int>(message.wParam), static_cast<std::uint32_t>(message.lParam));
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::SetExtraAscent(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // A negative amount arrives in wParam as a huge unsigned value and the cast to int restores
    // it: -5 stays -5, while -20000 is held at -10000. Negative values bring lines closer
    // together.
    settings.extraAscent = std::clamp(static_cast<int>(message.wParam), -largestExtraSpacing, largestExtraSpacing);
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::GetExtraAscent(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.extraAscent;
    return true;
}

bool StyleAnswers::SetExtraDescent(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.extraDescent = std::clamp(static_cast<int>(message.wParam), -largestExtraSpacing, largestExtraSpacing);
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::GetExtraDescent(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.extraDescent;
    return true;
}

bool StyleAnswers::ReleaseAllExtendedStyles(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    settings.ReleaseAllExtendedStyles();
    return true;
}

// Hands out a run of style numbers and replies with the first. With nextExtendedStyle at 256, a
// count of 10 replies 256 and gives the caller 256 to 265.
bool StyleAnswers::AllocateExtendedStyles(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Made signed so that a negative count can be seen as such below. The limit is compared by
    // subtraction, as adding a huge count to nextExtendedStyle could overflow: from 256 on, at
    // most 65280 more are handed out.
    const auto count = static_cast<std::intptr_t>(message.wParam);
    // Read before the allocation moves nextExtendedStyle on, and set even when the count is then
    // refused.
    reply.result = settings.nextExtendedStyle;
    // A negative count or one past every usable style number hands out nothing.
    if (count < 0 || count > largestStyleCount - settings.nextExtendedStyle)
        return true;
    settings.AllocateExtendedStyles(static_cast<int>(count));
    const auto wanted = static_cast<std::size_t>(settings.nextExtendedStyle);
    // The table only grows here, so styles in use keep their settings. Growing may move the
    // styles, and a TextStyle reference taken before must not be used afterwards.
    if (settings.styles.size() < wanted)
        settings.styles.resize(wanted);
    return true;
}

bool StyleAnswers::SetFontQuality(const ViewMessageTarget &target, const ViewMessage &message,
                                  ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.fontsValid = false;
    // Swaps the low four bits and keeps the rest: a stored 0x12 with wParam 0x3 gives 0x13. Bits
    // above the mask in wParam are dropped, so 0x23 gives 0x13 as well.
    const int quality =
        (settings.fontQuality & ~fontQualityMask) | (static_cast<int>(message.wParam) & fontQualityMask);
    reply.changed = quality != settings.fontQuality;
    settings.fontQuality = quality;
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool StyleAnswers::GetFontQuality(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Shows the caller only the four bits it can set, so a stored 0x13 reads as 3.
    reply.result = settings.fontQuality & fontQualityMask;
    return true;
}

bool StyleAnswers::SetFontLocale(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &) {
    ViewSettings &settings = target.settings;
    // A null pointer keeps the present locale, and no refresh is asked for in either case.
    if (message.lParam)
        settings.SetFontLocale(reinterpret_cast<const char *>(message.lParam));
    return true;
}

bool StyleAnswers::GetFontLocale(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = CopyString(message, settings.fontLocale.c_str());
    return true;
}

} // namespace Tessera::Internal
