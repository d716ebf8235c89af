#!/usr/bin/env bash
# Builds the Debian packages of a tree configured with -DCMAKE_INSTALL_PREFIX=/usr, unpacks them
# into a scratch root, checks their file lists and control fields, and asks apt whether they
# would install on this machine (a simulation: nothing is installed).
#   PackageCheck.sh <build folder> [folder to keep the packages in]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
out=${2:-$scratch/debs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
version=$(sed -n 's/^project(SolidView VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib="$out/libsolidview0_${version}-1_${arch}.deb"
dev="$out/libsolidview-dev_${version}-1_${arch}.deb"
host="$out/solidview-samplehost_${version}-1_${arch}.deb"
for p in "$lib" "$dev" "$host"; do [ -f "$p" ] || fail "no package $(basename "$p")"; done

# Files (not folders) of each package, as dpkg -x puts them into the scratch root.
files() { # <deb> <root>
  dpkg -x "$1" "$2"
  (cd "$2" && find . \( -type f -o -type l \) | sed 's|^\./|/|' | sort)
}
expect() { # <name> <actual list file>, expected list on stdin
  sort > "$scratch/$1.expected"
  diff -u "$scratch/$1.expected" "$2" || fail "the files of $1 differ from the expected ones (above)"
}
files "$lib" "$scratch/root-lib" > "$scratch/lib.files"
expect libsolidview0 "$scratch/lib.files" <<EOF2
/usr/lib/$multiarch/libsolidview.so.0
/usr/lib/$multiarch/libsolidview.so.$version
EOF2
files "$dev" "$scratch/root-dev" > "$scratch/dev.files"
expect libsolidview-dev "$scratch/dev.files" <<EOF2
/usr/include/solidview.h
/usr/lib/$multiarch/libsolidview.so
/usr/lib/$multiarch/pkgconfig/solidview.pc
/usr/lib/$multiarch/cmake/SolidView/SolidViewConfig.cmake
/usr/lib/$multiarch/cmake/SolidView/SolidViewConfigVersion.cmake
/usr/lib/$multiarch/cmake/SolidView/SolidViewTargets.cmake
/usr/lib/$multiarch/cmake/SolidView/SolidViewTargets-$(echo "${SV_BUILD_TYPE:-relwithdebinfo}" | tr A-Z a-z).cmake
EOF2
files "$host" "$scratch/root-host" > "$scratch/host.files"
{
  printf '%s\n' /usr/bin/solidview-samplehost /usr/bin/solidview-picture /usr/libexec/solidview/RenderHost \
    /usr/share/solidview/renderkit/VC90DebugCRT.zip /usr/share/solidview/renderkit/RenderRes.zip
  (cd "$top/samples" && find catalog designs -type f | sed 's|^|/usr/share/solidview/|')
} | expect solidview-samplehost "$scratch/host.files"

# The links point where they must; the library carries its soname; the pkg-config file names /usr.
[ "$(readlink "$scratch/root-lib/usr/lib/$multiarch/libsolidview.so.0")" = "libsolidview.so.$version" ] || fail "soname link"
[ "$(readlink "$scratch/root-dev/usr/lib/$multiarch/libsolidview.so")" = "libsolidview.so.0" ] || fail "dev link"
readelf -d "$scratch/root-lib/usr/lib/$multiarch/libsolidview.so.$version" | grep -q 'SONAME.*\[libsolidview\.so\.0\]' \
  || fail "the library's soname"
grep -qx "prefix=/usr" "$scratch/root-dev/usr/lib/$multiarch/pkgconfig/solidview.pc" || fail "pkg-config prefix"

# Control fields: the library's dependencies from shlibdeps, its shlibs file, the others on it.
field() { dpkg-deb -f "$1" "$2"; }
for d in libirrlicht1.8 libwxgtk3.2-1 libpugixml1v5 libc6; do
  field "$lib" Depends | grep -q "$d" || fail "libsolidview0 does not depend on $d: $(field "$lib" Depends)"
done
dpkg-deb --ctrl-tarfile "$lib" | tar -xO ./shlibs | grep -q "^libsolidview 0 libsolidview0 (>= $version-1)" \
  || fail "libsolidview0 has no shlibs entry"
field "$dev" Depends | grep -q "libsolidview0 (= $version-1)" || fail "dev Depends: $(field "$dev" Depends)"
field "$host" Depends | grep -q "libsolidview0 (= $version-1)" || fail "host Depends: $(field "$host" Depends)"
field "$host" Depends | grep -q "libxml2" || fail "host Depends lacks libxml2: $(field "$host" Depends)"
field "$host" Recommends | grep -qx "povray" || fail "host Recommends: $(field "$host" Recommends)"

# The unpacked packages work from where they lie: the picture tool finds its catalog beside its
# own folder and the plug-in through the loader; the consumer host builds against the -dev files.
root="$scratch/root-all"
for p in "$lib" "$dev" "$host"; do dpkg -x "$p" "$root"; done
export LD_LIBRARY_PATH="$root/usr/lib/$multiarch${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
SOLIDVIEW_DRIVER=burnings "$root/usr/bin/solidview-picture" --size 160x120 --jobs 2 --out "$scratch/pictures" \
  "$root/usr/share/solidview/designs" >"$scratch/picture.log" 2>&1 || { cat "$scratch/picture.log" >&2; fail "solidview-picture"; }
[ "$(ls "$scratch/pictures" | wc -l)" -eq "$(ls "$top/samples/designs" | wc -l)" ] || fail "pictures: $(ls "$scratch/pictures")"
flags=$(PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/usr/lib/$multiarch/pkgconfig" pkg-config --cflags --libs solidview)
cc -std=c11 -Wall -Werror "$top/tests/consumer/consumer.c" $flags -o "$scratch/consumer"
mkdir -p "$scratch/home"
SOLIDVIEW_DRIVER=burnings "$scratch/consumer" "$scratch/home/" "$scratch/consumer.png" >/dev/null || fail "the consumer"

# Would apt install the three together here (every dependency found)? Nothing is installed.
apt-get install -s -q "$lib" "$dev" "$host" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get -s"; }
grep -q "^Inst libsolidview0 " "$scratch/apt.log" && grep -q "^Inst solidview-samplehost " "$scratch/apt.log" \
  || { cat "$scratch/apt.log" >&2; fail "apt would not install the packages"; }
echo "ok: $(basename "$lib") $(basename "$dev") $(basename "$host")"
