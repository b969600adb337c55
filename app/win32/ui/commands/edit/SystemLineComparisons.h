// The system's logical comparison and the user locale's upper case, as
// sorting lines asks for them.
#pragma once

#include "commands/lines/LineComparisons.h"

namespace Korvelin::App {

class SystemLineComparisons final : public Commands::LineComparisons {
public:
    int CompareLogical(std::u16string_view a, std::u16string_view b) override;
    std::u16string UpperCase(std::u16string_view text) override;
};

} // namespace Korvelin::App
