#!/usr/bin/env bash
# Builds everything and runs every test, then everything but the windows
# (quillon-cli included) once more under AddressSanitizer +
# UndefinedBehaviorSanitizer, then a short fixed fuzz run of photo reading
# (./scripts/fuzz.sh runs it longer).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh

jobs=$(nproc)

echo "== build and test (dev)"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== build and test under ASan + UBSan (everything but the windows)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

echo "== short fuzz run of photo reading (clang, libFuzzer, ASan + UBSan)"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --preset fuzz
