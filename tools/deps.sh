#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says how to when not root. With a preset's
# name, also what that preset builds with.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
          libopenal-dev libasound2-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libglm-dev libmd-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core gettext)
case "${1:-}" in
ci) packages+=(ninja-build) ;;
# llvm brings the llvm-symbolizer that names the frames of a sanitizer's report.
asan) packages+=(ninja-build clang-14 libclang-rt-14-dev lld-14 llvm) ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
