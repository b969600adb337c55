// The code page of UTF-8 and the three families of encodings a document's
// text can be in.
#pragma once

#include "base/text/Utf8CodePage.h"

namespace Tessera::Internal {

// How the bytes of a document form characters: one byte each, UTF-8
// sequences, or lead and trail byte pairs of a double-byte code page. The
// values are those of the interfaces that pass the family as a number.
enum class TextEncoding : int {
    singleByte = 0,
    utf8 = 1,
    doubleByte = 2,
};

constexpr TextEncoding EncodingOfCodePage(int codePage) noexcept {
    return codePage == Utf8CodePage ? TextEncoding::utf8
           : codePage == 0          ? TextEncoding::singleByte
                                    : TextEncoding::doubleByte;
}

} // namespace Tessera::Internal
