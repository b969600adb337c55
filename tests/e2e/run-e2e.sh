#!/usr/bin/env bash
# End-to-end check of Korvelin.exe under Wine on a virtual display: a C++ file
# opens with the right title, its text is painted, typed keys change the
# document, Ctrl+S writes the edited text in the file's encoding and line
# endings and clears the modified mark, and closing with unsaved changes asks
# to save, once: answering No ends the program. Saving keeps the file's mode,
# owner and group (with a second name and without one) and its other names,
# and leaves no other file behind. A save right after another program wrote
# the file asks before it writes, and the other program's text stays on disk
# until the user answers Yes (after No, and after No to the reload the watch
# then offers, a save asks again). As root, a save onto a small volume that
# runs out of room names the full disk as the reason and leaves the file as it
# was. A failed run leaves its screenshot in build/e2e-failure.png.
#
#   tests/e2e/run-e2e.sh [BUILD_DIR]     (default build/windows-x64)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh" e2e "${1:-}"

# An empty ini: the program starts from its first-run settings.
: >"$work/Korvelin.ini"
# The edited files live in a folder of their own, so that anything a save
# leaves beside them shows.
mkdir "$work/docs"
file="$work/docs/hello.cpp"
# UTF-8 with a signature and Windows line endings: both must survive the save.
printf '\xEF\xBB\xBF#include <cstdio>\r\n\r\nint main() {\r\n    std::puts("hello");\r\n    return 0;\r\n}\r\n' >"$file"
# A private file with a second name: a save keeps both its mode and the other name.
chmod 600 "$file"
link="$work/docs/hello-link.cpp"
ln "$file" "$link"
expected="$work/expected.cpp"
printf '\xEF\xBB\xBF// edited\r\n#include <cstdio>\r\n\r\nint main() {\r\n    std::puts("hello");\r\n    return 0;\r\n}\r\n' >"$expected"

shown=hello.cpp # the name of the file the running program shows
# The edit view's area shows text: many colours (glyphs and their smoothing) where a blank page has a few.
text_is_painted() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -root -silent >"$shot" || return 1
    local colours
    colours=$(python3 "$root/tests/e2e/xwd2png.py" "$shot" "$work/view.png" --crop "$X,$((Y + 80)),$((WIDTH / 2)),120")
    [ "${colours:-0}" -ge 8 ]
}
saved_as_expected() { cmp -s "$file" "$expected"; }
mode_is() { [ "$(stat -c %a "$file")" = "$1" ]; }
owner_is() { [ "$(stat -c %u:%g "$file")" = "$1" ]; }
# The files of the folder of the edited file are exactly those named.
only_names() { [ "$(cd "$(dirname "$file")" && ls -A | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]; }
other_name_saved() { cmp -s "$link" "$expected"; }

# The message boxes' texts are read from Wine's trace of them.
log="$work/wine.log"
WINEDEBUG=-all,+msgbox start_program "$file" "$log"

check "main window with the file's title" wait_for "$event_wait" find_window
if [ -n "$window" ]; then
    check "title without the modified mark" title_is_clean
    check "text of the file is painted" wait_for "$event_wait" text_is_painted
    check "the window takes the keyboard" focus_on "$window"
    xdotool key --clearmodifiers ctrl+Home
    xdotool type --delay 30 "// edited"
    xdotool key Return
    check "typing marks the document modified" wait_for "$event_wait" title_is_modified
    xdotool key --clearmodifiers ctrl+s
    check "Ctrl+S writes the text in its encoding and line endings" wait_for "$event_wait" saved_as_expected
    check "saving clears the modified mark" wait_for "$event_wait" title_is_clean
    check "saving keeps the file's mode (600)" mode_is 600
    check "saving keeps the file's other name" other_name_saved
    # A file with one name: private files stay private, scripts keep their
    # execute bits, plain files get none, and the owner and group stay, when
    # this user may give files away.
    rm -f "$link"
    owner=$(stat -c %u:%g "$file")
    [ "$(id -u)" -ne 0 ] || { owner=4321:8765 && chown "$owner" "$file"; }
    for mode in 600 640 644 664 700 755; do
        chmod "$mode" "$file"
        xdotool type --delay 30 "x"
        wait_for "$event_wait" title_is_modified
        xdotool key --clearmodifiers ctrl+s
        check "a file with one name is saved ($mode)" wait_for "$event_wait" title_is_clean
        check "saving a file with one name keeps its mode ($mode)" mode_is "$mode"
        check "saving a file with one name keeps its owner and group ($owner)" owner_is "$owner"
    done
    check "saving leaves no other file beside it" only_names hello.cpp

    # Another program writes the file, and Ctrl+S comes at once, before the
    # watch has looked (it waits a second for more writes).
    { cat "$file" && printf 'y'; } >"$expected"
    outside="$work/outside.cpp"
    printf 'written by another program\r\n' >"$outside"
    xdotool key --clearmodifiers ctrl+End
    xdotool type --delay 30 "y"
    wait_for "$event_wait" title_is_modified
    holds_outside_text() { cmp -s "$file" "$outside"; }
    taken=$(stat -c %Y "$file")
    cat "$outside" >"$file"
    # A time well after the one the document took, however coarse the file system's clock.
    touch -d "@$((taken + 10))" "$file"
    xdotool key --clearmodifiers ctrl+s
    check "a save right after an outside change asks first" wait_for "$event_wait" asked_to_overwrite 1
    check "the outside text stays on disk while the question is open" holds_outside_text
    if asked_to_overwrite 1; then
        answer n
        wait_for "$event_wait" question_closed
        check "No to the question leaves the outside text" holds_outside_text
        # The watch reports the change it has seen by now; No keeps the document's text.
        # Its timer can lag well behind on a loaded machine: a wait of 10 s once ran out.
        check "the watch then asks to reload" wait_for "$event_wait" asked_to_reload 1
        answer_watch n
        focus_on "$window"
        xdotool key --clearmodifiers ctrl+s
        check "after No to the reload a save asks again" wait_for "$event_wait" asked_to_overwrite 2
        check "the outside text stays until the answer" holds_outside_text
        answer y
        check "Yes writes the document over the outside text" wait_for "$event_wait" saved_as_expected
        check "a confirmed save clears the modified mark" wait_for "$event_wait" title_is_clean
    fi

    cp "$file" "$expected"
    xdotool type --delay 30 "x"
    wait_for "$event_wait" title_is_modified
    xdotool key --clearmodifiers alt+F4
    check "closing with unsaved changes asks to save" wait_for "$event_wait" question_open
    # "No" closes without saving: one question per modified document, then the program ends.
    answer n
    check "answering No ends the program without asking again" wait_for "$event_wait" program_ended
    check "answering No leaves the file as last saved" saved_as_expected
fi

kill "$program" 2>/dev/null

# A save onto a volume without room for the new text (it needs the root user
# to mount one): the reason told is the full disk, the file keeps its old
# text, and no copy of it is left anywhere.
small="$work/small"
mkdir "$small"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=256k tmpfs "$small"; then
    echo "skipped: saving onto a full volume (mounting a small one needs the root user)"
    small=""
else
    file="$small/full.txt"
    shown=full.txt
    window=""
    # 26 pages of text, and room for 16 more pages: too little for the text doubled.
    yes 'a line of text to fill the volume' | head -c 106496 >"$file"
    cp "$file" "$expected"
    head -c $(($(df -B1 --output=avail "$small" | tail -1) - 65536)) /dev/zero >"$small/filler"
    # The message box's text is read from Wine's trace of it.
    WINEDEBUG=-all,+msgbox start_program "$file" "$work/wine-full.log"
    check "main window with the file on the small volume" wait_for "$event_wait" find_window
    if [ -n "$window" ]; then
        focus_on "$window"
        xdotool key --clearmodifiers ctrl+a ctrl+c ctrl+End ctrl+v
        wait_for "$event_wait" title_is_modified
        xdotool key --clearmodifiers ctrl+s
        check "a save without room is refused with a message" wait_for "$event_wait" question_open
        disk_full_told() { grep -q 'MSGBOX_OnInit L"Error saving .*full\.txt.*Disk full\.' "$work/wine-full.log"; }
        check "the message names the full disk as the reason" wait_for "$event_wait" disk_full_told
        grep 'MSGBOX_OnInit' "$work/wine-full.log" | sed 's/^/  /'
        check "a failed save leaves the file as it was" saved_as_expected
        check "a failed save leaves nothing beside the file" only_names full.txt filler
        # There a copy's name carries a hash of the file's path between the name and the stamp.
        no_copy_in_temp() { [ -z "$(find "$prefix/drive_c/users" -name 'full.txt.*.~*' 2>/dev/null)" ]; }
        check "a failed save leaves no copy in the temporary folder" no_copy_in_temp
    fi
    kill "$program" 2>/dev/null
fi

korvelin_stop_wine "$prefix"
[ -z "$small" ] || umount -l "$small"
rm -rf "$work"
e2e_finish
