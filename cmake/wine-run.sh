#!/usr/bin/env bash
# Runs a Windows executable under 64-bit Wine. First argument: the Wine prefix
# folder (kept inside the build folder); the rest: the program and its arguments.
# The program's output goes through a file: Wine's services, started on demand
# by whichever program needs them first, inherit its output handles and live as
# long as the server, so a pipe handed to them would never reach its end and
# the caller (ctest) would wait for it until its timeout.
set -u
export WINEPREFIX="$1"; shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
wine_bin=$(command -v wine64 || command -v wine)
output=$(mktemp)
"$wine_bin" "$@" </dev/null >"$output" 2>&1
status=$?
cat "$output"
rm -f "$output"
exit "$status"
