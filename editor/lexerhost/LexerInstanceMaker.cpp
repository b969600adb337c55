/*
 * Keeps the installed lexer maker and the URL size limit in two process-wide atomics, so that each
 * can be set and read from different threads without a lock around the calls.
 */
#include "editor/lexerhost/LexerInstanceMaker.h"

#include <atomic>

namespace Tessera::Internal {

namespace {

std::atomic<LexerInstanceMaker> installedMaker{nullptr};
std::atomic<unsigned int> urlMarkingLimit{256};

} // namespace

void InstallLexerInstanceMaker(LexerInstanceMaker maker) noexcept {
    installedMaker.store(maker);
}

LexerInstanceMaker InstalledLexerInstanceMaker() noexcept {
    return installedMaker.load();
}

void SetUrlMarkingLimit(unsigned int megabytes) noexcept {
    urlMarkingLimit.store(megabytes);
}

unsigned int UrlMarkingLimit() noexcept {
    return urlMarkingLimit.load();
}

} // namespace Tessera::Internal
