// A document loaded the way a file load fills one (undo collection off) with
// a catalogue lexer attached through a host that owns it: the setup the
// lexing and painting benchmarks share.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "document/LexerHostBase.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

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

// A referenced document loaded as the program loads a file: the storage
// reserved for the text first (with the program's room for editing), undo
// collection off.
inline Tessera::Internal::TextDocument *LoadAsAFile(std::string_view text) {
    using namespace Tessera::Internal;
    auto *document = new TextDocument();
    document->AddReference();
    document->SetCollectUndo(false);
    document->ReserveForLoading(static_cast<Position>(text.size()));
    document->AsLoader()->AppendLoadedData(text.data(), static_cast<Position>(text.size()));
    return document;
}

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

// The built-in scheme of the English name, case ignored; null when none has it.
inline const Schemes::SchemeRecord *BuiltinSchemeNamed(const std::string &wanted) {
    const auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes()) {
        const std::u16string_view name = scheme->name;
        bool same = name.size() == wanted.size();
        for (std::size_t i = 0; same && i < name.size(); i++)
            same = lower(name[i]) == lower(static_cast<unsigned char>(wanted[i]));
        if (same)
            return scheme;
    }
    return nullptr;
}

// The built-in scheme a benchmark's argument names; null, with a message,
// when none has that name.
inline const Schemes::SchemeRecord *BuiltinSchemeArgument(const std::string &name) {
    const Schemes::SchemeRecord *scheme = BuiltinSchemeNamed(name);
    if (!scheme)
        std::fprintf(stderr, "no built-in scheme named %s\n", name.c_str());
    return scheme;
}

inline void AttachLexer(const LexedDocument &loaded) {
    loaded.document->AdoptLexerHost(std::make_unique<BenchLexerHost>(loaded.document, loaded.lexer));
}

// The C++ lexer with folding on and the C++ keywords, attached to the document.
inline LexedDocument AttachCppLexer(Tessera::Internal::TextDocument *document) {
    using namespace Tessera::Internal;
    LexerInterface *lexer = CreateLexerInstance(*FindLexerRecordByName("cpp"));
    lexer->StoreProperty("fold", "1");
    lexer->StoreKeywords(0, 0, cppKeywords);
    const LexedDocument loaded{document, lexer};
    AttachLexer(loaded);
    return loaded;
}

// The lexer of a built-in scheme with its dialect and keyword lists, as the
// program applies them, folding on, attached to the document (plain text
// keeps no style bytes, as in the program); without a scheme the C++ lexer
// with the C++ keywords. Gives the lexer's record.
inline const Tessera::Internal::LexerRecord &AttachSchemeLexer(Tessera::Internal::TextDocument *document,
                                                               const Schemes::SchemeRecord *scheme) {
    using namespace Tessera::Internal;
    constexpr int plainTextLanguageId = 1;
    if (!scheme) {
        AttachCppLexer(document);
        return *FindLexerRecordByName("cpp");
    }
    const LexerRecord &record = FindLexerRecord(Schemes::LexerIdForApply(scheme->lexerId));
    LexerInterface *lexer = CreateLexerInstance(record);
    lexer->StoreProperty("fold", "1");
    if (const auto lang = Schemes::LexerLangValue(*scheme, 0, Schemes::CsvOption::Default))
        lexer->StoreProperty("lexer.lang", lang->c_str());
    scheme->ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { lexer->StoreKeywords(list, flags, words); });
    if (record.languageId == plainTextLanguageId)
        document->EnableStyleBytes(false);
    AttachLexer({document, lexer});
    return record;
}

} // namespace Korvelin::Bench
