/*
 * Maps and classifies UTF-16 text with Windows functions, and transliterates it with the Extended
 * Linguistic Services, loaded at run time. Case mapping of whole strings goes through the free
 * MapWideString, which the member of that name and the title-case probe share. Transliterate finds
 * a service by its GUID, runs it and copies the text out before releasing what the service
 * allocated. Failures come back as an empty string, not as an error.
 */
#include "app/win32/text/WindowsTextMapping.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/OptionalLibrary.h"

#include <windows.h>

#include <elscore.h>

#include <climits>

namespace Korvelin::App {

namespace {

using Commands::TransliterationService;

// Windows 7: the first version with the transliteration services and the
// locale mapping's title case.
constexpr DWORD Windows7Version = 0x601;

struct ServiceGuid {
    TransliterationService service;
    GUID guid;
};
// A service without a row here makes Transliterate return empty text.
constexpr ServiceGuid ServiceGuids[] = {
    {.service = TransliterationService::ChineseTraditionalToSimplified,
     .guid = {0xA3A8333B, 0xF4FC, 0x42F6, {0xA0, 0xC4, 0x04, 0x62, 0xFE, 0x73, 0x17, 0xCB}}},
    {.service = TransliterationService::ChineseSimplifiedToTraditional,
     .guid = {0x3CACCDC8, 0x5590, 0x42DC, {0x9A, 0x7B, 0xB5, 0xA6, 0xB5, 0xB3, 0xB6, 0x3B}}},
    {.service = TransliterationService::MalayalamToLatin,
     .guid = {0xD8B983B1, 0xF8BF, 0x4A2B, {0xBC, 0xD5, 0x5B, 0x5E, 0xA2, 0x06, 0x13, 0xE1}}},
    {.service = TransliterationService::DevanagariToLatin,
     .guid = {0xC4A4DCFE, 0x2661, 0x4D02, {0x98, 0x35, 0xF4, 0x81, 0x87, 0x10, 0x98, 0x03}}},
    {.service = TransliterationService::CyrillicToLatin,
     .guid = {0x3DD12A98, 0x5AFD, 0x4903, {0xA1, 0x3F, 0xE1, 0x7E, 0x6C, 0x0B, 0xFE, 0x01}}},
    {.service = TransliterationService::BengaliToLatin,
     .guid = {0xF4DFD825, 0x91A4, 0x489F, {0x85, 0x5E, 0x9A, 0xD9, 0xBE, 0xE5, 0x57, 0x27}}},
    {.service = TransliterationService::HangulDecomposition,
     .guid = {0x4BA2A721, 0xE43D, 0x41B7, {0xB3, 0x30, 0x53, 0x6A, 0xE1, 0xE4, 0x88, 0x63}}},
};

// The services check the records' sizes: 40 and 32 bytes in the 32-bit program.
static_assert(sizeof(void *) != 4 || (sizeof(MAPPING_ENUM_OPTIONS) == 40 && sizeof(MAPPING_PROPERTY_BAG) == 32));

using GetServicesFunction = HRESULT(WINAPI *)(PMAPPING_ENUM_OPTIONS, PMAPPING_SERVICE_INFO *, DWORD *);
using FreeServicesFunction = HRESULT(WINAPI *)(PMAPPING_SERVICE_INFO);
using RecognizeTextFunction = HRESULT(WINAPI *)(PMAPPING_SERVICE_INFO, LPCWSTR, DWORD, DWORD, PMAPPING_OPTIONS,
                                                PMAPPING_PROPERTY_BAG);
using FreePropertyBagFunction = HRESULT(WINAPI *)(PMAPPING_PROPERTY_BAG);

// Positions in the constructor's list of exported names; the two orders must match, because
// Transliterate casts each entry to a signature by its position.
enum ServiceEntry : std::size_t {
    GetServices,
    FreeServices,
    RecognizeText,
    FreePropertyBag
};

// Both types are 16 bits wide on Windows. The view need not end in a null, so the length has to
// travel with the pointer.
const wchar_t *WidePointer(std::u16string_view text) {
    return reinterpret_cast<const wchar_t *>(text.data());
}

} // namespace

WindowsTextMapping::WindowsTextMapping(const wchar_t *servicesLibrary, LibraryLoader loader)
    : library(servicesLibrary,
              {"MappingGetServices", "MappingFreeServices", "MappingRecognizeText", "MappingFreePropertyBag"}, loader) {
}

// Maps in the user's default locale, which the null locale name selects. The first call measures
// and the second writes, since the mapped text may differ in length from the source. Empty input
// returns early because the system function rejects a length of zero; the upper limit is there
// because it takes the length as an int.
std::u16string MapWideString(std::u16string_view text, unsigned flags) {
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int units = static_cast<int>(text.size());
    const int length = LCMapStringEx(nullptr, flags, WidePointer(text), units, nullptr, 0, nullptr, nullptr, 0);
    if (length <= 0)
        return {};
    std::u16string mapped(static_cast<std::size_t>(length), u'\0');
    const int written = LCMapStringEx(nullptr, flags, WidePointer(text), units,
                                      reinterpret_cast<wchar_t *>(mapped.data()), length, nullptr, nullptr, 0);
    if (written <= 0)
        return {};
    // The source length is passed explicitly, so the count includes no terminator and each unit
    // kept is text.
    mapped.resize(static_cast<std::size_t>(written));
    return mapped;
}

std::u16string WindowsTextMapping::MapWideString(std::u16string_view text, unsigned flags) {
    // The App qualifier picks the free function; without it the member would call itself without
    // end.
    return App::MapWideString(text, flags);
}

// Judges a single UTF-16 unit, as do the other one-unit functions here, so a character outside the
// basic plane is seen as two separate surrogates.
bool WindowsTextMapping::IsUpper(char16_t unit) {
    return IsCharUpperW(static_cast<wchar_t>(unit)) != FALSE;
}

bool WindowsTextMapping::IsLower(char16_t unit) {
    return IsCharLowerW(static_cast<wchar_t>(unit)) != FALSE;
}

bool WindowsTextMapping::IsAlphaNumeric(char16_t unit) {
    return IsCharAlphaNumericW(static_cast<wchar_t>(unit)) != FALSE;
}

// The one-character forms of CharUpperW and CharLowerW take the character in
// the pointer's low word.
char16_t WindowsTextMapping::ToUpper(char16_t unit) {
    // Widening the unit leaves the upper bits zero, which tells Windows it is a character and not
    // a string address. One unit gives one unit, so a mapping that needs two, such as ß to SS,
    // cannot come out of this.
    return static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(ULONG_PTR{unit}))));
}

char16_t WindowsTextMapping::ToLower(char16_t unit) {
    return static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(ULONG_PTR{unit}))));
}

bool WindowsTextMapping::MapsTitleCase() {
    // Some systems accept the title-case flag but only lower the text: a
    // probe at first use decides between it and the commands' own word rule.
    static const bool mapsTitleCase = [] {
        // Tested first, so that older systems never see the title-case flag. The answer is
        // computed once and kept for the process.
        if (Process().windowsVersion < Windows7Version)
            return false;
        // A system that only lowers the text returns "ab cd" here, which fails the comparison.
        return App::MapWideString(u"ab cd", LCMAP_TITLECASE | LCMAP_LINGUISTIC_CASING) == u"Ab Cd";
    }();
    return mapsTitleCase;
}

std::u16string WindowsTextMapping::Transliterate(TransliterationService service, std::u16string_view text) {
    const GUID *guid = nullptr;
    for (const ServiceGuid &entry : ServiceGuids) {
        if (entry.service == service)
            guid = &entry.guid;
    }
    // The cheap tests come before Load, so empty text or an older Windows does not cause the
    // library to be loaded. The size limit is there because the service takes the length as a
    // DWORD.
    if (!guid || text.empty() || text.size() > MAXDWORD || Process().windowsVersion < Windows7Version ||
        !library.Load())
        return {};
    const auto getServices = library.Entry<GetServicesFunction>(GetServices);
    const auto freeServices = library.Entry<FreeServicesFunction>(FreeServices);
    const auto recognizeText = library.Entry<RecognizeTextFunction>(RecognizeText);
    const auto freePropertyBag = library.Entry<FreePropertyBagFunction>(FreePropertyBag);
    MAPPING_ENUM_OPTIONS options{};
    options.Size = sizeof options;
    // The options take a pointer to a non-const GUID, so the table's constant is copied; the copy
    // must outlive the getServices call.
    GUID wanted = *guid;
    options.pGuid = &wanted;
    PMAPPING_SERVICE_INFO services = nullptr;
    DWORD serviceCount = 0;
    if (FAILED(getServices(&options, &services, &serviceCount)) || !services)
        return {};
    std::u16string result;
    // The GUID asks for one particular service, so the first entry is the one used. An empty list
    // skips the work but still reaches freeServices.
    if (serviceCount > 0) {
        MAPPING_PROPERTY_BAG bag{};
        bag.Size = sizeof bag;
        if (SUCCEEDED(recognizeText(services, WidePointer(text), static_cast<DWORD>(text.size()), 0, nullptr, &bag))) {
            if (bag.dwRangesCount > 0 && bag.prgResultRanges) {
                // Only the first result range is read.
                const MAPPING_DATA_RANGE &range = bag.prgResultRanges[0];
                const auto *units = static_cast<const char16_t *>(range.pData);
                if (units && range.dwDataSize >= sizeof(char16_t) && units[0] != u'\0')
                    result.assign(units, range.dwDataSize / sizeof(char16_t));
                // The text's terminator, where the size counts it, is not text.
                while (!result.empty() && result.back() == u'\0')
                    result.pop_back();
            }
            // The range data belongs to the bag, so this must follow the copy into result. Only a
            // successful recognition leaves a bag to free.
            freePropertyBag(&bag);
        }
    }
    // Comes last, because the recognition above works on this service record.
    freeServices(services);
    return result;
}

// One instance for the process, built on the first call.
WindowsTextMapping &TheTextMapping() {
    static WindowsTextMapping mapping;
    return mapping;
}

} // namespace Korvelin::App
