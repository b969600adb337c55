#include "view/messages/ViewMessages.h"

#include <iterator>

#include "editor/messages/MessageCatalogue.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

namespace {

// Finds the view's answer of each row of the catalogue.
struct ViewRows {
    // For each row, the answer of that name when the owner declares one.
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, ...)                                                   \
    struct FUNCTION {                                                                                                  \
        template <typename Owner>                                                                                      \
        static constexpr auto Of() -> decltype(&Owner::FUNCTION) {                                                     \
            return &Owner::FUNCTION;                                                                                   \
        }                                                                                                              \
    };
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE

    template <typename Row, typename Owner>
    static constexpr bool declares = requires {
        Row::template Of<Owner>();
    };

    template <typename Row, MessageFamily family, unsigned int routes>
    static constexpr ViewRowAnswer *AnswerOf() {
        if constexpr (family == MessageFamily::styles) {
            if constexpr (declares<Row, StyleAnswers>) {
                return Row::template Of<StyleAnswers>();
            } else if constexpr ((routes & MessageRoute::styleSetting) != 0) {
                return &StyleAnswers::SetStyleField;
            } else {
                static_assert((routes & MessageRoute::styleReading) != 0, "a style row without its answer");
                return &StyleAnswers::ReadStyleField;
            }
        } else if constexpr (family == MessageFamily::appearance || family == MessageFamily::options ||
                             family == MessageFamily::keyCommands) {
            // The appearance answers also keep the text view's printing and caret
            // options and answer the zoom steps of the key commands.
            if constexpr (declares<Row, AppearanceAnswers>) {
                return Row::template Of<AppearanceAnswers>();
            } else {
                return &AppearanceAnswers::TableOption;
            }
        } else if constexpr (family == MessageFamily::margins) {
            if constexpr (declares<Row, MarginAnswers>) {
                return Row::template Of<MarginAnswers>();
            } else {
                return &MarginAnswers::AnnotationOption;
            }
        } else {
            return nullptr;
        }
    }
};

using namespace MessageRoute;

// The view's answer of each row, in the catalogue's order; null for the rows
// of the families the view has no part in.
constexpr ViewRowAnswer *rowAnswers[] = {
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, ...)                                                   \
    ViewRows::AnswerOf<ViewRows::FUNCTION, MessageFamily::FAMILY, (ROUTES)>(),
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE
};

static_assert(std::size(rowAnswers) == std::size(Catalogue::rows));

} // namespace

bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply) {
    const MessageEntry *row = FindMessage(message.number);
    if (!row)
        return false;
    ViewRowAnswer *answer = rowAnswers[IndexOfRow(*row)];
    const bool handled = answer && answer(target, message, reply);
    // A new marker look may be taller than any before.
    if (reply.refresh == ViewRefresh::markers)
        target.settings.CalculateMarkerHeight();
    return handled;
}

} // namespace Tessera::Internal
