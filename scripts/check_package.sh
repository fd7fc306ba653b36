#!/usr/bin/env bash
# Checks a built brokval .deb: its files, their owner, that nothing of the
# build tree went in, and what desktop-file-validate, appstreamcli, lintian
# and man say about it. Prints every problem; exits 1 if there was one.
set -euo pipefail
deb="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
mapfile -t icon_sizes < "$source_dir/app/icon_sizes.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "package: $*"; status=1; }

version="$(dpkg-deb --field "$deb" Version)"
[ "$(basename "$deb")" = "brokval_${version}_amd64.deb" ] || fail "file name $(basename "$deb") does not carry version $version"
grep -q "^project(Brokval VERSION $version " "$source_dir/CMakeLists.txt" || fail "version $version is not the project's"

# The files, exactly; every entry owned by root.
expected="$work/expected"
{
  echo usr/bin/brokval
  echo usr/bin/brokval-calc
  echo usr/lib/x86_64-linux-gnu/brokval/brokval-calc-plot.so
  echo usr/share/applications/brokval.desktop
  for size in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/brokval.png"; done
  echo usr/share/metainfo/dk.brokval.Brokval.metainfo.xml
  echo usr/share/man/man1/brokval.1.gz
  echo usr/share/man/man1/brokval-calc.1.gz
  echo usr/share/doc/brokval/copyright
  echo usr/share/doc/brokval/changelog.gz
} | sort > "$expected"
dpkg-deb --contents "$deb" > "$work/listing"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/listing" | sort > "$work/files"
diff -u "$expected" "$work/files" > "$work/files.diff" || fail "files differ from the expected list:$(printf '\n'; cat "$work/files.diff")"
awk '$2 != "root/root" { print $6 }' "$work/listing" | while read -r entry; do echo "package: not owned by root: $entry"; done | grep . && status=1

root="$work/root"
dpkg-deb --extract "$deb" "$root"

# Nothing that points back into the build: no run path, no build directory named.
for program in usr/bin/brokval usr/bin/brokval-calc usr/lib/x86_64-linux-gnu/brokval/brokval-calc-plot.so; do
  if readelf --dynamic "$root/$program" | grep -E 'RPATH|RUNPATH'; then fail "$program has a run path"; fi
done
if grep -rlaF "$source_dir" "$root"; then fail "files above name the source or build directory $source_dir"; fi

# What the program says of itself, and the icons' sizes.
[ "$("$root/usr/bin/brokval-calc" --version)" = "brokval-calc $version" ] || fail "brokval-calc --version does not print $version"
# The packaged program finds its plot module where the package puts it.
echo '12,16,,,67,141' | "$root/usr/bin/brokval-calc" --plot "$work/forest.svg" > /dev/null &&
  grep -q '<svg' "$work/forest.svg" || fail "the packaged brokval-calc cannot draw a plot"
# Scaled pixel by pixel, every size keeps the drawing's two colours (red and
# transparent); a blending scale would add the shades in between.
for size in "${icon_sizes[@]}"; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/brokval.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon ${size}x${size} is not a PNG of that size"
  [ "$(identify -format %k "$icon")" = 2 ] || fail "icon ${size}x${size} has colours the drawing does not have"
done
compare -metric AE "$source_dir/app/brokval.xpm" "$root/usr/share/icons/hicolor/32x32/apps/brokval.png" null: 2>/dev/null ||
  fail "icon 32x32 is not the drawing"

# The validators: no errors and no warnings (hints and pedantic notes are fine).
desktop="$root/usr/share/applications/brokval.desktop"
if ! out="$(desktop-file-validate "$desktop" 2>&1)" || grep -Eq 'error|warning' <<<"$out"; then fail "desktop-file-validate: $out"; fi
if ! out="$(appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/dk.brokval.Brokval.metainfo.xml" 2>&1)" ||
   grep -Eq '^[EW]:' <<<"$out"; then fail "appstreamcli: $out"; fi
for page in brokval brokval-calc; do
  out="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man --warnings $page.1: $out"
done
if ! lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1; then
  fail "lintian: $(grep -v 'running with root privileges' "$work/lintian")"
fi

[ $status -eq 0 ] && echo "package: $(basename "$deb") checked"
exit $status
