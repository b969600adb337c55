#include "editor/completion/HeadlessPopupList.h"

#include "base/text/DecimalNumber.h"
#include "editor/completion/WordListItems.h"

#include <algorithm>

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
    for (const WordListItem &item : SplitWordList(list, separator, typeSeparator))
        items.push_back(Item{std::string(item.word), item.image});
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
    // A row limit below 1 shows no rows rather than a negative height.
    const int rows = std::clamp(rowLimit, 0, ItemCount());
    // Width is measured in bytes, not characters: a longest word of 10 bytes at the initial mean
    // width of 8 gives 10 * 8 + 2 * 3 = 86.
    const double width = static_cast<double>(widest) * meanCharWidth + 2 * textInset;
    return RectangleD{0, 0, width, static_cast<double>(rows * itemHeight + 2)};
}

} // namespace Tessera::Internal
