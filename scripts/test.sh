#!/usr/bin/env bash
# From nothing to every test: installs the packages, checks the C++ files' format, then
#   1. builds everything with warnings as errors and runs all tests (unit, window, e2e, Wine),
#   2. builds the engine tests under ThreadSanitizer and runs them,
#   3. builds the fuzz targets (clang, ASan, UBSan) and runs each for a short time,
#   4. makes the Windows zip and installer for drivers (scripts/package-windows.sh) and proves both
#      under Wine (scripts/test-windows-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

echo "== Format (.clang-format)"
scripts/check-format.sh

jobs=$(nproc)
export WINEDEBUG=-all

echo "== Build and test (warnings as errors)"
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

echo "== Engine tests under ThreadSanitizer"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
# ASLR with high entropy breaks older TSan runtimes; run without it where we may.
setarch "$(uname -m)" -R ctest --preset tsan -j "$jobs"

echo "== Fuzz targets"
scripts/fuzz.sh "${KANDREL_FUZZ_SECONDS:-20}"

echo "== The Windows zip and installer"
# Its progress shows; its last two lines are the zip's and the installer's paths.
mkdir -p build
scripts/package-windows.sh | tee build/package-windows.log
zip=$(tail -n 2 build/package-windows.log | head -n 1)
installer=$(tail -n 1 build/package-windows.log)
echo "== The Windows zip and installer under Wine"
scripts/test-windows-package.sh "$zip" "$installer" build/ci
