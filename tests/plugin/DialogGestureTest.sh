#!/usr/bin/env bash
# The design dialog end to end, through the sample host (the plug-in loaded with dlopen) on a
# display of its own: a globe drag and a wheel step with real pointer events, a resize of the
# dialog, then the window's close command. The returned room must carry the new orientation,
# the new camera distance, the globe mode and the new view size; opening it again must bring
# the same camera back.
#   DialogGestureTest.sh <samplehost> <closewindow> <work folder> <design.xml>
set -euo pipefail
host=$1 close=$2 work=$3 design=$4
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/SampleHostDialog.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work"
copy="$work/$(basename "$design")"

fail() {
  echo "$*" >&2
  [ -f "$work/host.err" ] && tail -n 20 "$work/host.err" >&2
  exit 1
}

attr() { xmllint --xpath "string(/*/_dg/_dk$1)" "$copy"; }

# A point inside the 3D view: the view fills the dialog right of the catalog and below the
# switches.
view_point() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  px=$((X + WIDTH * 65 / 100))
  py=$((Y + HEIGHT * 55 / 100))
}

# First opening without gestures: the state the dialog saves as it was given.
start_dialog "$design"
close_dialog
orientation0=$(attr '/_dn/@_do')
camera0=$(attr '/_dn/@_cn')
extent0=$(attr '/@pictureExtent')

# Second opening: drag, wheel, resize, close. The wheel's fixed steps of 50 are the zoom
# setting's "off", stored with the view state.
grep -q 'proportionalZoom="true"' "$copy" || fail "the zoom setting was not saved"
sed -i 's/proportionalZoom="true"/proportionalZoom=""/' "$copy"
start_dialog "$copy"
view_point
xdotool mousemove "$px" "$py" mousedown 1
for i in $(seq 1 12); do
  xdotool mousemove $((px + i * 10)) $((py - i * 6))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove "$px" "$py" click 4
sleep 0.5
xdotool windowsize "$wid" $((WIDTH + 200)) $((HEIGHT + 100))
sleep 2
close_dialog

orientation1=$(attr '/_dn/@_do')
camera1=$(attr '/_dn/@_cn')
extent1=$(attr '/@pictureExtent')
mode1=$(attr '/@_dm')
[ "$mode1" = 2 ] || fail "work mode $mode1, expected the globe mode 2"
[ "$orientation1" != "$orientation0" ] || fail "the drag left the orientation at $orientation0"
[ "$camera1" != "$camera0" ] || fail "the wheel left the camera at $camera0"
[ "$extent1" != "$extent0" ] || fail "the resize left the view size at $extent0"
# One wheel notch forward brings the camera 50 nearer the ceiling.
y0=$(echo "$camera0" | cut -d, -f2)
y1=$(echo "$camera1" | cut -d, -f2)
awk -v a="$y0" -v b="$y1" 'BEGIN { d = b - a; exit !(d > 49.9 && d < 50.1) }' \
  || fail "camera height went from $y0 to $y1, expected 50 nearer"

# Third opening: the saved camera comes back as it was left.
start_dialog "$copy"
close_dialog
orientation2=$(attr '/_dn/@_do')
[ "$orientation2" = "$orientation1" ] || fail "the orientation was not restored: $orientation1 came back as $orientation2"
[ "$(attr '/_dn/@_cn')" = "$camera1" ] || fail "the camera was not restored"
echo "ok: drag, wheel and resize came back in $copy"
