#!/usr/bin/env bash
# Compares what two builds' lexers leave in a document: for every lexer and
# dialect below and every FILE, `korvelin-bench lex ... --results` of both
# builds (styles, line states and fold levels) must be byte for byte equal,
# once styled in one pass and once in pieces of 64 KB. A change meant
# to keep every lexer's behaviour (a shared loop, a faster folder) is checked
# this way on real files before it is committed.
#
#   tools/compare_lexer_results.sh OLD_BENCH NEW_BENCH FILE...
#
# LEXERS (space-separated NAME or NAME:DIALECT) replaces the list below.
set -uo pipefail
if [ $# -lt 3 ]; then
    echo "usage: $0 OLD_BENCH NEW_BENCH FILE..." >&2
    exit 2
fi
old=$1
new=$2
shift 2
lexers=${LEXERS:-"null cpp csharp d dart go java kotlin js:0 js:1 js:2 js:3 haxe groovy cj asymptote
    python bash:0 bash:1 bash:2 batch powershell vb:0 vb:1 vb:2 json css:0 css:1 css:2 css:3
    html:0x100E html:0x200E html:0x101E html:0x1037 html:0x1001 html:0x1005 php"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0
runs=0
for entry in $lexers; do
    name=${entry%%:*}
    args=()
    [ "$entry" != "$name" ] && args=(--dialect "${entry#*:}")
    for file in "$@"; do
        for pieces in 0 65536; do
            extra=()
            [ "$pieces" != 0 ] && extra=(--pieces "$pieces")
            "$old" lex "$name" "$file" "${args[@]}" "${extra[@]}" --results "$work/old" >/dev/null || exit 2
            "$new" lex "$name" "$file" "${args[@]}" "${extra[@]}" --results "$work/new" >/dev/null || exit 2
            runs=$((runs + 1))
            if ! cmp -s "$work/old" "$work/new"; then
                echo "DIFFERENT: $entry $file pieces=$pieces ($(cmp "$work/old" "$work/new" | head -n 1))"
                differ=$((differ + 1))
            fi
        done
    done
done
echo "$runs comparisons, $differ different"
[ "$differ" = 0 ]
