#!/usr/bin/env python3
"""Generates win32/shortnames/tables/ShortNameTables.cpp: the backslash names
typed before Tab (LaTeX-style symbol names and emoji short names) with the
character each stands for.

Sources, in the order their names are taken (a name already taken keeps its
first character):
  - The Debian package python3-pylatexenc (MIT): its Unicode-to-LaTeX maps and
    its LaTeX-to-text macro table.
  - The symbol table of the LaTeX package unicode-math, unicode-math-table.tex
    (LPPL 1.3c), as the Debian package texlive-latex-recommended installs it:
    every math symbol with its Unicode character, the math alphanumerics
    (bold, italic, script, sans-serif, fraktur, double-struck, monospace)
    among them.
  - The npm package unicodeit (MIT, its data table ts_dist/js/data.js): the
    superscripts and subscripts written as "^2" and "_2".
  - The Unicode Character Database as Python's unicodedata carries it (Unicode
    licence, Unicode-DFS-2016): the vulgar fractions written as "1/2", and the
    superscripts and subscripts the sources above lack. It also decides every
    "^x" and "_x" name: the character must be the one whose decomposition is
    <super> or <sub> of x, so a wrong row of an earlier source is dropped.
  - Emoji short names: the npm package emojibase-data (MIT), single-code-point
    emoji: the GitHub short codes (en/shortcodes/github.json), then for the
    emoji GitHub leaves unnamed the Slack-style names (iamcal.json) and, for
    those still unnamed, the CLDR names (cldr.json).

Fetch the packages outside the repository (nothing of them is committed):
    mkdir -p /tmp/sn && cd /tmp/sn
    apt-get download texlive-latex-recommended && dpkg-deb -x texlive-latex-recommended_*.deb tex
    npm pack emojibase-data@17.0.0 unicodeit@0.7.5 && mkdir emojibase unicodeit
    tar xzf emojibase-data-*.tgz -C emojibase && tar xzf unicodeit-*.tgz -C unicodeit
    apt-get install python3-pylatexenc

Usage: generate_short_name_tables.py EMOJIBASE_PACKAGE_DIR UNICODE_MATH_TABLE
       UNICODEIT_PACKAGE_DIR OUTPUT_CPP
for example /tmp/sn/emojibase/package
/tmp/sn/tex/usr/share/texlive/texmf-dist/tex/latex/unicode-math/unicode-math-table.tex
/tmp/sn/unicodeit/package win32/shortnames/tables/ShortNameTables.cpp.
Run it with the system python3 (/usr/bin/python3) that sees python3-pylatexenc.
With the versions above (python3-pylatexenc 2.10, texlive-latex-recommended
2022.20230122, Python 3.11's Unicode 14.0) it writes the committed file.
test_short_name_tables.py checks the committed file against the Unicode data.
"""
import json
import re
import sys
import unicodedata

NAME_CHARACTERS = set("!()+-/0123456789:=ABCDEFGHIJKLMNOPQRSTUVWXYZ^_abcdefghijklmnopqrstuvwxyz")
PAIR_SLOTS = 23

# Names the sources lack: two common symbols and the negated relations that
# are written as a character followed by a combining mark or a variation
# selector.
SUPPLEMENT = {
    'checkmark': '\u2713', 'euro': '\u20AC',
    'neqsim': '\u2242\u0338', 'nBumpeq': '\u224E\u0338', 'nbumpeq': '\u224F\u0338',
    'lvertneqq': '\u2268\uFE00', 'gvertneqq': '\u2269\uFE00', 'NotLessLess': '\u226A\u0338',
    'NotGreaterGreater': '\u226B\u0338', 'nprecsim': '\u227E\u0338', 'nsuccsim': '\u227F\u0338',
    'varsubsetneqq': '\u228A\uFE00', 'varsupsetneq': '\u228B\uFE00', 'NotSquareSubset': '\u228F\u0338',
    'NotSquareSuperset': '\u2290\u0338', 'NotLeftTriangleBar': '\u29CF\u0338',
    'NotRightTriangleBar': '\u29D0\u0338', 'nleqslant': '\u2A7D\u0338', 'ngeqslant': '\u2A7E\u0338',
    'NotNestedLessLess': '\u2AA1\u0338', 'NotNestedGreaterGreater': '\u2AA2\u0338',
    'npreceq': '\u2AAF\u0338', 'nsucceq': '\u2AB0\u0338', 'nsubseteqq': '\u2AC5\u0338',
    'nsupseteqq': '\u2AC6\u0338',
}


# The character "-" stands for in a script name: the minus sign.
SCRIPT_MINUS = '\u2212'


def script_name_of(character):
    """"^x" for the superscript form of x, "_x" for the subscript form (by the
    character's decomposition), else None."""
    decomposition = unicodedata.decomposition(character).split()
    if len(decomposition) != 2:
        return None
    mark = {'<super>': '^', '<sub>': '_'}.get(decomposition[0])
    plain = chr(int(decomposition[1], 16))
    if plain == SCRIPT_MINUS:
        plain = '-'
    if mark is None or plain not in NAME_CHARACTERS:
        return None
    return mark + plain


def is_script_name(name):
    return len(name) == 2 and name[0] in '^_'


def unicode_math_symbols(path):
    """(name, character) of each \\UnicodeMathSymbol{"XXXXX}{\\name}... line."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for match in re.finditer(r'\\UnicodeMathSymbol\{"([0-9A-Fa-f]+)\}\{\\([A-Za-z]+)\s*\}', text):
        yield match.group(2), chr(int(match.group(1), 16))


def unicodeit_scripts(package):
    """(name, character) of unicodeit's superscripts and subscripts ("^2", "_x")."""
    with open(f'{package}/ts_dist/js/data.js', encoding='utf-8') as f:
        text = f.read()
    table = text[text.index('exports.subsuperscripts = ['):]
    table = table[:table.index('];')]
    for match in re.finditer(r"\[\s*'((?:[^'\\]|\\.)*)',\s*'((?:[^'\\]|\\.)*)'\s*\]", table):
        yield (re.sub(r'\\(.)', r'\1', match.group(i)) for i in (1, 2))


def latex_names(unicode_math_table, unicodeit_package):
    from pylatexenc.latexencode import _uni2latexmap, _uni2latexmap_xml
    from pylatexenc.latex2text import _defaultspecs

    names = {}

    def add(name, text):
        if name in names or not (1 <= len(name) <= 25) or not ('0' <= name[0] <= 'z'):
            return
        if any(c not in NAME_CHARACTERS for c in name):
            return
        if len(text) == 2 and name not in SUPPLEMENT:
            return  # two characters: only the negated relations of the supplement have a slot
        if len(text) not in (1, 2) or len(text.encode('utf-16-le')) not in (2, 4):
            return
        if len(text) == 1 and ord(text) < 0x80:
            return  # typing the character itself is shorter
        if is_script_name(name) and (len(text) != 1 or script_name_of(text) != name):
            return  # a source's wrong superscript or subscript
        names[name] = text

    for name, text in SUPPLEMENT.items():
        add(name, text)
    for table in (_uni2latexmap.uni2latex, _uni2latexmap_xml.uni2latex):
        for code, tex in sorted(table.items()):
            match = re.fullmatch(r'\\([A-Za-z]+)(?:\{\})?', tex.strip())
            if match:
                add(match.group(1), chr(code))
    for _, spec_group in _defaultspecs.specs:
        for macro in spec_group['macros']:
            replacement = getattr(macro, 'simplify_repl', None) or getattr(macro, 'discard', None)
            if isinstance(replacement, str) and '%' not in replacement:
                add(macro.macroname, replacement)
    for name, character in unicode_math_symbols(unicode_math_table):
        add(name, character)
    for name, character in unicodeit_scripts(unicodeit_package):
        add(name, character)
    for code in range(0x80, 0x30000):
        character = chr(code)
        name = unicodedata.name(character, '')
        fraction = re.fullmatch(r'VULGAR FRACTION (\w+) (\w+)', name)
        if fraction:
            decomposition = unicodedata.normalize('NFKD', character).replace('\u2044', '/')
            if re.fullmatch(r'\d+/\d+', decomposition):
                add(decomposition, character)
            continue
        script_name = script_name_of(character)
        if script_name:
            add(script_name, character)
    return names


# Emoji short-code sets of emojibase-data, in order: an emoji named by an
# earlier set takes no names from a later one.
EMOJI_SHORTCODE_SETS = ('github', 'iamcal', 'cldr')


def emoji_names(package):
    names = {}
    for shortcode_set in EMOJI_SHORTCODE_SETS:
        with open(f'{package}/en/shortcodes/{shortcode_set}.json', encoding='utf-8') as f:
            shortcodes = json.load(f)
        named = set(names.values())
        for hexcode, codes in sorted(shortcodes.items()):
            if '-' in hexcode:
                continue  # sequences have no single character
            character = chr(int(hexcode, 16))
            if character in named:
                continue
            for name in codes if isinstance(codes, list) else [codes]:
                if not (1 <= len(name) <= 54) or not ('+' <= name[0] <= 'z'):
                    continue
                if any(c not in NAME_CHARACTERS for c in name):
                    continue
                names.setdefault(name, character)
    return names


def entry_of(name, value):
    last = (ord(name[-1]) - 33) & 0x3F
    second = ((ord(name[-2]) - 45) & 0x7) if len(name) > 2 else 0
    return (len(name) + 1) | (last << 6) | (second << 12) | (value << 15)


def build(names, first, slots, pairs):
    """The sorted name text, the entries and the two bucket arrays."""
    entries = []
    for units in pairs:
        entries.append(units[0] | (units[1] << 16))
    while len(entries) < (PAIR_SLOTS if pairs is not None else 0):
        entries.append(0)
    pair_index = {units: i for i, units in enumerate(pairs)}
    text = ''
    offsets = [0] * slots
    ranges = [0] * slots
    ordered = sorted(names)
    for bucket in range(slots):
        in_bucket = [n for n in ordered if ord(n[0]) - ord(first) == bucket]
        if not in_bucket:
            continue
        offsets[bucket] = len(text)
        start = len(entries)
        for name in in_bucket:
            character = names[name]
            if len(character) == 2:
                units = tuple(ord(c) for c in character)
                value = pair_index[units]
            else:
                value = ord(character)
            entries.append(entry_of(name, value))
            text += name + ' '
        ranges[bucket] = start | (len(entries) << 16)
    assert len(text) < 0x10000 and len(entries) < 0x10000
    return text, entries, offsets, ranges


def emit_table(out, prefix, text, entries, offsets, ranges, count):
    out.append(f'// {count} names.')
    out.append(f'constexpr char {prefix}Names[] =')
    for i in range(0, len(text), 100):
        chunk = text[i:i + 100].replace('\\', '\\\\').replace('"', '\\"')
        out.append(f'    "{chunk}"')
    out.append('    ;')
    out.append(f'constexpr std::uint32_t {prefix}Entries[] = {{')
    for i in range(0, len(entries), 8):
        out.append('    ' + ' '.join(f'0x{e:08X}u,' for e in entries[i:i + 8]))
    out.append('};')
    out.append(f'constexpr std::uint16_t {prefix}BucketOffsets[] = {{')
    for i in range(0, len(offsets), 12):
        out.append('    ' + ' '.join(f'{o},' for o in offsets[i:i + 12]))
    out.append('};')
    out.append(f'constexpr std::uint32_t {prefix}BucketRanges[] = {{')
    for i in range(0, len(ranges), 8):
        out.append('    ' + ' '.join(f'0x{r:08X}u,' for r in ranges[i:i + 8]))
    out.append('};')
    out.append('')


def main():
    emojibase, unicode_math_table, unicodeit, output = sys.argv[1:5]
    latex = latex_names(unicode_math_table, unicodeit)
    pairs = sorted({tuple(ord(c) for c in t) for t in latex.values() if len(t) == 2})
    assert len(pairs) == PAIR_SLOTS, len(pairs)
    emoji = emoji_names(emojibase)
    out = [
        '// Generated by tools/shortnames/generate_short_name_tables.py from',
        '// python3-pylatexenc, unicode-math-table.tex, unicodeit, the Unicode database',
        '// and emojibase-data; do not edit.',
        '#include "win32/shortnames/ShortNameTables.h"',
        '',
        'namespace Tessera::Win32 {',
        '',
        'namespace {',
        '',
    ]
    emit_table(out, 'latex', *build(latex, '0', 75, pairs), len(latex))
    emit_table(out, 'emoji', *build(emoji, '+', 80, []), len(emoji))
    out += [
        '} // namespace',
        '',
        'const ShortNameTable latexShortNames{.names = latexNames, .entries = latexEntries,',
        '                                     .bucketOffsets = latexBucketOffsets, .bucketRanges = latexBucketRanges,',
        "                                     .firstCharacter = '0', .bucketCount = 75};",
        'const ShortNameTable emojiShortNames{.names = emojiNames, .entries = emojiEntries,',
        '                                     .bucketOffsets = emojiBucketOffsets, .bucketRanges = emojiBucketRanges,',
        "                                     .firstCharacter = '+', .bucketCount = 80};",
        '',
        '} // namespace Tessera::Win32',
        '',
    ]
    with open(output, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))
    print(f'{len(latex)} LaTeX-style names ({len(pairs)} pairs), {len(emoji)} emoji names')


if __name__ == '__main__':
    main()
