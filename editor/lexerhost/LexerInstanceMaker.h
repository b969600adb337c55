// The process-wide maker of lexer instances by language id. The editor does
// not link the lexers: the layer that does (the Windows host, the test
// host, the fuzz targets) installs a maker once at start-up, and every
// lexer host asks it. Without one, every id but 0 gives the plain-text
// lexer without an instance.
#pragma once

namespace Tessera::Internal {

class LexerInterface;

// A new instance for the language id (the plain-text lexer, id 1, for an id
// no lexer has); the instance reports its own id. Released with Destroy.
using LexerInstanceMaker = LexerInterface *(*)(int languageId);

void InstallLexerInstanceMaker(LexerInstanceMaker maker) noexcept;
LexerInstanceMaker InstalledLexerInstanceMaker() noexcept;

// The size above which URLs are not marked, in whole megabytes of text; 0
// switches URL marking off. 256 until the container sets it; the lexer
// hosts only read it.
void SetUrlMarkingLimit(unsigned int megabytes) noexcept;
unsigned int UrlMarkingLimit() noexcept;

} // namespace Tessera::Internal
