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

// Hands the message to the handler of its catalogue family; false when the
// message is none of the view's.
bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

// The families, one per file.
bool HandleStyleMessage(ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply);
bool HandleAppearanceMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);
bool HandleMarginMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

} // namespace Tessera::Internal
