#!/usr/bin/env bash
# Builds in Release and runs every benchmark program, printing their tables.
# Extra arguments go to each program (for example --benchmark_filter=Generate).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

status=0
for program in build/release/bench/*/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" "$@" || status=1
done
exit $status
