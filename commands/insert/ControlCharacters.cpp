/*
 * Switches the drawing of a fixed set of invisible characters between short labels and the
 * component's default. One table drives both directions, so hiding clears exactly the
 * representations that showing sets. Calling it again with the same value merely repeats the same
 * requests.
 */
#include "commands/insert/ControlCharacters.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

namespace {

// A control character as UTF-8 and its abbreviation (null: drawn as the component draws it).
struct ControlCharacter {
    // The character's complete byte sequence, NUL-terminated and one to three bytes long, passed
    // to the component unchanged as the key of the representation.
    const char *utf8;
    const char *abbreviation;
};

// Setting and clearing both walk this table, so a new entry with an abbreviation is handled both
// ways without further code.
constexpr ControlCharacter ControlCharacters[] = {
    {.utf8 = "\xE2\x80\x8E", .abbreviation = "LRM"},   {.utf8 = "\xE2\x80\x8F", .abbreviation = "RLM"},
    {.utf8 = "\xE2\x80\x8D", .abbreviation = "ZWJ"},   {.utf8 = "\xE2\x80\x8C", .abbreviation = "ZWNJ"},
    {.utf8 = "\xE2\x80\xAA", .abbreviation = "LRE"},   {.utf8 = "\xE2\x80\xAB", .abbreviation = "RLE"},
    {.utf8 = "\xE2\x80\xAD", .abbreviation = "LRO"},   {.utf8 = "\xE2\x80\xAE", .abbreviation = "RLO"},
    {.utf8 = "\xE2\x80\xAC", .abbreviation = "PDF"},   {.utf8 = "\xE2\x81\xAE", .abbreviation = "NADS"},
    {.utf8 = "\xE2\x81\xAF", .abbreviation = "NODS"},  {.utf8 = "\xE2\x81\xAB", .abbreviation = "ASS"},
    {.utf8 = "\xE2\x81\xAA", .abbreviation = "ISS"},   {.utf8 = "\xE2\x81\xAD", .abbreviation = "AAFS"},
    {.utf8 = "\xE2\x81\xAC", .abbreviation = "IAFS"},  {.utf8 = "\x1E", .abbreviation = nullptr},
    {.utf8 = "\x1F", .abbreviation = nullptr},         {.utf8 = "\xE2\x80\xA8", .abbreviation = nullptr},
    {.utf8 = "\xE2\x80\xA9", .abbreviation = nullptr}, {.utf8 = "\xE2\x80\x8B", .abbreviation = "ZWSP"},
    {.utf8 = "\xE2\x81\xA0", .abbreviation = "WJ"},    {.utf8 = "\xE2\x81\xA6", .abbreviation = "LRI"},
    {.utf8 = "\xE2\x81\xA7", .abbreviation = "RLI"},   {.utf8 = "\xE2\x81\xA8", .abbreviation = "FSI"},
    {.utf8 = "\xE2\x81\xA9", .abbreviation = "PDI"},   {.utf8 = "\xD8\x9C", .abbreviation = "ALM"},
    {.utf8 = "\xC2\xAD", .abbreviation = "SHY"},
};

} // namespace

void SetControlCharacterRepresentations(ComponentCaller &view, bool show) {
    for (const ControlCharacter &character : ControlCharacters) {
        // Entries without an abbreviation are skipped for showing and hiding alike, so a
        // representation set elsewhere for them is not cleared here.
        if (!character.abbreviation)
            continue;
        const char *text = character.utf8;
        if (show)
            Tessera::Ecm::SetRepresentation(view, text, character.abbreviation);
        else
            Tessera::Ecm::ClearRepresentation(view, text);
    }
}

} // namespace Korvelin::Commands
