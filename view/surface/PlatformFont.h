// A realised font shared by reference between styles, the call tip and the
// popup list. The platform layer installs a creator that makes its own kind;
// without one a font is only its description, which measuring surfaces that
// compute their own metrics (tests, benchmarks) are content with.
#pragma once

#include <memory>
#include <string>

namespace Tessera::Internal {

// What a font is made from.
struct FontParameters {
    std::string name;
    double size = 12.0; // pixels
    int weight = 400;
    bool italic = false;
    int extraFlags = 0;
    int technology = 0;
    int characterSet = 1;
    std::string locale;
    int stretch = 5;
};

// A font of the platform, shared by reference count.
class PlatformFont {
public:
    explicit PlatformFont(FontParameters parameters_) : parameters(std::move(parameters_)) {}
    virtual ~PlatformFont() = default;
    PlatformFont(const PlatformFont &) = delete;
    PlatformFont &operator=(const PlatformFont &) = delete;

    const FontParameters &Parameters() const noexcept { return parameters; }

    using Creator = std::shared_ptr<PlatformFont> (*)(const FontParameters &parameters);
    // Installed once by the platform layer before the first window is made.
    static void InstallCreator(Creator creator) noexcept;
    static std::shared_ptr<PlatformFont> Create(const FontParameters &parameters);

private:
    FontParameters parameters;
};

using FontReference = std::shared_ptr<PlatformFont>;

} // namespace Tessera::Internal
