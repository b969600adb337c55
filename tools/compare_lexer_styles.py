#!/usr/bin/env python3
"""Compares the styles a Korvelin lexer gave real files with Pygments' tokens.

Usage: compare_lexer_styles.py python|bash|json|css LIST
LIST holds lines "lexer dialect input styles" as written for the lexer tests'
style dump (KORVELIN_STYLE_DUMP): each styles file has one style byte per byte
of its input. Both sides are reduced to the classes comment, string, number
and keyword; blanks are not counted. For each class it prints how many of the
bytes Pygments puts in it the lexer puts there too, and the other way round,
then the share of all classed bytes on which both agree, and the files with
the most disagreeing bytes for review.
"""
import sys

from pygments.lexers import BashLexer, CssLexer, JsonLexer, PythonLexer, ScssLexer
from pygments.token import Comment, Keyword, Name, Number, Operator, String

CLASSES = ("comment", "string", "number", "keyword")

# Korvelin style -> class, per lexer.
PYTHON_STYLES = {1: "comment", 4: "comment", 5: "number", 6: "keyword", 15: "keyword"}
for style in (3, 19, 20, 21, 22, 23):
    PYTHON_STYLES[style] = "string"
for style in range(40, 64):
    PYTHON_STYLES[style] = "string"
# Parameter expansions (11) are left out: Pygments marks only their braces.
BASH_STYLES = {1: "comment", 3: "number", 5: "keyword", 7: "string", 8: "string", 9: "string", 10: "string",
               12: "string"}

# JSON property names count as strings on both sides (Pygments: Name.Tag).
JSON_STYLES = {1: "comment", 2: "comment", 4: "number", 6: "string", 7: "string", 8: "string", 9: "string",
               10: "keyword"}

CSS_STYLES = {1: "comment", 2: "comment", 3: "comment", 4: "comment", 8: "number", 9: "number", 16: "number",
              10: "string", 11: "string", 12: "string", 13: "string", 15: "keyword", 18: "keyword", 23: "keyword",
              24: "keyword"}


# Pygments marks "!important" as a preprocessor comment, units as types (they
# belong to our numbers), value words as constants and custom properties as
# variables wherever they stand (both left out: ours are plain values, and
# property names only where a declaration starts).
def css_class(token):
    if token in Comment.Preproc or token in Keyword.Pseudo:
        return "keyword"
    if token in Keyword.Type:
        return "number"
    if token in Keyword.Constant:
        return None
    return None


def pygments_class(token):
    if NAME == "css" and (token in Comment.Preproc or token in Keyword or token in Name.Variable):
        return css_class(token)
    if token in String.Interpol and BASH:
        return None
    if token in Comment:
        return "comment"
    if token in String:
        return "string"
    if token in Name.Tag and NAME == "json":
        return "string"
    if token in Number:
        return "number"
    if token in Keyword or token in Operator.Word or token in Name.Builtin.Pseudo:
        return "keyword"
    if token in Name.Builtin and BASH:
        return "keyword"
    return None


def byte_classes(lexer, data):
    text = data.decode("utf-8", errors="surrogateescape")
    classes = [None] * len(data)
    offset = 0
    for _, token, value in lexer.get_tokens_unprocessed(text):
        length = len(value.encode("utf-8", errors="surrogateescape"))
        cls = pygments_class(token)
        if cls:
            for i in range(offset, offset + length):
                classes[i] = cls
        offset += length
    return classes


BASH = False
NAME = ""


def make_lexer(dialect):
    if NAME == "json":
        return JsonLexer()
    if NAME == "css":
        return ScssLexer() if dialect == "1" else CssLexer()
    return BashLexer() if BASH else PythonLexer()


def main():
    global BASH, NAME
    name, list_path = sys.argv[1], sys.argv[2]
    BASH = name == "bash"
    NAME = name
    styles_map = {"bash": BASH_STYLES, "json": JSON_STYLES, "css": CSS_STYLES}.get(name, PYTHON_STYLES)
    both = {c: 0 for c in CLASSES}
    ours = {c: 0 for c in CLASSES}
    theirs = {c: 0 for c in CLASSES}
    agree = 0
    classed = 0
    per_file = []
    for line in open(list_path):
        lexer_name, dialect, source, dump = line.split()
        if lexer_name != name:
            continue
        data = open(source, "rb").read()
        styles = open(dump, "rb").read()
        if len(styles) != len(data):
            print("length mismatch", source)
            continue
        lexer = make_lexer(dialect)
        lexer.stripnl = False
        lexer.ensurenl = False
        theirs_classes = byte_classes(lexer, data)
        disagree = 0
        for i, byte in enumerate(data):
            if byte in b" \t\r\n":
                continue
            mine = styles_map.get(styles[i])
            other = theirs_classes[i]
            if mine is None and other is None:
                continue
            classed += 1
            if mine:
                ours[mine] += 1
            if other:
                theirs[other] += 1
            if mine == other:
                both[mine] += 1
                agree += 1
            else:
                disagree += 1
        per_file.append((disagree, source))
    for c in CLASSES:
        recall = 100.0 * both[c] / theirs[c] if theirs[c] else 100.0
        precision = 100.0 * both[c] / ours[c] if ours[c] else 100.0
        print(f"{c:8s} pygments {theirs[c]:9d} ours {ours[c]:9d} "
              f"ours/pygments {recall:5.1f}% pygments/ours {precision:5.1f}%")
    print(f"agreement on classed bytes: {100.0 * agree / max(classed, 1):.1f}% of {classed}")
    print("most disagreeing files:")
    for disagree, source in sorted(per_file, reverse=True)[:8]:
        print(f"  {disagree:7d} {source}")


if __name__ == "__main__":
    main()
