/*
 * Answers small questions about the characters and styles around a position for completion and
 * bracket insertion. The escape and bracket tests weigh the lexer's styles together with the text.
 * The bracket test brings the styles up to date itself, while the escape test takes them as they
 * are, so its caller must have the text styled first. The word character tests combine the
 * scheme's table with the component's character classes.
 */
#include "commands/completion/CompletionChecks.h"

#include "commands/ViewQueries.h"
#include "document/text/CharacterClasses.h"
#include "document/text/TextEncoding.h"
#include "document/text/Utf8Boundaries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstring>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// How far past the bracket the text is styled before matching, so that a closing bracket within
// this distance has a current style to compare.
constexpr std::intptr_t BraceStyleAhead = 4096;

bool IsAsciiLetter(int c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsEscapeOrFormatStart(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position, int first,
                           int trigger, int style, bool anyLetter) {
    // Style 0 on the trigger is taken as no evidence, and the answer is no.
    const int s = Ecm::GetStyleAt(view, position);
    if (s == 0)
        return false;
    if (trigger == '%') {
        if (!IsAsciiLetter(first))
            return false;
        // A scheme with a format style is decided by it. Without one, or with the following style
        // unknown, '%' counts only if the scheme allows it and it is not styled as an operator,
        // which keeps a remainder such as "a %b" out.
        if (style != 0 && scheme.formatStyle != 0) {
            if (s != scheme.formatStyle)
                return false;
        } else if (!scheme.Has(SchemeFlag::FormatOutsideOperators) || s == scheme.operatorStyles[0] ||
                   s == scheme.operatorStyles[1]) {
            return false;
        }
    } else {
        // With no escape style to tell, a backslash in a string or regular
        // expression escapes any letter (a pattern's \s, \d or \w).
        const bool letterInString = IsAsciiLetter(first) && scheme.stringStyles[static_cast<std::size_t>(s)];
        // The escape style decides when it is known; the letter list is the fallback. The test
        // against 0x7F comes before strchr, which would narrow a larger value to a char.
        if (style != 0 && scheme.escapeStyle != 0) {
            if (s != scheme.escapeStyle)
                return false;
        } else if (!anyLetter && !letterInString && first != 0 && (first > 0x7F || !std::strchr("abefnrtv$", first))) {
            return false;
        }
    }
    if (scheme.rawStringStyles[static_cast<std::size_t>(s)])
        return false;
    // Escape characters escape each other in twos: the trigger starts one
    // only at the end of an odd run of them.
    std::intptr_t runStart = position;
    // In "\\n" the second backslash is 1 past the run's start, so it is itself escaped and 'n' is
    // plain text; in "\n" the distance is 0 and the escape holds. "%%d" works the same way.
    while (runStart > 0 && Ecm::GetCharAt(view, runStart - 1) == trigger)
        runStart--;
    return (position - runStart) % 2 == 0;
}

bool MayStartEscapeOrFormat(const SchemeFacts &scheme, int trigger) {
    if (trigger == '%')
        return scheme.formatStyle != 0 || scheme.Has(SchemeFlag::FormatOutsideOperators);
    return trigger != 0 && trigger == scheme.escapeChar;
}

bool IsInsertedBracePairMatched(ComponentCaller &view, std::intptr_t position, std::intptr_t scanStart) {
    Ecm::Colourise(view, 0, position + BraceStyleAhead);
    const std::intptr_t match = Ecm::BraceMatch(view, position, scanStart);
    if (match < 0)
        return false;
    // Brackets in different styles, such as one in code and one in a string, do not make a pair.
    if (Ecm::GetStyleAt(view, position) != Ecm::GetStyleAt(view, match))
        return false;
    if (position == 0)
        return true;
    if (position == 1) {
        // The component reads a scan start of 0 as none: the one bracket
        // before is compared here.
        return Ecm::GetCharAt(view, 0) != Ecm::GetCharAt(view, position) ||
               Ecm::GetStyleAt(view, 0) != Ecm::GetStyleAt(view, position);
    }
    // Looks back from the closing bracket, starting before the new one. After '(' is inserted at 2
    // in "f(()", the ')' at 3 finds the '(' at 1, so it already had a partner and the answer is
    // no.
    return Ecm::BraceMatch(view, match, position - 1) < 0;
}

} // namespace Korvelin::Commands

namespace Korvelin::Commands {

bool IsCompletionWordCharacter(ComponentCaller &view, const SchemeFacts &scheme, int character) {
    if (character < 0)
        return false;
    if (character < 0x80)
        return scheme.wordCharacters[static_cast<std::size_t>(character)];
    return Tessera::Ecm::GetCharacterClass(view, character) == Tessera::Internal::CharacterClassWord;
}

bool IsCompletionWordCharacterAt(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position) {
    const int lead = Tessera::Ecm::GetCharAt(view, position);
    if (lead < 0x80)
        return lead != 0 && scheme.wordCharacters[static_cast<std::size_t>(lead)];
    // Outside UTF-8 the one byte is looked up in the scheme's table, even at 0x80 and above.
    if (Tessera::Ecm::GetCodePage(view) != Tessera::Internal::Utf8CodePage)
        return scheme.wordCharacters[static_cast<std::size_t>(lead)];
    // Four bytes hold the longest UTF-8 character, so its length need not be known before
    // decoding.
    unsigned char bytes[4] = {static_cast<unsigned char>(lead), 0, 0, 0};
    for (std::intptr_t i = 1; i < 4; i++)
        bytes[i] = static_cast<unsigned char>(Tessera::Ecm::GetCharAt(view, position + i));
    return IsCompletionWordCharacter(view, scheme, Tessera::Internal::DecodeUtf8Character(bytes, 4).value);
}

} // namespace Korvelin::Commands
