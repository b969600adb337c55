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

  lexer_vs_pygments.py speed BENCH LEXER PYGMENTS_LEXER [--dialect N] [--runs N] FILE
      Runs the lexer benchmark and Pygments' tokenising of the same file one
      after the other and prints both speeds and their ratio. With --runs N
      the benchmark runs N times, each time after `lex null` on the same file
      (the floor of reading and storing), and the medians of both are given;
      the ratio is that of the lexer's median.

Python and shell files are decoded as UTF-8 (undecodable bytes kept one for
one), the others as Latin-1, whose syntax is ASCII; Pygments' tokens are
mapped back to the byte offsets the style dump uses.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Generic, Keyword, Literal, Name, Number, Operator, Punctuation, String

CATEGORIES = ("comment", "string", "number", "keyword", "tag", "attribute", "declaration", "heading", "inserted",
              "deleted")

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
    # Markdown: code and math count as strings (Pygments: String.Backtick), headings
    # (Generic.Heading and Subheading) apart, link texts as tags and destinations
    # as attributes (Pygments: Name.Tag and Name.Attribute), list markers as
    # keywords (Pygments: Keyword); embedded HTML tags as in the "html" map.
    "markdown": {**dict.fromkeys(range(50, 56), "string"), **dict.fromkeys((77, 78, 79, 80), "string"),
                 **dict.fromkeys((58, 59, 84), "keyword"),
                 **dict.fromkeys(range(40, 48), "heading"), 70: "tag", 71: "attribute", 72: "attribute",
                 73: "attribute", 1: "tag", 11: "tag", 9: "comment"},
    # YAML keys are tags on Pygments' side (Name.Tag); plain scalars are left out.
    "yaml": {1: "comment", 3: "keyword", 4: "number", 18: "number", 14: "tag",
             **dict.fromkeys((11, 12, 13, 15, 19), "string")},
    "sql": {1: "comment", 3: "comment", 4: "comment", **dict.fromkeys(range(6, 12), "string"), 5: "number",
            12: "number", 13: "number", 18: "keyword", 19: "keyword"},
    # INI: sections are keywords and keys attributes on Pygments' side; values
    # are left out (Pygments: strings; ours keep the default style).
    "props": {1: "comment", 2: "keyword", 5: "attribute"},
    # Web-server configuration: directives and tag names are builtins on Pygments' side.
    "conf": {1: "comment", 6: "string", 2: "number", 11: "number", 9: "keyword"},
    "diff": {2: "heading", 3: "heading", 4: "heading", **dict.fromkeys((6, 8, 10), "inserted"),
             **dict.fromkeys((5, 9, 11), "deleted")},
    "toml": {1: "comment", **dict.fromkeys(range(9, 14), "string"), 4: "number", 14: "number", 3: "keyword",
             5: "keyword"},
    "latex": {1: "comment", 2: "comment", 6: "keyword"},
    # DOT: node names are tags on Pygments' side and ours plain identifiers.
    # Attribute values (8) are strings on Pygments' side.
    "gv": {1: "comment", 2: "comment", 3: "comment", 6: "keyword", 7: "attribute", 8: "string", 11: "string", 12: "string",
           13: "number"},
    # Directives count as comments on both sides (Pygments: Comment.Preproc) and
    # instructions as keywords; numbers are left out (Pygments marks none).
    "nsis": {1: "comment", 2: "comment", 6: "comment", 5: "keyword", 17: "keyword", 9: "string", 10: "string",
             11: "string"},
    "matlab": {1: "comment", 2: "comment", 5: "number", 6: "keyword", 9: "string", 10: "string"},
    "r": {1: "comment", 3: "number", **dict.fromkeys(range(8, 14), "string"), 14: "keyword"},
    "fortran": {1: "comment", 2: "number", 3: "string", 4: "string", 5: "string", 10: "keyword", 11: "keyword",
                12: "keyword"},
    # Directives count as comments on both sides (Pygments: Comment.Preproc).
    "verilog": {**dict.fromkeys(range(1, 6), "comment"), 8: "number", 9: "string", 10: "string", 11: "string",
                15: "comment", 16: "keyword", 17: "keyword", 18: "keyword"},
    # Directives count as comments on both sides (Pygments: Comment.Preproc).
    "vhdl": {**dict.fromkeys(range(1, 5), "comment"), 6: "number", 7: "string", 8: "string", 14: "comment",
             15: "keyword", 16: "keyword", 17: "keyword", 19: "keyword"},
    # Preprocessor lines count as comments on both sides (Pygments: Comment.Preproc).
    "asm": {**dict.fromkeys((1, 3, 4, 5), "comment"), 7: "number", 8: "string", 9: "string", 10: "string",
            20: "comment"},
    "llvm": {1: "comment", 2: "comment", 4: "number", 6: "string", 7: "string", 14: "keyword", 15: "keyword",
             18: "keyword", 19: "keyword"},
    "wasm": {1: "comment", 2: "comment", 3: "number", 6: "string", 7: "string", 8: "keyword", 9: "keyword",
             10: "keyword"},
    "smali": {2: "comment", 8: "keyword", 11: "keyword", 13: "string", 14: "string", 16: "number"},
    "cil": {1: "comment", 2: "comment", 3: "number", 5: "string", 6: "string", 9: "keyword", 10: "keyword",
            11: "keyword"},
    # Comments only: Pygments marks whole conditional lines as Comment.Preproc
    # and quotes in recipes as strings, which make does not have.
    "makefile": {1: "comment"},
    # Command names are builtins on Pygments' side and numbers plain text: left out.
    "cmake": {1: "comment", 2: "comment", 8: "string", 9: "string", 18: "string"},
    # Scripting languages. POD and the data section count as comment (Pygments:
    # Comment, Comment.Preproc); interpolated
    # variables, here-document delimiters and bodies, formats and regular
    # expressions as string text.
    "perl": {1: "comment", 40: "comment", 41: "comment", 42: "comment", 3: "number", 4: "keyword",
             **dict.fromkeys((15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 44, 45), "string")},
    "lua": {1: "comment", 2: "comment", 3: "number", **dict.fromkeys((5, 6, 7, 8, 9), "string"), 12: "keyword"},
    "coffeescript": {1: "comment", 2: "comment", 3: "comment", 8: "number",
                     **dict.fromkeys(range(13, 24), "string"), 26: "keyword", 27: "keyword"},
    "tcl": {**dict.fromkeys((1, 2, 3, 4), "comment"), 6: "number", 8: "string",
            **dict.fromkeys((15, 16, 17), "keyword")},
    # PHP code only: the markup around it is plain text to Pygments' PHP lexer.
    # Symbols and %-literals are strings on both sides (Pygments: String.Symbol, String.Other).
    "ruby": {1: "comment", 40: "comment", 41: "comment", 3: "number", 4: "keyword", 31: "keyword",
             **dict.fromkeys((10, *range(14, 31)), "string")},
    "vim": {1: "comment", 3: "number", 12: "number", 9: "string", 10: "string", 11: "string", 13: "string",
            6: "keyword", 7: "keyword", 8: "keyword"},
    "awk": {1: "comment", 5: "number", **dict.fromkeys((6, 7, 8, 9), "string"), 12: "keyword", 14: "keyword"},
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
    # Pygments marks WebAssembly instructions as builtins.
    "wasm": {"builtin_keywords": True},
    "haskell": {"encoding": "utf-8", "capitalised_types": True},
    # Fenced code (backtick and tilde fences) is left out on both sides:
    # Pygments lexes its body as the fence's language.
    "markdown": {"encoding": "utf-8", "markup": True, "generic": True, "skip_styles": (51, 53)},
    "yaml": {"encoding": "utf-8", "tags": True},
    "sql": {"encoding": "utf-8"},
    "props": {"encoding": "utf-8", "attributes": True, "plain_strings": True},
    "conf": {"encoding": "utf-8", "builtins": True},
    "diff": {"encoding": "utf-8", "generic": True},
    "toml": {"encoding": "utf-8"},
    "latex": {"encoding": "utf-8"},
    "gv": {"encoding": "utf-8", "attributes": True},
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
    # Markdown and diffs: headings, added and removed lines.
    if options.get("generic"):
        if token in Generic.Heading or token in Generic.Subheading:
            return "heading"
        if token in Generic.Inserted:
            return "inserted"
        if token in Generic.Deleted:
            return "deleted"
    if options.get("tags") and token in Name.Tag:
        return "tag"
    if options.get("attributes") and token in Name.Attribute:
        return "attribute"
    if options.get("builtins") and (token in Name.Builtin or token in Name.Tag):
        return "keyword"
    if options.get("plain_strings") and token in String:
        return None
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
    if (options.get("shell") or options.get("builtin_keywords")) and token in Name.Builtin:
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
    runs = 1
    rest = []
    i = 0
    while i < len(argv):
        if argv[i] == "--dialect":
            dialect = argv[i + 1]
            i += 2
        elif argv[i] == "--runs":
            runs = max(1, int(argv[i + 1]))
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    return dialect, runs, rest


def bench_args(bench, lexer, path, dialect, extra=()):
    args = [bench, "lex", lexer, path]
    if dialect is not None:
        args += ["--dialect", dialect]
    return args + list(extra)


def pygments_tokens(pyg, text, size, options):
    """Pygments' token type of each byte of the file."""
    tokens = [None] * size
    offsets = byte_offsets(text, options)
    position = 0
    for index, token, value in pyg.get_tokens_unprocessed(text):
        # Tokens come in text order, but a lexer nested for a code block (a
        # Markdown fence, a PostgreSQL "$$" body) counts its indices from the
        # start of that block: each token starts where the one before ended.
        index = max(index, position)
        position = index + len(value)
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
    skipped = set(options.get("skip_styles", ()))
    pyg = get_lexer_by_name(pygments_name)
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        text = decode(data, options)
        styles = style_dump(bench, lexer, path, dialect)
        theirs = [token_category(token, options) for token in pygments_tokens(pyg, text, len(data), options)]
        file_either = file_same = 0
        for k, byte in enumerate(data):
            if byte in b" \t\r\n" or (k < len(styles) and styles[k] in skipped):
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


def bench_speed(args):
    """The MB/s that one benchmark run reports."""
    result = subprocess.run(args, check=True, capture_output=True, text=True)
    line = result.stdout.strip().splitlines()[-1]
    fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
    return float(fields["mb_per_s"])


def speed(bench, lexer, pygments_name, dialect, path, runs):
    floors = []
    speeds = []
    for _ in range(runs):
        if runs > 1:
            floors.append(bench_speed(bench_args(bench, "null", path, None)))
        speeds.append(bench_speed(bench_args(bench, lexer, path, dialect)))
    ours = statistics.median(speeds)
    with open(path, "rb") as f:
        data = f.read()
    text = decode(data, options_for(lexer))
    pyg = get_lexer_by_name(pygments_name)
    start = time.perf_counter()
    for _ in pyg.get_tokens_unprocessed(text):
        pass
    seconds = time.perf_counter() - start
    theirs = len(data) / seconds / 1e6
    if runs > 1:
        print(f"{lexer} {os.path.basename(path)} {len(data)} bytes: korvelin median {ours:.1f} MB/s "
              f"({' '.join(f'{v:.1f}' for v in speeds)}), lex null median {statistics.median(floors):.0f} MB/s "
              f"({' '.join(f'{v:.0f}' for v in floors)}), pygments {pygments_name} {theirs:.2f} MB/s, "
              f"ratio {ours / theirs:.0f}x")
    else:
        print(f"{lexer} {os.path.basename(path)} {len(data)} bytes: korvelin {ours:.1f} MB/s, "
              f"pygments {pygments_name} {theirs:.2f} MB/s, ratio {ours / theirs:.0f}x")


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    command, bench, lexer, pygments_name = sys.argv[1:5]
    dialect, runs, files = parse(sys.argv[5:])
    if command == "agree":
        agree(bench, lexer, pygments_name, dialect, files)
    elif command == "pairs":
        pairs(bench, lexer, pygments_name, dialect, files[0])
    elif command == "speed":
        speed(bench, lexer, pygments_name, dialect, files[0], runs)
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
