// The code pages the fuzz targets try (UTF-8, the system's single-byte page
// and the double-byte pages) and a lead and trail byte table for each
// double-byte one, made once.
#pragma once

#include "document/text/DbcsCharacterTable.h"

#include <array>
#include <memory>

namespace Tessera::Internal::Testing {

inline constexpr std::array<int, 7> FuzzCodePages = {65001, 0, 932, 936, 949, 950, 1361};

// The table of a double-byte page; null for the others.
inline const DbcsCharacterTable *FuzzTableFor(int codePage) {
    static std::array<std::unique_ptr<DbcsCharacterTable>, FuzzCodePages.size()> tables;
    for (std::size_t i = 0; i < FuzzCodePages.size(); i++) {
        if (FuzzCodePages[i] != codePage || !IsDbcsCodePage(codePage))
            continue;
        if (!tables[i]) {
            tables[i] = std::make_unique<DbcsCharacterTable>();
            tables[i]->Fill(codePage);
        }
        return tables[i].get();
    }
    return nullptr;
}

} // namespace Tessera::Internal::Testing
