// The values of one settings section, held by key row, with the generic reader
// and writer that walk a section's key table.
#pragma once

#include "app/core/settings/SettingKey.h"
#include "base/text/DecimalText.h"
#include "common/IniDocument.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Korvelin::App {

using Korvelin::IniKeyList;
using Korvelin::IniLines;

// Numbers (flags as 0/1) and texts by row; a row uses one of the two.
class SettingStore {
public:
    // Every key at its default; path keys take their text from pathDefault.
    SettingStore(std::span<const SettingKey> keys, const std::function<std::u16string(int id)> &pathDefault);

    int Number(int id) const { return numbers.at(static_cast<std::size_t>(id)); }
    const std::u16string &Text(int id) const { return texts.at(static_cast<std::size_t>(id)); }
    void SetNumber(int id, int value) { numbers.at(static_cast<std::size_t>(id)) = value; }
    void SetText(int id, std::u16string value) { texts.at(static_cast<std::size_t>(id)) = std::move(value); }

private:
    std::vector<int> numbers;
    std::vector<std::u16string> texts;
};

template <typename Id>
class SettingValues : public SettingStore {
public:
    using SettingStore::SettingStore;
    int Number(Id id) const { return SettingStore::Number(static_cast<int>(id)); }
    bool Flag(Id id) const { return Number(id) != 0; }
    const std::u16string &Text(Id id) const { return SettingStore::Text(static_cast<int>(id)); }
    void SetNumber(Id id, int value) { SettingStore::SetNumber(static_cast<int>(id), value); }
    void SetFlag(Id id, bool value) { SetNumber(id, value ? 1 : 0); }
    void SetText(Id id, std::u16string value) { SettingStore::SetText(static_cast<int>(id), std::move(value)); }
};

// Clamps, normalises, or leaves a number as the key's rules say.
int ApplyNumberRules(const SettingKey &key, int value) noexcept;

// Takes every key allowed by readable from the list, in table order, into the
// store; a missing or unreadable value keeps the store's (default) value.
void ReadKeys(std::span<const SettingKey> keys, IniKeyList &list, SettingStore &store,
              const std::function<bool(const SettingKey &)> &readable);

// The "key=value" lines of every key that its rule (and writable) lets through.
IniLines WriteKeys(std::span<const SettingKey> keys, const SettingStore &store,
                   const std::function<bool(const SettingKey &)> &writable);

using Tessera::Internal::DecimalText;

} // namespace Korvelin::App
