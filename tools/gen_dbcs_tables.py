#!/usr/bin/env python3
"""Generates document/text/tables/DbcsClassData.h and .cpp: the class of every double-byte
value 0x8000-0xFFFF for the DBCS code pages 932, 936, 949, 950 and 1361
(Johab), as run lists of 16-bit entries (run length << 3 | class) starting at
0x8000.

The main mappings come from Python's codecs cp932, gbk (936), cp949 (949),
cp950 (950) and johab (1361), which follow the Windows tables; the fallbacks
for unmapped and user-defined pairs come from glibc's iconv (through ctypes):
SHIFT_JISX0213 (the Shift_JIS-2004 form) for 932 and BIG5-HKSCS for 950. The
classes of the mapped characters come from the Unicode character database
(the same properties file as tools/gen_unicode_tables.py). Run from the repository root:

    python3 tools/gen_dbcs_tables.py /tmp/ucd/properties.json

As a cross-check the script prints how many values would differ with glibc's
own converters (CP932, GBK, UHC, CP950, JOHAB) as the main mapping. For 932,
936 and 949 none do. glibc's CP950 maps the ETEN extension rows C6A1-C8FE to
the Private Use Area where Windows maps them to kana and symbols, and glibc's
JOHAB lacks the single-jamo codes (0x8442 and so on) and has U+327E at 0xD9E8,
which Windows' Johab lacks; the Windows behaviour is what is wanted here.
"""

import ctypes
import ctypes.util
import codecs
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_unicode_tables  # noqa: E402

CODE_PAGES = [
    # code page, iconv name for the cross-check, Python codec
    (932, "CP932", "cp932"),
    (936, "GBK", "gbk"),
    (949, "UHC", "cp949"),
    (950, "CP950", "cp950"),
    (1361, "JOHAB", "johab"),
]


def is_lead(code_page, b):
    if code_page == 932:
        return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC
    if code_page in (936, 949, 950):
        return 0x81 <= b <= 0xFE
    return 0x84 <= b <= 0xD3 or 0xD8 <= b <= 0xDE or 0xE0 <= b <= 0xF9


def is_trail(code_page, b):
    if code_page == 932:
        return 0x40 <= b <= 0xFC and b != 0x7F
    if code_page == 936:
        return 0x40 <= b <= 0xFE and b != 0x7F
    if code_page == 949:
        return 0x41 <= b <= 0x5A or 0x61 <= b <= 0x7A or 0x81 <= b <= 0xFE
    if code_page == 950:
        return 0x40 <= b <= 0x7E or 0xA1 <= b <= 0xFE
    return 0x31 <= b <= 0x7E or 0x81 <= b <= 0xFE


class Iconv:
    """Decodes byte strings to code points with glibc's iconv."""

    def __init__(self, name):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.open = libc.iconv_open
        self.open.restype = ctypes.c_void_p
        self.open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.iconv = libc.iconv
        self.iconv.restype = ctypes.c_size_t
        self.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                               ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self.cd = self.open(b"UTF-32LE", name.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            sys.exit("iconv has no converter " + name)

    def decode(self, data):
        """The code points of data, or None when iconv rejects it."""
        self.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        outptr = ctypes.c_char_p(ctypes.addressof(outbuf))
        inleft = ctypes.c_size_t(len(data))
        outleft = ctypes.c_size_t(64)
        result = self.iconv(self.cd, ctypes.byref(inptr), ctypes.byref(inleft),
                            ctypes.byref(outptr), ctypes.byref(outleft))
        if result == ctypes.c_size_t(-1).value or inleft.value != 0:
            return None
        # Flush any pending state (combining sequences are held back).
        self.iconv(self.cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft))
        raw = outbuf.raw[:64 - outleft.value]
        return [int.from_bytes(raw[k:k + 4], "little") for k in range(0, len(raw), 4)]


def python_decode(codec, data):
    try:
        return [ord(ch) for ch in data.decode(codec)]
    except UnicodeDecodeError:
        return None


def is_private_use(cp):
    return 0xE000 <= cp <= 0xF8FF or cp >= 0xF0000


def double_byte_classes(code_page, decode, fallback, classes):
    result = bytearray(0x8000)
    for value in range(0x8000, 0x10000):
        lead, trail = value >> 8, value & 0xFF
        cls = 0
        if is_lead(code_page, lead) and is_trail(code_page, trail):
            cps = decode(bytes([lead, trail]))
            if cps is not None and len(cps) == 1 and not is_private_use(cps[0]):
                cls = classes[cps[0]]
            else:
                cls = fallback(value)
        elif code_page == 950 and (0x817F <= value <= 0xA0A0 or 0xC6FF <= value <= 0xC8A0
                                   or 0xF9FF <= value <= 0xFEA0):
            cls = 4
        result[value - 0x8000] = cls
    return result


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_dbcs_tables.py PROPERTIES_JSON")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    classes = gen_unicode_tables.default_classes(sys.argv[1])
    classes[0x0A] = classes[0x0D] = 1
    classes[0x5F] = 3

    jis2004 = Iconv("SHIFT_JISX0213")
    hkscs = Iconv("BIG5-HKSCS")

    def fallback_932(value):
        cps = jis2004.decode(bytes([value >> 8, value & 0xFF]))
        return classes[cps[0]] if cps is not None and len(cps) == 1 else 0

    def fallback_950(value):
        cps = hkscs.decode(bytes([value >> 8, value & 0xFF]))
        return classes[cps[0]] if cps is not None and len(cps) == 1 else 4

    def fallback_949(value):
        return 4 if (0xC9A1 <= value <= 0xC9FE or 0xFEA1 <= value <= 0xFEFE) else 0

    def fallback_1361(value):
        return 4 if (0xD831 <= value <= 0xD87E or 0xD891 <= value <= 0xD8FE) else 0

    fallbacks = {932: fallback_932, 936: lambda value: 4, 949: fallback_949, 950: fallback_950,
                 1361: fallback_1361}

    tables = []
    for code_page, iconv_name, codec in CODE_PAGES:
        table = double_byte_classes(code_page, lambda data, c=codec: python_decode(c, data),
                                    fallbacks[code_page], classes)
        converter = Iconv(iconv_name)
        check = double_byte_classes(code_page, converter.decode, fallbacks[code_page], classes)
        differing = sum(1 for a, b in zip(table, check) if a != b)
        runs = gen_unicode_tables.run_lengths(list(table), 3)
        tables.append((code_page, runs))
        print("%4d: %4d runs; %d values would differ with iconv's %s" % (code_page, len(runs), differing, iconv_name))

    banner = ("// Generated by tools/gen_dbcs_tables.py from the code pages' mappings and the\n"
              "// Unicode %s character database; do not edit. Regenerate with that script.\n"
              % gen_unicode_tables.UNICODE_VERSION)
    header = [banner,
              "// Classes of the double-byte values 0x8000-0xFFFF of each DBCS code page as\n"
              "// runs of (length << 3) | class; expanded by DbcsCharacterTable::Fill.\n",
              "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\n",
              "namespace Tessera::Internal::DbcsClassData {\n\n"]
    source = [banner, '#include "document/text/tables/DbcsClassData.h"\n\n',
              "namespace Tessera::Internal::DbcsClassData {\n\n"]
    for code_page, runs in tables:
        name = "Runs%d" % code_page
        header.append("inline constexpr std::size_t %sSize = %d;\n" % (name, len(runs)))
        header.append("extern const std::uint16_t %s[%sSize];\n" % (name, name))
        source.append(gen_unicode_tables.format_array(name, runs))
        source.append("\n")
    header.append("\n} // namespace Tessera::Internal::DbcsClassData\n")
    source.append("} // namespace Tessera::Internal::DbcsClassData\n")
    with open(os.path.join(root, "document", "DbcsClassData.h"), "w", encoding="utf-8") as f:
        f.write("".join(header))
    with open(os.path.join(root, "document", "DbcsClassData.cpp"), "w", encoding="utf-8") as f:
        f.write("".join(source))


if __name__ == "__main__":
    main()
