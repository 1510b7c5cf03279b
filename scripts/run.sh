#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quillon. Without a display it
# makes a maze from the portrait sample with quillon-cli instead and says where
# the files are.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/dev/app/quillon ]; then
  exec build/dev/app/quillon "$@"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the window cannot open."
else
  echo "run: the program is not built yet."
fi
echo "run: making a maze from the portrait sample with quillon-cli instead."
mkdir -p out
build/dev/cli/quillon-cli --photo samples/portrait.png --seed 2026 \
  --out out/maze.png --plt out/maze.plt --gerber out/maze.gbr \
  --svg out/maze.svg --pdf out/maze.pdf --answer-key
echo "run: wrote $(pwd)/out/maze.png, .plt, .gbr, .svg and .pdf"
