/*
 * Holds the platform layer's creator functions for surfaces and fonts in atomics and makes new
 * objects through them.
 */
#include "view/surface/DrawSurface.h"

#include <atomic>

namespace Tessera::Internal {

namespace {

std::atomic<DrawSurface::Creator> surfaceCreator{nullptr};
std::atomic<PlatformFont::Creator> fontCreator{nullptr};

} // namespace

void DrawSurface::InstallCreator(Creator creator) noexcept {
    surfaceCreator.store(creator);
}

std::unique_ptr<DrawSurface> DrawSurface::Create(int technology) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // installs a creator in between.
    const Creator creator = surfaceCreator.load();
    return creator ? creator(technology) : nullptr;
}

void PlatformFont::InstallCreator(Creator creator) noexcept {
    fontCreator.store(creator);
}

std::shared_ptr<PlatformFont> PlatformFont::Create(const FontParameters &parameters) {
    const Creator creator = fontCreator.load();
    return creator ? creator(parameters) : std::make_shared<PlatformFont>(parameters);
}

} // namespace Tessera::Internal
