// Builds a document holding a given text in a given code page (UTF-8 unless
// told otherwise), for tests that only read from it.
#pragma once

#include <memory>
#include <string>

#include "document/TextDocument.h"

namespace Tessera::Internal::Testing {

inline std::unique_ptr<TextDocument> DocumentOf(const std::string &text, int codePage = 65001) {
    auto document = std::make_unique<TextDocument>();
    document->SetCodePage(codePage);
    document->InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    return document;
}

} // namespace Tessera::Internal::Testing
