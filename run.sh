#!/usr/bin/env bash
# Installs what is missing, builds, and launches the editor. Extra arguments go to the editor.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/scripts/configure.sh"
exec "${STALLORA_BUILD_DIR:-$top/build}/src/app/stallora" "$@"
