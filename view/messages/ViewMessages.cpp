#include "view/messages/ViewMessages.h"

#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    const bool handled = HandleStyleMessage(target.settings, message, reply) ||
                         HandleAppearanceMessage(target, message, reply) || HandleMarginMessage(target, message, reply);
    // A new marker look may be taller than any before.
    if (reply.refresh == ViewRefresh::markers)
        target.settings.CalculateMarkerHeight();
    return handled;
}

} // namespace Tessera::Internal
