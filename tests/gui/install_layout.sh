#!/usr/bin/env bash
# Installs the window's part of the build into a temporary prefix and checks
# what lands where.
set -euo pipefail
build_dir="$1"
mapfile -t icon_sizes < "$(dirname "$0")/../../app/icon_sizes.txt"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --component window --prefix "$prefix" >/dev/null
status=0
files=(bin/brokval share/applications/brokval.desktop share/metainfo/dk.brokval.Brokval.metainfo.xml
       share/man/man1/brokval.1.gz)
for size in "${icon_sizes[@]}"; do files+=("share/icons/hicolor/${size}x${size}/apps/brokval.png"); done
for f in "${files[@]}"; do
  if [ ! -e "$prefix/$f" ]; then echo "missing after install: $f"; status=1; fi
done
[ -x "$prefix/bin/brokval" ] || { echo "bin/brokval is not executable"; status=1; }
grep -qx 'Exec=brokval' "$prefix/share/applications/brokval.desktop" || { echo "desktop entry does not start brokval"; status=1; }
grep -qx 'Icon=brokval' "$prefix/share/applications/brokval.desktop" || { echo "desktop entry names another icon"; status=1; }
exit $status
