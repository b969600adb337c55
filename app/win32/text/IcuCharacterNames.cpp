/*
 * Looks up a character's name and general category through three functions of a library loaded at
 * run time. Describe loads the library, fetches the typed entry points and copies their answers
 * into a description. No library means no description, while a failed name lookup only leaves the
 * name empty.
 */
#include "app/win32/text/IcuCharacterNames.h"

#include "app/win32/base/OptionalLibrary.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace Korvelin::App {

namespace {

// The library's constants: the extended name choice, the general-category
// property and the short and long name choices.
constexpr int ExtendedCharacterName = 2;
constexpr int GeneralCategoryProperty = 0x1005;
constexpr int ShortPropertyName = 0;
constexpr int LongPropertyName = 1;
// Room for the name in the info text's 256 bytes.
constexpr int NameBufferSize = 256 - 7;

using CharNameFunction = std::int32_t(__cdecl *)(std::int32_t, int, char *, std::int32_t, int *);
using GetIntPropertyValueFunction = std::int32_t(__cdecl *)(std::int32_t, int);
using GetPropertyValueNameFunction = const char *(__cdecl *)(int, std::int32_t, int);

// Positions in the constructor's list of exported names; both must keep the same order, or a
// function would be called through the wrong signature.
enum IcuEntry : std::size_t {
    CharName,
    GetIntPropertyValue,
    GetPropertyValueName
};

// The library returns null for a value without a name, and a std::string must not be built from
// null.
std::string NameText(const char *name) {
    return name ? std::string(name) : std::string();
}

} // namespace

IcuCharacterNames::IcuCharacterNames(const wchar_t *libraryName, LibraryLoader loader)
    : library(libraryName, {"u_charName", "u_getIntPropertyValue", "u_getPropertyValueName"}, loader) {}

std::optional<Commands::CharacterDescription> IcuCharacterNames::Describe(char32_t codePoint) {
    if (!library.Load())
        return std::nullopt;
    const auto charName = library.Entry<CharNameFunction>(CharName);
    const auto getIntPropertyValue = library.Entry<GetIntPropertyValueFunction>(GetIntPropertyValue);
    const auto getPropertyValueName = library.Entry<GetPropertyValueNameFunction>(GetPropertyValueName);
    Commands::CharacterDescription description;
    char name[NameBufferSize]{};
    // Has to start at zero: ICU functions do nothing when handed an error code that already
    // reports a failure.
    int error = 0;
    const auto value = static_cast<std::int32_t>(codePoint);
    const std::int32_t length = charName(value, ExtendedCharacterName, name, NameBufferSize, &error);
    // ICU warnings are negative and failures positive, so a warning still yields a name. A name of
    // exactly 249 bytes fills the buffer without a terminator and is cut to 248.
    if (length > 0 && error <= 0)
        description.name.assign(name, static_cast<std::size_t>(std::min(length, NameBufferSize - 1)));
    // For U+0041 the category comes out as Lu in the short form and Uppercase_Letter in the long
    // one.
    const std::int32_t category = getIntPropertyValue(value, GeneralCategoryProperty);
    description.categoryShort = NameText(getPropertyValueName(GeneralCategoryProperty, category, ShortPropertyName));
    description.categoryLong = NameText(getPropertyValueName(GeneralCategoryProperty, category, LongPropertyName));
    return description;
}

IcuCharacterNames &TheCharacterNames() {
    static IcuCharacterNames names;
    return names;
}

} // namespace Korvelin::App
