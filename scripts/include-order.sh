#!/usr/bin/env bash
# Checks that the includes in src/ run downward only. Each folder right under src/ is a room and
# each room stands on a floor (the table below); a file may include from its own room and from
# the floors below it. An include from another room on the same floor is reported as sideways
# but passes. The check fails on an upward include and on a room that stands on no floor.
# Usage: scripts/include-order.sh [checkout]
set -euo pipefail
top="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$top/src"

declare -A floor=(
    [model]=0 [platform]=0
    # The deploy core is plain core code on the model and the platform, like the editing state.
    [state]=1 [deploy]=1
    [components]=2 [widgets]=2
    [editor]=3 [inspector]=3 [dialogs]=3 [preview]=3
    # The crash helper is a program of its own beside the application; nothing includes it.
    [app]=4 [crashhelper]=4
)

failed=0
for room in */; do
    room=${room%/}
    if [[ -z "${floor[$room]+set}" ]]; then
        echo "include order: src/$room stands on no floor; add it to scripts/include-order.sh"
        failed=1
    fi
done
# Sets `at` to the floor of `path` (relative to src/), or to nothing outside the rooms.
floorOf() {
    at=${floor[${1%%/*}]-}
}

upward=0
sideways=0
while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    number=${rest%%:*}
    target=${line#*\"}
    target=${target%\"}
    floorOf "$file"
    own=$at
    floorOf "$target"
    [[ -n $own && -n $at ]] || continue
    if ((at > own)); then
        echo "upward: src/$file:$number includes $target (floor $own -> $at)"
        upward=$((upward + 1))
    elif ((at == own)) && [[ ${file%%/*} != "${target%%/*}" ]]; then
        echo "sideways: src/$file:$number includes $target"
        sideways=$((sideways + 1))
    fi
done < <(grep -rnoE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/[^"]*"' . | sed 's|^\./||')

echo "include order: $upward upward, $sideways sideways"
((upward == 0 && failed == 0))
