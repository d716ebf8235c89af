# Sourced by check-abi.sh and update-abi.sh: where the stored interface description lives and how
# a description is made. The description covers the exported C interface only (the version
# script exports nothing else, and only the types the exports reach are kept) and leaves out
# source locations and the checkout's folder, so the same sources give the same file on every
# machine.
abi_stored="$top/abi/libsolidview.so.0.abi"
abi_describe() { # <library> <out file>
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash --exported-interfaces-only \
    --headers-dir "$top/include" --drop-private-types "$1" | sed "s|path='$top/|path='|" > "$2"
}
abi_library() { # <build folder>: the built library, by its soname
  local lib="$1/src/plugin/libsolidview.so.0"
  [ -e "$lib" ] || { echo "no built library $lib (build first)" >&2; return 1; }
  readlink -f "$lib"
}
