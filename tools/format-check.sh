#!/usr/bin/env bash
# Fails when a tracked source is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "clang-format is missing. Install it with:" >&2
        echo "  sudo apt-get install -y clang-format" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq clang-format
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
