#!/usr/bin/env bash
# The interface guard: compares the built library with the stored description of the released
# interface (abi/libsolidview.so.0.abi). Any difference fails with abidiff's report: a change
# that breaks hosts built against soname 0 must not happen; an addition is accepted once the
# stored description is updated on purpose with scripts/update-abi.sh.
#   check-abi.sh [build folder, default build]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/abi-common.sh"
lib=$(abi_library "${1:-$top/build}") || exit 1
[ -f "$abi_stored" ] || { echo "no stored interface description $abi_stored (run scripts/update-abi.sh)" >&2; exit 1; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
abi_describe "$lib" "$fresh" || { echo "abidw failed on $lib" >&2; exit 1; }
report=$(abidiff "$abi_stored" "$fresh")
status=$?
if [ $status -eq 0 ]; then
  echo "ok: the interface of $lib is the released one"
  exit 0
fi
echo "$report"
# abidiff's exit status is a bit field: 1 error, 2 usage, 4 a change, 8 an incompatible change.
# Only additions (nothing removed, nothing changed) keep hosts built against soname 0 working.
if [ $((status & 3)) -ne 0 ]; then
  echo "abidiff could not compare the interfaces (status $status)" >&2
elif [ $((status & 8)) -eq 0 ] && grep -q "^Functions changes summary: 0 Removed, 0 Changed" <<<"$report" \
     && grep -q "^Variables changes summary: 0 Removed, 0 Changed" <<<"$report"; then
  echo "the interface grew (above). If that is intended, run scripts/update-abi.sh and commit" \
       "abi/libsolidview.so.0.abi." >&2
else
  echo "the interface CHANGED (above): hosts built against libsolidview.so.0 would break." >&2
fi
exit 1
