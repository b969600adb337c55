// The locale's text services that sorting lines asks for: comparing with
// digit runs read as numbers and upper-casing for a case-insensitive
// comparison. The Windows program hands over the system's; tests and other
// hosts use the ordinal stand-ins below.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

class LineComparisons {
public:
    virtual ~LineComparisons() = default;
    // Negative, zero or positive; digit runs compare by their values.
    virtual int CompareLogical(std::u16string_view a, std::u16string_view b) = 0;
    // The text in the user's locale's upper case.
    virtual std::u16string UpperCase(std::u16string_view text) = 0;
};

// Unit-by-unit comparison and ASCII upper case.
class OrdinalLineComparisons : public LineComparisons {
public:
    int CompareLogical(std::u16string_view a, std::u16string_view b) override;
    std::u16string UpperCase(std::u16string_view text) override;
};

} // namespace Korvelin::Commands
