#!/usr/bin/env bash
# Installs what is missing, builds Brokval twice (plain, and with Address and
# UndefinedBehavior sanitizers) and runs every test in both builds.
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
