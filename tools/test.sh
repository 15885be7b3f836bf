#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole suite; `tools/test.sh asan`
# does the same under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
bash tools/deps.sh "$preset"
# These presets build with Ninja; a tree of theirs that make built cannot be configured again.
if [[ $preset =~ ^(ci|asan)$ ]] &&
    grep -qs '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "build/$preset/CMakeCache.txt"; then
    rm -rf "build/$preset"
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
