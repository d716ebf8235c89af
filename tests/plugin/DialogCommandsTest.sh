#!/usr/bin/env bash
# Catalog drops and context-menu commands end to end, through the sample host (the plug-in
# loaded with dlopen) on a display of its own, with real pointer and key events: a lamp dragged
# from the appliance tab onto the ceiling (AddHost with its cell, the lamp in the next frame),
# turned right and deleted from its menu (RotateHost 270, DeleteHost); a table dragged onto the
# ceiling and turned left, a sofa dropped and deleted; a window dragged onto a wall. The
# returned room carries the turned table and the new window but no new sofa, and the host's
# ceiling has no lamp more than before.
#   DialogCommandsTest.sh <samplehost> <closewindow> <work folder> <design.xml>
# With SV_VIEW_PICTURES set, the screenshots of the drop preview and of the menus are kept there.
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
  [ -f "$work/host.err" ] && grep -a "Host(" "$work/host.err" >&2
  exit 1
}

keep() {
  [ -n "${SV_VIEW_PICTURES:-}" ] && cp "$1" "$SV_VIEW_PICTURES/$2" || true
}

# Points of the dialog's fixed layout, from its top-left corner.
at() { echo "$((X + $1)) $((Y + $2))"; }

click() { xdotool mousemove $(at "$1" "$2") click "${3:-1}"; sleep 0.7; }

# A press on a catalog row, a real drag in small steps, the release over the view.
drag() {
  local x0=$((X + $1)) y0=$((Y + $2)) x1=$((X + $3)) y1=$((Y + $4)) shot=${5:-}
  xdotool mousemove "$x0" "$y0" mousedown 1
  for i in $(seq 1 20); do
    xdotool mousemove $((x0 + (x1 - x0) * i / 20)) $((y0 + (y1 - y0) * i / 20))
    sleep 0.04
  done
  sleep 0.5
  [ -n "$shot" ] && import -window root "$work/$shot"
  xdotool mouseup 1
  sleep 1.5
}

# The n-th entry (from 0) of a drop-down list, chosen with the keyboard.
choose() {
  click "$1" "$2"
  xdotool key Escape Home
  for _ in $(seq 1 "$3"); do xdotool key Down; done
  sleep 0.7
}

# The n-th item (from 1) of the context menu shown at a point.
menu_item() {
  click "$1" "$2" 3
  [ -n "${4:-}" ] && import -window root "$work/$4"
  for _ in $(seq 1 "$3"); do xdotool key Down; done
  xdotool key Return
  sleep 1
}

log_line() { grep -a "$1" "$work/host.err" | tail -n 1; }

lamp_x=572 lamp_y=233       # on the ceiling, free of the lamps already there
table_x=430 table_y=300     # on the ceiling
sofa_x=730 sofa_y=350      # on the ceiling, away from the table
window_x=986 window_y=663   # on the right wall

start_dialog "$design"

# The lamp: appliance tab, first row, onto the ceiling.
click 53 35
import -window root "$work/before.png"
drag 106 151 "$lamp_x" "$lamp_y" drop-preview.png
added=$(log_line "AddHost(candy 301")
[ -n "$added" ] || fail "no AddHost for the lamp"
# The cell under the lamp's corner in the sample design's saved view, in the design file's frame.
echo "$added" | grep -q "x 6, y 1, angle 0" || fail "AddHost with an unexpected cell: $added"
key=$(echo "$added" | sed -E 's/.*-> ([0-9]+).*/\1/')
import -window root "$work/after.png"
crop="100x100+$((X + lamp_x - 70))+$((Y + lamp_y - 70))"
changed=$(compare -metric AE -crop "$crop" "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 500 ] || fail "the dropped lamp does not show ($changed pixels changed)"

menu_item "$lamp_x" $((lamp_y - 20)) 3 menu-host.png   # 右转90度
log_line "RotateHost($key, 270)" | grep -q . || fail "no RotateHost($key, 270)"
menu_item "$lamp_x" $((lamp_y - 20)) 1                 # 删除
log_line "DeleteHost($key)" | grep -q . || fail "no DeleteHost($key)"

# The table: the last tab, kind 家具, first row, onto the ceiling; turned left from its menu.
click 124 35
choose 131 69 6
drag 106 210 "$table_x" "$table_y"
menu_item "$table_x" "$table_y" 2 menu-facility.png    # 左转90度
# The sofa (third row) dropped beside it and deleted from its menu.
drag 106 435 "$sofa_x" "$sofa_y"
menu_item "$sofa_x" "$sofa_y" 1 menu-sofa.png             # 删除

# The window: kind 门窗, sub-category 窗, first row, onto the right wall.
choose 131 69 1
choose 131 140 1
drag 106 205 "$window_x" "$window_y" drop-preview-wall.png
close_dialog

for shot in drop-preview.png menu-host.png menu-facility.png drop-preview-wall.png; do keep "$work/$shot" "$shot"; done

count() { xmllint --xpath "count($1)" "$2"; }
facilities='/*/_dg/_di/_cu'
windows='/*/_dg/_dh/_cp/_cs/_cm[@_ck="2204"]'
[ "$(count "$facilities" "$copy")" = $(($(count "$facilities" "$design") + 1)) ] || fail "the table was not added"
[ "$(count "$facilities[@_ck='2001' and @_as='90']" "$copy")" = 1 ] || fail "the turned table is not in the returned room"
[ "$(count "$windows" "$copy")" = $(($(count "$windows" "$design") + 1)) ] || fail "the window is not in the returned room"
[ "$(count "$facilities[@_ck='2003']" "$copy")" = "$(count "$facilities[@_ck='2003']" "$design")" ] ||
  fail "the deleted sofa is in the returned room"
[ "$(count '//_ap' "$copy")" = "$(count '//_ap' "$design")" ] || fail "the deleted lamp is still on the host's ceiling"
echo "ok: lamp $key added, turned and deleted; table placed and turned, sofa deleted, window placed"
