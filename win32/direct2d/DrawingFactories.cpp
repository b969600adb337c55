/*
 * Registers the surface and font creators for the Windows backends; the surface creator gives GDI
 * for technology 0 and Direct2D for any other number, negative or unknown ones included.
 */
#include "win32/direct2d/DrawingFactories.h"

#include "win32/direct2d/Direct2DSurface.h"
#include "win32/direct2d/DirectWriteFont.h"
#include "win32/surface/GdiSurface.h"

namespace Tessera::Internal {

namespace {

std::unique_ptr<DrawSurface> CreateSurfaceForTechnology(int technology) {
    return technology == 0 ? GdiSurface::Create() : Direct2DSurface::Create();
}

} // namespace

void InstallWin32DrawingFactories() noexcept {
    DrawSurface::InstallCreator(CreateSurfaceForTechnology);
    PlatformFont::InstallCreator(CreateFontForTechnology);
}

} // namespace Tessera::Internal
