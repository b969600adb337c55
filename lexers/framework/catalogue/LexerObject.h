// The lexer instance built from a catalogue record: it keeps the lexer's
// properties and 15 keyword lists and, for every styling request, runs the
// record's colouriser and then its folder through a fresh TextAccessor. It
// holds no document; the document comes with each call.
#pragma once

#include "document/lexing/LexerInterface.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/catalogue/LexerRecord.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

class LexerObject final : public LexerInterface {
public:
    explicit LexerObject(const LexerRecord &record);
    LexerObject(const LexerObject &) = delete;
    LexerObject &operator=(const LexerObject &) = delete;

    int InterfaceVersion() override;
    void Destroy() override;
    const char *ListPropertyNames() override;
    int PropertyKind(const char *name) override;
    const char *PropertyHelp(const char *name) override;
    Position StoreProperty(const char *key, const char *value) override;
    const char *ListKeywordSetNames() override;
    Position StoreKeywords(int index, int flags, const char *text) override;
    void ColouriseRange(Position start, Position length, int initialStyle, LexerDocument *document) override;
    void FoldRange(Position start, Position length, int initialStyle, LexerDocument *document) override;
    void *ExtensionCall(int operation, void *pointer) override;
    int SupportedLineEnds() override;
    int ReserveSubStyles(int baseStyle, int count) override;
    int SubStyleFirst(int baseStyle) override;
    int SubStyleCount(int baseStyle) override;
    int BaseStyleOfSubStyle(int style) override;
    int PrimaryStyleOf(int style) override;
    void ReleaseSubStyles() override;
    void AssignIdentifiers(int style, const char *identifiers) override;
    int SecondaryStyleOffset() override;
    const char *ListSubStyleBases() override;
    int NamedStyleCount() override;
    const char *StyleName(int style) override;
    const char *StyleTags(int style) override;
    const char *StyleDescription(int style) override;
    const char *LexerName() override;
    int LexerId() override;
    const char *ReadProperty(const char *key) override;
    int RestartLookBackLines() override;

private:
    ~LexerObject();
    // Runs the folder from the start of the line before the one holding start,
    // or from a resume point at start that it passed before.
    void FoldFromLineStart(Position start, Position length, int initialStyle, LexerDocument &document);

    const int languageId;
    const ColouriseFunction colouriser;
    const FoldFunction folder;
    [[maybe_unused]] const LexerFactory factory;
    const char *const name;
    const int restartLookBackLines;
    PropertySet properties;
    KeywordLists keywordLists;
};

} // namespace Tessera::Internal
