// The lexer messages of the front layer: choosing the lexer, its properties
// and keyword lists, and what it says about its styles.
#include <memory>

#include "base/text/AsciiCharacters.h"
#include "base/text/DecimalNumber.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"
#include "editor/lexerhost/LexerHost.h"
#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {

namespace {

// A NUL-terminated text argument; a null address reads as an empty text.
const char *TextArgument(std::intptr_t value) noexcept {
    const char *text = AddressOf<const char>(value);
    return text ? text : "";
}

// The leading decimal integer of a property value (leading blanks and a
// sign allowed), 0 when no digit follows; clamped to the result's range.
MessageResult LeadingInteger(const char *value) noexcept {
    return ParseDecimal(std::string_view(value)).value_or(0);
}

} // namespace

LexerHost &EditorFront::LexerHostOfDocument() {
    if (LexerHost *host = LexerHostOf(*document))
        return *host;
    auto made = std::make_unique<LexerHost>(document);
    LexerHost &host = *made;
    document->AdoptLexerHost(std::move(made));
    return host;
}

MessageAnswer EditorFront::ServeLexerHost(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == ECM_COLOURISE) {
        const Position end =
            lParam < 0 ? document->Length() : document->StartOfLine(document->LineOfPosition(lParam - 1) + 1);
        document->StyleUpToUnlessStyling(end);
        return 0;
    }
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    switch (message) {
    case ECM_SET_LEXER:
        host.SetLexerById(intW);
        return 0;
    case ECM_GET_LEXER_ID:
        return host.LanguageId();
    case ECM_SET_PROPERTY:
        if (lexer) {
            const Position r =
                lexer->StoreProperty(TextArgument(static_cast<std::intptr_t>(wParam)), TextArgument(lParam));
            if (r >= 0)
                document->InvalidateStyleFrom(r);
        }
        return 0;
    case ECM_SET_KEYWORDS:
        if (lexer) {
            const Position r = lexer->StoreKeywords(static_cast<int>(wParam & 0xFF), static_cast<int>(wParam >> 8),
                                                    TextArgument(lParam));
            if (r >= 0)
                document->InvalidateStyleFrom(r);
        }
        return 0;
    case ECM_GET_PROPERTY:
        return textOf(lexer ? lexer->ReadProperty(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr);
    case ECM_GET_PROPERTY_NUMBER: {
        const char *value = lexer ? lexer->ReadProperty(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr;
        return value && *value ? LeadingInteger(value) : lParam;
    }
    case ECM_GET_LEXER_NAME:
        return textOf(lexer ? lexer->LexerName() : nullptr);
    case ECM_LEXER_PRIVATE_CALL:
        return lexer ? reinterpret_cast<MessageResult>(lexer->ExtensionCall(intW, AddressOf<void>(lParam))) : 0;
    case ECM_LIST_PROPERTY_NAMES:
        return textOf(lexer ? lexer->ListPropertyNames() : nullptr);
    case ECM_GET_PROPERTY_KIND:
        return lexer ? lexer->PropertyKind(TextArgument(static_cast<std::intptr_t>(wParam))) : 0;
    case ECM_GET_PROPERTY_HELP:
        return textOf(lexer ? lexer->PropertyHelp(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr);
    case ECM_LIST_KEYWORD_SET_NAMES:
        return textOf(lexer ? lexer->ListKeywordSetNames() : nullptr);
    case ECM_GET_LEXER_LINE_END_TYPES:
        return lexer ? lexer->SupportedLineEnds() : 0;
    case ECM_RESERVE_SUB_STYLES:
        return lexer ? lexer->ReserveSubStyles(intW, static_cast<int>(lParam)) : -1;
    case ECM_GET_SUB_STYLE_FIRST:
        return lexer ? lexer->SubStyleFirst(intW) : -1;
    case ECM_GET_SUB_STYLE_COUNT:
        return lexer ? lexer->SubStyleCount(intW) : 0;
    case ECM_RELEASE_SUB_STYLES:
        if (lexer)
            lexer->ReleaseSubStyles();
        return 0;
    case ECM_ASSIGN_IDENTIFIERS:
        if (lexer) {
            lexer->AssignIdentifiers(intW, TextArgument(lParam));
            document->InvalidateStyleFrom(0);
        }
        return 0;
    case ECM_GET_SECONDARY_STYLE_OFFSET:
        return lexer ? lexer->SecondaryStyleOffset() : 0;
    case ECM_LIST_SUB_STYLE_BASES:
        return textOf(lexer ? lexer->ListSubStyleBases() : nullptr);
    case ECM_GET_BASE_STYLE:
        return lexer ? lexer->BaseStyleOfSubStyle(intW) : 0;
    case ECM_GET_PRIMARY_STYLE:
        return lexer ? lexer->PrimaryStyleOf(intW) : 0;
    case ECM_GET_NAMED_STYLE_COUNT:
        return lexer ? lexer->NamedStyleCount() : -1;
    case ECM_GET_STYLE_NAME:
        return textOf(lexer ? lexer->StyleName(intW) : nullptr);
    case ECM_GET_STYLE_TAGS:
        return textOf(lexer ? lexer->StyleTags(intW) : nullptr);
    case ECM_GET_STYLE_DESCRIPTION:
        return textOf(lexer ? lexer->StyleDescription(intW) : nullptr);
    case ECM_SET_LEXER_INSTANCE:
        host.SetLexerInstance(AddressOf<LexerInterface>(lParam));
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
