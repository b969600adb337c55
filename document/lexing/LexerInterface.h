// The interface of a lexer instance as the editing component's lexer host
// calls it, slot by slot. Every text result is a NUL-terminated text that the
// instance owns or that is static.
#pragma once

#include "document/basics/Positions.h"
#include "document/lexing/LexerDocument.h"

namespace Tessera::Internal {

class LexerInterface {
public:
    // 3 for this version of the interface.
    virtual int InterfaceVersion() = 0;
    // Releases the keyword lists, the properties and the instance itself.
    virtual void Destroy() = 0;
    virtual const char *ListPropertyNames() = 0;
    virtual int PropertyKind(const char *name) = 0;
    virtual const char *PropertyHelp(const char *name) = 0;
    // 0 when the value was added or changed (restyle from 0), -1 when it was
    // already stored with this value.
    virtual Position StoreProperty(const char *key, const char *value) = 0;
    virtual const char *ListKeywordSetNames() = 0;
    // -1 for an index above 14; otherwise rebuilds that list and returns 0.
    virtual Position StoreKeywords(int index, int flags, const char *text) = 0;
    // Styles [start, start + length).
    virtual void ColouriseRange(Position start, Position length, int initialStyle, LexerDocument *document) = 0;
    // Sets fold levels from the line before the one holding start.
    virtual void FoldRange(Position start, Position length, int initialStyle, LexerDocument *document) = 0;
    virtual void *ExtensionCall(int operation, void *pointer) = 0;
    // Line ends supported beyond CR, LF and CR LF.
    virtual int SupportedLineEnds() = 0;
    virtual int ReserveSubStyles(int baseStyle, int count) = 0;
    virtual int SubStyleFirst(int baseStyle) = 0;
    virtual int SubStyleCount(int baseStyle) = 0;
    virtual int BaseStyleOfSubStyle(int style) = 0;
    virtual int PrimaryStyleOf(int style) = 0;
    virtual void ReleaseSubStyles() = 0;
    virtual void AssignIdentifiers(int style, const char *identifiers) = 0;
    virtual int SecondaryStyleOffset() = 0;
    virtual const char *ListSubStyleBases() = 0;
    virtual int NamedStyleCount() = 0;
    virtual const char *StyleName(int style) = 0;
    virtual const char *StyleTags(int style) = 0;
    virtual const char *StyleDescription(int style) = 0;
    virtual const char *LexerName() = 0;
    virtual int LexerId() = 0;
    // The stored value, "" when the key was never stored.
    virtual const char *ReadProperty(const char *key) = 0;
    // How much of what lies before a line start a restyle from there depends
    // on: N > 0 when all the lexer reads and carries of it are the text,
    // styles, line states and fold levels of the last N lines, blank or not;
    // 0 when it cannot bound that (it restarts further up, or carries state in
    // nothing the document stores). Styles kept from before an edit stand again
    // only for a lexer that bounds it.
    virtual int RestartLookBackLines() { return 0; }

protected:
    // Instances are released through Destroy only.
    ~LexerInterface() = default;
};

} // namespace Tessera::Internal
