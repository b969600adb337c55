/*
 * Copies a record's functions and settings at construction and adapts them to the lexer interface.
 * The properties and keyword lists stored so far go into each colourise or fold call, so they must
 * be set before a range is styled. Folding reads styles the document already holds, so colouring
 * has to come first. Substyles and named styles are not offered, and their queries answer with
 * fixed values or the style they were given.
 */
#include "lexers/framework/catalogue/LexerObject.h"

#include <cstring>

#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr const char *EmptyText = "";

} // namespace

// Only the name's pointer is kept, so the text must outlive the instance; static records ensure
// that.
LexerObject::LexerObject(const LexerRecord &record)
    : languageId(record.languageId), colouriser(record.colouriser), folder(record.folder), factory(record.factory),
      name(record.name), restartLookBackLines(record.restartLookBackLines) {}

LexerObject::~LexerObject() = default;

int LexerObject::InterfaceVersion() {
    return 3;
}

void LexerObject::Destroy() {
    for (int i = KeywordListCount - 1; i >= 0; i--)
        keywordLists[static_cast<std::size_t>(i)].Release();
    // The destructor is private and this deletes the object itself, so an instance must come from
    // new and not be touched after this call.
    delete this;
}

const char *LexerObject::ListPropertyNames() {
    return EmptyText;
}

int LexerObject::PropertyKind(const char *) {
    return 0;
}

const char *LexerObject::PropertyHelp(const char *) {
    return EmptyText;
}

Position LexerObject::StoreProperty(const char *key, const char *value) {
    if (key == nullptr)
        return -1;
    // A null value is passed on with length 0, since strlen needs a real string.
    const std::size_t valueLength = value ? std::strlen(value) : 0;
    return properties.Store(key, std::strlen(key), value, valueLength) ? 0 : -1;
}

const char *LexerObject::ListKeywordSetNames() {
    return EmptyText;
}

Position LexerObject::StoreKeywords(int index, int flags, const char *text) {
    // With 15 lists, index 14 is the last one accepted; 15 returns -1 and changes no list.
    if (index < 0 || index >= KeywordListCount)
        return -1;
    keywordLists[static_cast<std::size_t>(index)].Build(text, flags);
    return 0;
}

void LexerObject::ColouriseRange(Position start, Position length, int initialStyle, LexerDocument *document) {
    if (document == nullptr || colouriser == nullptr)
        return;
    TextAccessor accessor(*document, properties);
    colouriser(start, length, initialStyle, keywordLists, accessor);
    accessor.Flush();
}

void LexerObject::FoldRange(Position start, Position length, int initialStyle, LexerDocument *document) {
    if (document == nullptr || folder == nullptr)
        return;
    FoldFromLineStart(start, length, initialStyle, *document);
}

void LexerObject::FoldFromLineStart(Position start, Position length, int initialStyle, LexerDocument &document) {
    // 4 is the key's length and 0 the default, so folding stays off until the property holds a
    // non-zero number.
    if (properties.LookupNumber("fold", 4, 0) == 0)
        return;
    const Line line = document.LineOfPosition(start);
    // Inside a line the folder goes on from a resume point it has passed: it
    // takes up its state there.
    const bool resumes = start > document.StartOfLine(line) && document.FoldResumeStateAt(start, nullptr);
    if (line > 0 && !resumes) {
        const Position newStart = document.StartOfLine(line - 1);
        // The end stays put: with start 110, length 50 and the previous line at 80, the range
        // becomes 80 with length 80, still ending at 160.
        length += start - newStart;
        start = newStart;
        // The caller's style belonged to the old start, so the one before the new start is read
        // instead; the cast keeps it within 0-255 where char is signed. Position 0 has nothing
        // before it and takes 0.
        initialStyle = start > 0 ? static_cast<unsigned char>(document.StyleAtPosition(start - 1)) : 0;
    }
    TextAccessor accessor(document, properties);
    folder(start, length, initialStyle, keywordLists, accessor);
    // Every folder leaves the empty last line at the base level; the folders
    // themselves stop at its start.
    ResetEmptyLastLineFold(accessor, start + length);
}

void *LexerObject::ExtensionCall(int, void *) {
    return nullptr;
}

int LexerObject::RestartLookBackLines() {
    return restartLookBackLines;
}

int LexerObject::SupportedLineEnds() {
    return 0;
}

int LexerObject::ReserveSubStyles(int, int) {
    return -1;
}

int LexerObject::SubStyleFirst(int) {
    return -1;
}

int LexerObject::SubStyleCount(int) {
    return 0;
}

// With no substyles, each style is its own base.
int LexerObject::BaseStyleOfSubStyle(int style) {
    return style;
}

int LexerObject::PrimaryStyleOf(int style) {
    return style;
}

void LexerObject::ReleaseSubStyles() {}

void LexerObject::AssignIdentifiers(int, const char *) {}

int LexerObject::SecondaryStyleOffset() {
    return 0;
}

const char *LexerObject::ListSubStyleBases() {
    return EmptyText;
}

int LexerObject::NamedStyleCount() {
    return 0;
}

const char *LexerObject::StyleName(int) {
    return EmptyText;
}

const char *LexerObject::StyleTags(int) {
    return EmptyText;
}

const char *LexerObject::StyleDescription(int) {
    return EmptyText;
}

const char *LexerObject::LexerName() {
    return name;
}

int LexerObject::LexerId() {
    return languageId;
}

const char *LexerObject::ReadProperty(const char *key) {
    // Tested first because strlen must not be given a null pointer.
    if (key == nullptr)
        return EmptyText;
    return properties.Lookup(std::strlen(key), key);
}

} // namespace Tessera::Internal
