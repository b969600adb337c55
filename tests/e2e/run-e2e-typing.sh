#!/usr/bin/env bash
# End-to-end check of typing code into Korvelin.exe under Wine on a virtual
# display, with the first-run settings (closing partners inserted, words
# completed while typing, a bracket or a blank taking the list's word): the
# keys go in one by one as a programmer types them, Ctrl+S saves, and the
# bytes on disk are compared with what was meant. A completion taken with a
# bracket has that bracket once; a closing character typed at the partner the
# program put there moves over it, and an undo then takes back typed text
# only; a completion of a call taken with Enter keeps its closing bracket; the
# first Down after opening a file keeps the caret's column whatever the
# line-number margin's width; and Toggle Line Comment in an HTML file wraps
# the selected lines only. A failed run leaves its screenshot in
# build/e2e-typing-failure.png.
#
#   tests/e2e/run-e2e-typing.sh [BUILD_DIR]     (default build/windows-x64)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh" e2e-typing "${1:-}"

# An empty ini: the program starts from its first-run settings.
: >"$work/Korvelin.ini"
mkdir "$work/docs"

shown=""
find_window() {
    window=$(xdotool search --name "^(\\* )?${shown//./\\.} .*- Korvelin" 2>/dev/null | head -1)
    [ -n "$window" ]
}
title_is_clean() { [[ "$(title)" == "$shown ["*"] - Korvelin"* ]]; }
title_is_modified() { [[ "$(title)" == "* $shown ["*"] - Korvelin"* ]]; }
program_ended() { ! kill -0 "$program" 2>/dev/null; }

# open NAME CONTENT: writes the file and starts the program with it; true
# once its window has the keyboard.
open() {
    file="$work/docs/$1"
    shown=$1
    window=""
    printf '%b' "$2" >"$file"
    "$wine_bin" "$exe" "$(windows_path "$file")" >>"$work/wine.log" 2>&1 &
    program=$!
    wait_for 60 find_window && focus_on "$window"
}
# Ends the program without a question (the document was saved).
close() {
    xdotool key --clearmodifiers alt+F4
    wait_for 15 program_ended || kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
}
# keys WORD...: each word is a key name (xdotool's, such as Return or ctrl+z)
# when it starts with ":", else text typed one key at a time.
keys() {
    local word
    for word in "$@"; do
        if [[ $word == :* ]]; then
            xdotool key --clearmodifiers --delay 60 "${word#:}"
        else
            xdotool type --delay 60 -- "$word"
        fi
    done
}
# saved_as EXPECTED: Ctrl+S, then the file's bytes are the expected ones
# (printf escapes).
holds() { cmp -s "$file" <(printf '%b' "$1"); }
saved_as() {
    xdotool key --clearmodifiers ctrl+s
    wait_for 10 title_is_clean && wait_for 5 holds "$1" || {
        echo "  on disk (first lines):"
        sed -n l "$file" | head -6 | sed 's/^/    /'
        return 1
    }
}

# 1. The table's rows: a new file holding one line end, each text typed and saved.
check "y1.c opens" open y1.c '\n'
if [ -n "$window" ]; then
    keys 'printf("hi");'
    check "y1.c: a completion taken with ( has the bracket once" saved_as 'printf("hi");\n'
    close
fi
check "y3.py opens" open y3.py '\n'
if [ -n "$window" ]; then
    keys 'print(len(s))'
    check "y3.py: ) takes the word and moves over the inserted partners" saved_as 'print(len(secrets))\n'
    close
fi

# 2. Each closing character typed at the partner the program inserted, on a
# line of its own, and an undo after it.
check "d.c opens" open d.c '\n'
if [ -n "$window" ]; then
    text=""
    for typed in '(1)' '[2]' '{5}' '"4"' "'6'" '`7`'; do
        keys "$typed"
        check "d.c: $typed typed over its inserted partner" saved_as "$text$typed\n"
        # The move over the partner changed nothing: the undo takes back the
        # digit typed inside the pair, and the pair stays as it was, once.
        keys ':ctrl+z'
        check "d.c: an undo after $typed takes back the typed digit only" saved_as "$text${typed:0:1}${typed:2:1}\n"
        # Redone, and the next one on a new line.
        keys ':ctrl+y' ':End' ':Return'
        text="$text$typed\n"
    done
    close
fi

# 3. A call completed with Enter keeps its closing bracket, the caret inside.
check "calls.c opens" open calls.c 'int print_summary(int count);\nint print_sizes;\n\n'
if [ -n "$window" ]; then
    keys ':ctrl+End' 'print_su' ':Return' 'x'
    check "calls.c: Enter takes print_summary() with the caret inside" \
        saved_as 'int print_summary(int count);\nint print_sizes;\n\nprint_summary(x)'
    close
fi

# 4. The first Down after opening a file, with the line numbers shown, keeps
# the caret's column (0), whatever the margin's width.
header='/* Declarations of the standard input and output.\n   Copyright (C) the authors.\n'
for _ in $(seq 40); do header="${header}extern int fflush (FILE *stream);\n"; done
check "header.h opens" open header.h "$header"
if [ -n "$window" ]; then
    keys ':Down' 'X'
    check "header.h: Down then X puts the X first on line 2" saved_as "${header/   Copyright/X   Copyright}"
    close
fi

# 5. Toggle Line Comment in an HTML file (no line comment: the block comment
# wraps whole lines) takes the lines the selection covers, not the line its
# end touches at column 0.
page='<html>\n<body>\n<ul>\n  <li>a</li>\n  <li>b</li>\n</ul>\n</body>\n</html>\n'
check "page.html opens" open page.html "$page"
if [ -n "$window" ]; then
    keys ':ctrl+Home' ':Down' ':Down' ':Down' ':shift+Down' ':shift+Down' ':ctrl+slash'
    check "page.html: the comment wraps the two selected lines" \
        saved_as '<html>\n<body>\n<ul>\n<!--  <li>a</li>\n  <li>b</li>-->\n</ul>\n</body>\n</html>\n'
    close
fi

korvelin_stop_wine "$prefix"
rm -rf "$work"
e2e_finish
