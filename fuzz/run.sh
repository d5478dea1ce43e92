#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers, libFuzzer
# coverage) in ./fuzz-build and runs the document reader's fuzzer.
# Usage: fuzz/run.sh [seconds]   (default 60)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/fuzz-build"
seconds="${1:-60}"

"$top/scripts/install-deps.sh" "$top/scripts/debian-packages.txt" "$top/scripts/debian-packages-fuzz.txt"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DSTALLORA_BUILD_FUZZ=ON -DSTALLORA_BUILD_TESTS=OFF -DSTALLORA_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_document

corpus="$build/corpus/document"
mkdir -p "$corpus"
cp -n "$top"/tests/data/*.kiosk "$corpus"/ 2>/dev/null || true
"$build/fuzz/fuzz_document" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=4096 "$corpus"
