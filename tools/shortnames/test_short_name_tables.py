#!/usr/bin/env python3
"""Checks the committed short-name tables (win32/shortnames/tables/
ShortNameTables.cpp, written by generate_short_name_tables.py) against the
Unicode Character Database that Python's unicodedata carries: every LaTeX-style
"^x" name must give the character whose decomposition is <super> x, and every
"_x" name the one whose decomposition is <sub> x.

Needs only Python's standard library. Usage: test_short_name_tables.py [TABLE_CPP]
"""
import os
import re
import sys
import unicodedata
import unittest

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'win32', 'shortnames', 'tables',
                     'ShortNameTables.cpp')
# Entry values up to this index name one of the table's first entries, which
# hold a pair of UTF-16 units.
PAIR_LIMIT = 22
# A script name's "-" stands for the minus sign, which the script forms
# decompose to.
MINUS_SIGN = 0x2212


def read_table(source, prefix):
    """{name: text} of one table of the generated source."""

    def numbers(array):
        body = re.search(r'%s%s\[\] = \{(.*?)\};' % (prefix, array), source, re.S).group(1)
        return [int(value.rstrip('u'), 0) for value in re.findall(r'0x[0-9A-Fa-f]+u?|\d+', body)]

    body = re.search(r'constexpr char %sNames\[\] =(.*?)\n\s*;' % prefix, source, re.S).group(1)
    names = ''.join(re.sub(r'\\(.)', r'\1', chunk) for chunk in re.findall(r'"((?:[^"\\]|\\.)*)"', body))
    entries = numbers('Entries')
    table = {}
    for offset, bucket_range in zip(numbers('BucketOffsets'), numbers('BucketRanges')):
        for index in range(bucket_range & 0xFFFF, bucket_range >> 16):
            entry = entries[index]
            name = names[offset:offset + (entry & 0x3F) - 1]
            offset += entry & 0x3F
            value = entry >> 15
            if value <= PAIR_LIMIT:
                units = entries[value]
                table[name] = (chr(units & 0xFFFF) + chr(units >> 16)).encode('utf-16-le',
                                                                               'surrogatepass').decode('utf-16-le')
            else:
                table[name] = chr(value)
    return table


def script_decomposition(name):
    """The decomposition the character of a "^x" or "_x" name must have."""
    tag = '<super>' if name[0] == '^' else '<sub>'
    plain = MINUS_SIGN if name[1] == '-' else ord(name[1])
    return f'{tag} {plain:04X}'


class ShortNameTablesTest(unittest.TestCase):
    table_path = TABLE

    @classmethod
    def setUpClass(cls):
        with open(cls.table_path, encoding='utf-8') as f:
            cls.latex = read_table(f.read(), 'latex')

    def test_the_table_reads_back(self):
        self.assertEqual(self.latex['alpha'], '\u03B1')
        self.assertEqual(self.latex['neqsim'], '\u2242\u0338')
        self.assertEqual(self.latex['mbfA'], '\U0001D400')

    def test_superscript_and_subscript_names_follow_the_unicode_decompositions(self):
        scripts = {name: text for name, text in self.latex.items() if len(name) == 2 and name[0] in '^_'}
        self.assertGreater(len(scripts), 80)
        wrong = []
        for name, text in sorted(scripts.items()):
            found = unicodedata.decomposition(text) if len(text) == 1 else ''
            if found != script_decomposition(name):
                wrong.append(f'{name} gives {" ".join(f"U+{ord(c):04X}" for c in text)} ({found or "no decomposition"})')
        self.assertEqual(wrong, [], f'Unicode {unicodedata.unidata_version}')


if __name__ == '__main__':
    if len(sys.argv) > 1:
        ShortNameTablesTest.table_path = sys.argv.pop(1)
    unittest.main()
