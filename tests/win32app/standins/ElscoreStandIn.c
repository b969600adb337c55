/* A stand-in for the system's extended linguistic services library, built
   for the tests: the four Mapping entry points. It refuses records whose
   size field is not the record's size (40 and 32 bytes in a 32-bit program),
   offers only the Cyrillic-to-Latin service, which writes a few lower-case
   Cyrillic letters in Latin (others unchanged) with a terminator counted in
   the result's size, and counts the blocks it hands out that were not freed
   yet (StandInOutstandingBlocks). */
#include <windows.h>

#include <elscore.h>

#define STANDIN_EXPORT __declspec(dllexport)

#if !defined(_WIN64)
_Static_assert(sizeof(MAPPING_ENUM_OPTIONS) == 40 && sizeof(MAPPING_PROPERTY_BAG) == 32,
               "the records' sizes in a 32-bit program");
#endif

static const GUID CyrillicToLatin = {0x3DD12A98, 0x5AFD, 0x4903, {0xA1, 0x3F, 0xE1, 0x7E, 0x6C, 0x0B, 0xFE, 0x01}};

static LONG outstanding;

struct Letter {
    WCHAR cyrillic;
    WCHAR latin;
};
static const struct Letter Letters[] = {
    {0x0430, L'a'}, {0x0431, L'b'}, {0x0432, L'v'}, {0x0433, L'g'}, {0x0434, L'd'}, {0x0435, L'e'},
};

static void *Allocate(SIZE_T bytes) {
    void *block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
    if (block)
        InterlockedIncrement(&outstanding);
    return block;
}

static void Release(void *block) {
    if (block && HeapFree(GetProcessHeap(), 0, block))
        InterlockedDecrement(&outstanding);
}

STANDIN_EXPORT LONG StandInOutstandingBlocks(void) {
    return outstanding;
}

STANDIN_EXPORT HRESULT WINAPI MappingGetServices(PMAPPING_ENUM_OPTIONS options, PMAPPING_SERVICE_INFO *services,
                                                 DWORD *count) {
    if (!options || options->Size != sizeof(MAPPING_ENUM_OPTIONS) || !services || !count)
        return E_INVALIDARG;
    *services = NULL;
    *count = 0;
    if (!options->pGuid || !IsEqualGUID(options->pGuid, &CyrillicToLatin))
        return S_OK;
    PMAPPING_SERVICE_INFO info = Allocate(sizeof *info);
    if (!info)
        return E_OUTOFMEMORY;
    info->Size = sizeof *info;
    info->guid = CyrillicToLatin;
    *services = info;
    *count = 1;
    return S_OK;
}

STANDIN_EXPORT HRESULT WINAPI MappingFreeServices(PMAPPING_SERVICE_INFO services) {
    Release(services);
    return S_OK;
}

STANDIN_EXPORT HRESULT WINAPI MappingRecognizeText(PMAPPING_SERVICE_INFO service, LPCWSTR text, DWORD length,
                                                   DWORD index, PMAPPING_OPTIONS options, PMAPPING_PROPERTY_BAG bag) {
    (void)options;
    if (!service || !text || !bag || bag->Size != sizeof(MAPPING_PROPERTY_BAG) || index > length)
        return E_INVALIDARG;
    PMAPPING_DATA_RANGE range = Allocate(sizeof *range);
    WCHAR *units = Allocate((length - index + 1) * sizeof(WCHAR));
    if (!range || !units) {
        Release(range);
        Release(units);
        return E_OUTOFMEMORY;
    }
    for (DWORD i = index; i < length; i++) {
        WCHAR unit = text[i];
        for (size_t j = 0; j < sizeof Letters / sizeof Letters[0]; j++) {
            if (Letters[j].cyrillic == unit)
                unit = Letters[j].latin;
        }
        units[i - index] = unit;
    }
    range->dwStartIndex = index;
    range->dwEndIndex = length - 1;
    range->pData = units;
    range->dwDataSize = (length - index + 1) * sizeof(WCHAR);
    bag->prgResultRanges = range;
    bag->dwRangesCount = 1;
    return S_OK;
}

STANDIN_EXPORT HRESULT WINAPI MappingFreePropertyBag(PMAPPING_PROPERTY_BAG bag) {
    if (!bag || !bag->prgResultRanges)
        return E_INVALIDARG;
    for (DWORD i = 0; i < bag->dwRangesCount; i++)
        Release(bag->prgResultRanges[i].pData);
    Release(bag->prgResultRanges);
    bag->prgResultRanges = NULL;
    bag->dwRangesCount = 0;
    return S_OK;
}
