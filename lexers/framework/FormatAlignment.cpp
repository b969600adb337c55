/*
 * Passes an optional fill and its alignment byte by looking one whole character ahead before it
 * tests the first byte.
 */
#include "lexers/framework/FormatAlignment.h"

#include "lexers/framework/CharacterWidth.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsAlignment(int ch) noexcept {
    return ch == '<' || ch == '^' || ch == '>';
}

} // namespace

Position PassFillAndAlignment(const TextAccessor &accessor, Position position) {
    const int first = accessor.CharAt(position);
    const int fillWidth = WholeCharacterWidth(accessor, position);
    // Tested first, since an alignment byte may itself be the fill: "<<8" passes two bytes, while
    // "<8" fails here and passes one.
    if (position + fillWidth <= accessor.Length() && IsAlignment(accessor.CharAt(position + fillWidth)))
        return position + fillWidth + 1;
    if (IsAlignment(first))
        return position + 1;
    return position;
}

} // namespace Tessera::Internal
