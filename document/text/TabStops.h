// Where a tab leaves the column count: at the next multiple of the tab
// width, whatever column it starts in.
#pragma once

namespace Tessera::Internal {

// The column after a tab typed at column (a plain count or the Column type).
template <typename ColumnCount>
constexpr ColumnCount ColumnAfterTab(ColumnCount column, int tabWidth) {
    return tabWidth * (column / tabWidth + 1);
}

} // namespace Tessera::Internal
