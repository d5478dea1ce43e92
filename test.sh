#!/usr/bin/env bash
# Installs what is missing, builds everything (the editor, every test and benchmark), and runs
# every test headless.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/scripts/configure.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir "${STALLORA_BUILD_DIR:-$top/build}" --output-on-failure --parallel "$(nproc)" "$@"
