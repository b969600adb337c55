/*
 * Sends each format command to the code that carries it out and reports whether anything changed.
 * Copying builds the whole RTF text first and touches the clipboard only once that has succeeded;
 * the two reformat commands run only when a language is given.
 */
#include "commands/format/CopyAsRtfOrReformatCode.h"

#include "commands/format/ReformatCode.h"

#include <new>
#include <stdexcept>
#include <string>

namespace Korvelin::Commands {

namespace {

bool CopyAsRtf(ComponentCaller &view, const RtfSettings &settings, RtfClipboard &clipboard) {
    std::string rtf;
    try {
        rtf = SelectionAsRtf(view, settings);
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    // An empty text means there was nothing to copy, so the clipboard keeps what it held.
    return !rtf.empty() && clipboard.PutRtf(rtf);
}

} // namespace

bool CopyAsRtfOrReformatCode(ComponentCaller &view, FormatCommand command, const CodeFormatLanguage *language,
                             const RtfSettings &rtf, RtfClipboard &clipboard) {
    switch (command) {
    case FormatCommand::CopyAsRtf:
        return CopyAsRtf(view, rtf, clipboard);
    case FormatCommand::Compress:
        return language != nullptr && ReformatCode(view, *language, CodeReformat::Compress);
    case FormatCommand::PrettyPrint:
        return language != nullptr && ReformatCode(view, *language, CodeReformat::PrettyPrint);
    }
    // Reached only by a value outside the enumeration.
    return false;
}

} // namespace Korvelin::Commands
