#include "editor/completion/HeadlessPopupList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Tessera::Internal {

PlatformWindow *HeadlessPopupList::Window() {
    return standIn.exists ? &standIn : nullptr;
}

void HeadlessPopupList::OpenPopup(PlatformWindow *, int, PointD location, int itemHeight_, int, int) {
    standIn.exists = true;
    standIn.shown = false;
    itemHeight = itemHeight_;
    placedAt = RectangleD{location.x, location.y, location.x, location.y};
}

void HeadlessPopupList::FillFromText(const char *list, char separator, char typeSeparator) {
    items.clear();
    selected = -1;
    if (!list || !*list)
        return;
    const char *p = list;
    for (;;) {
        const char *itemEnd = p;
        while (*itemEnd && *itemEnd != separator)
            itemEnd++;
        const char *wordEnd = p;
        while (wordEnd < itemEnd && *wordEnd != typeSeparator)
            wordEnd++;
        Item item{std::string(p, wordEnd), -1};
        if (wordEnd < itemEnd)
            item.image = std::atoi(std::string(wordEnd + 1, itemEnd).c_str());
        items.push_back(std::move(item));
        if (!*itemEnd)
            break;
        p = itemEnd + 1;
    }
}

std::string HeadlessPopupList::ItemText(int item) const {
    if (item < 0 || item >= ItemCount())
        return {};
    return items[static_cast<std::size_t>(item)].word;
}

void HeadlessPopupList::RemoveAllItems() {
    items.clear();
    selected = -1;
}

void HeadlessPopupList::SelectItem(int item) {
    selected = item >= 0 && item < ItemCount() ? item : -1;
    if (sink)
        sink->OnListEvent(ListEvent{ListEvent::selectionChanged});
}

RectangleD HeadlessPopupList::ComputeFrameRect() {
    std::size_t widest = 0;
    for (const Item &item : items)
        widest = std::max(widest, item.word.size());
    const int rows = std::min(ItemCount(), rowLimit);
    const double width = static_cast<double>(widest) * meanCharWidth + 2 * textInset;
    return RectangleD{0, 0, width, static_cast<double>(rows * itemHeight + 2)};
}

} // namespace Tessera::Internal
