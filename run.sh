#!/usr/bin/env bash
# Installs what is missing, builds the editor alone (tests and benchmarks are left to ./test.sh),
# and launches it. Extra arguments go to the editor.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/scripts/configure.sh" stallora
exec "${STALLORA_BUILD_DIR:-$top/build}/src/app/stallora" "$@"
