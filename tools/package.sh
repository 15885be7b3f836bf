#!/usr/bin/env bash
# Builds the release preset and its Debian package; prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
(cd build/release && cpack --config CPackConfig.cmake >/dev/null)
ls "$PWD"/build/release/skipstone_*.deb
