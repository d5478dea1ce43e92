#!/bin/sh
# Starts the real editor on a saved project under a virtual X server with a window manager
# (openbox) and a fresh home, and checks the way back to a project with no document window open:
# File ▸ Close on the only document leaves the inspector palette, whose own File ▸ Open Recent
# opens the project again. The inspector then stays above that document window: it is transient
# for it, and a click in the document leaves it on top.
#   desktop.sh <stallora executable> <project file>
# With STALLORA_E2E_SCREENSHOTS set to a folder, pictures of the screen are saved there.
set -eu
stallora=$1
project=$2
tools="xvfb-run xauth openbox xdotool xprop"
. "$(dirname "$0")/setup.sh"

xvfb-run -a -s "-screen 0 1920x1080x24" sh -s "$stallora" "$work" <<'SCRIPT'
stallora=$1
work=$2
shots=${STALLORA_E2E_SCREENSHOTS:-}
openbox >"$work/openbox.log" 2>&1 &
wm=$!
"$stallora" "$work/Lobby.kiosk" >"$work/stallora.log" 2>&1 &
pid=$!

fail() {
    echo "$1"
    echo "windows:"; xwininfo -root -tree | grep -i stallora
    echo "stallora's output:"; cat "$work/stallora.log"
    kill $pid $wm 2>/dev/null
    exit 1
}
# The id of the visible window titled exactly $1, waiting for it up to a minute (a loaded machine
# starts slowly).
window() {
    tries=0
    while [ $tries -lt 600 ]; do
        kill -0 $pid 2>/dev/null || fail "stallora exited"
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        tries=$((tries + 1))
        sleep 0.1
    done
    return 1
}
gone() {
    tries=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || return 1
        sleep 0.1
    done
}
shot() {
    [ -n "$shots" ] && import -window root "$shots/$1.png"
    return 0
}

document=$(window Lobby) || fail "no document window on Lobby.kiosk"
sleep 1
xdotool windowactivate --sync "$document" key --clearmodifiers ctrl+w
gone Lobby || fail "File > Close left the document window open"
inspector=$(window Inspector) || fail "closing the last document left no palette to open a file from"
sleep 1
kill -0 $pid 2>/dev/null || fail "closing the last document quit the application"
shot after-last-document-closed

# File ▸ Open Recent ▸ Lobby.kiosk, from the palette's own menu bar.
xdotool windowactivate --sync "$inspector" key --clearmodifiers alt+f
sleep 0.5
xdotool key Down Down Right
sleep 0.5
xdotool key Return
document=$(window Lobby) || fail "Open Recent in the inspector's menu opened no document window"
sleep 1

owner=$(xprop -id "$inspector" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
[ "$(printf '%d' "$owner")" = "$(printf '%d' "$document")" ] ||
    fail "the inspector is transient for $owner, not for the document window $document"

# A click in the document window leaves the inspector above it.
eval "$(xdotool getwindowgeometry --shell "$document")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 1
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
above=no
for id in $stacking; do
    [ "$(printf '%d' "$id")" = "$(printf '%d' "$document")" ] && above=no
    [ "$(printf '%d' "$id")" = "$(printf '%d' "$inspector")" ] && above=yes
done
[ $above = yes ] || fail "a click in the document window put it above the inspector: $stacking"
shot after-click-in-document

kill $pid $wm 2>/dev/null
wait $pid 2>/dev/null
exit 0
SCRIPT
