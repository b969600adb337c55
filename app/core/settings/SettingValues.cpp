/*
 * Holds a section's values and moves them between the store and "key=value" lines by walking a key
 * table. The constructor fills in the defaults, ReadKeys overlays what the list supplies, and
 * WriteKeys turns the store back into lines, leaving out most values that equal their default.
 * ReadKeys relies on the store already holding defaults, because it passes the current value as
 * the fallback.
 */
#include "app/core/settings/SettingValues.h"

#include "app/core/settings/IniValues.h"
#include "document/text/CaseInsensitive.h"
#include "schemes/styles/StyleString.h"

#include <algorithm>

namespace Korvelin::App {

SettingStore::SettingStore(std::span<const SettingKey> keys, const std::function<std::u16string(int id)> &pathDefault)
    : numbers(keys.size()), texts(keys.size()) {
    for (const SettingKey &key : keys) {
        // The id is used as an index without a bounds check, so ids must lie between 0 and
        // keys.size() - 1.
        const auto row = static_cast<std::size_t>(key.id);
        switch (key.kind) {
        case SettingKind::Flag:
        case SettingKind::Number:
            numbers[row] = key.defaultValue;
            break;
        case SettingKind::Text:
            texts[row] = std::u16string(key.defaultText);
            break;
        case SettingKind::Path:
            texts[row] = pathDefault ? pathDefault(key.id) : std::u16string();
            break;
        }
    }
}

int ApplyNumberRules(const SettingKey &key, int value) noexcept {
    // With a range of 0 to 100 and a default of 75, 150 becomes 100 under Clamp but 75 under
    // Default.
    if (value < key.minimum || value > key.maximum)
        value = key.outOfRange == OutOfRange::Default ? key.defaultValue : std::clamp(value, key.minimum, key.maximum);
    return key.normalise ? key.normalise(value) : value;
}

void ReadKeys(std::span<const SettingKey> keys, IniKeyList &list, SettingStore &store,
              const std::function<bool(const SettingKey &)> &readable) {
    for (const SettingKey &key : keys) {
        // Copied before the checks below, so the inherited default applies even when the list is
        // empty or the key is not readable. The source row must stand earlier in the table, or its
        // own default would be copied instead of the value read.
        if (key.defaultFrom >= 0)
            store.SetNumber(key.id, store.Number(key.defaultFrom));
        // Once every entry is taken the remaining keys keep their defaults.
        if (list.Empty())
            continue;
        if (readable && !readable(key))
            continue;
        const std::optional<std::u16string> value = list.TakeValue(key.key);
        const std::u16string *text = value ? &*value : nullptr;
        switch (key.kind) {
        case SettingKind::Flag:
            store.SetNumber(key.id, ReadIniBool(text, store.Number(key.id) != 0) ? 1 : 0);
            break;
        case SettingKind::Number:
            store.SetNumber(key.id, ApplyNumberRules(key, ReadIniInt(text, store.Number(key.id))));
            break;
        case SettingKind::Text:
        case SettingKind::Path:
            store.SetText(key.id, ReadIniText(text, store.Text(key.id), static_cast<std::size_t>(key.maxUnits)));
            break;
        }
    }
}

IniLines WriteKeys(std::span<const SettingKey> keys, const SettingStore &store,
                   const std::function<bool(const SettingKey &)> &writable) {
    IniLines lines;
    for (const SettingKey &key : keys) {
        if (key.write == WriteRule::Never || (writable && !writable(key)))
            continue;
        // UnlessSticky counts as always here, so the caller's writable must hold such keys back
        // while the position is sticky. WithFindReplace likewise depends on writable, and is
        // otherwise written only when changed.
        const bool always = key.write == WriteRule::Always || key.write == WriteRule::UnlessSticky;
        std::u16string value;
        if (key.kind == SettingKind::Text || key.kind == SettingKind::Path) {
            value = store.Text(key.id);
            const bool same = key.write == WriteRule::WhenChangedIgnoringCase
                                  ? Tessera::Internal::EqualsIgnoringCase(value, key.defaultText)
                                  : value == key.defaultText;
            if (!always && same)
                continue;
        } else {
            const int number = store.Number(key.id);
            if (!always && number == key.defaultValue)
                continue;
            value = DecimalText(number);
        }
        lines.push_back(std::u16string(key.key) + u"=" + value);
    }
    return lines;
}

} // namespace Korvelin::App
