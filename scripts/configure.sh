#!/usr/bin/env bash
# Configures the project in ./build (or $STALLORA_BUILD_DIR) and builds the given targets with
# what they link, or every target (tests and benchmarks included) when none is given.
# Usage: scripts/configure.sh [target...]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STALLORA_BUILD_DIR:-$top/build}"
"$top/scripts/install-deps.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${STALLORA_BUILD_TYPE:-RelWithDebInfo}"
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
