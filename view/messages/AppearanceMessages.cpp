// View appearance messages: whitespace, line ends, tabs and guides, the
// long-line edge, caret and caret line, selection and element colours,
// zoom and wrapping, text margins, caches and drawing phases, character
// representations, tab stops and the text view's printing settings.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/text/Utf8LeadByteTable.h"
#include "editor/messages/CopyResults.h"
#include "editor/messages/EditorMessages.h"
#include "view/layout/CharRepresentations.h"
#include "view/messages/SettingsOptionTable.h"
#include "view/messages/ViewMessages.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Answers the view's appearance messages by moving values between a message's two parameters, the
// view settings, the text view and the table of character representations. Plain settings go
// through TableOption, which looks the message number up in three tables; the rest have a handler
// each. Results travel in the reply: a value for getters, and a change flag and a refresh kind
// where a setter reports them. A handler that needs the text view or the representations returns
// false when the target lacks it, and otherwise true, even when it ignored a bad argument.
// Handlers keep no state of their own.
constexpr int largestCaretWidth = 20;
// Caret styles from this value on are not styles the view draws.
constexpr int firstInvalidCaretStyle = 307;
// Stands in for a caret style at or above firstInvalidCaretStyle, so a later query reports this
// style and not the number that was sent.
constexpr int caretStyleLine = 1;
// Levels 0 to 3 are accepted. A higher one is ignored rather than lowered to 3, unlike the clamped
// limits next to it.
constexpr int largestLayoutCacheLevel = 3;
constexpr int largestPrintMagnification = 500;
// The lower bound also keeps a magnification of zero or less from being stored.
constexpr int smallestPrintMagnification = 10;
constexpr int largestSelectionSizePercent = 100;
// Counted in bytes, not characters; four bytes is the longest UTF-8 sequence for one character.
constexpr int largestRepresentationKey = 4;
// Elements whose colour the element-flag message reports as settable with alpha.
constexpr std::uint32_t flaggedElements = 0x3FFF0u | (1u << 19);

// Any nonzero value counts as on, so 2 works like 1. SetPrintWrap follows a stricter rule and does
// not use this.
bool IsOn(std::uintptr_t value) noexcept {
    return value != 0;
}

// Each row ties a setter and a getter number to one field of the settings. Rows that leave out
// lowest and highest take the defaults of SettingsOption; just the two text margins give a range
// here. Designated initialisers must follow the order in which the struct declares its members, so
// a new row has to keep this order.
constexpr SettingsOption intOptions[] = {
    {.setter = ECM_SET_VIEW_WHITESPACE,
     .getter = ECM_GET_VIEW_WHITESPACE,
     .refresh = ViewRefresh::repaint,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::whitespaceMode},
    {.setter = ECM_SET_WHITESPACE_SIZE,
     .getter = ECM_GET_WHITESPACE_SIZE,
     .refresh = ViewRefresh::repaint,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::whitespaceSize},
    {.setter = ECM_SET_CONTROL_CHAR_SYMBOL,
     .getter = ECM_GET_CONTROL_CHAR_SYMBOL,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::controlCharacterSymbol},
    {.setter = ECM_SET_INDENT_GUIDES,
     .getter = ECM_GET_INDENT_GUIDES,
     .refresh = ViewRefresh::repaint,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::indentGuideMode},
    {.setter = ECM_SET_EDGE_MODE,
     .getter = ECM_GET_EDGE_MODE,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::edgeMode},
    {.setter = ECM_SET_EDGE_COLUMN,
     .getter = ECM_GET_EDGE_COLUMN,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::edgeColumn},
    {.setter = ECM_SET_CARET_LINE_FRAME,
     .getter = ECM_GET_CARET_LINE_FRAME,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::caretLineFrame},
    {.setter = ECM_SET_CARET_LINE_LAYER,
     .getter = ECM_GET_CARET_LINE_LAYER,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::caretLineLayer},
    {.setter = ECM_SET_SELECTION_LAYER,
     .getter = ECM_GET_SELECTION_LAYER,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::selectionLayer},
    {.setter = ECM_SET_TEXT_MARGIN_LEFT,
     .getter = ECM_GET_TEXT_MARGIN_LEFT,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::leftMarginWidth,
     .lowest = 0,
     .highest = largestMarginPixels},
    {.setter = ECM_SET_TEXT_MARGIN_RIGHT,
     .getter = ECM_GET_TEXT_MARGIN_RIGHT,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::rightMarginWidth,
     .lowest = 0,
     .highest = largestMarginPixels},
};

// These rows carry no range. Just the line end row sets refreshOnlyOnChange to true, so the flag
// has to be chosen for each new row and not copied from a neighbour.
constexpr SettingsFlag flagOptions[] = {
    {.setter = ECM_SET_VIEW_EOL,
     .getter = ECM_GET_VIEW_EOL,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = true,
     .field = &ViewSettings::lineEndsShown},
    {.setter = ECM_SET_CARET_LINE_VISIBLE_ALWAYS,
     .getter = ECM_GET_CARET_LINE_VISIBLE_ALWAYS,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::caretLineAlwaysShown},
    {.setter = ECM_SET_CARET_LINE_SUBLINE_ONLY,
     .getter = ECM_GET_CARET_LINE_SUBLINE_ONLY,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::caretLineSubLineOnly},
    {.setter = ECM_SET_SELECTION_EOL_FILLED,
     .getter = ECM_GET_SELECTION_EOL_FILLED,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::selectionEndOfLineFilled},
    {.setter = ECM_SET_HOTSPOT_ACTIVE_UNDERLINE,
     .getter = ECM_GET_HOTSPOT_ACTIVE_UNDERLINE,
     .refresh = ViewRefresh::restyle,
     .refreshOnlyOnChange = false,
     .field = &ViewSettings::hotspotUnderline},
};

// The wrap settings, each with its setter on the view settings.
struct WrapOption {
    unsigned int setter;
    unsigned int getter;
    // Writes go through this member function rather than straight to the field. Its return value
    // becomes the reply's change flag and decides whether a restyle is requested.
    bool (ViewSettings::*store)(int);
    // Used for reading alone; writing through it would bypass the store function and its change
    // report.
    int ViewSettings::*field;
};

// Wrap settings stand apart from intOptions because each is stored by its own function on the view
// settings. The store and field of a row must belong to the same setting, or the getter would
// report something other than what the setter changed.
constexpr WrapOption wrapOptions[] = {
    {.setter = ECM_SET_WRAP_MODE,
     .getter = ECM_GET_WRAP_MODE,
     .store = &ViewSettings::SetWrapMode,
     .field = &ViewSettings::wrapMode},
    {.setter = ECM_SET_WRAP_VISUAL_FLAGS,
     .getter = ECM_GET_WRAP_VISUAL_FLAGS,
     .store = &ViewSettings::SetWrapMarkerFlags,
     .field = &ViewSettings::wrapMarkerFlags},
    {.setter = ECM_SET_WRAP_VISUAL_FLAGS_LOCATION,
     .getter = ECM_GET_WRAP_VISUAL_FLAGS_LOCATION,
     .store = &ViewSettings::SetWrapMarkerLocation,
     .field = &ViewSettings::wrapMarkerLocation},
    {.setter = ECM_SET_WRAP_START_INDENT,
     .getter = ECM_GET_WRAP_START_INDENT,
     .store = &ViewSettings::SetWrapStartIndent,
     .field = &ViewSettings::wrapStartIndent},
    {.setter = ECM_SET_WRAP_INDENT_MODE,
     .getter = ECM_GET_WRAP_INDENT_MODE,
     .store = &ViewSettings::SetWrapIndentMode,
     .field = &ViewSettings::wrapIndentMode},
};

} // namespace

// Tries the integer and flag tables first, then the wrap table. It returns true once a row owns
// the message number, even if the value sent equals the stored one; false means that no table
// knows the number.
bool AppearanceAnswers::TableOption(const ViewMessageTarget &target, const ViewMessage &message,
                                    ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // On success the reply has been dealt with by the call, so the wrap table must not be searched
    // as well.
    if (HandleSettingsOptions(intOptions, flagOptions, settings, message, reply))
        return true;
    // A linear scan that compares both numbers of a row, so each number may appear in one row
    // only; a later duplicate would never be reached.
    for (const WrapOption &option : wrapOptions) {
        if (message.number == option.getter) {
            reply.result = settings.*option.field;
            return true;
        }
        if (message.number == option.setter) {
            // The function pointer is called on the target's settings, with the parameter narrowed
            // to int. For ECM_SET_WRAP_MODE this amounts to settings.SetWrapMode(value).
            reply.changed = (settings.*option.store)(static_cast<int>(message.wParam));
            // An unchanged wrap setting asks for no restyle, which spares the view needless work
            // when an application sends the same value again.
            if (reply.changed)
                reply.refresh = ViewRefresh::restyle;
            // The message counts as handled whether or not the value changed.
            return true;
        }
    }
    return false;
}

namespace {

// The key of a representation message: the character's bytes, at most four.
int RepresentationKeyLength(const char *key) noexcept {
    // Zero is the shared sign for "no usable key": callers test it before they touch the
    // representations, so a null key needs no further check in them.
    if (!key)
        return 0;
    // The key has no length of its own in the message, so it must end in a zero byte.
    const std::size_t length = std::strlen(key);
    // An overlong key is refused rather than cut, because its first four bytes would name a
    // different key. "abcde" gives 0, a two-byte UTF-8 character gives 2, and an empty key gives 0
    // as well.
    return length <= largestRepresentationKey ? static_cast<int>(length) : 0;
}

// A representation text cut to its field, never inside a UTF-8 sequence.
int RepresentationTextLength(const char *text) noexcept {
    // One byte of the field is held back for the terminating zero.
    constexpr std::size_t room = sizeof(CharRepresentation::text) - 1;
    // The text must not be null here; SetRepresentation checks that before it calls.
    const std::size_t length = std::strlen(text);
    if (length <= room)
        return static_cast<int>(length);
    // Starts at the first byte that would be dropped. If that is a trail byte, the cut lies inside
    // a sequence and moves back to its lead byte, which is dropped too. With a room of 7 and a
    // three-byte character at offsets 5 to 7, offsets 7 and 6 are trail bytes and 5 is the lead,
    // so 5 bytes are kept. Text made of nothing but trail bytes ends at 0.
    std::size_t cut = room;
    while (cut > 0 && IsUtf8TrailByte(static_cast<unsigned char>(text[cut])))
        cut--;
    return static_cast<int>(cut);
}

// The reply to a zoom message: a restyle when the zoom changed.
bool ZoomChanged(ViewMessageReply &reply, bool changed) {
    // Shared by the three zoom handlers. The change flag is written in either case, while the
    // refresh is left as it was when the zoom stayed the same.
    reply.changed = changed;
    if (changed)
        reply.refresh = ViewRefresh::restyle;
    // Being constant, this lets a zoom handler return the call directly as its own "handled"
    // answer.
    return true;
}

} // namespace

// Takes the key from the first parameter and the text from the second, both as pointers to
// zero-terminated strings. A null text or an unusable key leaves the table as it is, yet the
// message still counts as handled. An overlong text is shortened, not refused.
bool AppearanceAnswers::SetRepresentation(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    const char *text = reinterpret_cast<const char *>(message.lParam);
    // The null test on the text has to precede the length call, which reads through the pointer.
    if (keyLength && text)
        representations.SetRepresentation(keyLength, key, RepresentationTextLength(text), text);
    return true;
}

// Serves two uses: with a null buffer it reports the length alone, so a caller can first ask for
// the size and then call again with room for the text. The length leaves out the terminator, so
// the buffer needs one byte more than the result.
bool AppearanceAnswers::GetRepresentation(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    // An unusable key skips the search and is treated like a key without a representation.
    const CharRepresentation *found = keyLength ? representations.Find(keyLength, key) : nullptr;
    // Neither the buffer nor the result is written for an unknown key, so the buffer keeps
    // whatever the caller had in it.
    if (!found)
        return true;
    char *buffer = reinterpret_cast<char *>(message.lParam);
    if (buffer) {
        // Copies by the stored length and adds the terminator itself, so a length of 5 writes 6
        // bytes.
        std::memcpy(buffer, found->text, static_cast<std::size_t>(found->length));
        buffer[found->length] = '\0';
    }
    reply.result = found->length;
    return true;
}

// An unusable key clears nothing; it is not taken as a request to clear the whole table.
bool AppearanceAnswers::ClearRepresentation(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    if (keyLength)
        representations.ClearRepresentation(keyLength, key);
    return true;
}

bool AppearanceAnswers::SetRepresentationAppearance(const ViewMessageTarget &target, const ViewMessage &message,
                                                    ViewMessageReply &) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    if (keyLength)
        representations.SetAppearance(keyLength, key, static_cast<int>(message.lParam));
    return true;
}

// Zero is the answer both for a key without a representation and for an appearance of zero;
// GetRepresentation with a null buffer can help to tell them apart.
bool AppearanceAnswers::GetRepresentationAppearance(const ViewMessageTarget &target, const ViewMessage &message,
                                                    ViewMessageReply &reply) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    const CharRepresentation *found = keyLength ? representations.Find(keyLength, key) : nullptr;
    reply.result = found ? found->appearance : 0;
    return true;
}

// The 32 bits of the colour are taken as sent, whereas the edge colour messages convert theirs
// with RgbaColour::FromRgb.
bool AppearanceAnswers::SetRepresentationColour(const ViewMessageTarget &target, const ViewMessage &message,
                                                ViewMessageReply &) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    if (keyLength)
        representations.SetColour(keyLength, key, RgbaColour{static_cast<std::uint32_t>(message.lParam)});
    return true;
}

bool AppearanceAnswers::GetRepresentationColour(const ViewMessageTarget &target, const ViewMessage &message,
                                                ViewMessageReply &reply) {
    if (!target.representations)
        return false;
    CharRepresentations &representations = *target.representations;
    const char *key = reinterpret_cast<const char *>(message.wParam);
    const int keyLength = RepresentationKeyLength(key);
    const CharRepresentation *found = keyLength ? representations.Find(keyLength, key) : nullptr;
    // A missing representation reads as 0, the same as a stored colour whose value is 0.
    reply.result = found ? static_cast<std::intptr_t>(found->colour.value) : 0;
    return true;
}

bool AppearanceAnswers::SetLayoutCache(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    // The test runs on the full parameter before it is narrowed to int, so a large number cannot
    // shrink into a valid level. A negative level arrives as a huge unsigned value and is ignored;
    // the earlier level then stays in force.
    if (message.wParam <= largestLayoutCacheLevel)
        textView.layoutCache.SetCachingLevel(static_cast<int>(message.wParam));
    return true;
}

bool AppearanceAnswers::GetLayoutCache(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.layoutCache.CachingLevel();
    return true;
}

bool AppearanceAnswers::SetWidthCacheSize(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    // A negative count asks for the smallest table, not for most of memory.
    textView.widthCache.SetSize(static_cast<std::intptr_t>(message.wParam) < 0 ? 0 : message.wParam);
    return true;
}

bool AppearanceAnswers::GetWidthCacheSize(const ViewMessageTarget &target, const ViewMessage &,
                                          ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = static_cast<std::intptr_t>(textView.widthCache.Size());
    return true;
}

bool AppearanceAnswers::SetPhasesDraw(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    // The text view decides whether the mode changed, and just a real change leads to a restyle.
    reply.changed = textView.SetPhasesMode(static_cast<int>(message.wParam));
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetPhasesDraw(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.phasesMode;
    return true;
}

bool AppearanceAnswers::SetOffscreenDrawing(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    textView.bufferedDraw = IsOn(message.wParam);
    return true;
}

bool AppearanceAnswers::GetOffscreenDrawing(const ViewMessageTarget &target, const ViewMessage &,
                                            ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.bufferedDraw ? 1 : 0;
    return true;
}

bool AppearanceAnswers::ClearTabStops(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    // Going through the signed type first keeps a negative line negative, so that the test below
    // can catch it.
    const auto line = static_cast<Line>(static_cast<std::intptr_t>(message.wParam));
    // The sign test comes first, so a negative line never reaches the text view. A repaint is
    // requested just when the call reports true; otherwise the refresh is left alone.
    if (line >= 0 && textView.ClearTabStops(line))
        reply.refresh = ViewRefresh::repaint;
    return true;
}

bool AppearanceAnswers::AddTabStop(const ViewMessageTarget &target, const ViewMessage &message,
                                   ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    const auto line = static_cast<Line>(static_cast<std::intptr_t>(message.wParam));
    // Follows the same rule as ClearTabStops: a negative line is ignored, and a repaint depends on
    // the text view's answer.
    if (line >= 0 && textView.AddTabStop(line, static_cast<int>(message.lParam)))
        reply.refresh = ViewRefresh::repaint;
    return true;
}

bool AppearanceAnswers::GetNextTabStop(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    const auto line = static_cast<Line>(static_cast<std::intptr_t>(message.wParam));
    // A negative line answers 0 without asking the text view.
    reply.result = line >= 0 ? textView.GetNextTabStop(line, static_cast<int>(message.lParam)) : 0;
    return true;
}

bool AppearanceAnswers::SetAdditionalCaretsBlink(const ViewMessageTarget &target, const ViewMessage &message,
                                                 ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    textView.additionalCaretsBlink = IsOn(message.wParam);
    return true;
}

bool AppearanceAnswers::GetAdditionalCaretsBlink(const ViewMessageTarget &target, const ViewMessage &,
                                                 ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.additionalCaretsBlink ? 1 : 0;
    return true;
}

bool AppearanceAnswers::SetAdditionalCaretsVisible(const ViewMessageTarget &target, const ViewMessage &message,
                                                   ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    textView.additionalCaretsVisible = IsOn(message.wParam);
    return true;
}

bool AppearanceAnswers::GetAdditionalCaretsVisible(const ViewMessageTarget &target, const ViewMessage &,
                                                   ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.additionalCaretsVisible ? 1 : 0;
    return true;
}

// Out-of-range values are pulled to the nearest bound, not rejected: 5 is stored as 10 and 800 as
// 500. The getter returns the clamped value, which may differ from the one sent.
bool AppearanceAnswers::SetPrintMagnification(const ViewMessageTarget &target, const ViewMessage &message,
                                              ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    textView.printMagnification =
        std::clamp(static_cast<int>(message.wParam), smallestPrintMagnification, largestPrintMagnification);
    return true;
}

bool AppearanceAnswers::GetPrintMagnification(const ViewMessageTarget &target, const ViewMessage &,
                                              ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.printMagnification;
    return true;
}

bool AppearanceAnswers::SetPrintColourMode(const ViewMessageTarget &target, const ViewMessage &message,
                                           ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    textView.printColourMode = static_cast<int>(message.wParam);
    return true;
}

bool AppearanceAnswers::GetPrintColourMode(const ViewMessageTarget &target, const ViewMessage &,
                                           ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.printColourMode;
    return true;
}

bool AppearanceAnswers::SetPrintWrap(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    // Exactly 1 turns print wrapping on. Other nonzero values, such as 2, store 0, unlike the
    // on/off messages that use IsOn.
    textView.printWrapMode = message.wParam == 1 ? 1 : 0;
    return true;
}

bool AppearanceAnswers::GetPrintWrap(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    if (!target.textView)
        return false;
    Display::TextView &textView = *target.textView;
    reply.result = textView.printWrapMode;
    return true;
}

// Handled outside the tables because it needs two refresh kinds and a table row holds one: a
// restyle when the mode changed, a plain repaint when the same mode is sent again.
bool AppearanceAnswers::SetTabDrawMode(const ViewMessageTarget &target, const ViewMessage &message,
                                       ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    if (StoreChanged(settings.tabDrawMode, static_cast<int>(message.wParam))) {
        reply.changed = true;
        reply.refresh = ViewRefresh::restyle;
    } else {
        reply.refresh = ViewRefresh::repaint;
    }
    return true;
}

bool AppearanceAnswers::GetTabDrawMode(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.tabDrawMode;
    return true;
}

bool AppearanceAnswers::SetEdgeColour(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // The new colour is converted before the comparison, so it is compared in the form in which
    // colours are stored; comparing the raw parameter could report a change where there is none.
    reply.changed =
        StoreChanged(settings.edgeColour.value, RgbaColour::FromRgb(static_cast<std::uint32_t>(message.wParam)).value);
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetEdgeColour(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Keeps the low 24 bits, so a stored value of 0xFF112233 is reported as 0x112233.
    reply.result = settings.edgeColour.value & 0xFFFFFFu;
    return true;
}

// Appends to the settings' list of edge lines, which is separate from the single edge column and
// edge colour. The restyle is requested on each call, without a comparison to the lines already
// there.
bool AppearanceAnswers::AddEdgeLine(const ViewMessageTarget &target, const ViewMessage &message,
                                    ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    settings.AddEdgeLine(static_cast<int>(message.wParam),
                         RgbaColour::FromRgb(static_cast<std::uint32_t>(message.lParam)));
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::ClearEdgeLines(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Swapping with an empty temporary also frees the list's memory when the temporary is
    // destroyed; clear() would empty the list but keep its capacity.
    std::vector<EdgeLine>().swap(settings.edgeLines);
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetEdgeLineColumn(const ViewMessageTarget &target, const ViewMessage &message,
                                          ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // The parameter is an index into the list, not a column. With three lines, index 3 yields -1,
    // which cannot be mistaken for a line at column 0.
    reply.result = message.wParam < settings.edgeLines.size() ? settings.edgeLines[message.wParam].column : -1;
    return true;
}

bool AppearanceAnswers::SetCaretWidth(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Clamping comes before the comparison: -1 becomes 0 and 25 becomes 20. If the width is
    // already 20, sending 25 is therefore no change and causes no restyle.
    reply.changed =
        StoreChanged(settings.caretWidth,
                     std::clamp(static_cast<int>(static_cast<std::intptr_t>(message.wParam)), 0, largestCaretWidth));
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetCaretWidth(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.caretWidth;
    return true;
}

bool AppearanceAnswers::SetCaretStyle(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const auto style = static_cast<std::intptr_t>(message.wParam);
    // The limit is tested on the full-width value before narrowing to int. Style 306 is stored as
    // sent, while 307 and above become caretStyleLine; sending 400 when that style is already set
    // reports no change.
    reply.changed =
        StoreChanged(settings.caretStyle, style >= firstInvalidCaretStyle ? caretStyleLine : static_cast<int>(style));
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetCaretStyle(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.caretStyle;
    return true;
}

bool AppearanceAnswers::SetSelectionSizePercent(const ViewMessageTarget &target, const ViewMessage &message,
                                                ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // Values outside 0 to 100 move to the nearer end, so 150 is stored as 100. The restyle that
    // follows does not depend on whether the percentage changed.
    settings.selectionSizePercent =
        std::clamp(static_cast<int>(static_cast<std::intptr_t>(message.wParam)), 0, largestSelectionSizePercent);
    reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::HideSelection(const ViewMessageTarget &target, const ViewMessage &message,
                                      ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    // The message speaks of hiding but the field of showing, so the value is inverted here, and
    // GetSelectionHidden inverts it back.
    settings.selectionVisible = message.wParam == 0;
    reply.refresh = ViewRefresh::repaint;
    return true;
}

bool AppearanceAnswers::GetSelectionHidden(const ViewMessageTarget &target, const ViewMessage &,
                                           ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.selectionVisible ? 0 : 1;
    return true;
}

bool AppearanceAnswers::SetElementColour(const ViewMessageTarget &target, const ViewMessage &message,
                                         ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const int element = static_cast<int>(message.wParam);
    // The colour keeps its 32 bits as sent; whether this counts as a change is left to the
    // settings.
    reply.changed = settings.SetElementColour(element, RgbaColour{static_cast<std::uint32_t>(message.lParam)});
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetElementColour(const ViewMessageTarget &target, const ViewMessage &message,
                                         ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const int element = static_cast<int>(message.wParam);
    // Checks the full parameter, not the narrowed int: on a 64-bit build 0x100000001 would narrow
    // to 1 and pass for a valid element.
    const bool elementValid = message.wParam < elementCount;
    const auto colour = elementValid ? settings.ElementColour(element) : std::nullopt;
    // An element without a colour reads as 0, just like one whose colour value is 0.
    // GetElementHasColour separates the two cases.
    reply.result = colour ? static_cast<std::intptr_t>(colour->value) : 0;
    return true;
}

bool AppearanceAnswers::ResetElementColour(const ViewMessageTarget &target, const ViewMessage &message,
                                           ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const int element = static_cast<int>(message.wParam);
    const bool elementValid = message.wParam < elementCount;
    // An element out of range is never handed to the settings and is reported as unchanged, so it
    // causes no restyle.
    reply.changed = elementValid && settings.ResetElementColour(element);
    if (reply.changed)
        reply.refresh = ViewRefresh::restyle;
    return true;
}

bool AppearanceAnswers::GetElementHasColour(const ViewMessageTarget &target, const ViewMessage &message,
                                            ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const int element = static_cast<int>(message.wParam);
    const bool elementValid = message.wParam < elementCount;
    // Tests whether the optional holds a colour, not whether that colour is nonzero, so an element
    // set to 0 still answers 1.
    reply.result = elementValid && settings.ElementColour(element) ? 1 : 0;
    return true;
}

bool AppearanceAnswers::GetElementFlag(const ViewMessageTarget &, const ViewMessage &message, ViewMessageReply &reply) {
    const int element = static_cast<int>(message.wParam);
    const bool elementValid = message.wParam < elementCount;
    // The mask has bits 4 to 17 and bit 19 set: element 4 gives 1, element 18 gives 0. The range
    // test must come first, and elementCount must not exceed 32, since shifting a 32-bit one by 32
    // or more is undefined.
    reply.result = elementValid && (flaggedElements & (1u << element)) ? 1 : 0;
    return true;
}

// Reads the base colour table directly, whereas GetElementColour asks the settings for the
// element's colour, so the two answers may differ.
bool AppearanceAnswers::GetElementBaseColour(const ViewMessageTarget &target, const ViewMessage &message,
                                             ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    const bool elementValid = message.wParam < elementCount;
    // Only the table's own entries are read.
    reply.result = elementValid ? static_cast<std::intptr_t>(settings.elementBaseColours[message.wParam].value) : 0;
    return true;
}

bool AppearanceAnswers::SetZoom(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    // The signed cast comes first so that a negative zoom stays negative. SetZoom on the settings
    // reports whether anything changed, and ZoomChanged turns that into the reply.
    return ZoomChanged(reply, target.settings.SetZoom(static_cast<int>(static_cast<std::intptr_t>(message.wParam))));
}

bool AppearanceAnswers::ZoomIn(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    return ZoomChanged(reply, target.settings.ZoomIn());
}

bool AppearanceAnswers::ZoomOut(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    return ZoomChanged(reply, target.settings.ZoomOut());
}

bool AppearanceAnswers::GetZoom(const ViewMessageTarget &target, const ViewMessage &, ViewMessageReply &reply) {
    ViewSettings &settings = target.settings;
    reply.result = settings.zoomPercent;
    return true;
}

} // namespace Tessera::Internal
