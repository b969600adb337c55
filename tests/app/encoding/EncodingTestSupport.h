// Code-page services for the encoding and detection tests: every code page is
// reported present except a chosen set; conversions go to the platform's
// converters (which know the common Windows code pages on every system).
#pragma once

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/EncodingLookup.h"

#include <set>
#include <string>

namespace Korvelin::App::Testing {

class LimitedCodePages final : public CodePageServices {
public:
    explicit LimitedCodePages(std::set<unsigned> missing_ = {}) : missing(std::move(missing_)) {}
    bool IsValidCodePage(unsigned codePage) const override { return !missing.contains(codePage); }
    std::optional<std::u16string> ToUtf16(unsigned codePage, std::string_view bytes, bool strict) const override {
        if (missing.contains(codePage))
            return std::nullopt;
        if (codePage == Latin1) {
            // Latin-1 is not known to every converter; its bytes are its units.
            std::u16string units;
            for (const char ch : bytes)
                units.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
            return units;
        }
        return system.ToUtf16(codePage, bytes, strict);
    }
    std::optional<EncodedBytes> FromUtf16(unsigned codePage, std::u16string_view units) const override {
        if (missing.contains(codePage))
            return std::nullopt;
        return system.FromUtf16(codePage, units);
    }

private:
    static constexpr unsigned Latin1 = 28591;
    SystemCodePages system;
    std::set<unsigned> missing;
};

inline std::string Bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (const unsigned v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

} // namespace Korvelin::App::Testing
