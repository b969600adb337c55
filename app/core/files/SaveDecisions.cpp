/*
 * Decides from flags and facts the caller has gathered, without touching a file or keeping
 * anything between calls. FirstSaveStep uses the blank-text check for untitled documents; the
 * other decisions stand alone.
 */
#include "app/core/files/SaveDecisions.h"

namespace Korvelin::App {

bool IsBlankText(std::string_view text) noexcept {
    for (const char ch : text) {
        if (ch != ' ' && (ch < 0x09 || ch > 0x0D))
            return false;
    }
    return true;
}

SaveStep FirstSaveStep(std::uint32_t flags, const SaveState &state) {
    // Always and NewName switch off both early exits, so even an unchanged document goes on to a
    // prompt, a dialog or a write.
    const bool conditional = (flags & (SaveFlag::Always | SaveFlag::NewName)) == 0;
    const bool unchanged = !state.modified && !state.encodingChanged;
    const bool prompt = (flags & SaveFlag::Prompt) != 0;
    if (state.named) {
        if (conditional && unchanged)
            return SaveStep::NothingToSave;
        if (prompt)
            return SaveStep::Prompt;
        return (flags & (SaveFlag::NewName | SaveFlag::Copy)) != 0 ? SaveStep::Dialog : SaveStep::Write;
    }
    // This holds even for a modified document: typed spaces alone are not worth a question. The
    // size is tested first, so the scan never runs over 2048 bytes or more.
    if (conditional && state.text.size() < BlankUntitledLimit && IsBlankText(state.text))
        return SaveStep::NothingToSave;
    if (conditional && unchanged)
        return SaveStep::NothingToSave;
    return prompt ? SaveStep::Prompt : SaveStep::Dialog;
}

bool OverwriteNeedsConsent(const WatchedFileFacts &onDisk, const WatchedFileFacts *accepted) {
    return onDisk.readable && accepted != nullptr && !SameFileState(onDisk, *accepted);
}

bool WriterAppliesFixUps(std::uint32_t writerFlags, bool readOnlyMode) {
    return (writerFlags & (WriterFlag::NoFixUps | WriterFlag::TouchOnly)) == 0 && !readOnlyMode;
}

bool CanNormalizeLineEndings(std::int64_t lines, std::int64_t undoActions, std::int64_t length, bool toCrLf) {
    // A single line has no line end to convert.
    if (lines < 2)
        return false;
    if (lines + undoActions > NormalizeLimit)
        return false;
    return !(toCrLf && lines + length > NormalizeLimit);
}

} // namespace Korvelin::App
