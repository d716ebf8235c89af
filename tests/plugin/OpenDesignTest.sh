#!/usr/bin/env bash
# The sample host's --open: the returned room is merged into a working copy outside samples/,
# the sample itself stays as it was, and opening the working copy again shows the room as it was
# left (the saved view comes back unchanged).
#   OpenDesignTest.sh <samplehost> <closewindow> <work folder> <design.xml>
set -euo pipefail
host=$1 close=$2 work=$3 design=$4
# A display of its own: the dialog must not take the pointer or focus from GUI tests that run
# beside this one.
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb
rm -rf "$work"
before=$(sha256sum "$design" | cut -d' ' -f1)
copy="$work/$(basename "$design")"

open_and_close() {
  "$host" --work "$work" --open "$1" >"$work.out" 2>"$work.err" &
  local pid=$!
  if ! "$close" "三维设计" 60 "$pid"; then
    kill "$pid" 2>/dev/null || true
    cat "$work.err" >&2
    exit 1
  fi
  if ! wait "$pid"; then
    cat "$work.err" >&2
    echo "samplehost --open failed" >&2
    exit 1
  fi
}

view_state() { xmllint --xpath '/*/_dg/_dk' "$1"; }

open_and_close "$design"
[ "$(sha256sum "$design" | cut -d' ' -f1)" = "$before" ] || { echo "the sample was written" >&2; exit 1; }
[ -f "$copy" ] || { echo "no working copy $copy" >&2; exit 1; }
[ "$(xmllint --xpath 'count(/*/_dg)' "$copy")" = 1 ] || { echo "not one _dg in $copy" >&2; exit 1; }
first=$(view_state "$copy")

open_and_close "$copy"
[ "$(xmllint --xpath 'count(/*/_dg)' "$copy")" = 1 ] || { echo "not one _dg after reopening" >&2; exit 1; }
second=$(view_state "$copy")
if [ "$first" != "$second" ]; then
  echo "the view changed on reopening:" >&2
  echo "$first" >&2
  echo "$second" >&2
  exit 1
fi
echo "ok: $copy"
