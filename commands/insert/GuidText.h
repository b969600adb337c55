// New GUID: a GUID the platform made, written in the registry's lower-case
// form without braces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Korvelin::Commands {

struct GuidValue {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
};

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case hexadecimal digits.
std::string GuidText(const GuidValue &guid);

} // namespace Korvelin::Commands
