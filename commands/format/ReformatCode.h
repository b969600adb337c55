// The entry of compress and pretty-print: the selection, or the whole
// document when nothing is selected, rebuilt from its style bytes and put
// back as one undoable change.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/format/CodeFormatLanguage.h"

namespace Korvelin::Commands {

enum class CodeReformat {
    Compress,
    PrettyPrint
};

// Returns whether the document changed. A compressed text that is not
// shorter, or a pretty-printed one of the same length, leaves document,
// selection and undo history alone; so does a range too large to rebuild in
// memory.
bool ReformatCode(ComponentCaller &view, const CodeFormatLanguage &language, CodeReformat kind);

} // namespace Korvelin::Commands
