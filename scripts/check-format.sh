#!/usr/bin/env bash
# Fails when a C++ file under version control is not formatted as `.clang-format` says, and names
# each such file and line. Formatting differs between clang-format versions, so the check uses
# Debian 12's, clang-format 14, installing it when missing. Runs in a few seconds.
# Usage: scripts/check-format.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"
command -v clang-format >/dev/null || "$top/scripts/install-deps.sh"
version="$(clang-format --version)"
if [[ "$version" != *" version 14."* ]]; then
    echo "The format check needs clang-format 14, as Debian 12 ships it; found: $version" >&2
    exit 1
fi
if ! git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 --no-run-if-empty clang-format --dry-run --Werror; then
    echo "Not formatted: run clang-format -i on the files named above." >&2
    exit 1
fi
