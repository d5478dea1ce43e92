#!/usr/bin/env bash
# Screenshots of the editor on a sample project (several kinds, a selection, the grid and the
# component library), taken under a virtual X server. Needs the build and ImageMagick's import.
# Also the deploy sheet, the preview, the background editor, the text area sheet and the
# inspector palette showing a title, a button with an alert action and an image; the setup
# sheet of a new document, the project settings sheet, the preferences window, the screens palette
# and its rename dialog; a preview alert and the quit-password prompt; new Videos, long texts and
# a detailed picture, at 100 % and at 300 %; the image picker as "Select image..." opens it for a
# saved project; components across the page's edges, still and in the middle of a drag.
# Usage: tools/screenshots.sh [output folder]   (default: ./screenshots)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$top/screenshots}"
mkdir -p "$out"
tool="${STALLORA_BUILD_DIR:-$top/build}/tools/editor_screenshot"
[[ -x "$tool" ]] || { echo "Build first: $tool is missing" >&2; exit 1; }
command -v import >/dev/null || { echo "ImageMagick's import is needed" >&2; exit 1; }
export HOME="$(mktemp -d)"
for mode in ${STALLORA_SCREENSHOT_MODES:-editor deploy preview background textarea inspector-title inspector-button \
    inspector-image setup settings settings-relit preferences screens rename screens-1000-drop \
    screens-1000-end alert password components zoomed image-picker edge edge-drag}; do
    xvfb-run -a -s "-screen 0 1920x1200x24" bash -c "
        '$tool' $mode > '$HOME/out.txt' 2>'$HOME/err.txt' &
        for i in \$(seq 1 100); do grep -q ready '$HOME/out.txt' 2>/dev/null && break; sleep 0.1; done
        sleep 1
        import -window root '$out/$mode.png'
        kill %1
    "
    echo "Saved $out/$mode.png"
done
