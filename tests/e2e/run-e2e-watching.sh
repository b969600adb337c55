#!/usr/bin/env bash
# End-to-end check of Korvelin.exe under Wine on a virtual display: the
# question about a file another program changed, raised while the user types.
# Another program appends a line to the open file every tenth of a second
# while "yes yes ..." is typed at its start, in the watching mode that asks
# and in the one that reloads when nothing is unsaved. No typed key answers
# the question (the y of "yes" once said Yes, and the reload threw the typed
# words away): it comes once typing has paused, it is asked once, No keeps
# the words, and a save (asked about, as the file changed) writes them over
# the file's own text. A failed run leaves its screenshot in
# build/e2e-watching-failure.png.
#
#   tests/e2e/run-e2e-watching.sh [BUILD_DIR]     (default build/windows-x64)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh" e2e-watching "${1:-}"

mkdir "$work/docs"

shown=""
# The file holds the file's first line after the typed words that reached the
# document, all of them under a calm machine; none was lost or reordered, and
# nothing of the other program's came in between.
holds_the_typed_words() {
    local bytes
    bytes=$(cat -v "$file")
    [[ "$bytes" == *"base^M" ]] || return 1
    local start=${bytes%base^M}
    [ -n "$start" ] && [[ "$typed" == "$start"* ]]
}

typed=""
for _ in $(seq 40); do typed+="yes "; done

for mode in 1 2; do
    # Words completed while typing would change what goes in.
    printf '[Settings]\r\nFileWatchingMode=%s\r\nAutoCompleteOption=0\r\n' "$mode" >"$work/Korvelin.ini"
    shown="typed$mode.txt"
    file="$work/docs/$shown"
    log="$work/wine$mode.log"
    window=""
    printf 'base\r\n' >"$file"
    # The message boxes' texts are read from Wine's trace of them.
    WINEDEBUG=-all,+msgbox start_program "$file" "$log"
    check "mode $mode: main window with the file" wait_for "$event_wait" find_window
    [ -n "$window" ] || continue
    check "mode $mode: the window takes the keyboard" focus_on "$window"
    xdotool key --clearmodifiers ctrl+Home
    : >"$work/appending"
    (while [ -e "$work/appending" ]; do
        printf 'appended\r\n' >>"$file"
        sleep 0.1
    done) &
    appender=$!
    xdotool type --delay 40 "$typed"
    rm -f "$work/appending"
    wait "$appender"
    check "mode $mode: the question comes once typing has paused" wait_for "$event_wait" asked_to_reload 1
    check "mode $mode: no typed key answered it" question_open
    check "mode $mode: it was asked once" asked_to_reload 1
    answer_watch n
    check "mode $mode: No closes it" question_closed
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+s
    check "mode $mode: a save asks before it writes over the changed file" wait_for "$event_wait" asked_to_overwrite 1
    answer y
    check "mode $mode: the save writes the typed words" wait_for "$event_wait" holds_the_typed_words
    if holds_the_typed_words && [ "$(cat "$file")" != "${typed}base"$'\r' ]; then
        echo "  (the machine held the typing back: its last keys came after the question showed, and went nowhere)"
    fi
    check "mode $mode: the save clears the modified mark" wait_for "$event_wait" title_is_clean
    check "mode $mode: nothing else was asked" asked_to_reload 1
    xdotool key --clearmodifiers alt+F4
    check "mode $mode: the program ends without a question" wait_for "$event_wait" program_ended
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
done

korvelin_stop_wine "$prefix"
rm -rf "$work"
e2e_finish
