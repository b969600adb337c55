#!/usr/bin/env bash
# End-to-end check of typing code into Korvelin.exe under Wine on a virtual
# display, with the first-run settings (closing partners inserted, words
# completed while typing, a bracket or a blank taking the list's word): the
# keys go in one by one as a programmer types them, Ctrl+S saves, and the
# bytes on disk are compared with what was meant. A completion taken with a
# bracket has that bracket once; a closing character typed at the partner the
# program put there moves over it, and an undo then takes back typed text
# only; a completion taken by the closing bracket the program put there has
# its own brackets, the typed one after them; a completion of a call taken
# with Enter keeps its closing bracket; the first Down after opening a file
# keeps the caret's column whatever the line-number margin's width; Toggle
# Line Comment in an HTML file wraps the selected lines only; and in lines
# wider than the window, Down after Go To, Page Down and Ctrl+Down keep the
# caret's column however far the view is scrolled sideways. Code with
# escaped quotes, brackets and quotes inside literals, closing tags, commas
# (in strings too), Markdown code fences and Backspace after a pair comes out
# as typed; and typed at 10 ms a key as at 60, the letters after an escape's
# backslash or a format's "%" are not completed and a comma in a YAML or
# PowerShell string gets no blank. A failed run leaves its screenshot in
# build/e2e-typing-failure.png.
#
#   tests/e2e/run-e2e-typing.sh [BUILD_DIR]     (default build/windows-x64)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh" e2e-typing "${1:-}"

# An empty ini: the program starts from its first-run settings.
: >"$work/Korvelin.ini"
mkdir "$work/docs"

shown=""

# open NAME CONTENT: writes the file and starts the program with it; true
# once its window has the keyboard.
open() {
    file="$work/docs/$1"
    shown=$1
    window=""
    printf '%b' "$2" >"$file"
    "$wine_bin" "$exe" "$(windows_path "$file")" >>"$work/wine.log" 2>&1 &
    program=$!
    wait_for "$event_wait" find_window && focus_on "$window"
}
# Ends the program without a question (the document was saved).
close() {
    xdotool key --clearmodifiers alt+F4
    wait_for "$event_wait" program_ended || kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
}
# keys WORD...: each word is a key name (xdotool's, such as Return or ctrl+z)
# when it starts with ":", else text typed one key at a time, $key_delay
# milliseconds apart.
key_delay=60
keys() {
    local word
    for word in "$@"; do
        if [[ $word == :* ]]; then
            xdotool key --clearmodifiers --delay "$key_delay" "${word#:}"
        else
            xdotool type --delay "$key_delay" -- "$word"
        fi
    done
}
# saved CHECK...: Ctrl+S, then the check holds for the file on disk.
saved() {
    xdotool key --clearmodifiers ctrl+s
    wait_for "$event_wait" title_is_clean && wait_for "$event_wait" "$@"
}
# saved_as EXPECTED: saved, and the file's bytes are the expected ones
# (printf escapes).
holds() { cmp -s "$file" <(printf '%b' "$1"); }
saved_as() {
    saved holds "$1" || {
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

# 6. With word wrap off and lines wider than the window, a move up or down
# aims at the caret's column however far the view is scrolled sideways, and
# whatever the line-number margin's width: after Go To, after Page Down, and
# when Ctrl+Down scrolls the caret's line out of the view and the caret is
# carried into it. Each file holds 60 lines of 500 digits; the character is
# typed at column 400 (the Go To dialog's 401), 2,800 pixels or more along.
printf '[Settings]\r\nWordWrap=0\r\n' >"$work/Korvelin.ini"
wide_line=$(printf '0123456789%.0s' $(seq 50))
wide=""
for _ in $(seq 60); do wide="$wide$wide_line\n"; done
goto_shown() { dialog=$(xdotool search --name '^Goto$' 2>/dev/null | head -1) && [ -n "$dialog" ]; }
goto_closed() { ! goto_shown; }
# goto LINE COLUMN: the Go To dialog, each number typed over what it shows.
goto() {
    keys ':ctrl+g'
    wait_for "$event_wait" goto_shown && focus_on "$dialog" || return 1
    keys ':Home' ':shift+End' "$1" ':Tab' ':Home' ':shift+End' "$2" ':Return'
    wait_for "$event_wait" goto_closed && focus_on "$window"
}
# landed LINE CHARACTER [-v]: the file holds the lines written, the character
# put in at column 400 of line LINE (1-based; "any": of any one line). With
# -v it says where the character went.
landed() {
    python3 - "$file" "$wide_line" "$@" <<'EOF'
import sys
path, line, want, char = sys.argv[1:5]
lines = open(path, encoding='latin-1').read().split('\n')
changed = [(number, text) for number, text in enumerate(lines, 1) if text not in (line, '')]
ok = (len(lines) == 61 and lines[-1] == '' and len(changed) == 1 and
      changed[0][1] == line[:400] + char + line[400:] and want in ('any', str(changed[0][0])))
if not ok and len(sys.argv) > 5:
    for number, text in changed:
        print(f'  on disk: line {number} has {char} at column {text.find(char)}')
sys.exit(0 if ok else 1)
EOF
}
saved_landed() { saved landed "$@" || { landed "$@" -v; false; }; }
for move in goto-down page-down line-scroll; do
    check "wide.txt opens ($move)" open wide.txt "$wide"
    [ -n "$window" ] || continue
    case $move in
    goto-down)
        goto 5 401 && keys ':Down' 'A'
        check "wide.txt: Down after Go To keeps the column" saved_landed 6 A
        ;;
    page-down)
        # Left and Right first: the column as a key sets it.
        goto 5 401 && keys ':Left' ':Right' ':Next' 'B'
        check "wide.txt: Page Down keeps the column" saved_landed any B
        ;;
    line-scroll)
        goto 1 401 && keys ':Left' ':Right' ':ctrl+Down' 'C'
        check "wide.txt: Ctrl+Down carries the caret in its column" saved_landed 2 C
        ;;
    esac
    close
done

# 7. With the first-run settings (fill-ups on), a completion taken with ; or ,
# has the character after the call's brackets, not between them.
: >"$work/Korvelin.ini"
check "fill.c opens" open fill.c 'int print_summary(int count);\n\n'
if [ -n "$window" ]; then
    keys ':ctrl+End' 'print_su;' ':Return' 'print_su,' 'x'
    check "fill.c: ; and , that take print_summary() go after its brackets" \
        saved_as 'int print_summary(int count);\n\nprint_summary();\nprint_summary(), x'
    close
fi

# With the same settings, a completion taken by the closing bracket the
# program inserted goes in with its own brackets, and the typed bracket goes
# over the program's partner after them.
check "taken.py opens" open taken.py 'def print_summary(counts):\n    pass\n'
if [ -n "$window" ]; then
    keys ':ctrl+End' 'qq = ww[print_su]' ':Return' 'qq = {print_su}' ':Return' 'qq = ww(print_su);'
    check "taken.py: ], } and ) typed at the inserted partners go after print_summary()" \
        saved_as 'def print_summary(counts):\n    pass\nqq = ww[print_summary()]\nqq = {print_summary()}\nqq = ww(print_summary());'
    close
fi
check "taken.c opens" open taken.c 'int sum_all(int n);\n'
if [ -n "$window" ]; then
    keys ':ctrl+End' 'int tbl[] = {sum_al};'
    check "taken.c: } typed at the inserted partner goes after sum_all()" \
        saved_as 'int sum_all(int n);\nint tbl[] = {sum_all()};'
    close
fi
check "taken.js opens" open taken.js 'function onClick(e) {}\n'
if [ -n "$window" ]; then
    keys ':ctrl+End' 'const handlers = [onCli];'
    check "taken.js: ] typed at the inserted partner goes after onClick()" \
        saved_as 'function onClick(e) {}\nconst handlers = [onClick()];'
    close
fi

# 8. In a new, empty shell script (0 bytes: the scheme gives it LF) Enter
# indents as in any other file: after a block's opening brace and after an
# indented line. Fill-ups off: Enter ends a shown list and starts a new line.
printf '[Settings]\r\nAutoCFillUpMask=0\r\n' >"$work/Korvelin.ini"
check "l.sh opens" open l.sh ''
if [ -n "$window" ]; then
    keys 'log() {' ':Return' 'x' ':ctrl+End' ':Return' '  a' ':Return' 'x'
    check "l.sh: Enter indents in the empty shell script" saved_as 'log() {\n\tx\n}\n  a\n  x'
    close
fi

# 9. Toggle Line Comment in an HTML page takes the language of the lines it
# comments: a selection of a script's lines that ends at the start of
# </script> (the caret stands there) gets the script's line comments.
: >"$work/Korvelin.ini"
page='<html>\n<script>\nvar x = 1;\nvar y = 2;\n</script>\n</html>\n'
check "hD.html opens" open hD.html "$page"
if [ -n "$window" ]; then
    keys ':ctrl+Home' ':Down' ':Down' ':shift+Down' ':shift+Down' ':ctrl+slash'
    check "hD.html: the script's lines get the script's line comment" \
        saved_as '<html>\n<script>\n// var x = 1;\n// var y = 2;\n</script>\n</html>\n'
    close
fi

# 10. Code typed key by key, word completion's fill-ups off, each text on a
# line of its own in a new file of its language: the file saved holds what was
# typed. A quote after an escaping backslash is text of its string, not its
# closing quote; a bracket or quote typed inside a string, character literal,
# template literal or comment gets no partner, and a tag there no closing tag;
# Backspace right after an inserted pair takes both; a closing tag typed where
# the program inserted it, and a blank typed after the one a comma brought,
# go over them. A comma typed inside a string gets no blank, and a backquote
# typed right after a backquote no partner (a Markdown code fence).
printf '[Settings]\r\nAutoCFillUpMask=0\r\n' >"$work/Korvelin.ini"
# typed_lines NAME TEXT...: opens the new file NAME and types each text on a
# line of its own, then saves: the file holds what it held, a line end and
# the text. A text "TYPED|KEYS|MEANT" is TYPED, then the keys KEYS (key names
# as keys takes them, separated by blanks), and the file holds MEANT.
typed_lines() {
    local name=$1 line before typed presses meant
    shift
    check "$name opens" open "$name" ''
    [ -n "$window" ] || return
    before=""
    for line in "$@"; do
        typed=${line%%|*} presses="" meant=$line
        if [[ $line == *"|"* ]]; then
            presses=${line#*|} meant=${line##*|}
            presses=":${presses%|*}" presses=${presses// / :}
        fi
        if [ -n "$before" ]; then
            keys ':ctrl+End' ':Return'
            before="$before"$'\r\n'
        fi
        # shellcheck disable=SC2086
        keys "$typed" $presses
        check "$name: $typed${presses:+ then ${presses//:/}}" saved_text "$before$meant"
        # The next line follows what the file holds, whatever went wrong here.
        before=$(cat "$file" && printf x)
        before=${before%x}
    done
    close
}
holds_text() { cmp -s "$file" <(printf '%s' "$1"); }
saved_text() {
    saved holds_text "$1" || {
        echo "  on disk (last line):"
        tail -n 1 "$file" | sed -n l | sed 's/^/    /'
        return 1
    }
}
typed_lines code.c 's = "a\"b";' "c = '\\'';" 's = "\"";' 's = "\\";' "c = '\\\\';" "c = '\\n';" \
    "x = '[';" "x = '(';" 's = "[";' "x = '{';" 's = "(";' "x = '<';" "x = '\"';" '/* f( [x */' \
    'f(1, 2);' 'g(a, b, c);' 'm(|BackSpace|m' 'm(|BackSpace BackSpace|' 'q = "|BackSpace|q = ' 's = "a,b";'
typed_lines code.py 'z = "a\"b"' "w = 'a\\'b'" 's = "say \"hi\""' "c = \"'\"" "d = '\"'" \
    "n = TEXT.count(\"'\")" 'print(f"{x!r}", end="")' '# a (comment'
typed_lines data.json '{"a": [1, 2], "b": "x"}' '{"k": "a,b"}'
typed_lines page.js '`<div class="${obj.b.c}">${NAMES.join(", ")}</div>`;' 'let t = "<b>";'
typed_lines page.html '<p>hi</p>' '<ul><li>x</li></ul>' '<p><b>bold</b> text</p>'
typed_lines data.xml '<a href="x">y</a>' '<list><item>1</item></list>'
typed_lines notes.md '```c' 'x' '```' '``a`b``'

# 11. Code over lines, typed key by key, word completion's fill-ups off, each
# in a new file of its language: the file saved holds what was typed. A
# closer the program put in that Enter carried down to a later line is gone
# over by the closer typed right before it; an apostrophe typed right after
# an apostrophe gets no partner (TeX's closing quotes); Enter right after the
# blank a comma brought takes it back; a comma in a CSV file or a Makefile
# gets no blank. The line ends are the file's own; the check reads past them.
# typed_file NAME MEANT WORD...: opens the new file NAME, types the words (as
# keys takes them) and saves: the file holds MEANT (printf escapes).
typed_file() {
    local name=$1 meant=$2
    shift 2
    check "$name opens" open "$name" ''
    [ -n "$window" ] || return
    keys "$@"
    check "$name: $*" saved_lines "$meant"
    close
}
holds_lines() { cmp -s <(tr -d '\r' <"$file") <(printf '%b' "$1"); }
saved_lines() {
    saved holds_lines "$1" || {
        echo "  on disk:"
        sed -n l "$file" | sed 's/^/    /'
        return 1
    }
}
typed_file a.rb 'xs.each { |x|\np x\n}\n7' 'xs.each { |x|' :Return 'p x' :Return '}' :Return 7
typed_file b.py 'def f7():\n\t"""Doc 8.\n\t"""\n\treturn 9' \
    'def f7():' :Return '"""Doc 8.' :Return '"""' :Return 'return 9'
typed_file c.js 'const s = `a\nb`;\n7' 'const s = `a' :Return 'b`;' :Return 7
typed_file d.go 's := `a\nb`\n7' 's := `a' :Return 'b`' :Return 7
typed_file e.kt 'val s = """\ntext\n"""\nval t = 1' 'val s = """' :Return text :Return '"""' :Return 'val t = 1'
typed_file f.swift 'let ys = xs.map { x in\n\tx + 1\n}' \
    'let ys = xs.map { x in' :Return :Tab 'x + 1' :Return :BackSpace '}'
typed_file g.toml "k = '''\ntext\n'''\nv = 1" "k = '''" :Return text :Return "'''" :Return 'v = 1'
typed_file h.jl 's = """\ntext\n"""\nv = 1' 's = """' :Return text :Return '"""' :Return 'v = 1'
typed_file i.r 's <- "a\nb"\nv <- 1' 's <- "a' :Return 'b"' :Return 'v <- 1'
typed_file j.html '<p>\nx\n</p>' '<p>' :Return x :Return '</p>'
typed_file k.tex "\`\`7'' 8\n9" "\`\`7'' 8" :Return 9
typed_file l.rs 'name: String,\nage: u8,\n' 'name: String,' :Return 'age: u8,' :Return
typed_file m.csv 'x1,y2,z3' 'x1,y2,z3'
typed_file n.mk 'COMMA := ,\n$(subst $(SPACE),$(COMMA),$(SRCS))\n$(call banner,clean,all)' \
    'COMMA := ,' :Return '$(subst $(SPACE),$(COMMA),$(SRCS))' :Return '$(call banner,clean,all)'

# 12. The same keys give the same text however fast they come: at 10 ms a
# key the window paints nothing between them, so a key finds the text typed
# before it not yet styled. With the first-run settings (words completed
# while typing, a blank or punctuation taking the list's word) the letter
# after an escape's backslash or a format's "%" is offered no word; and with
# fill-ups off, a comma typed in a YAML or PowerShell string gets no blank.
for key_delay in 10 60; do
    : >"$work/Korvelin.ini"
    check "esc.c opens ($key_delay ms a key)" open esc.c 'int f(int name, int tab);\n'
    if [ -n "$window" ]; then
        keys ':ctrl+End' '"7\n(";' ':Return' '"7\t,";' ':Return' '"7\t)";' ':Return' '"7\n ";'
        check "esc.c: the letters after backslashes are not completed ($key_delay ms a key)" \
            saved_as 'int f(int name, int tab);\n"7\\n(";\n"7\\t,";\n"7\\t)";\n"7\\n ";'
        close
    fi
    check "esc.lua opens ($key_delay ms a key)" open esc.lua 'local name, date = 1, 2\n'
    if [ -n "$window" ]; then
        keys ':ctrl+End' '("%d;")' ':Return' '("[^\n]+")'
        check "esc.lua: the letters after % and a backslash are not completed ($key_delay ms a key)" \
            saved_as 'local name, date = 1, 2\n("%d;")\n("[^\\n]+")'
        close
    fi
    printf '[Settings]\r\nAutoCFillUpMask=0\r\n' >"$work/Korvelin.ini"
    typed_lines "data$key_delay.yaml" 'k: "1,2"' "k: '1,2'"
    typed_lines "script$key_delay.ps1" '$k = "1,2"' 'Write-Host "1,2"' "\$k = '3,4'"
done

korvelin_stop_wine "$prefix"
rm -rf "$work"
e2e_finish
