#!/usr/bin/env bash
# "精细渲染" and "Kerkythea" pressed with real clicks in the dialog of the sample host (the
# plug-in loaded with dlopen) on a display of its own. The home folder's render program is the
# test's recorder, so no photo is rendered here: the job files, the program's start with the
# job's name, the Kerkythea file and the host's report of the photo's path are checked.
#   SampleHostRenderTest.sh <samplehost> <closewindow> <recorder> <work folder> <design.xml>
set -euo pipefail
host=$1 close=$2 recorder=$3 work=$4 design=$5
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../plugin/SampleHostDialog.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work/home"
home="$work/home"
cp "$recorder" "$home/RenderHost"
touch "$home/go"

fail() {
  echo "$*" >&2
  [ -f "$work/host.err" ] && tail -n 20 "$work/host.err" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}

"$host" --work "$work" --render "$design" >"$work/host.out" 2>"$work/host.err" &
pid=$!
find_dialog
sleep 3

# The two buttons lie in the switch rows above the view, at fixed places of the dialog's template.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH * 732 / 1000)) $((Y + HEIGHT * 68 / 1000)) click 1
for _ in $(seq 1 300); do
  [ -f "$home/started.txt" ] && break
  sleep 0.1
done
[ -f "$home/started.txt" ] || fail "精细渲染 started no render program"
xdotool mousemove $((X + WIDTH * 630 / 1000)) $((Y + HEIGHT * 25 / 1000)) click 1
for _ in $(seq 1 100); do
  [ -f "$home/Render2/1.xml" ] && break
  sleep 0.1
done
"$close" "$title" 60 "$pid" || fail "the dialog did not close"
wait "$pid" || fail "samplehost --render failed"

job=$(sed -n 2p "$home/started.txt")
[ "$(sed -n 1p "$home/started.txt")" = 2 ] || fail "the render program did not get one argument"
[ "$(sed -n 3p "$home/started.txt")" = "$(cd "$home" && pwd -P)" ] || fail "the render program ran elsewhere"
[ -f "$home/Render/$job.xml" ] || fail "no job XML for $job"
[ "$(xmllint --xpath 'name(/*)' "$home/Render/$job.xml")" = "_dg" ] || fail "the job XML is not a room element"
size=$(identify -format '%w %h' "$home/Render/${job}_roof.tif")
read -r w h <<<"$size"
[ "$w" = "$h" ] || fail "the ceiling TIFF is not square: $size"
[ -f "$home/shaders/matte.sdr" ] || fail "the shaders were not unpacked"
xmllint --noout "$home/Render2/1.xml" || fail "Render2/1.xml is not well-formed"
grep -qx "$home/Render/$job.png" "$work/host.out" || fail "the host did not report the photo's path"
echo "ok: job $job"
