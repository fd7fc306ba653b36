#!/usr/bin/env bash
# Installs what is missing, builds Brokval twice (plain, and with Address and
# UndefinedBehavior sanitizers) and runs every test in both builds; then
# builds the Debian package and checks it, runs each fuzz target briefly and
# compares the clang build's numbers with GCC's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
for preset in default sanitize; do
  echo "=== build: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== tests: $preset"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== package"
bash scripts/package.sh | tee build/package.log
bash scripts/check_package.sh "$(tail -n 1 build/package.log)"
echo "=== fuzz"
bash scripts/fuzz.sh 10
bash scripts/same_bits_with_clang.sh
