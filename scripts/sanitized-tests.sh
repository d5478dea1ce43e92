#!/usr/bin/env bash
# Builds the project and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-sanitize (or $STALLORA_SANITIZE_DIR) and runs every test there headless. Any sanitizer
# report fails the run: undefined behaviour aborts instead of being reported and passed over.
# Usage: scripts/sanitized-tests.sh [ctest arguments...]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STALLORA_SANITIZE_DIR:-$top/build-sanitize}"
"$top/scripts/install-deps.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    # -O1 keeps the sanitized tests quick and -g1 (line tables, no variables) the build; the
    # benchmarks measure nothing useful under sanitizers.
    cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DSTALLORA_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Qt WebEngine's own ~QWebEnginePage frees through a mismatched operator delete; it is not ours
# and cannot be fixed here. Leaks inside system libraries are suppressed by name in lsan.supp.
export ASAN_OPTIONS="new_delete_type_mismatch=0:detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 1500 "$@"
