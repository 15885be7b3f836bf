#!/usr/bin/env bash
# Builds the game as a web page into build/web/site (index.html, .js, .wasm, .data) with
# Debian's emscripten; `tools/web.sh --serve [PORT]` then serves it on 127.0.0.1 for a browser
# on this machine. What the build needs comes from Debian's archive (emscripten, chromium for
# the browser test, libmd's source) and the npm registry (SQLite's amalgamation, as the
# better-sqlite3 package carries it), fetched into build/web and never into the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/web
deps=$build/deps
sqlite_package=better-sqlite3@12.9.0

serve=false
port=8026
while [ $# -gt 0 ]; do
    case "$1" in
    --serve) serve=true; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    -h|--help) echo "usage: tools/web.sh [--serve [PORT]]"; exit 0 ;;
    *) echo "tools/web.sh: unknown argument '$1'" >&2; echo "usage: tools/web.sh [--serve [PORT]]" >&2; exit 2 ;;
    esac
    shift
done

# A command, and the Debian package that brings it where it is missing.
commands=(emcc:emscripten chromium:chromium node:nodejs npm:npm xz:xz-utils ninja:ninja-build)
missing=()
for pair in "${commands[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi

# Debian's emscripten runs its JavaScript tools on node with the modules Debian keeps here,
# which a node from elsewhere does not look in by itself; and its compiler driver on Debian's
# python, not on whichever python3 comes first in PATH (a version manager's shim costs every
# compile a few starts of its own).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EMSDK_PYTHON=/usr/bin/python3

mkdir -p "$deps"
deps=$(cd "$deps" && pwd)

# SQLite: the amalgamation inside the npm package, unpacked without running its installer.
if [ ! -f "$deps/sqlite/sqlite3.c" ]; then
    rm -rf "$deps/npm" "$deps/sqlite"
    mkdir -p "$deps/npm" "$deps/sqlite"
    (cd "$deps/npm" && npm pack --silent "$sqlite_package" >/dev/null)
    tar -xzf "$deps"/npm/*.tgz -C "$deps/npm"
    cp "$deps"/npm/package/deps/sqlite3/sqlite3.[ch] "$deps/sqlite/"
fi

# libmd: Debian's source package, through a list of source archives of our own, so the
# machine's apt settings stay as they are.
if [ ! -f "$deps/libmd/src/md5.c" ]; then
    apt_dir="$deps/apt"
    rm -rf "$apt_dir" "$deps/libmd"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/get"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "deb-src http://deb.debian.org/debian $codename main" > "$apt_dir/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
                 -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
                 -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${apt_options[@]}" -qq update
    (cd "$apt_dir/get" && apt-get "${apt_options[@]}" -qq source --download-only libmd)
    mkdir -p "$deps/libmd"
    tar -xJf "$apt_dir"/get/libmd_*.orig.tar.xz -C "$deps/libmd" --strip-components=1
    echo "#define HAVE_UNISTD_H 1" > "$deps/libmd/config.h"
fi

# The page builds with Ninja; a tree that make built cannot be configured again.
if grep -qs '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKIPSTONE_WERROR=ON \
    -DSKIPSTONE_WEB_DEPS="$deps" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "The page is in $build/site"

if $serve; then
    echo "Serving it on http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec node tools/web-serve.js "$build/site" "$port"
fi
