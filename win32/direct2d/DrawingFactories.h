// The makers of surfaces and fonts for a drawing technology: GDI for
// technology 0, Direct2D and DirectWrite for the others.
#pragma once

namespace Tessera::Internal {

// Installs the Windows surfaces and fonts as the makers DrawSurface::Create and
// PlatformFont::Create use.
void InstallWin32DrawingFactories() noexcept;

} // namespace Tessera::Internal
