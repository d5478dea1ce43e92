#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers, libFuzzer
# coverage) in ./fuzz-build and runs one of them: the document reader's (default), the RTF
# reader's or the deployed data file reader's.
# Usage: fuzz/run.sh [document|rtf|datafile] [seconds]   (default: document, 60 seconds)
#        fuzz/run.sh seconds                    (the document reader)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/fuzz-build"
target=document
if [[ $# -gt 0 && ! "$1" =~ ^[0-9]+$ ]]; then
    target="$1"
    shift
fi
seconds="${1:-60}"
case "$target" in
document) executable=fuzz_document ;;
rtf) executable=fuzz_rtf_reader ;;
datafile) executable=fuzz_data_file_reader ;;
*) echo "Unknown fuzz target: $target (document, rtf or datafile)" >&2; exit 2 ;;
esac

"$top/scripts/install-deps.sh" "$top/scripts/debian-packages.txt" "$top/scripts/debian-packages-fuzz.txt"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g -O1"
cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DSTALLORA_BUILD_FUZZ=ON -DSTALLORA_BUILD_TESTS=OFF -DSTALLORA_BUILD_BENCH=OFF
cmake --build "$build" --target "$executable"

corpus="$build/corpus/$target"
mkdir -p "$corpus"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096)
max_len=65536
case "$target" in
document)
    cp -n "$top"/tests/data/*.kiosk "$corpus"/ 2>/dev/null || true
    ;;
rtf)
    # Hand-written documents in other writers' styles, and our writer's own output.
    cp -n "$top"/tests/data/rtf/*.rtf "$corpus"/ 2>/dev/null || true
    options+=(-dict="$top/fuzz/rtf.dict")
    ;;
datafile)
    # Data files our writer made for the deploy tests. A flood of attributes in one tag only
    # shows its cost at some hundred KB, so inputs may be up to 1 MB from the first run on.
    cp -n "$top"/tests/deploy/golden/*.xml "$corpus"/ 2>/dev/null || true
    max_len=1048576
    options+=(-len_control=0 -dict="$top/fuzz/datafile.dict")
    ;;
esac
"$build/fuzz/$executable" "${options[@]}" -max_len="$max_len" "$corpus"
