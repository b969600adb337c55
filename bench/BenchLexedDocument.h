// A document loaded the way a file load fills one (undo collection off) with
// a catalogue lexer attached through a host that owns it: the setup the
// lexing and painting benchmarks share.
#pragma once

#include <memory>
#include <string>

#include "document/LexerHostBase.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"

namespace Korvelin::Bench {

// The lexer host of a benchmark's document; it owns the lexer.
class BenchLexerHost final : public Tessera::Internal::LexerHostBase {
public:
    BenchLexerHost(Tessera::Internal::TextDocument *document_, Tessera::Internal::LexerInterface *lexer) noexcept
        : LexerHostBase(document_) {
        instance = lexer;
    }
};

// A referenced document holding the text, and a new instance of the lexer
// with folding on; the caller stores its lists and properties, then attaches
// it with AttachLexer.
struct LexedDocument {
    Tessera::Internal::TextDocument *document;
    Tessera::Internal::LexerInterface *lexer;
};

// The C++ keywords the painting and typing benchmarks style with.
inline constexpr const char *cppKeywords =
    "alignas alignof and asm auto bool break case catch char class const constexpr continue decltype default delete "
    "do double else enum explicit export extern false final float for friend goto if inline int long mutable "
    "namespace new noexcept nullptr operator override private protected public return short signed sizeof static "
    "struct switch template this throw true try typedef typename union unsigned using virtual void volatile while";

inline LexedDocument LoadWithLexer(const std::string &text, const Tessera::Internal::LexerRecord &record) {
    using namespace Tessera::Internal;
    auto *document = new TextDocument();
    document->AddReference();
    document->SetCollectUndo(false);
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    LexerInterface *lexer = CreateLexerInstance(record);
    lexer->StoreProperty("fold", "1");
    return {document, lexer};
}

inline void AttachLexer(const LexedDocument &loaded) {
    loaded.document->AdoptLexerHost(std::make_unique<BenchLexerHost>(loaded.document, loaded.lexer));
}

} // namespace Korvelin::Bench
