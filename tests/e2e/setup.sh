# Sourced by the end-to-end tests after they have set `project` and `tools`: checks that those
# tools are there, and makes a fresh home and a working folder (`work`, removed on exit) that
# holds the project as Lobby.kiosk.
for tool in $tools; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (see scripts/debian-packages.txt)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$project" "$work/Lobby.kiosk"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
# A crash alert nobody closes would hold the test until its timeout.
export STALLORA_NO_CRASH_REPORTER=1
mkdir -p "$HOME"
