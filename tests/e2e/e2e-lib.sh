# What the end-to-end checks share: the Wine prefix and display, a folder of
# its own with a copy of the program, the check that keeps a screenshot of a
# failure, the wait for a condition and the wait for the keyboard focus, and
# the started program's window and the questions it asks.
# Sourced with the check's name (its screenshot is build/NAME-failure.png) and
# the build folder.
set -uo pipefail
e2e_name=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath -m "${2:-$root/build/windows-x64}")
source "$root/scripts/lib/setup.sh"
exe="$build/Korvelin.exe"
[ -f "$exe" ] || { echo "$e2e_name: $exe is missing (build the windows-x64 preset first)"; exit 1; }
# tkinter reads the display's clipboard for the checks of a document's text.
command -v xdotool >/dev/null && command -v xwd >/dev/null && python3 -c 'import tkinter' 2>/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xdotool x11-apps python3-tk >/dev/null
}

# The Wine prefix of the Windows tests (created once, its server kept running).
korvelin_start_display
prefix="$build/wineprefix"
korvelin_wine_prefix "$prefix"
export WINEPREFIX="$prefix"
wine_bin=$(command -v wine64 || command -v wine)

# The program runs from a folder of its own, beside the ini the check writes
# there: it is portable there, whatever the tests left in the prefix.
work=$(mktemp -d)
cp "$exe" "$work/Korvelin.exe"
exe="$work/Korvelin.exe"
shot="$work/shot.xwd"

passed=0
failed=0
window=""
program=""
check() { # name, then the command that must succeed
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        xwd -root -silent >"$shot" 2>/dev/null &&
            python3 "$root/tests/e2e/xwd2png.py" "$shot" "$root/build/$e2e_name-failure.png" >/dev/null &&
            echo "  screenshot: build/$e2e_name-failure.png"
    fi
}
# How long a check waits for what it needs (a window, a title, a file
# written) before it fails: a guard against a hang, not a time anything is
# expected to take, so generous enough for a machine whose cores are all busy.
event_wait=120
wait_for() { # seconds, then the command that must succeed
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}
title() { xdotool getwindowname "$window" 2>/dev/null; }
# The display's keyboard focus is on the window.
has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }
# Gives the window the keyboard and waits until the display says it has it,
# so that the keys typed next go to it.
focus_on() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1"
    wait_for "$event_wait" has_focus "$1"
}
windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }

# The program showing the file named $shown: its main window (titled with the
# name, marked "* " while modified), its start and end.
find_window() {
    window=$(xdotool search --name "^(\\* )?${shown//./\\.} .*- Korvelin" 2>/dev/null | head -1)
    [ -n "$window" ]
}
title_is_clean() { [[ "$(title)" == "$shown ["*"] - Korvelin"* ]]; }
title_is_modified() { [[ "$(title)" == "* $shown ["*"] - Korvelin"* ]]; }
start_program() { # file, log
    "$wine_bin" "$exe" "$(windows_path "$1")" >"$2" 2>&1 &
    program=$!
}
program_ended() { ! kill -0 "$program" 2>/dev/null; }

# Its questions: a second top-level window of the process, titled with the program's name.
question_open() { [ "$(xdotool search --name 'Korvelin' 2>/dev/null | wc -l)" -ge 2 ]; }
question_closed() { ! question_open; }
# Answers the question shown over the window with a key.
answer() {
    local question
    question=$(xdotool search --name 'Korvelin' 2>/dev/null | grep -vx "$window" | head -1)
    [ -n "$question" ] && { focus_on "$question" || true; }
    xdotool key --clearmodifiers "$1"
}
# Answers a question the watch raised: it takes no key typed in the second
# after it shows (or after another key), so the key goes again until it
# closes, each time after a pause longer than that second.
answer_watch() {
    local deadline=$((SECONDS + event_wait))
    until answer "$1" && wait_for 3 question_closed; do
        ((SECONDS < deadline)) || return 1
    done
}
# asked N TEXT: the program has shown N questions holding the text, read from
# Wine's trace of them in $log (the program started with WINEDEBUG=-all,+msgbox).
asked() { [ "$(grep -c "MSGBOX_OnInit L\".*$2" "$log")" -eq "$1" ]; }
asked_to_overwrite() { asked "$1" 'has been changed by another program'; }
asked_to_reload() { asked "$1" 'modified by an external program'; }
# The closing line, and the status of the check.
e2e_finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
