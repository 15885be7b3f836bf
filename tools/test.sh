#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole suite; `tools/test.sh asan`
# does the same under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
bash tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
