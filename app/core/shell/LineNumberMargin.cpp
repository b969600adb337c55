/*
 * Joins the prefix and the decimal count: 120 gives "__120".
 */
#include "app/core/shell/LineNumberMargin.h"

namespace Korvelin::App {

std::string LineNumberMarginText(std::int64_t lineCount) {
    return "__" + std::to_string(lineCount);
}

} // namespace Korvelin::App
