#!/usr/bin/env bash
# Compiles each changed source and header on its own, syntax only, with none
# of the build's precompiled headers and no unity neighbours: a file that
# does not include what it uses, or code that one compiler accepts and the
# other does not, fails here although the build passes. The platform-neutral
# files are compiled with clang (the native build's compiler), the Windows
# ones with mingw-w64's g++ (the Windows builds' compiler, -DNDEBUG as there).
#
# Changed means against BASE (the first argument, or KORVELIN_CHECK_BASE): by
# default the commit where the branch left main, or on main itself the first
# parent of its newest merge, so the branch merged last. Uncommitted and new
# files count too.
#
# Usage: scripts/check-alone.sh [BASE]   (exit 1 with the compilers' errors)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

base=${1:-${KORVELIN_CHECK_BASE:-}}
if [ -z "$base" ]; then
    head=$(git rev-parse HEAD)
    base=$(git merge-base HEAD main 2>/dev/null || true)
    if [ -z "$base" ] || [ "$base" = "$head" ]; then
        merge=$(git rev-list --merges -n 1 HEAD)
        base=${merge:+$merge^1}
    fi
fi
if [ -z "$base" ]; then
    echo "check-alone: no base to compare with, nothing checked"
    exit 0
fi

mapfile -t files < <({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
} | sort -u)

# Windows files: the Windows host, program and handles, the platform's Win32
# services, and the Windows tests and benchmarks.
is_windows() {
    [[ $1 =~ ^(win32|app/win32|base/handles|tests/win32[a-z]*|bench/win32)/ || $1 =~ Win32[A-Za-z]*\.(cpp|h)$ ]]
}

# check FILE: compiles it alone, syntax only. A header is included into an
# empty unit, so that it is not the main file its "#pragma once" would be
# warned about in. mingw-w64's g++ is given the Boost folder alone, as the
# build does.
check() {
    local file=$1 input=("$1")
    local gtest=(-isystem /usr/src/googletest/googletest/include -isystem /usr/src/googletest/googlemock/include)
    [[ $file == *.h ]] && input=(-include "$file" -x c++ /dev/null)
    if is_windows "$file"; then
        x86_64-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -DNDEBUG -DUNICODE -D_UNICODE -I. -Itests \
            -isystem "$boost" "${gtest[@]}" "${input[@]}"
    else
        clang++ -std=c++20 -fsyntax-only -I. -Itests "${gtest[@]}" "${input[@]}"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
boost=$work/boost-include
mkdir "$boost"
ln -s /usr/include/boost "$boost/boost"
mkdir "$work/logs"
export -f check is_windows
export boost work

present=()
for file in "${files[@]}"; do
    [ -f "$file" ] && present+=("$file")
done
# One compiler a core; a file's errors go to a log of its own, shown at the end.
mapfile -t failed < <(printf '%s\n' "${present[@]}" | sed '/^$/d' | xargs -r -P "$(nproc)" -I{} bash -c \
    'check "$1" >"$work/logs/${1//\//_}" 2>&1 || echo "$1"' _ {})
for file in "${failed[@]}"; do
    echo "== $file does not compile on its own:"
    cat "$work/logs/${file//\//_}"
done
echo "check-alone: ${#present[@]} changed sources and headers since $(git rev-parse --short "$base"), ${#failed[@]} failed"
((${#failed[@]} == 0))
