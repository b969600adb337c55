#!/usr/bin/env bash
# Runs a Windows executable under 64-bit Wine. First argument: the Wine prefix
# folder (kept inside the build folder); the rest: the program and its arguments.
set -u
export WINEPREFIX="$1"; shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
wine_bin=$(command -v wine64 || command -v wine)
exec "$wine_bin" "$@"
