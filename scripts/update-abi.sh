#!/usr/bin/env bash
# Writes the description of the built library's C interface into abi/libsolidview.so.0.abi.
# Run it (and commit the file) when the interface grows on purpose: a new export, a new field at
# the end of nothing that hosts allocate, ... The interface guard (check-abi.sh, part of the test
# command) fails on any difference from that file until then.
#   update-abi.sh [build folder, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/abi-common.sh"
lib=$(abi_library "${1:-$top/build}")
mkdir -p "$(dirname "$abi_stored")"
abi_describe "$lib" "$abi_stored.new"
mv "$abi_stored.new" "$abi_stored"
echo "wrote $abi_stored from $lib"
