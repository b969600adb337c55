/* A stand-in for the system's Unicode character database library, built for
   the tests: the three entry points the program calls, answering for a few
   characters only ("A", "a" and U+1F600), with the database's numbers for the
   general-category property (0x1005) and its values (1 upper-case letter,
   2 lower-case letter, 26 other symbol). */
#include <stdint.h>
#include <string.h>

#define STANDIN_EXPORT __declspec(dllexport)

enum {
    GeneralCategory = 0x1005,
    Unassigned = 0,
    UppercaseLetter = 1,
    LowercaseLetter = 2,
    OtherSymbol = 26
};

struct KnownCharacter {
    int32_t code;
    const char *name;
    int32_t category;
};

static const struct KnownCharacter Known[] = {
    {0x41, "LATIN CAPITAL LETTER A", UppercaseLetter},
    {0x61, "LATIN SMALL LETTER A", LowercaseLetter},
    {0x1F600, "GRINNING FACE", OtherSymbol},
};

static const struct KnownCharacter *Find(int32_t code) {
    for (size_t i = 0; i < sizeof Known / sizeof Known[0]; i++) {
        if (Known[i].code == code)
            return &Known[i];
    }
    return NULL;
}

/* The name's length; the name copied with its terminator when it fits. */
STANDIN_EXPORT int32_t __cdecl u_charName(int32_t code, int nameChoice, char *buffer, int32_t bufferLength,
                                          int *errorCode) {
    const struct KnownCharacter *known = Find(code);
    const int32_t length = known ? (int32_t)strlen(known->name) : 0;
    (void)nameChoice;
    if (!errorCode || *errorCode > 0)
        return 0;
    if (length < bufferLength && buffer) {
        memcpy(buffer, known ? known->name : "", (size_t)length + 1);
    } else {
        *errorCode = 15; /* the buffer is too small */
    }
    return length;
}

STANDIN_EXPORT int32_t __cdecl u_getIntPropertyValue(int32_t code, int property) {
    const struct KnownCharacter *known = Find(code);
    return property == GeneralCategory && known ? known->category : Unassigned;
}

STANDIN_EXPORT const char *__cdecl u_getPropertyValueName(int property, int32_t value, int nameChoice) {
    if (property != GeneralCategory)
        return NULL;
    switch (value) {
    case UppercaseLetter:
        return nameChoice == 0 ? "Lu" : "Uppercase_Letter";
    case LowercaseLetter:
        return nameChoice == 0 ? "Ll" : "Lowercase_Letter";
    case OtherSymbol:
        return nameChoice == 0 ? "So" : "Other_Symbol";
    case Unassigned:
        return nameChoice == 0 ? "Cn" : "Unassigned";
    default:
        return NULL;
    }
}
