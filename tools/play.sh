#!/usr/bin/env bash
# Builds the game and starts it; any arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target skipstone
exec ./build/release/skipstone "$@"
