// The view's side of the style, appearance, margin, marker and indicator
// messages: each reads or writes the view settings (and the text view,
// character representations and margin painter where they keep the value)
// and says how the editor must refresh afterwards.
#pragma once

#include "editor/services/ViewMessage.h"

namespace Tessera::Internal {

class ViewSettings;
class CharRepresentations;
class MarginPainter;
namespace Display {
class TextView;
}

// What a view message may reach; the parts other than the settings are
// optional, and messages about an absent part are not answered.
struct ViewMessageTarget {
    ViewSettings &settings;
    Display::TextView *textView = nullptr;
    CharRepresentations *representations = nullptr;
    MarginPainter *marginPainter = nullptr;
};

// Hands the message to the answer its catalogue row names; false when the
// message is none of the view's.
bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

// The one signature of the view's answers: true when the message was answered.
using ViewRowAnswer = bool(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

// The view's answers of the style family's rows (view/messages/StyleMessages.cpp),
// each named after its row's function column; the setters and getters of
// single style fields answer from their tables.
struct StyleAnswers {
    static ViewRowAnswer StyleGetFont, StyleGetInvisibleText, StyleClearAll, StyleResetDefault, CopyStyle,
        SetExtraAscent, GetExtraAscent, SetExtraDescent, GetExtraDescent, ReleaseAllExtendedStyles,
        AllocateExtendedStyles, SetFontQuality, GetFontQuality, SetFontLocale, GetFontLocale;
    // Every row of the setter table, and every row of the getter table.
    static ViewRowAnswer SetStyleField, ReadStyleField;
};

// The families answered by one handler each, one per file.
bool HandleAppearanceMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);
bool HandleMarginMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

} // namespace Tessera::Internal
