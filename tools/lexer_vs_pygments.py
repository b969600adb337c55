#!/usr/bin/python3
"""Compares a Korvelin lexer with Pygments on real files.

  lexer_vs_pygments.py agree BENCH LEXER PYGMENTS_LEXER [--dialect N] FILE...
      Styles each file with `BENCH lex LEXER FILE --styles OUT` and tokenises
      it with Pygments, then reports, per category (comment, string, number,
      keyword), how many bytes either side puts in that category and on how
      many both agree, summed over the files; files whose agreement is below
      80 % are listed for review.

  lexer_vs_pygments.py speed BENCH LEXER PYGMENTS_LEXER [--dialect N] FILE
      Runs the lexer benchmark and Pygments' tokenising of the same file one
      after the other and prints both speeds and their ratio.

Files are read as Latin-1 so that Pygments' character offsets are the byte
offsets the style dump uses; the syntax of these languages is ASCII.
"""
import os
import subprocess
import sys
import tempfile
import time

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Literal, Name, Number, String

CATEGORIES = ("comment", "string", "number", "keyword")

# Korvelin style numbers of each category, per lexer.
STYLE_CATEGORIES = {
    "batch": {1: "comment", 3: "keyword", 11: "string", 12: "string", 13: "string"},
    "powershell": {1: "comment", 2: "comment", 3: "comment", 4: "comment", 9: "string",
                   10: "string", 11: "string", 12: "string", 17: "number", 21: "keyword"},
    "vb": {1: "comment", 5: "number", 6: "string", 7: "string", 12: "number", 14: "keyword", 15: "keyword",
           16: "keyword"},
}


def token_category(token):
    if token in Comment or token in String.Doc:
        return "comment"
    if token in String or token in Literal.String:
        return "string"
    if token in Number or token in Literal.Date:
        return "number"
    if token in Keyword:
        return "keyword"
    return None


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


def agree(bench, lexer, pygments_name, dialect, files):
    mapping = STYLE_CATEGORIES[lexer]
    totals = {c: [0, 0] for c in CATEGORIES}  # bytes in the category on either side, bytes agreed
    low = []
    pyg = get_lexer_by_name(pygments_name)
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        text = data.decode("latin-1")
        with tempfile.NamedTemporaryFile(suffix=".sty", delete=False) as out:
            dump = out.name
        subprocess.run(bench_args(bench, lexer, path, dialect, ["--styles", dump]), check=True,
                       stdout=subprocess.DEVNULL)
        with open(dump, "rb") as f:
            styles = f.read()
        os.unlink(dump)
        theirs = [None] * len(data)
        for index, token, value in pyg.get_tokens_unprocessed(text):
            category = token_category(token)
            for k in range(index, min(index + len(value), len(data))):
                theirs[k] = category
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


def speed(bench, lexer, pygments_name, dialect, path):
    result = subprocess.run(bench_args(bench, lexer, path, dialect), check=True, capture_output=True, text=True)
    line = result.stdout.strip().splitlines()[-1]
    fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
    ours = float(fields["mb_per_s"])
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    pyg = get_lexer_by_name(pygments_name)
    start = time.perf_counter()
    for _ in pyg.get_tokens_unprocessed(text):
        pass
    seconds = time.perf_counter() - start
    theirs = len(text) / seconds / 1e6
    print(f"{lexer} {os.path.basename(path)} {len(text)} bytes: korvelin {ours:.1f} MB/s, "
          f"pygments {pygments_name} {theirs:.2f} MB/s, ratio {ours / theirs:.0f}x")


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        return 2
    command, bench, lexer, pygments_name = sys.argv[1:5]
    dialect, files = parse(sys.argv[5:])
    if command == "agree":
        agree(bench, lexer, pygments_name, dialect, files)
    elif command == "speed":
        speed(bench, lexer, pygments_name, dialect, files[0])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
