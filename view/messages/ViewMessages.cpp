#include "view/messages/ViewMessages.h"

#include "editor/messages/MessageCatalogue.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    const MessageEntry *row = FindMessage(message.number);
    if (!row)
        return false;
    bool handled = false;
    switch (row->family) {
    case MessageFamily::styles:
        handled = HandleStyleMessage(target.settings, message, reply);
        break;
    // The appearance handler also keeps the text view's printing and caret
    // options and answers the zoom steps of the key commands.
    case MessageFamily::appearance:
    case MessageFamily::options:
    case MessageFamily::keyCommands:
        handled = HandleAppearanceMessage(target, message, reply);
        break;
    case MessageFamily::margins:
        handled = HandleMarginMessage(target, message, reply);
        break;
    default:
        break;
    }
    // A new marker look may be taller than any before.
    if (reply.refresh == ViewRefresh::markers)
        target.settings.CalculateMarkerHeight();
    return handled;
}

} // namespace Tessera::Internal
