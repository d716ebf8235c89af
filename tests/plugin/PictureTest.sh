#!/usr/bin/env bash
# The sample host's --picture: the plug-in's picture export reached through dlsym writes a PNG of
# the asked size; a bad size is refused with a message and a failure exit.
#   PictureTest.sh <samplehost> <work folder> <design.xml>
set -euo pipefail
host=$1 work=$2 design=$3
# A display of its own: the dialog must not take the pointer or focus from GUI tests that run
# beside this one.
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work"
out="$work/room.png"
"$host" --work "$work" --picture "$design" "$out" 320 200 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
[ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG" >&2; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$out" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 1 64 0 0 0 200" ] || { echo "PNG size bytes are '$size', expected 320 x 200" >&2; exit 1; }
if "$host" --work "$work" --picture "$design" "$work/bad.png" 0 200 2>"$work/bad.log"; then
  echo "a zero width was accepted" >&2
  exit 1
fi
grep -q "picture size" "$work/bad.log" || { echo "no message for the bad size" >&2; exit 1; }
echo "ok: $out"
