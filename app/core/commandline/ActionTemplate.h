// The command line of a web search or custom action: a template from the
// settings ("program parameters" or an address) with "%s" standing for the
// URL-encoded selection. It is no printf format: "%s" and "%%" are the only
// sequences replaced, and the selection never splits the line, since the
// template is split into program and parameters before it goes in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The longest command line the system starts.
inline constexpr std::size_t CommandLineLimit = 32767;

struct ActionCommandLine {
    std::u16string program; // or the address to open
    std::u16string parameters;
};

using EnvironmentExpander = std::function<std::u16string(std::u16string_view)>;

// The template split at its first argument, environment variables expanded
// in both parts, then "%s" replaced by the encoded selection and "%%" by "%".
// nullopt for a blank template or one whose line would exceed the limit.
std::optional<ActionCommandLine> ExpandActionTemplate(std::u16string_view pattern, std::u16string_view encodedSelection,
                                                      const EnvironmentExpander &expandEnvironment);

} // namespace Korvelin::App
