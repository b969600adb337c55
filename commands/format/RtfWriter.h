// Copy as RTF's writer: a styled range of the document as a Rich Text Format
// document with the fonts, sizes, colours and effects the component shows,
// every attribute asked of the component style by style.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/format/StyledRange.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

struct RtfSettings {
    unsigned systemCodePage = 1252; // the system ANSI code page, for single-byte and UTF-8 documents
    int tabWidth = 8;
    bool tabsAsSpaces = false;
};

// Appends the RTF document for the styled range that begins at document
// position start and ends at end.
void WriteStyledTextAsRtf(ComponentCaller &view, const RtfSettings &settings, std::string &output,
                          const StyledRange &range, std::intptr_t start, std::intptr_t end);

// The control word at the cursor (its first character and everything up to
// the next backslash), the cursor moved past it; empty at the end.
std::string_view NextRtfControlWord(std::string_view &cursor) noexcept;

// The RTF text of the selection, or of the whole document when nothing is
// selected; empty for an empty document. Throws std::bad_alloc or
// std::length_error when the text does not fit in memory.
std::string SelectionAsRtf(ComponentCaller &view, const RtfSettings &settings);

} // namespace Korvelin::Commands
