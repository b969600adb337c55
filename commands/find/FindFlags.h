// The bits of a search: the component's search flags as the user chose them,
// the find options, the find state's status bits and the dialog's options,
// with the one limit on a find text taken from the document.
#pragma once

#include "document/search/SearchFlags.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

namespace SearchFlag {
inline constexpr std::uint32_t WholeWord = Tessera::Internal::SEARCH_WHOLE_WORD;
inline constexpr std::uint32_t MatchCase = Tessera::Internal::SEARCH_MATCH_CASE;
inline constexpr std::uint32_t WordStart = Tessera::Internal::SEARCH_WORD_START;
inline constexpr std::uint32_t Regex = Tessera::Internal::SEARCH_REGEX;
inline constexpr std::uint32_t BareGroups = Tessera::Internal::SEARCH_BARE_GROUPS;
inline constexpr std::uint32_t FullRegex = Tessera::Internal::SEARCH_FULL_REGEX;
inline constexpr std::uint32_t DotAll = Tessera::Internal::SEARCH_DOT_ALL;
// What a stored value keeps.
inline constexpr std::uint32_t Stored = 0x3FF;
// What survives when a plain text becomes the find text: the word and case bits.
inline constexpr std::uint32_t PlainText = 0x1F;
} // namespace SearchFlag

namespace FindOption {
inline constexpr std::uint32_t CloseFind = 0x1;
inline constexpr std::uint32_t CloseReplace = 0x2;
inline constexpr std::uint32_t NoWrap = 0x4;
inline constexpr std::uint32_t TransformBackslashes = 0x8;
inline constexpr std::uint32_t Wildcard = 0x10;
inline constexpr std::uint32_t EmptyReplace = 0x20;
} // namespace FindOption

namespace FindStatus {
inline constexpr std::uint32_t FindSet = 0x1;
inline constexpr std::uint32_t ReplaceSet = 0x2;
inline constexpr std::uint32_t FindStale = 0x4;
inline constexpr std::uint32_t ReplaceStale = 0x8;
inline constexpr std::uint32_t ReplaceClipboard = 0x10;
inline constexpr std::uint32_t Anchored = 0x20;
// A new find text: both converted texts must be made again, since whether
// the find text is anchored decides how the replacement loop advances.
inline constexpr std::uint32_t NewFindText = FindSet | FindStale | ReplaceStale;
// What a search and what a replacement ask Prepare to serve.
inline constexpr std::uint32_t ForSearch = FindStale;
inline constexpr std::uint32_t ForReplace = FindStale | ReplaceStale | ReplaceClipboard;
inline constexpr std::uint32_t LowBits = 0xFF;
inline constexpr int KeyShift = 8;
} // namespace FindStatus

namespace FindDialogOption {
inline constexpr std::uint32_t BoostRegex = 0x1;
inline constexpr std::uint32_t TransparentWhenInactive = 0x2;
inline constexpr std::uint32_t MonospacedFont = 0x4;
inline constexpr std::uint32_t BookmarkMatches = 0x8;
inline constexpr std::uint32_t Default = TransparentWhenInactive;
} // namespace FindDialogOption

// The most bytes of the document a command or the dialog takes as a find text.
inline constexpr std::size_t FindTextByteLimit = 1'048'576;

// The replace text that stands for the clipboard's text.
inline constexpr std::u16string_view ClipboardMarker = u"^c";

} // namespace Korvelin::Commands
