# Sourced by check-abi.sh and update-abi.sh: where the stored interface description lives and how
# a description is made. The description covers the exported C interface only (the version
# script exports nothing else) and leaves out paths and source locations, so the same library
# gives the same file on every machine.
abi_stored="$top/abi/libsolidview.so.0.abi"
abi_describe() { # <library> <out file>
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash \
    --headers-dir "$top/include" --drop-private-types --out-file "$2" "$1"
}
abi_library() { # <build folder>: the built library, by its soname
  local lib="$1/src/plugin/libsolidview.so.0"
  [ -e "$lib" ] || { echo "no built library $lib (build first)" >&2; return 1; }
  readlink -f "$lib"
}
