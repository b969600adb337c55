#!/usr/bin/env bash
# End-to-end check of Korvelin.exe under Wine on a virtual display: the
# question about a file another program changed, raised while the user types.
# Another program appends a line to the open file every tenth of a second
# while "yes yes ..." is typed at its start, in the watching mode that asks
# and in the one that reloads when nothing is unsaved. No typed key answers
# the question (the y of "yes" once said Yes, and the reload threw the typed
# words away): it comes once typing has paused, it is asked once, No keeps
# the words, and a save (asked about, as the file changed) writes them over
# the file's own text.
# Then, in every watching mode, a program of the host system acts on the file
# at the moment a save first reads it (the copy of its old content) or first
# changes it (the cut): it renames another file over it, or appends a line.
# A replaced file took the typed text with it (the save reported success and
# the document reloaded the other file), and an append after the cut was
# covered with no question. For Ctrl+S, Save As and Save Copy onto the file,
# and the autosave that writes the file: the other program's file or line is
# on disk, the save asks before it writes over it (autosave asks nothing and
# keeps the text in a copy), No leaves it there and the document modified,
# and the save asked for next writes the typed text. Then saves in a row ask
# nothing. Last, the other program appends to the file or cuts it at the
# save's last look at it before it writes, for a text made shorter and a
# longer one: the file is then exactly as that program left it. A failed run
# leaves its screenshot in build/e2e-watching-failure.png.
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

# A program of the host system that waits for the file's next read (inotify
# IN_ACCESS) or change (IN_MODIFY), or for its next open after a read (the
# save's look at the file by its name once it has copied the old content,
# its last before it writes), then for the time given, and then appends to
# it, cuts it to nothing or renames a new file over it. It says through
# files of its own that it watches and that it acted.
acting="$work/act-at.py"
cat >"$acting" <<'PY'
import ctypes, os, select, struct, sys, time
target, event, pause, act, data, ready, done = sys.argv[1:8]
libc = ctypes.CDLL(None, use_errno=True)
watch = libc.inotify_init1(0)
ACCESS, MODIFY, OPEN = 0x1, 0x2, 0x20
mask = {"read": ACCESS, "change": MODIFY, "open-after-read": ACCESS | OPEN}[event]
if watch < 0 or libc.inotify_add_watch(watch, os.fsencode(target), mask) < 0:
    sys.exit(2)
open(ready, "w").close()
read_seen = False
waiting = True
while waiting:
    if not select.select([watch], [], [], 300)[0]:
        sys.exit(3)
    events = os.read(watch, 4096)
    at = 0
    while waiting and at < len(events):
        _, seen, _, length = struct.unpack_from("iIII", events, at)
        at += 16 + length
        waiting = event == "open-after-read" and not (seen & OPEN and read_seen)
        read_seen = read_seen or bool(seen & ACCESS)
time.sleep(float(pause))
if act == "append":
    with open(target, "ab") as file:
        file.write(data.encode())
elif act == "truncate":
    os.truncate(target, 0)
else:
    with open(target + ".new", "wb") as file:
        file.write(data.encode())
    os.replace(target + ".new", target)
open(done, "w").close()
PY
# arm EVENT PAUSE ACT BYTES: starts the other program and waits until it watches.
arm() {
    rm -f "$work/acting-ready" "$work/acting-done"
    python3 "$acting" "$file" "$@" "$work/acting-ready" "$work/acting-done" &
    wait_for "$event_wait" test -e "$work/acting-ready"
}
acted() { test -e "$work/acting-done"; }
holds() { grep -qF "$1" "$file"; }
# The document's text: the file's first lines, the typed words at the start
# of its last line, and that line.
the_text() {
    cat "$body"
    printf '%s%s' "$words" "$last_line"
}
holds_the_text() { the_text | cmp -s - "$file"; }
# The newest autosave copy beside the file holds the text.
copy_holds_the_text() {
    local copy
    copy=$(ls -t "$work/saves/$shown "* 2>/dev/null | head -1)
    [ -n "$copy" ] && the_text | cmp -s - "$copy"
}
# The question shown over the window, once it can take a key.
shown_question() {
    question=$(xdotool search --onlyvisible --name 'Korvelin' 2>/dev/null | grep -vx "$window" | head -1)
    [ -n "$question" ]
}
question_gone() { ! xdotool search --onlyvisible --name 'Korvelin' 2>/dev/null | grep -qx "$question"; }
# Answers the save's question with a key, again until that question has closed.
answer_save() { # key
    local deadline=$((SECONDS + event_wait))
    wait_for "$event_wait" shown_question || return 1
    until focus_on "$question" && xdotool key --clearmodifiers "$1" && wait_for 3 question_gone; do
        ((SECONDS < deadline)) || return 1
    done
}
overwrites=0
reloads=0
# Answers the questions that follow an outside change the document kept
# its text over: the watch's "reload?" (modes 1 and 2) with No, then the
# question of the save asked for next with Yes, which writes the text.
settle() { # what
    if [ "$mode" != 0 ]; then
        reloads=$((reloads + 1))
        check "$1: the watch asks to reload" wait_for "$event_wait" asked_to_reload "$reloads"
        answer_watch n
    fi
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+s
    overwrites=$((overwrites + 1))
    check "$1: the next save asks before it writes" wait_for "$event_wait" asked_to_overwrite "$overwrites"
    check "$1: Yes answers it" answer_save y
    check "$1: Yes writes the typed text" wait_for "$event_wait" holds_the_text
    check "$1: and clears the modified mark" wait_for "$event_wait" title_is_clean
}
# The file dialog and the question it asks over itself share its title.
dialogs() { xdotool search --onlyvisible --name '^Save$' 2>/dev/null; }
dialogs_shown() { [ "$(dialogs | wc -l)" -ge "$1" ]; }
# Starts Save As (F6) or Save Copy (Ctrl+F6) onto the file and answers the
# dialog with the name it proposes, the file's own; the other program is
# armed before the dialog's question whether to replace the file is answered.
save_onto_itself() { # key, then the arguments of arm
    local key=$1 dialog prompt
    shift
    xdotool key --clearmodifiers "$key"
    wait_for "$event_wait" dialogs_shown 1 || return 1
    dialog=$(dialogs | head -1)
    focus_on "$dialog"
    xdotool key --clearmodifiers Return
    wait_for "$event_wait" dialogs_shown 2 || return 1
    prompt=$(dialogs | grep -vx "$dialog" | head -1)
    arm "$@" || return 1
    focus_on "$prompt"
    xdotool key --clearmodifiers y
}
# One road with one act: a word typed, the other program armed, the road
# taken. The word goes at the start of the last line, so that the text goes
# to the file in two pieces, megabytes before the word and the last line
# after it: an append made as the first piece is written lands between them
# (the save of the larger file that lost it wrote so), a few milliseconds
# after the cut.
road() { # road, event, act
    local what="mode $mode, $1, $3 at the first $2"
    counter=$((counter + 1))
    local word="w$counter" outside pause=0
    [ "$3" = append ] && outside="OUTSIDE$counter" || outside="RENAMED$counter"
    [ "$2" = change ] && pause=0.002
    rm -f "$work/acting-done"
    # Autosave writes within seconds of the word: the other program watches before it is typed.
    [ "$1" = autosave ] && arm "$2" "$pause" "$3" "$outside"
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+End Home
    xdotool type "$word"
    words=$word$words
    wait_for "$event_wait" title_is_modified
    case $1 in
    ctrl+s) arm "$2" "$pause" "$3" "$outside" && xdotool key --clearmodifiers ctrl+s ;;
    "save as") check "$what: the dialog takes its own name" save_onto_itself F6 "$2" "$pause" "$3" "$outside" ;;
    "save copy") check "$what: the dialog takes its own name" save_onto_itself ctrl+F6 "$2" "$pause" "$3" "$outside" ;;
    esac
    check "$what: the other program acted" wait_for "$event_wait" acted
    if [ "$1" = autosave ]; then
        check "$what: the other program's bytes are on disk" wait_for "$event_wait" holds "$outside"
        check "$what: the text is kept in a copy" wait_for "$event_wait" copy_holds_the_text
        check "$what: nothing asked" asked_to_overwrite "$overwrites"
    else
        overwrites=$((overwrites + 1))
        check "$what: the save asks" wait_for "$event_wait" asked_to_overwrite "$overwrites"
        check "$what: the other program's bytes are on disk" holds "$outside"
        check "$what: No answers it" answer_save n
        check "$what: the other program's bytes stay" holds "$outside"
    fi
    check "$what: the document keeps its text, modified" title_is_modified
    settle "$what"
}

mkdir "$work/saves"
# Eight megabytes of lines, and a last line without a line end.
body="$work/body.txt"
python3 -c 'import sys; sys.stdout.buffer.write(b"".join(b"line %07d of the file another program writes to\r\n" % i for i in range(160000)))' >"$body"
last_line="last line"
# Ctrl+S in every watching mode; Save As, Save Copy and the autosave that
# writes the file in the default one (2): each run of the program costs
# seconds, and the roads share the writer.
plans=("0 saves ctrl+s" "1 saves ctrl+s" "2 saves ctrl+s|save as|save copy" "2 autosave autosave")
for plan in "${plans[@]}"; do
    read -r mode session roads_text <<<"$plan"
    IFS='|' read -r -a roads <<<"$roads_text"
    if [ "$session" = autosave ]; then
        # The periodic autosave writes the file itself, every three seconds.
        printf '[Settings]\r\nFileWatchingMode=%s\r\nAutoCompleteOption=0\r\nAutoSaveOption=23\r\nAutoSavePeriod=3000\r\n' \
            "$mode" >"$work/Korvelin.ini"
    else
        printf '[Settings]\r\nFileWatchingMode=%s\r\nAutoCompleteOption=0\r\n' "$mode" >"$work/Korvelin.ini"
    fi
    shown="$session$mode.txt"
    file="$work/saves/$shown"
    log="$work/$session$mode.log"
    window=""
    words=""
    the_text >"$file"
    counter=0
    overwrites=0
    reloads=0
    WINEDEBUG=-all,+msgbox start_program "$file" "$log"
    check "mode $mode, $session: main window with the file" wait_for "$event_wait" find_window
    [ -n "$window" ] || continue
    # Ctrl+S meets both acts; the other roads one each, as they share the writer.
    for way in "${roads[@]}"; do
        case $way in
        "save copy") road "$way" read rename ;;
        "save as" | autosave) road "$way" change append ;;
        *)
            road "$way" read rename
            road "$way" change append
            ;;
        esac
    done
    if [ "$session" = saves ]; then
        asked_before=$overwrites
        for _ in $(seq 3); do
            focus_on "$window"
            xdotool key --clearmodifiers ctrl+End Home
            xdotool type s
            words=s$words
            wait_for "$event_wait" title_is_modified
            xdotool key --clearmodifiers ctrl+s
            wait_for "$event_wait" title_is_clean
        done
        check "mode $mode: saves in a row wrote the text" holds_the_text
        check "mode $mode: and asked nothing" asked_to_overwrite "$asked_before"
        check "mode $mode: nor did the watch" asked_to_reload "$reloads"
    fi
    focus_on "$window"
    xdotool key --clearmodifiers alt+F4
    check "mode $mode, $session: the program ends without a question" wait_for "$event_wait" program_ended
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
done

# The save's last look at the file before it writes (its open by the file's
# name once the old content is copied): a text made shorter by eight
# Deletes at its start cut away a line appended then and reported success;
# a longer one put its last byte among the appended bytes, or gave a file
# cut to nothing its new length in zeros. The save asks, No leaves exactly
# what the other program left, of the old text or of the saved one, and Yes
# to the next save writes the text.
printf '[Settings]\r\nFileWatchingMode=2\r\nAutoCompleteOption=0\r\n' >"$work/Korvelin.ini"
mode=2
shown="lines.txt"
file="$work/saves/$shown"
log="$work/lines.log"
window=""
python3 -c 'import sys; sys.stdout.buffer.write(b"".join(b"%07d abcdefghijklmnopqrstuvwxyz0123\r\n" % i for i in range(85)))' >"$file"
text="$work/lines-text"
cp "$file" "$text"
the_text() { cat "$text"; }
# The file is what the act (append or truncate, with its bytes) made of the
# file before the save or of the document's text.
left_by_the_other() { # act, bytes
    python3 - "$1" "$2" "$work/before" "$text" "$file" <<'PY'
import sys
act, data = sys.argv[1], sys.argv[2].encode()
before, text, file = (open(path, "rb").read() for path in sys.argv[3:6])
left = {"append": lambda old: old + data, "truncate": lambda old: b""}[act]
sys.exit(0 if file in (left(before), left(text)) else 1)
PY
}
# One save with one act at its last look: keys at the text's start, and
# what they make of it (Python, on the bytes t).
last_look() { # what, keys, the text made, act, bytes
    local what="last look: $1"
    focus_on "$window"
    xdotool key --clearmodifiers ctrl+Home $2
    python3 -c "import sys; t = open(sys.argv[1], 'rb').read(); open(sys.argv[1], 'wb').write($3)" "$text"
    wait_for "$event_wait" title_is_modified
    cp "$file" "$work/before"
    arm open-after-read 0 "$4" "$5" && xdotool key --clearmodifiers ctrl+s
    check "$what: the other program acted" wait_for "$event_wait" acted
    overwrites=$((overwrites + 1))
    check "$what: the save asks" wait_for "$event_wait" asked_to_overwrite "$overwrites"
    check "$what: No answers it" answer_save n
    check "$what: the file is exactly as the other program left it" left_by_the_other "$4" "$5"
    check "$what: the document keeps its text, modified" title_is_modified
    settle "$what"
}
overwrites=0
reloads=0
WINEDEBUG=-all,+msgbox start_program "$file" "$log"
check "last look: main window with the file" wait_for "$event_wait" find_window
if [ -n "$window" ]; then
    last_look "a text shorter by eight Deletes, an append" "$(printf 'Delete %.0s' $(seq 8))" 't[8:]' \
        append $'OUTSIDE1\r\n'
    last_look "a longer text, an append" "g r o w" 'b"grow" + t' append $'OUTSIDE2\r\n'
    last_look "a longer text, a cut to nothing" "g r o w" 'b"grow" + t' truncate ""
    focus_on "$window"
    xdotool key --clearmodifiers alt+F4
    check "last look: the program ends without a question" wait_for "$event_wait" program_ended
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
fi

korvelin_stop_wine "$prefix"
rm -rf "$work"
e2e_finish
