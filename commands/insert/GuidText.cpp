/*
 * Prints a GUID's four fields as 36 zero-padded lower-case characters, the last field byte by
 * byte, with room in the buffer for the terminating null.
 */
#include "commands/insert/GuidText.h"

#include <cstdio>

namespace Korvelin::Commands {

std::string GuidText(const GuidValue &guid) {
    char text[40];
    const auto &d = guid.data4;
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                  static_cast<unsigned>(guid.data3), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    return text;
}

} // namespace Korvelin::Commands
