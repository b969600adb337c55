/*
 * Keeps the search as the user chose it apart from its converted form. Setters and code page
 * changes only raise stale bits in status; Prepare then turns the stale texts into bytes of the
 * document's code page and derives effectiveFlags from searchFlags. The flags and options behind a
 * conversion are packed into the upper part of status as a key, so a later change can be detected.
 */
#include "commands/find/FindState.h"

#include "commands/find/ClipboardForDocument.h"
#include "commands/find/SearchTextTransforms.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"

#include <cassert>

namespace Korvelin::Commands {

using namespace Tessera;

// The key of the last conversion sits in status above KeyShift. An option switched on and off
// again between two checks therefore causes no new conversion.
void FindState::MarkStaleIfKeyChanged() noexcept {
    if (ConversionKey() != status >> FindStatus::KeyShift)
        status |= FindStatus::FindStale | FindStatus::ReplaceStale;
}

void FindState::SetFindText(std::u16string text) {
    findText = std::move(text);
    status |= FindStatus::NewFindText;
}

void FindState::CodePageChanged() noexcept {
    if (status & FindStatus::FindSet)
        status |= FindStatus::FindStale | FindStatus::ReplaceStale;
}

bool FindState::Prepare(std::uint32_t mask, CommandShell &shell) {
    const DocumentCodePage page = CodePageOf(shell.view);
    // A snapshot: status is rewritten below, yet the replacement step must still see the bits that
    // were set on entry.
    const std::uint32_t work = mask & status;
    if (work & FindStatus::FindStale) {
        // FindStale stays set on this path, so the next search without a text reports not found
        // again.
        if (findText.empty()) {
            status &= ~FindStatus::FindSet;
            findBytes.clear();
            ShowNotFound(shell);
            return false;
        }
        std::string converted = Utf16ToDocumentText(page.codePage, findText);
        if (findOptions & FindOption::TransformBackslashes)
            TransformBackslashes(converted, page.codePage, page.dbcs);
        status = (ConversionKey() << FindStatus::KeyShift) | (status & FindStatus::LowBits & ~FindStatus::FindStale);
        effectiveFlags = searchFlags;
        if (findOptions & FindOption::Wildcard) {
            effectiveFlags |= SearchFlag::Regex;
            findBytes = TranslateWildcards(converted, page.dbcs);
        } else {
            findBytes = std::move(converted);
            // A text such as "123" matches the same with or without case, so MatchCase goes into
            // effectiveFlags alone and searchFlags keeps the user's choice.
            if (!(searchFlags & (SearchFlag::Regex | SearchFlag::MatchCase)) &&
                !HasCaseFoldingCharacter(findBytes, page.codePage))
                effectiveFlags |= SearchFlag::MatchCase;
        }
    }
    if (findBytes.empty()) {
        ShowNotFound(shell);
        return false;
    }
    if (work & (FindStatus::ReplaceStale | FindStatus::ReplaceClipboard)) {
        replaceBytes.clear();
        replaceMessage = ECM_REPLACE_TARGET;
        status &= ~(FindStatus::ReplaceStale | FindStatus::ReplaceClipboard | FindStatus::Anchored);
        // Wildcard texts also carry Regex here, but TranslateWildcards writes a leading ^ as \^,
        // so they are not anchored. front() relies on the empty check above.
        if ((effectiveFlags & SearchFlag::Regex) && findBytes.front() == '^')
            status |= FindStatus::Anchored;
        // Clipboard text goes in literally: no escapes are transformed, and the message stays
        // ECM_REPLACE_TARGET even for a regex. Setting ReplaceClipboard again makes the next
        // Prepare that asks for it read the clipboard anew.
        if (replaceText == ClipboardMarker) {
            status |= FindStatus::ReplaceClipboard;
            if (auto clipboard = GetClipboardTextForDocument(shell, ClipboardTextForm::Bytes))
                replaceBytes = std::move(clipboard->bytes);
        } else if (!replaceText.empty()) {
            replaceMessage = (effectiveFlags & SearchFlag::Regex) ? ECM_REPLACE_TARGET_REGEX : ECM_REPLACE_TARGET;
            replaceBytes = Utf16ToDocumentText(page.codePage, replaceText);
            if (findOptions & FindOption::TransformBackslashes)
                TransformBackslashes(replaceBytes, page.codePage, page.dbcs);
        }
    }
    CheckInvariants();
    return true;
}

void FindState::TakeSettings(int findReplaceOption, int findReplaceFlag) noexcept {
    const auto option = static_cast<std::uint32_t>(findReplaceOption);
    const auto flag = static_cast<std::uint32_t>(findReplaceFlag);
    dialogOptions = option & 0xF;
    // findOptions is split over both words: 0x1 to 0x4 are kept in the option word, 0x8 to 0x20 in
    // the flag word. 0x2A is written as 0x20 and 0xA000 and comes back as 0x2 | 0x28.
    findOptions = (option >> 4) | (flag >> 10);
    searchFlags = flag & SearchFlag::Stored;
}

int FindState::FindReplaceOptionValue() const noexcept {
    return static_cast<int>(((findOptions << 4) & 0x70) | dialogOptions);
}

int FindState::FindReplaceFlagValue() const noexcept {
    return static_cast<int>(((findOptions << 10) & 0xE000) | searchFlags);
}

void FindState::CheckInvariants() const {
#ifndef NDEBUG
    assert((searchFlags & ~SearchFlag::Stored) == 0);
    assert(!(status & FindStatus::Anchored) || (!findBytes.empty() && findBytes.front() == '^'));
    assert(replaceMessage == 0 || replaceMessage == ECM_REPLACE_TARGET || replaceMessage == ECM_REPLACE_TARGET_REGEX);
#endif
}

FindState &GlobalFindState() {
    static FindState state;
    return state;
}

void ShowNotFound(CommandShell &shell) {
    shell.messages.ShowSuppressible(MessageFlags::Warning, u"MsgNotFound", IDS_MSG_NOT_FOUND);
}

} // namespace Korvelin::Commands
