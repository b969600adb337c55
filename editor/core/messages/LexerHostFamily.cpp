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
    // The value must not be null, because string_view measures it up to its NUL;
    // AnswerGetPropertyNumber checks this before calling.
    return ParseDecimal(std::string_view(value)).value_or(0);
}

} // namespace

// Finds the lexer host through the document, or makes one on first use and hands it to the
// document. The handlers below that need a host start here, so even a plain query can create one.
// Having a host does not mean having a lexer: Instance() may still be null, and each handler that
// uses the lexer chooses its own answer for that case.
LexerHost &EditorFront::LexerHostOfDocument() {
    if (LexerHost *host = LexerHostOf(*document))
        return *host;
    auto made = std::make_unique<LexerHost>(document);
    // The reference is taken before the move, which leaves the unique_ptr empty. Moving the
    // pointer does not move the host itself, so the reference stays valid while the document keeps
    // the host.
    LexerHost &host = *made;
    document->AdoptLexerHost(std::move(made));
    return host;
}

MessageResult EditorFront::AnswerColourise(std::uintptr_t, std::intptr_t lParam) {
    // A negative end means the whole text. Otherwise the end is rounded up to the start of the
    // line after the one holding the last requested character. With lines starting at 0, 10 and
    // 20, an end of 10 looks up position 9 and stays 10, while an end of 11 looks up position 10
    // and becomes 20. The start sent in wParam is not read.
    const Position end =
        lParam < 0 ? document->Length() : document->StartOfLine(document->LineOfPosition(lParam - 1) + 1);
    document->StyleUpToUnlessStyling(end);
    return 0;
}

MessageResult EditorFront::AnswerSetLexer(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    const int intW = static_cast<int>(wParam);
    host.SetLexerById(intW);
    return 0;
}

MessageResult EditorFront::AnswerGetLexerId(std::uintptr_t, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    return host.LanguageId();
}

MessageResult EditorFront::AnswerSetProperty(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    // Without a lexer the property is dropped and not kept for later, so the lexer has to be
    // chosen before its properties are set.
    if (lexer) {
        const Position r = lexer->StoreProperty(TextArgument(static_cast<std::intptr_t>(wParam)), TextArgument(lParam));
        // The lexer answers with the position from which styles are out of date; a negative answer
        // leaves the existing styling alone.
        if (r >= 0)
            document->InvalidateStyleFrom(r);
    }
    return 0;
}

MessageResult EditorFront::AnswerSetKeywords(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    if (lexer) {
        // wParam packs two numbers: the low byte is the first argument and the bits above it the
        // second. For example, 0x0203 passes 3 and then 2. As with properties, the keywords are
        // dropped when there is no lexer.
        const Position r =
            lexer->StoreKeywords(static_cast<int>(wParam & 0xFF), static_cast<int>(wParam >> 8), TextArgument(lParam));
        if (r >= 0)
            document->InvalidateStyleFrom(r);
    }
    return 0;
}

MessageResult EditorFront::AnswerGetProperty(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    // Binds the caller's buffer so that the text, or null when there is no lexer, goes through
    // CopyTextResult. The other text queries below use the same pattern.
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->ReadProperty(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr);
}

MessageResult EditorFront::AnswerGetPropertyNumber(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const char *value = lexer ? lexer->ReadProperty(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr;
    // lParam is the caller's default, used when there is no lexer or the value is null or empty. A
    // value that is present but not numeric gives 0 instead. With a default of 7, "12" answers 12,
    // "" answers 7 and "abc" answers 0.
    return value && *value ? LeadingInteger(value) : lParam;
}

MessageResult EditorFront::AnswerGetLexerName(std::uintptr_t, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->LexerName() : nullptr);
}

MessageResult EditorFront::AnswerLexerPrivateCall(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    // The pointer the lexer returns is passed back as an integer. What it and the lParam address
    // refer to is a matter between the caller and that lexer.
    return lexer ? reinterpret_cast<MessageResult>(lexer->ExtensionCall(intW, AddressOf<void>(lParam))) : 0;
}

MessageResult EditorFront::AnswerListPropertyNames(std::uintptr_t, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->ListPropertyNames() : nullptr);
}

MessageResult EditorFront::AnswerGetPropertyKind(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    return lexer ? lexer->PropertyKind(TextArgument(static_cast<std::intptr_t>(wParam))) : 0;
}

MessageResult EditorFront::AnswerGetPropertyHelp(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->PropertyHelp(TextArgument(static_cast<std::intptr_t>(wParam))) : nullptr);
}

MessageResult EditorFront::AnswerListKeywordSetNames(std::uintptr_t, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->ListKeywordSetNames() : nullptr);
}

MessageResult EditorFront::AnswerGetLexerLineEndTypes(std::uintptr_t, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    return lexer ? lexer->SupportedLineEnds() : 0;
}

MessageResult EditorFront::AnswerReserveSubStyles(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    // Without a lexer the answer is -1, so that it cannot be mistaken for a block starting at
    // style 0. The query for the first sub-style does the same, whereas the count query answers 0.
    return lexer ? lexer->ReserveSubStyles(intW, static_cast<int>(lParam)) : -1;
}

MessageResult EditorFront::AnswerGetSubStyleFirst(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    return lexer ? lexer->SubStyleFirst(intW) : -1;
}

MessageResult EditorFront::AnswerGetSubStyleCount(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    return lexer ? lexer->SubStyleCount(intW) : 0;
}

MessageResult EditorFront::AnswerReleaseSubStyles(std::uintptr_t, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    if (lexer)
        lexer->ReleaseSubStyles();
    return 0;
}

MessageResult EditorFront::AnswerAssignIdentifiers(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    if (lexer) {
        lexer->AssignIdentifiers(intW, TextArgument(lParam));
        // AssignIdentifiers is not asked for a start position, unlike StoreProperty and
        // StoreKeywords, so styles are invalidated from the beginning of the document.
        document->InvalidateStyleFrom(0);
    }
    return 0;
}

MessageResult EditorFront::AnswerGetSecondaryStyleOffset(std::uintptr_t, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    return lexer ? lexer->SecondaryStyleOffset() : 0;
}

MessageResult EditorFront::AnswerListSubStyleBases(std::uintptr_t, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->ListSubStyleBases() : nullptr);
}

MessageResult EditorFront::AnswerGetBaseStyle(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    // Without a lexer this answers 0, not the style number that was passed in; the primary style
    // query does the same.
    return lexer ? lexer->BaseStyleOfSubStyle(intW) : 0;
}

MessageResult EditorFront::AnswerGetPrimaryStyle(std::uintptr_t wParam, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    return lexer ? lexer->PrimaryStyleOf(intW) : 0;
}

MessageResult EditorFront::AnswerGetNamedStyleCount(std::uintptr_t, std::intptr_t) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    // The -1 keeps a missing lexer distinct from a lexer that reports zero named styles.
    return lexer ? lexer->NamedStyleCount() : -1;
}

MessageResult EditorFront::AnswerGetStyleName(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    // The style number is passed to the lexer without a range check here, so the lexer decides
    // what an unknown number yields. The tags and description queries work the same way.
    return textOf(lexer ? lexer->StyleName(intW) : nullptr);
}

MessageResult EditorFront::AnswerGetStyleTags(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->StyleTags(intW) : nullptr);
}

MessageResult EditorFront::AnswerGetStyleDescription(std::uintptr_t wParam, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    LexerInterface *lexer = host.Instance();
    const int intW = static_cast<int>(wParam);
    char *buffer = AddressOf<char>(lParam);
    const auto textOf = [buffer](const char *text) { return CopyTextResult(buffer, text); };
    return textOf(lexer ? lexer->StyleDescription(intW) : nullptr);
}

MessageResult EditorFront::AnswerSetLexerInstance(std::uintptr_t, std::intptr_t lParam) {
    LexerHost &host = LexerHostOfDocument();
    // The address is reinterpreted without a check, so lParam must point to an object that really
    // is a LexerInterface. The host is created first if the document has none, which lets a lexer
    // be installed without an earlier choice by id.
    host.SetLexerInstance(AddressOf<LexerInterface>(lParam));
    return 0;
}

} // namespace Tessera::Internal
