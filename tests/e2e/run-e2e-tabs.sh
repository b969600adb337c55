#!/usr/bin/env bash
# End-to-end check of tabs in Korvelin.exe under Wine on a virtual display,
# with one window taking every file started after it ([Settings2]
# ReuseWindow=1, SingleFileInstance=0): a file changed from outside while its
# tab is inactive is reloaded when its tab is clicked, so that an edit saved
# there keeps the outside text; a second name of an open file (a hard link)
# shows the file's tab instead of opening it twice; and a tab clicked after
# tabs of other schemes is drawn in its own scheme's colours again. A failed
# run leaves its screenshot in build/e2e-tabs-failure.png.
#
#   tests/e2e/run-e2e-tabs.sh [BUILD_DIR]     (default build/windows-x64)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh" e2e-tabs "${1:-}"

# Files started later go to the running window as new tabs, and files are looked at
# five times a second so that the check does not wait long.
printf '[Settings2]\r\nReuseWindow=1\r\nSingleFileInstance=0\r\nFileCheckInterval=200\r\nAutoReloadTimeout=200\r\n' \
    >"$work/Korvelin.ini"

# The title names the active document: "name [folder] - Korvelin", "* " before it when modified.
shows() { [[ "$(title)" == "$1 ["*"] - Korvelin"* ]]; }
shows_modified() { [[ "$(title)" == "* $1 ["*"] - Korvelin"* ]]; }
find_window() {
    window=$(xdotool search --name " - Korvelin" 2>/dev/null | head -1)
    [ -n "$window" ]
}
# Starts the program with a file; later starts hand their file to its window and end.
start() {
    "$wine_bin" "$exe" "$(windows_path "$1")" >>"$work/wine.log" 2>&1 &
    program=$!
    wait_for "$event_wait" find_window
}
hand_over() { timeout "$event_wait" "$wine_bin" "$exe" "$(windows_path "$1")" >>"$work/wine.log" 2>&1; }
# screen colours: the colours of a band across the middle of the window (one
# per line), where the edit view shows text whether or not the tab strip is
# shown above it. screen strip: the screen position of a point on the first
# tab, found below the accent bar of the selected tab (nothing while no strip
# is shown).
screen() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -root -silent >"$shot" || return 1
    python3 - "$root/tests/e2e" "$shot" "$1" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from xwd2png import read_xwd
what, x, y, w, h = sys.argv[3], *map(int, sys.argv[4:8])
area = (x + 100, y + h // 2 - 60, w // 2 - 100, 120) if what == "colours" else (x, y, w, h)
with open(sys.argv[2], "rb") as f:
    _, _, rows = read_xwd(f.read(), area)
pixels = [[row[i : i + 3] for i in range(0, len(row), 3)] for row in rows]
if what == "colours":
    for colour in sorted({p for line in pixels for p in line}):
        print(colour.hex())
else:
    accent = bytes((0x00, 0x78, 0xD7))
    for top, line in enumerate(pixels):
        if sum(p == accent for p in line) >= 20:
            print(x + 24, y + top + 8)
            break
EOF
}
click_first_tab() {
    local at
    at=$(screen strip) && [ -n "$at" ] || return 1
    # shellcheck disable=SC2086
    xdotool mousemove $at click 1
}
clicked_to() { click_first_tab && wait_for "$event_wait" shows "$1"; }
# holds TEXT: the active document holds the text (its line ends aside), as
# copied to the display's clipboard from the window.
holds() {
    focus_on "$window" || return 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    local copied
    copied=$(python3 -c 'import tkinter
root = tkinter.Tk()
root.withdraw()
print(root.clipboard_get().replace("\r", ""))' 2>/dev/null) || return 1
    [ "$copied" = "$1" ]
}
window_gone() { ! xdotool search --name " - Korvelin" >/dev/null 2>&1; }
file_is() { cmp -s "$1" "$2"; }
# Writes the colours of the band to the file once the window has painted the
# tab's text: two captures a moment apart show the same colours, and not those
# of the tab shown before (the file named second, if any).
settled_colours() {
    local previous="" now before=""
    [ -n "${2:-}" ] && before=$(cat "$2")
    local deadline=$((SECONDS + event_wait))
    while ((SECONDS < deadline)); do
        now=$(screen colours) || return 1
        if [ -n "$now" ] && [ "$now" = "$previous" ] && [ "$now" != "$before" ]; then
            echo "$now" >"$1"
            return 0
        fi
        previous=$now
        sleep 0.3
    done
    return 1
}
# At least 4 in 5 of the given colours are on the screen.
colours_shown() {
    local wanted=$1 now
    now=$(screen colours) || return 1
    local total found
    total=$(wc -l <"$wanted")
    found=$(grep -cxFf <(echo "$now") "$wanted")
    echo "  $found of $total colours of the first look"
    [ "$total" -gt 0 ] && [ $((found * 5)) -ge $((total * 4)) ]
}

# 1. An outside change to the file of an inactive tab.
a="$work/a.txt"
b="$work/b.txt"
printf 'alpha one\r\n' >"$a"
printf 'bravo\r\n' >"$b"
check "the window opens with the first file" start "$a"
if [ -n "$window" ]; then
    check "the first file's title" wait_for "$event_wait" shows a.txt
    hand_over "$b"
    check "a second start opens its file in a tab of the window" wait_for "$event_wait" shows b.txt
    # The outside write is given a time well after the one the tab took, so that
    # it counts as a change however coarse the file system's clock.
    taken=$(stat -c %Y "$a")
    printf 'alpha changed outside\r\n' >"$a"
    touch -d "@$((taken + 10))" "$a"
    check "clicking the first tab shows its file" clicked_to a.txt
    # The outside text is reloaded (no question: the document had no edits of its own).
    check "the outside text is reloaded into the tab" wait_for "$event_wait" holds "alpha changed outside"
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+Home
    xdotool type --delay 30 "edited "
    wait_for "$event_wait" shows_modified a.txt
    xdotool key --clearmodifiers ctrl+s
    printf 'edited alpha changed outside\r\n' >"$work/a-expected.txt"
    check "an edit saved in that tab keeps the outside text" wait_for "$event_wait" file_is "$a" "$work/a-expected.txt"

    # 2. Another name of a file open in a tab shows that tab.
    hard1="$work/hard1.txt"
    hard2="$work/hard2.txt"
    printf 'one file, two names\r\n' >"$hard1"
    ln "$hard1" "$hard2"
    hand_over "$hard1"
    wait_for "$event_wait" shows hard1.txt
    hand_over "$b"
    wait_for "$event_wait" shows b.txt
    hand_over "$hard2"
    check "another name of an open file shows its tab" wait_for "$event_wait" shows hard1.txt
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+End
    xdotool type --delay 30 "saved once"
    wait_for "$event_wait" shows_modified hard1.txt
    xdotool key --clearmodifiers ctrl+s
    printf 'one file, two names\r\nsaved once' >"$work/hard-expected.txt"
    check "the one tab of the file saves it" wait_for "$event_wait" file_is "$hard2" "$work/hard-expected.txt"
fi
kill "$program" 2>/dev/null
# The next start must make a window of its own, not hand its file over.
wait_for "$event_wait" window_gone || { korvelin_stop_wine "$prefix" && korvelin_wine_prefix "$prefix"; }
window=""

# 3. The colours of a tab clicked after tabs of other schemes.
h="$work/s.h"
py="$work/s.py"
css="$work/s.css"
# Each file repeats its lines, so that any band of the view shows the same mix of its styles.
repeat() { for _ in $(seq 120); do printf "$1"; done; }
repeat '#include <stdio.h> /* comment */\r\nint main(void) { return "text"[0] + 42; }\r\n' >"$h"
repeat 'import os  # comment\r\ndef main(): return "text" + str(42)\r\n' >"$py"
repeat 'body { color: #123456; margin: 0 } /* comment */\r\n@media print { a { font-weight: bold } }\r\n' >"$css"
check "the window opens with a C header" start "$h"
if [ -n "$window" ]; then
    wait_for "$event_wait" shows s.h
    settled_colours "$work/c.colours"
    hand_over "$py"
    wait_for "$event_wait" shows s.py
    settled_colours "$work/py.colours" "$work/c.colours"
    hand_over "$css"
    wait_for "$event_wait" shows s.css
    settled_colours "$work/css.colours" "$work/py.colours"
    # The colours only the C header showed: its scheme's on its text.
    grep -vxFf <(cat "$work/py.colours" "$work/css.colours") "$work/c.colours" >"$work/c-only.colours"
    check "the C header showed colours of its own" test -s "$work/c-only.colours"
    check "clicking the first tab shows the C header" clicked_to s.h
    check "the C header is drawn in its own colours again" wait_for "$event_wait" colours_shown "$work/c-only.colours"
fi

kill "$program" 2>/dev/null
korvelin_stop_wine "$prefix"
rm -rf "$work"
e2e_finish
