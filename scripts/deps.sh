#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the sample host and the tests need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libirrlicht-dev libwxgtk3.2-dev libpugixml-dev libpolyclipping-dev libglu1-mesa-dev
  libstb-dev libtiff-dev libcairo2-dev libpixman-1-dev libzip-dev libx11-dev libxml2-dev libxml2-utils
  libjpeg62-turbo-dev libpng-dev povray abigail-tools
  xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei locales libgl1-mesa-dri
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
