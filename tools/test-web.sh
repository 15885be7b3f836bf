#!/usr/bin/env bash
# The game in a real browser: builds the page (tools/web.sh) and checks it in headless
# Chromium against the desktop's `skipstone run` of the same scripts (the desktop build
# given, by default build/ci). The page's picture is left in build/web/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop="${1:-build/ci}"
if [ ! -x "$desktop/skipstone" ]; then
    echo "test-web.sh: no desktop build in $desktop (build it first: cmake --preset ci && cmake --build --preset ci)" >&2
    exit 1
fi
bash tools/web.sh
node tools/web-test.js build/web/site "$desktop/skipstone" tests/e2e/scripts build/web/screenshot.png
