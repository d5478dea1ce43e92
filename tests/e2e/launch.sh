#!/bin/sh
# Starts the real editor on a saved project under a virtual X server with a fresh home, and checks
# that its document window comes on screen at its minimum size or larger and that the file was
# really opened: it enters the recent documents. The project has no video, so the terminal shows
# no attempt to reach a sound server (one that is bound to fail here) and no notice that the
# session lacks XDG_RUNTIME_DIR.
#   launch.sh <stallora executable> <project file>
set -eu
stallora=$1
project=$2
tools="xvfb-run xwininfo xauth"
. "$(dirname "$0")/setup.sh"
export PULSE_SERVER="unix:$work/no-sound-server"
unset XDG_RUNTIME_DIR

xvfb-run -a -s "-screen 0 1600x1200x24" sh -s "$stallora" "$work" <<'SCRIPT'
stallora=$1
work=$2
"$stallora" "$work/Lobby.kiosk" >"$work/stallora.log" 2>&1 &
pid=$!
status=1
tries=0
# Generous: under a loaded machine (a parallel test run) start-up can take many seconds.
while [ $tries -lt 600 ]; do
    tries=$((tries + 1))
    kill -0 $pid 2>/dev/null || { echo "stallora exited early"; break; }
    # A stallora window with its class set is a real top-level window; palettes are smaller.
    if xwininfo -root -tree | awk '/\("stallora" "Stallora"\)/ {
            for (i = 1; i <= NF; i++)
                if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, s, /[x+]/); if (s[1] >= 800 && s[2] >= 768) found = 1 }
        } END { exit !found }' &&
        grep -qs "Lobby.kiosk" "$XDG_CONFIG_HOME/Quintrel/Stallora.ini"; then
        status=0
        break
    fi
    sleep 0.1
done
if [ $status -ne 0 ]; then
    echo "no document window on Lobby.kiosk; windows:"
    xwininfo -root -tree
    echo "stallora's output:"
    cat "$work/stallora.log"
else
    sleep 1
    # Noise: a sound server looked for, Qt's notice on the runtime folder.
    if grep -E "PulseAudio|qt\.multimedia|XDG_RUNTIME_DIR" "$work/stallora.log"; then
        echo "stallora's terminal was not quiet (above)"
        status=1
    fi
fi
kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit $status
SCRIPT
