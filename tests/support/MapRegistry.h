// A registry held in a map for the tests of the system integration: keys and
// value names compare without case, as the registry's do, and the classes
// root and the machine's key take writes only when the process is elevated.
#pragma once

#include "app/core/integration/RegistryStore.h"
#include "document/text/CaseInsensitive.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace Korvelin::App::Testing {

// Stores all keys in one flat map from root and folded path to a map of folded value names, so
// every lookup folds its arguments first. Changes pass the Writable check, while reads are open to
// any root. A path is one string with no parent link: creating A\B does not make A exist, and
// DeleteTree finds descendants by their prefix.
inline std::u16string Upper(std::u16string_view text) {
    return Tessera::Internal::FoldedForComparison(text);
}

class MapRegistry : public RegistryStore {
public:
    explicit MapRegistry(bool elevated) : elevated(elevated) {}

    using Values = std::map<std::u16string, RegistryValue>;

    std::optional<RegistryValue> Read(RegistryRoot root, std::u16string_view key, std::u16string_view name) override {
        const auto found = keys.find({root, Upper(key)});
        if (found == keys.end())
            return std::nullopt;
        const auto value = found->second.find(Upper(name));
        if (value == found->second.end())
            return std::nullopt;
        return value->second;
    }
    bool Write(RegistryRoot root, std::u16string_view key, std::u16string_view name,
               const RegistryValue &value) override {
        // CreateKey does the permission check and makes a missing key, so a refused write leaves
        // the map untouched.
        if (!CreateKey(root, key))
            return false;
        keys[{root, Upper(key)}][Upper(name)] = value;
        return true;
    }
    bool CreateKey(RegistryRoot root, std::u16string_view key) override {
        if (!Writable(root))
            return false;
        // Indexing adds an empty key only when there is none; the values of an existing key stay.
        keys[{root, Upper(key)}];
        return true;
    }
    bool DeleteValue(RegistryRoot root, std::u16string_view key, std::u16string_view name) override {
        const auto found = keys.find({root, Upper(key)});
        // True only if a value was really removed. The key itself remains, even with no values
        // left.
        return Writable(root) && found != keys.end() && found->second.erase(Upper(name)) == 1;
    }
    bool DeleteTree(RegistryRoot root, std::u16string_view key) override {
        if (!Writable(root))
            return false;
        const std::u16string name = Upper(key);
        // The added backslash limits the match to descendants: deleting A\B takes A\B\C but leaves
        // A\BC. Finding nothing to delete still counts as success.
        std::erase_if(keys, [&](const auto &entry) {
            return std::get<0>(entry.first) == root &&
                   (entry.first.second == name || entry.first.second.starts_with(name + u"\\"));
        });
        return true;
    }

    bool HasKey(RegistryRoot root, std::u16string_view key) const { return keys.contains({root, Upper(key)}); }
    // Returns a copy whose names are in folded form, not as they were written.
    Values KeyValues(RegistryRoot root, std::u16string_view key) const {
        const auto found = keys.find({root, Upper(key)});
        return found == keys.end() ? Values{} : found->second;
    }
    std::u16string Text(RegistryRoot root, std::u16string_view key, std::u16string_view name) {
        return ReadString(*this, root, key, name).value_or(u"<none>");
    }

    // Looked at on every change, so setting it anew affects the next call.
    bool elevated;

private:
    bool Writable(RegistryRoot root) const { return elevated || root == RegistryRoot::CurrentUser; }
    std::map<std::pair<RegistryRoot, std::u16string>, Values> keys;
};

} // namespace Korvelin::App::Testing
