// Writes a styled document's style bytes to a file, one byte per text byte,
// so that a script can compare a lexer's result with another tokeniser's.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "document/TextDocument.h"

namespace Korvelin::Bench {

inline bool WriteStyleBytes(Tessera::Internal::TextDocument &document, const std::string &path) {
    std::vector<unsigned char> styles(static_cast<std::size_t>(document.TextLength()));
    for (std::size_t i = 0; i < styles.size(); i++)
        styles[i] = static_cast<unsigned char>(document.StyleAtPosition(static_cast<Tessera::Internal::Position>(i)));
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // An empty text has no buffer to hand to fwrite.
    const bool written = styles.empty() || std::fwrite(styles.data(), 1, styles.size(), file) == styles.size();
    return std::fclose(file) == 0 && written;
}

} // namespace Korvelin::Bench
