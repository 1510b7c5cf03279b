#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests, the benchmarks and the
# program need. Safe to run again: apt-get runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-image-formats-plugins
  qt6-webengine-dev
  libspng-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-svg-dev
  gerbv hp2xx pngcheck librsvg2-bin libxml2-utils poppler-utils unzip
  xvfb xauth fonts-dejavu-core
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "deps: these packages are missing and installing them needs root." >&2
    echo "deps: run:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
