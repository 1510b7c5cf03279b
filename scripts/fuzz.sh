#!/usr/bin/env bash
# Fuzzes photo reading for longer than the short run in ./scripts/test.sh:
# builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan), makes
# the seed corpus, and runs the fuzzer on it. The corpus grows between runs in
# build/fuzz/photo/corpus; inputs that fail are kept in build/fuzz/photo/findings
# (run one again with: build/fuzz/fuzz/photo_fuzzer <file>).
# Extra arguments go to the fuzzer; without any it runs for ten minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

work=build/fuzz/photo
mkdir -p "$work/seeds" "$work/corpus" "$work/findings"
export QT_QPA_PLATFORM=offscreen
build/fuzz/fuzz/photo_seeds "$work/seeds"

arguments=("$@")
if [ ${#arguments[@]} -eq 0 ]; then
  arguments=(-max_total_time=600)
fi
exec build/fuzz/fuzz/photo_fuzzer -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
  -artifact_prefix="$work/findings/" "${arguments[@]}" "$work/corpus" "$work/seeds"
