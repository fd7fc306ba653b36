#!/usr/bin/env bash
# Installs what building, running and testing Brokval needs on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake
  libboost-math-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation2
  xvfb xdotool x11-utils x11-apps imagemagick xclip libxcb1-dev
  strace
  dpkg-dev file lintian desktop-file-utils appstream man-db
  clang-14 libclang-rt-14-dev
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  pkg-config libcairo2-dev libpango1.0-dev libxml2-dev poppler-utils librsvg2-bin
  orca speech-dispatcher speech-dispatcher-audio-plugins libao4 openbox bsdutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
