#!/usr/bin/env bash
# Editing the ceiling in design mode end to end, through the sample host on a display of its
# own, with real pointer events: a lamp dragged two cells to the right, then a 2 x 2 block of
# panels painted with a panel chosen in the catalog list. The callback log must show MoveHost
# and PlaceTiles with the expected cells, the frame must show the lamp at its new place, and
# the working copy must hold the ceiling as the user left it (the host keeps it from the
# callbacks). The design is seen from straight below with the rest of the room hidden, so that
# plan points map onto the view by one scale.
#   DesignEditTest.sh <samplehost> <closewindow> <work folder> <furnished.xml>
set -euo pipefail
host=$1 close=$2 work=$3 sample=$4
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/SampleHostDialog.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work/source"
design="$work/source/edit.xml"
copy="$work/edit.xml"
# Design mode, the globe camera straight below the ceiling's centre at 5 m, the room hidden.
sed -e 's/<_dk _dl="2" _dm="2"/<_dk _dl="2" _dm="1"/' \
    -e 's/_do="[^"]*" _cn="[^"]*" _dp="true"/_do="0,0,0,1" _cn="0,-5000,0" _dp="false"/' "$sample" >"$design"
grep -q '_cn="0,-5000,0" _dp="false"' "$design" || { echo "the test design was not made" >&2; exit 1; }

fail() {
  echo "$*" >&2
  [ -f "$work/host.err" ] && grep -E 'MoveHost|PlaceTiles|failed|error' "$work/host.err" | tail -n 20 >&2
  exit 1
}

# The first opening tells the view's size (the returned pictureExtent).
start_dialog "$design"
close_dialog
extent=$(xmllint --xpath 'string(/*/_dg/_dk/@pictureExtent)' "$copy")
vw=${extent%,*}
vh=${extent#*,}
[ "$vw" -gt 100 ] && [ "$vh" -gt 100 ] || fail "no view size in $copy ($extent)"

start_dialog "$copy"
# The view sits at the dialog's lower right, inside a one-pixel border.
right=$((X + WIDTH - 7))
bottom=$((Y + HEIGHT - 9))
vx=$((right - vw))
vy=$((bottom - vh))
# Screen point of a plan point: the ceiling's centre (2400, 1800) in the view's centre, one scale
# (the engine's camera has a vertical field of view of 72 degrees).
at() {
  awk -v x="$1" -v y="$2" -v vx="$vx" -v vy="$vy" -v w="$vw" -v h="$vh" 'BEGIN {
    s = (h / 2) / (sin(0.6283185) / cos(0.6283185)) / 5000
    printf "%d %d\n", vx + w / 2 + (x - 2400) * s, vy + h / 2 + (y - 1800) * s }'
}
crop() { convert "$1" -crop "12x12+$(($2 - 6))+$(($3 - 6))" +repage "$4"; }
changed() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" -gt 20 ]; }

# The lamp with key 1 lies in cell (4, 3): centre (1350, 1050). Two cells right is (1950, 1050).
read -r lx ly < <(at 1350 1050)
read -r tx ty < <(at 2000 1050)
import -window root "$work/before.png"
xdotool mousemove "$lx" "$ly" mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove $((lx + (tx - lx) * i / 10)) "$ly"
  sleep 0.05
done
sleep 0.5
import -window root "$work/mid-drag.png"
xdotool mouseup 1
sleep 1
import -window root "$work/after-move.png"

# The blue-flower panel, sixth in the panel list, then a stroke from cell (1, 1) to (2, 2).
xdotool mousemove $((X + 107)) $((Y + 611)) click 1
sleep 0.5
read -r px py < <(at 450 450)
read -r qx qy < <(at 750 750)
xdotool mousemove "$px" "$py" mousedown 1
for i in $(seq 1 6); do
  xdotool mousemove $((px + (qx - px) * i / 6)) $((py + (qy - py) * i / 6))
  sleep 0.05
done
sleep 0.5
import -window root "$work/mid-paint.png"
xdotool mouseup 1
sleep 1
import -window root "$work/after-paint.png"

# Escape in the middle of a drag of the lamp with key 2 (cell (11, 3)): nothing reaches the host.
read -r ex ey < <(at 3450 1050)
xdotool mousemove "$ex" "$ey" mousedown 1
for i in $(seq 1 5); do
  xdotool mousemove "$ex" $((ey + i * 20))
  sleep 0.05
done
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool mouseup 1
sleep 0.5
close_dialog
! grep -q 'MoveHost(2,' "$work/host.err" || fail "the drag cancelled with Escape reached the host"

grep -q 'MoveHost(1, dx 2, dy 0) -> 0' "$work/host.err" || fail "no MoveHost(1, 2, 0) in the callback log"
grep -q 'PlaceTiles(candy 106, angle 0, columns "1,2,1,1,2,2", rows "1,2,1,1,2,2")' "$work/host.err" \
  || fail "no PlaceTiles of the 2 x 2 block in the callback log"

# The frame shows the lamp gone from its cell and in the new one.
crop "$work/before.png" "$lx" "$ly" "$work/old-before.png"
crop "$work/after-move.png" "$lx" "$ly" "$work/old-after.png"
read -r nx ny < <(at 1950 1050)
crop "$work/before.png" "$nx" "$ny" "$work/new-before.png"
crop "$work/after-move.png" "$nx" "$ny" "$work/new-after.png"
changed "$work/old-before.png" "$work/old-after.png" || fail "the lamp's old cell looks as before"
changed "$work/new-before.png" "$work/new-after.png" || fail "the lamp's new cell looks as before"
# Where it was, the panel it now covers is laid (the host hears it after the move), so no bare
# ceiling blue shows.
grep -q 'PlaceTiles(candy 101, angle 0, columns "4,4,4,4", rows "3,3,3,3")' "$work/host.err" \
  || fail "no PlaceTiles of the lamp's old cell in the callback log"
rgb=$(convert "$work/old-after.png" -resize '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
read -r r g b <<<"$rgb"
[ "$b" -le $((r + 25)) ] || fail "the lamp's old cell shows bare ceiling ($r $g $b)"

# The working copy keeps the ceiling as left: the lamp in column 6, four blue-flower panels.
[ "$(xmllint --xpath 'string(/*/_ao/_ap[@_df="1"]/@_at)' "$copy")" = 6 ] || fail "the lamp is not in column 6 of $copy"
[ "$(xmllint --xpath 'count(/*/_an/_aq[@_ar="106"])' "$copy")" = 4 ] || fail "$copy does not hold the four panels"
[ "$(xmllint --xpath 'string(/*/_ao/_ap[@_df="2"]/@_au)' "$copy")" = 3 ] || fail "the cancelled lamp moved in $copy"
[ "$(xmllint --xpath 'count(/*/_an/_aq[@_ar="101" and @_at="4" and @_au="3"])' "$copy")" = 1 ] \
  || fail "$copy lacks the panel laid in the lamp's old cell"
echo "ok: lamp moved, panels painted, a drag cancelled, through $copy"
