#!/usr/bin/env bash
# Undo and redo end to end, through the sample host on a display of its own, with real pointer
# and key events: a lamp dragged one cell to the right, then Ctrl+Z and Ctrl+Y. The callback log
# must show the move, its inverse and the move again, the frame must show the lamp where each
# step leaves it, and the working copy must hold the lamp where the redo put it. The design is
# seen from straight below with the rest of the room hidden, as in the design edit test.
#   UndoKeysTest.sh <samplehost> <closewindow> <work folder> <furnished.xml>
set -euo pipefail
host=$1 close=$2 work=$3 sample=$4
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/SampleHostDialog.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work/source"
design="$work/source/undo.xml"
copy="$work/undo.xml"
sed -e 's/<_dk _dl="2" _dm="2"/<_dk _dl="2" _dm="1"/' \
    -e 's/_do="[^"]*" _cn="[^"]*" _dp="true"/_do="0,0,0,1" _cn="0,-5000,0" _dp="false"/' "$sample" >"$design"
grep -q '_cn="0,-5000,0" _dp="false"' "$design" || { echo "the test design was not made" >&2; exit 1; }

fail() {
  echo "$*" >&2
  [ -f "$work/host.err" ] && grep -E 'MoveHost|failed|error' "$work/host.err" | tail -n 20 >&2
  exit 1
}

start_dialog "$design"
close_dialog
extent=$(xmllint --xpath 'string(/*/_dg/_dk/@pictureExtent)' "$copy")
vw=${extent%,*}
vh=${extent#*,}
[ "$vw" -gt 100 ] && [ "$vh" -gt 100 ] || fail "no view size in $copy ($extent)"

start_dialog "$copy"
right=$((X + WIDTH - 7))
bottom=$((Y + HEIGHT - 9))
vx=$((right - vw))
vy=$((bottom - vh))
at() {
  awk -v x="$1" -v y="$2" -v vx="$vx" -v vy="$vy" -v w="$vw" -v h="$vh" 'BEGIN {
    s = (h / 2) / (sin(0.6283185) / cos(0.6283185)) / 5000
    printf "%d %d\n", vx + w / 2 + (x - 2400) * s, vy + h / 2 + (y - 1800) * s }'
}
crop() { convert "$1" -crop "12x12+$(($2 - 6))+$(($3 - 6))" +repage "$4"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" -le 20 ]; }
shot() { sleep 1; import -window root "$work/$1.png"; }

# The lamp with key 1 lies in cell (4, 3): centre (1350, 1050); one cell right is (1650, 1050).
read -r lx ly < <(at 1350 1050)
read -r tx ty < <(at 1680 1050)
read -r nx ny < <(at 1650 1050)
shot before
# The mode switch "第一人称方式查看" of the top row.
modeX=$((WIDTH * 463 / 1000)) modeY=$((HEIGHT * 25 / 1000))
xdotool mousemove "$lx" "$ly" mousedown 1
for i in $(seq 1 8); do
  xdotool mousemove $((lx + (tx - lx) * i / 8)) "$ly"
  sleep 0.05
done
xdotool mouseup 1
shot moved
xdotool key ctrl+z
shot undone
xdotool key ctrl+y
shot redone
# In first person the view's pointer grab takes the keyboard: Ctrl+Z and Ctrl+Y still undo and
# redo there, and ask nothing.
xdotool mousemove $((X + modeX)) $((Y + modeY)) click 1
sleep 1.5
xdotool key ctrl+z
sleep 1
xdotool key ctrl+y
sleep 1
shot walking
close_dialog

log=$(grep -E '^\[host\] MoveHost' "$work/host.err" || true)
there=$'[host] MoveHost(1, dx 1, dy 0) -> 0 (kept) now at _at 5, _au 3'
back=$'[host] MoveHost(1, dx -1, dy 0) -> 0 (kept) now at _at 4, _au 3'
expected="$there"$'\n'"$back"$'\n'"$there"$'\n'"$back"$'\n'"$there"
[ "$log" = "$expected" ] || fail "the callback log holds $log"

# The lamp's old and new cells in each frame: the undo looks as before the move, the redo as
# after it.
for name in before moved undone redone; do
  crop "$work/$name.png" "$lx" "$ly" "$work/old-$name.png"
  crop "$work/$name.png" "$nx" "$ny" "$work/new-$name.png"
done
! same "$work/old-before.png" "$work/old-moved.png" || fail "the move left the lamp's old cell as it was"
same "$work/old-before.png" "$work/old-undone.png" || fail "after the undo the lamp's old cell is not as before"
same "$work/new-before.png" "$work/new-undone.png" || fail "after the undo the lamp's new cell is not as before"
same "$work/old-moved.png" "$work/old-redone.png" || fail "after the redo the old cell is not as after the move"
same "$work/new-moved.png" "$work/new-redone.png" || fail "after the redo the new cell is not as after the move"

[ "$(xmllint --xpath 'string(/*/_ao/_ap[@_df="1"]/@_at)' "$copy")" = 5 ] || fail "the lamp is not in column 5 of $copy"
echo "ok: a lamp moved, undone with Ctrl+Z and redone with Ctrl+Y, through $copy"
