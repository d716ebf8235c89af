#!/usr/bin/env bash
# Installs the built tree into a scratch prefix and builds the consumer host against it twice,
# once with pkg-config and once with find_package, then runs both (headless, software driver).
#   ConsumerCheck.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
pc=$(find "$scratch/prefix" -name solidview.pc | head -n 1)
[ -n "$pc" ] || { echo "no solidview.pc installed" >&2; exit 1; }
libdir=$(dirname "$(dirname "$pc")")
export LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export SOLIDVIEW_DRIVER=burnings
mkdir -p "$scratch/home"

echo "-- consumer built with pkg-config"
PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --exists solidview
cc -std=c11 -Wall -Werror $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags solidview) \
  "$here/consumer.c" -o "$scratch/consumer-pc" $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --libs solidview)
# The soname, not the unversioned link, is what the program needs at run time.
readelf -d "$scratch/consumer-pc" | grep -q 'NEEDED.*\[libsolidview\.so\.0\]' \
  || { echo "the consumer does not need libsolidview.so.0" >&2; exit 1; }
"$scratch/consumer-pc" "$scratch/home/" "$scratch/pc.png"

echo "-- consumer built with find_package"
cmake -S "$here/findpackage" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/consumer" "$scratch/home/" "$scratch/cmake.png"
cmp "$scratch/pc.png" "$scratch/cmake.png"
echo "ok: the consumer builds and runs against the installed files"
