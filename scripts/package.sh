#!/usr/bin/env bash
# Installs what is missing, builds the Debian package of Brokval and prints
# its path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The changelog's date comes from the last commit, so the same sources give
# the same package.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
export SOURCE_DATE_EPOCH
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -f build/package/brokval_*.deb
cpack --preset package >/dev/null
debs=(build/package/brokval_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no package was made" >&2; exit 1; }
realpath "${debs[0]}"
