// The component's process-wide settings as the application sets them; the
// editor's lexer hosts read them.
#include "win32/Tessera.h"

#include "editor/lexerhost/LexerInstanceMaker.h"

namespace Tessera {

void InstallLexerMaker(LexerMaker maker) noexcept {
    Internal::InstallLexerInstanceMaker(maker);
}

void SetUrlMarkingLimit(unsigned int megabytes) noexcept {
    Internal::SetUrlMarkingLimit(megabytes);
}

} // namespace Tessera
