// The one entry of Copy as RTF, code compress and code pretty-print: each
// takes the selection, or the whole document when nothing is selected, and
// fetches it with its style bytes once; Copy as RTF puts the range on the
// clipboard as Rich Text Format, the other two rebuild its text.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/format/CodeFormatLanguage.h"
#include "commands/format/RtfWriter.h"

#include <string_view>

namespace Korvelin::Commands {

// The clipboard as Copy as RTF fills it.
class RtfClipboard {
public:
    virtual ~RtfClipboard() = default;
    // Replaces the clipboard's contents with the RTF text as its only
    // format; false, with the clipboard untouched, when it cannot.
    virtual bool PutRtf(std::string_view rtf) = 0;
};

enum class FormatCommand {
    CopyAsRtf,
    Compress,
    PrettyPrint
};

// language: the current scheme's, or null when the scheme offers neither
// compress nor pretty-print (they then do nothing). Returns whether the
// clipboard or the document changed. A range too large for memory ends the
// command with clipboard and document untouched; no exception leaves it for
// lack of memory.
bool CopyAsRtfOrReformatCode(ComponentCaller &view, FormatCommand command, const CodeFormatLanguage *language,
                             const RtfSettings &rtf, RtfClipboard &clipboard);

} // namespace Korvelin::Commands
