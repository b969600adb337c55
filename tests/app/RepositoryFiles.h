// The repository's own files for tests that check them (resources, templates):
// found from this header's place, so a test reads them wherever it lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvelin::Testing {

inline const std::filesystem::path RepositoryRoot = std::filesystem::path(__FILE__).parent_path() / "../..";

// The file's bytes; empty when it cannot be read.
inline std::string ReadRepositoryFile(const std::filesystem::path &relative) {
    std::ifstream in(RepositoryRoot / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Korvelin::Testing
