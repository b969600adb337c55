#!/usr/bin/python3
"""Compares a Korvelin lexer with Pygments on real files.

  lexer_vs_pygments.py agree BENCH LEXER PYGMENTS_LEXER [--dialect N] FILE...
      Styles each file with `BENCH lex LEXER FILE --styles OUT` and tokenises
      it with Pygments, then reports, per category (comment, string, number,
      keyword; for markup also tag, attribute and declaration), how many
      bytes either side puts in that category and on how many both agree,
      summed over the files; files whose agreement is below 80 % are listed
      for review.

  lexer_vs_pygments.py pairs BENCH LEXER PYGMENTS_LEXER [--dialect N] FILE
      Lists the twenty largest disagreements on one file: our style and
      Pygments' token, the bytes they cover and the text around the first.

  lexer_vs_pygments.py speed BENCH LEXER PYGMENTS_LEXER [--dialect N] FILE
      Runs the lexer benchmark and Pygments' tokenising of the same file one
      after the other and prints both speeds and their ratio.

Python and shell files are decoded as UTF-8 (undecodable bytes kept one for
one), the others as Latin-1, whose syntax is ASCII; Pygments' tokens are
mapped back to the byte offsets the style dump uses.
"""
import os
import subprocess
import sys
import tempfile
import time

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Literal, Name, Number, Operator, Punctuation, String

CATEGORIES = ("comment", "string", "number", "keyword", "tag", "attribute", "declaration")

# Korvelin style numbers of each category, per lexer.
PYTHON_STYLES = {1: "comment", 4: "comment", 5: "number", 6: "keyword", 15: "keyword"}
PYTHON_STYLES.update({style: "string" for style in (3, 19, 20, 21, 22, 23)})
PYTHON_STYLES.update({style: "string" for style in range(40, 64)})
STYLE_CATEGORIES = {
    "batch": {1: "comment", 3: "keyword", 11: "string", 12: "string", 13: "string"},
    "powershell": {1: "comment", 2: "comment", 3: "comment", 4: "comment", 9: "string",
                   10: "string", 11: "string", 12: "string", 17: "number", 21: "keyword"},
    "vb": {1: "comment", 5: "number", 6: "string", 7: "string", 12: "number", 14: "keyword", 15: "keyword",
           16: "keyword"},
    "python": PYTHON_STYLES,
    # Parameter expansions (11) are left out: Pygments marks only their braces.
    "bash": {1: "comment", 3: "number", 5: "keyword", 7: "string", 8: "string", 9: "string", 10: "string",
             12: "string"},
    # JSON property names count as strings on both sides (Pygments: Name.Tag).
    "json": {1: "comment", 2: "comment", 4: "number", 6: "string", 7: "string", 8: "string", 9: "string",
             10: "keyword"},
    "css": {1: "comment", 2: "comment", 3: "comment", 4: "comment", 8: "number", 9: "number", 16: "number",
            10: "string", 11: "string", 12: "string", 13: "string", 15: "keyword", 18: "keyword"},
    # Template and JSX expression operators count as operators here (Pygments: interpolation).
    "js": {**dict.fromkeys((1, 2, 3, 4, 6, 7, 8), "comment"), **dict.fromkeys(range(13, 20), "string"),
           9: "number", **dict.fromkeys((30, 31, 40, 44), "keyword")},
    # Conditional-compilation words count as comments on both sides (Pygments: Comment.Preproc).
    "haxe": {**dict.fromkeys((1, 3, 4, 5, 6, 18), "comment"), **dict.fromkeys(range(10, 15), "string"),
             7: "number", 19: "keyword"},
    "groovy": {**dict.fromkeys((1, 3, 4, 5, 6, 7), "comment"), **dict.fromkeys(range(11, 18), "string"),
               21: "number", **dict.fromkeys((22, 23, 24), "keyword")},
    "asymptote": {1: "comment", 2: "comment", 7: "string", 8: "string", 9: "string", 5: "number", 10: "keyword",
                  11: "keyword"},
    # Compiled and functional languages. Escapes, format specifiers and
    # placeholders count as string text (Pygments: String.Escape,
    # String.Interpol); attributes, directives and pragmas as comments
    # (Pygments: Comment.Preproc); type lists as keywords (Keyword.Type).
    "rust": {**dict.fromkeys(range(1, 6), "comment"), 7: "comment", **dict.fromkeys(range(9, 18), "string"),
             8: "number", **dict.fromkeys((21, 22, 23), "keyword")},
    "zig": {**dict.fromkeys((1, 2, 3), "comment"), **dict.fromkeys((7, 9, 10, 11, 12, 13), "string"), 5: "number",
            **dict.fromkeys((16, 17), "keyword")},
    "swift": {**dict.fromkeys(range(1, 6), "comment"), 17: "comment", **dict.fromkeys(range(10, 17), "string"),
              9: "number", 22: "keyword"},
    "fsharp": {**dict.fromkeys((1, 2, 3, 10), "comment"), **dict.fromkeys(range(11, 20), "string"), 6: "number",
               **dict.fromkeys((22, 23), "keyword")},
    "scala": {**dict.fromkeys(range(1, 6), "comment"), **dict.fromkeys((11, 12, 13, 14, 15, 16, 17, 18, 22), "string"),
              9: "number", 26: "keyword"},
    "pascal": {**dict.fromkeys((1, 2, 3, 6, 7), "comment"), **dict.fromkeys((12, 13, 14), "string"),
               **dict.fromkeys((8, 9), "number"), **dict.fromkeys((10, 16), "keyword")},
    "ocaml": {1: "comment", **dict.fromkeys((7, 8, 9, 11, 12), "string"), 6: "number",
              **dict.fromkeys((13, 14), "keyword")},
    "haskell": {**dict.fromkeys((1, 2, 5, 9), "comment"), **dict.fromkeys((6, 7, 8), "string"), 3: "number",
                11: "keyword"},
    # Elixir atoms count as strings (Pygments: String.Symbol).
    "erlang": {1: "comment", **dict.fromkeys(range(5, 16), "string"), **dict.fromkeys((18, 19), "string"),
               4: "number", 20: "keyword"},
    "nim": {**dict.fromkeys(range(1, 5), "comment"), **dict.fromkeys(range(9, 19), "string"), 6: "number",
            22: "keyword"},
    "lisp": {1: "comment", 2: "comment", 6: "string", 7: "string", 4: "number", 9: "keyword"},
    # Markup: tag names with their "<", "</", "/>" and ">" (Pygments: Name.Tag
    # and Punctuation), attribute names, declarations ("<!DOCTYPE", "<?xml",
    # CDATA; Pygments: Comment.Preproc); script and style-sheet content as in
    # the "js" and "css" maps, shifted to the embedded styles.
    "html": {**dict.fromkeys((9, 20, 29), "comment"), **dict.fromkeys((6, 7, 17, 24, 25), "string"),
             **dict.fromkeys((1, 2), "tag"), **dict.fromkeys((3, 4), "attribute"),
             **dict.fromkeys((12, 13, 15, 21, 22, 23, 26, 27, 28, 31), "declaration"),
             **dict.fromkeys((41, 48, 50, 51, 97), "comment"), **dict.fromkeys((45, 60, 61, 62, 63, 105, 106), "string"),
             **dict.fromkeys((42, 56, 102, 110), "number"), **dict.fromkeys((44, 77, 78, 109, 112), "keyword")},
    # PHP code only: the markup around it is plain text to Pygments' PHP lexer.
    "php": {**dict.fromkeys(range(127, 132), "comment"), **dict.fromkeys(range(135, 144), "string"), 132: "number",
            149: "keyword", 150: "keyword"},
}

# The text encoding of each lexer's files and where its Pygments tokens are
# read otherwise than token_category's defaults: docstrings as strings, word
# operators ("and", "in") and pseudo-builtins ("None", "self") as keywords;
# for the shell also builtin commands as keywords and interpolations left out.
LEXER_OPTIONS = {
    "python": {"encoding": "utf-8", "doc_is_string": True, "word_keywords": True},
    "bash": {"encoding": "utf-8", "doc_is_string": True, "word_keywords": True, "shell": True},
    "json": {"encoding": "utf-8", "json": True},
    "css": {"encoding": "utf-8", "css": True},
    "html": {"encoding": "utf-8", "markup": True},
    "haskell": {"encoding": "utf-8", "capitalised_types": True},
}


def options_for(lexer):
    return LEXER_OPTIONS.get(lexer, {})


def token_category(token, options):
    if options.get("shell") and token in String.Interpol:
        return None
    # Pygments marks "!important" as a preprocessor comment, units as types
    # (they belong to our numbers), and value words and custom properties
    # wherever they stand (left out: ours are plain values, and property names
    # only where a declaration starts).
    if options.get("css"):
        if token in Comment.Preproc or token in Keyword.Pseudo:
            return "keyword"
        if token in Keyword.Type:
            return "number"
        if token in Keyword or token in Name.Variable:
            return None
    # Pygments' HTML lexer keeps a tag's punctuation apart from its name; its
    # XML lexer puts "=" and the blanks around it in the attribute name.
    if options.get("markup"):
        if token in Name.Tag or token in Punctuation:
            return "tag"
        if token in Name.Attribute:
            return "attribute"
        if token in Comment.Preproc:
            return "declaration"
    # Pygments' Haskell lexer marks every capitalised name (types, data
    # constructors, module names) Keyword.Type: left out, ours are names.
    if options.get("capitalised_types") and token in Keyword.Type:
        return None
    if options.get("json") and token in Name.Tag:
        return "string"
    if token in Comment or (token in String.Doc and not options.get("doc_is_string")):
        return "comment"
    if token in String or token in Literal.String:
        return "string"
    if token in Number or token in Literal.Date:
        return "number"
    if token in Keyword:
        return "keyword"
    if options.get("word_keywords") and (token in Operator.Word or token in Name.Builtin.Pseudo):
        return "keyword"
    if options.get("shell") and token in Name.Builtin:
        return "keyword"
    return None


def decode(data, options):
    return data.decode(options.get("encoding", "latin-1"), errors="surrogateescape")


def byte_offsets(text, options):
    """The byte offset of each character of the text, and of its end."""
    encoding = options.get("encoding", "latin-1")
    offsets = [0]
    for ch in text:
        offsets.append(offsets[-1] + len(ch.encode(encoding, errors="surrogateescape")))
    return offsets


def parse(argv):
    dialect = None
    rest = []
    i = 0
    while i < len(argv):
        if argv[i] == "--dialect":
            dialect = argv[i + 1]
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    return dialect, rest


def bench_args(bench, lexer, path, dialect, extra=()):
    args = [bench, "lex", lexer, path]
    if dialect is not None:
        args += ["--dialect", dialect]
    return args + list(extra)


def pygments_tokens(pyg, text, size, options):
    """Pygments' token type of each byte of the file."""
    tokens = [None] * size
    offsets = byte_offsets(text, options)
    for index, token, value in pyg.get_tokens_unprocessed(text):
        length = len(value)
        # The XML lexer's attribute token runs on over "=": the name alone is compared.
        if options.get("markup") and token in Name.Attribute:
            length = len(value.rstrip().rstrip("=").rstrip())
        end = offsets[min(index + length, len(text))]
        for k in range(offsets[index], min(end, size)):
            tokens[k] = token
    return tokens


def style_dump(bench, lexer, path, dialect):
    with tempfile.NamedTemporaryFile(suffix=".sty", delete=False) as out:
        dump = out.name
    subprocess.run(bench_args(bench, lexer, path, dialect, ["--styles", dump]), check=True, stdout=subprocess.DEVNULL)
    with open(dump, "rb") as f:
        styles = f.read()
    os.unlink(dump)
    return styles


def agree(bench, lexer, pygments_name, dialect, files):
    mapping = STYLE_CATEGORIES[lexer]
    options = options_for(lexer)
    totals = {c: [0, 0] for c in CATEGORIES}  # bytes in the category on either side, bytes agreed
    low = []
    pyg = get_lexer_by_name(pygments_name)
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        text = decode(data, options)
        styles = style_dump(bench, lexer, path, dialect)
        theirs = [token_category(token, options) for token in pygments_tokens(pyg, text, len(data), options)]
        file_either = file_same = 0
        for k, byte in enumerate(data):
            if byte in b" \t\r\n":
                continue
            ours = mapping.get(styles[k]) if k < len(styles) else None
            for category in CATEGORIES:
                if ours == category or theirs[k] == category:
                    totals[category][0] += 1
                    file_either += 1
                    if ours == theirs[k]:
                        totals[category][1] += 1
                        file_same += 1
        if file_either and file_same / file_either < 0.8:
            low.append((path, file_same / file_either))
    all_either = sum(t[0] for t in totals.values())
    all_same = sum(t[1] for t in totals.values())
    print(f"{lexer} vs {pygments_name}: {len(files)} files")
    for category in CATEGORIES:
        either, same = totals[category]
        if either:
            print(f"  {category:8} {same:8} of {either:8} bytes agree ({100.0 * same / either:5.1f} %)")
    if all_either:
        print(f"  all      {all_same:8} of {all_either:8} bytes agree ({100.0 * all_same / all_either:5.1f} %)")
    for path, ratio in low:
        print(f"  review: {path} {100.0 * ratio:.1f} %")


def pairs(bench, lexer, pygments_name, dialect, path):
    """Lists the largest disagreements: our style, Pygments' token, bytes, and the text around the first."""
    mapping = STYLE_CATEGORIES[lexer]
    options = options_for(lexer)
    with open(path, "rb") as f:
        data = f.read()
    styles = style_dump(bench, lexer, path, dialect)
    tokens = pygments_tokens(get_lexer_by_name(pygments_name), decode(data, options), len(data), options)
    counts = {}
    for k, byte in enumerate(data):
        if byte in b" \t\r\n":
            continue
        style = styles[k] if k < len(styles) else None
        ours, theirs = mapping.get(style), token_category(tokens[k], options)
        if ours != theirs:
            key = (style, ours, str(tokens[k]), theirs)
            count, first = counts.get(key, (0, k))
            counts[key] = (count + 1, first)
    for key, (count, first) in sorted(counts.items(), key=lambda item: -item[1][0])[:20]:
        around = data[max(0, first - 30):first + 30].decode("utf-8", errors="replace")
        print(f"{count:8} ours {key[0]} ({key[1]}) pygments {key[2]} ({key[3]}) at {first}: {around!r}")


def speed(bench, lexer, pygments_name, dialect, path):
    result = subprocess.run(bench_args(bench, lexer, path, dialect), check=True, capture_output=True, text=True)
    line = result.stdout.strip().splitlines()[-1]
    fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
    ours = float(fields["mb_per_s"])
    with open(path, "rb") as f:
        data = f.read()
    text = decode(data, options_for(lexer))
    pyg = get_lexer_by_name(pygments_name)
    start = time.perf_counter()
    for _ in pyg.get_tokens_unprocessed(text):
        pass
    seconds = time.perf_counter() - start
    theirs = len(data) / seconds / 1e6
    print(f"{lexer} {os.path.basename(path)} {len(data)} bytes: korvelin {ours:.1f} MB/s, "
          f"pygments {pygments_name} {theirs:.2f} MB/s, ratio {ours / theirs:.0f}x")


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    command, bench, lexer, pygments_name = sys.argv[1:5]
    dialect, files = parse(sys.argv[5:])
    if command == "agree":
        agree(bench, lexer, pygments_name, dialect, files)
    elif command == "pairs":
        pairs(bench, lexer, pygments_name, dialect, files[0])
    elif command == "speed":
        speed(bench, lexer, pygments_name, dialect, files[0])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
