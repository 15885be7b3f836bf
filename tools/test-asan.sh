#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
