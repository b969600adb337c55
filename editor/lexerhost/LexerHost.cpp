/*
 * Both ways of setting a lexer, by id and by ready-made instance, end in Replace, which swaps the
 * instance, its id and the document's style bytes together. PrepareUrlMarking decides from that id
 * and the text size whether URLs are marked and which styles are left out; MarkUrls passes those
 * styles to the scan.
 */
#include "editor/lexerhost/LexerHost.h"

#include <cassert>

#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "editor/lexerhost/LexerInstanceMaker.h"

namespace Tessera::Internal {

namespace {

// Lexers whose own styles must never be marked as URLs beyond the
// always-excluded default styles 32-39.
struct UrlExclusion {
    int languageId;
    int firstStyle;
    int lastStyle;
};

constexpr int rebolId = 71;
constexpr int markdownId = 98;

// Language id 0 stands for every language here, so its row applies along with that of the current
// one: Markdown leaves out 32-39 and 71-73.
constexpr UrlExclusion urlExclusions[] = {
    {.languageId = 0, .firstStyle = 32, .lastStyle = 39},
    {.languageId = rebolId, .firstStyle = 25, .lastStyle = 26},
    {.languageId = markdownId, .firstStyle = 71, .lastStyle = 73},
};

} // namespace

void LexerHost::Replace(LexerInterface *newInstance, int newId) {
    LexerInterface *previous = instance;
    instance = newInstance;
    // An instance that is set again must not be destroyed, as it is still in use.
    if (previous && previous != newInstance) {
        previous->Destroy();
        if (document)
            document->ForgetResumePoints();
    }
    languageId = newId;
    // A plain-text document keeps no style bytes; switching them resets the
    // styled-to position.
    if (document)
        document->EnableStyleBytes(newId != plainTextId);
    CheckInvariants();
}

void LexerHost::SetLexerById(int id) {
    if (id == 0) {
        Replace(nullptr, 0);
        return;
    }
    const LexerInstanceMaker maker = InstalledLexerInstanceMaker();
    LexerInterface *made = maker ? maker(id) : nullptr;
    // The id is taken from the instance made, which may differ from the one asked for.
    Replace(made, made ? made->LexerId() : plainTextId);
}

void LexerHost::SetLexerInstance(LexerInterface *newInstance) {
    Replace(newInstance, newInstance ? newInstance->LexerId() : 0);
}

bool LexerHost::PrepareUrlMarking() {
    urlMarking = false;
    const unsigned int limit = UrlMarkingLimit();
    if (languageId == 0 || limit == 0 || !document)
        return false;
    // The shift rounds down to whole megabytes, so with a limit of 256 a text just short of 257 is
    // still marked.
    const auto megabytes = static_cast<unsigned long long>(document->Length()) >> 20;
    if (limit < megabytes)
        return false;
    urlMarking = true;
    // The set is built only here, from the current language id, so a change of lexer needs a new
    // call.
    excludedStyles.reset();
    for (const UrlExclusion &exclusion : urlExclusions) {
        if (exclusion.languageId != 0 && exclusion.languageId != languageId)
            continue;
        for (int style = exclusion.firstStyle; style <= exclusion.lastStyle; style++)
            excludedStyles.set(static_cast<std::size_t>(style));
    }
    return true;
}

void LexerHost::MarkUrls(Position start, Position length) {
    if (document)
        MarkUrlIndicators(*document, start, length, excludedStyles);
}

void LexerHost::CheckInvariants() const {
#ifndef NDEBUG
    // Without an instance the host is either lexer-less or plain text.
    assert(instance != nullptr || languageId == 0 || languageId == plainTextId);
#endif
}

LexerHost *LexerHostOf(TextDocument &document) noexcept {
    return dynamic_cast<LexerHost *>(document.CurrentLexerHost());
}

bool PrepareUrlMarkingOf(TextDocument &document) {
    LexerHost *host = LexerHostOf(document);
    return host && host->PrepareUrlMarking();
}

} // namespace Tessera::Internal
