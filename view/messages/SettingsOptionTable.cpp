/*
 * Answers a message by finding its number in a table of whole-number options and then in one of
 * flags, and reading or writing the ViewSettings member that the entry points to. The first
 * matching entry ends the search; the reply carries the result, or the change and the refresh
 * wanted.
 */
#include "view/messages/SettingsOptionTable.h"

#include <algorithm>

#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

bool HandleSettingsOptions(std::span<const SettingsOption> options, std::span<const SettingsFlag> flags,
                           ViewSettings &settings, const ViewMessage &message, ViewMessageReply &reply) {
    for (const SettingsOption &option : options) {
        if (message.number == option.getter) {
            reply.result = settings.*option.field;
            return true;
        }
        if (message.number == option.setter) {
            reply.previous = settings.*option.field;
            // Negative numbers arrive in wParam as huge unsigned values, and the cast to int
            // brings them back before clamping.
            const int value = std::clamp(static_cast<int>(message.wParam), option.lowest, option.highest);
            reply.changed = StoreChanged(settings.*option.field, value);
            reply.stored = value;
            if (reply.changed || !option.refreshOnlyOnChange)
                reply.refresh = option.refresh;
            return true;
        }
    }
    for (const SettingsFlag &flag : flags) {
        if (message.number == flag.getter) {
            reply.result = settings.*flag.field ? 1 : 0;
            return true;
        }
        if (message.number == flag.setter) {
            reply.changed = StoreChanged(settings.*flag.field, message.wParam != 0);
            if (reply.changed || !flag.refreshOnlyOnChange)
                reply.refresh = flag.refresh;
            return true;
        }
    }
    return false;
}

} // namespace Tessera::Internal
