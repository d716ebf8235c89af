#!/usr/bin/env bash
# The sample render program's photo shows the room of the view: "精细渲染" is pressed in the
# sample host's dialog (the plug-in loaded with dlopen) on a design with a saved camera, the home
# folder's render program renders the job small and quick, and the view's picture of the same
# design is saved with SaveSolidDesignPicture at the same size. Each distinctive object (a door,
# a coloured band on one wall only, a sofa, a raised ceiling region) is found in both pictures
# by taking it out of the room: the cells of a coarse grid where the picture changes. The cell
# that changes most in either picture must be among the changed cells of the other.
#   PhotoAgreesWithViewTest.sh <samplehost> <closewindow> <RenderHost> <work> <design.xml> <catalog> [objects]
# objects: which of "door band sofa region" to look for (all four when not given).
set -euo pipefail
host=$1 close=$2 renderhost=$(realpath "$3") work=$4 design=$(realpath "$5") catalog=$(realpath "$6")
objects=${7:-door band sofa region}
width=320 height=240 columns=8 rows=6
command -v povray >/dev/null || { echo "povray is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
unset DISPLAY
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/../plugin/SampleHostDialog.sh"
start_xvfb
rm -rf "$work"
mkdir -p "$work/home" "$work/pictures"
home="$work/home"

fail() {
  echo "$*" >&2
  [ -f "$work/host.err" ] && tail -n 20 "$work/host.err" >&2
  [ -f "$home/render.out" ] && tail -n 20 "$home/render.out" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  exit 1
}

# The home folder's render program: the sample one, small and quick.
cat >"$home/RenderHost" <<SCRIPT
#!/bin/sh
exec "$renderhost" --size ${width}x${height} --preview --no-radiosity --catalog "$catalog" "\$@" >render.out 2>&1
SCRIPT
chmod +x "$home/RenderHost"

"$host" --work "$work" --render "$design" >"$work/host.out" 2>"$work/host.err" &
pid=$!
find_dialog
sleep 3
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH * 732 / 1000)) $((Y + HEIGHT * 68 / 1000)) click 1
progress=""
for _ in $(seq 1 600); do
  progress=$(ls "$home"/Render/*.progress 2>/dev/null | head -n 1 || true)
  [ -n "$progress" ] && grep -qE '^stage (done|failed)' "$progress" && break
  sleep 0.1
done
[ -n "$progress" ] || fail "精细渲染 started no render"
grep -q '^stage done' "$progress" || fail "the render did not finish: $(cat "$progress")"
"$close" "$title" 60 "$pid" || fail "the dialog did not close"
wait "$pid" || fail "samplehost --render failed"
pid=""
job=$(basename "$progress" .progress)
render="$home/Render"
[ -f "$render/${job}_ceiling.obj" ] || fail "the job has no ceiling mesh"
cp "$render/$job.png" "$work/pictures/photo-room.png"
cp "$render/$job.xml" "$work/job.xml"

# One variant of the room without one object: the design for the view, the job for the photo.
#   variant <name> <sed script for both files> [ceiling]
variant() {
  local name=$1 edit=$2
  sed -e "$edit" "$design" >"$work/$name.xml"
  "$host" --picture "$work/$name.xml" "$work/pictures/view-$name.png" $width $height >/dev/null 2>>"$work/host.err" ||
    fail "no view picture of $name"
  sed -e "$edit" "$work/job.xml" >"$render/$job.xml"
  # Without the ceiling's faces the photo has the flat ceiling; the walls keep their lines.
  if [ "${3:-}" = ceiling ]; then
    cp "$render/${job}_ceiling.obj" "$render/${job}_ceiling.obj.kept"
    sed -i '/^f /d' "$render/${job}_ceiling.obj"
  fi
  (cd "$home" && "$renderhost" --size ${width}x${height} --preview --no-radiosity --catalog "$catalog" "$job") \
    >"$work/render-$name.log" 2>&1 || { cat "$work/render-$name.log" >&2; fail "no photo of $name"; }
  if [ "${3:-}" = ceiling ]; then mv "$render/${job}_ceiling.obj.kept" "$render/${job}_ceiling.obj"; fi
  cp "$render/$job.png" "$work/pictures/photo-$name.png"
}

# Cells (column,row) where two pictures differ, strongest first, as "c,r value" lines.
changed_cells() {
  convert "$1" "$2" -compose difference -composite -colorspace gray -scale ${columns}x${rows}\! -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9.]*\).*/\1,\2 \3/p' | awk '$2 >= 6' | sort -k2,2nr
}

"$host" --picture "$design" "$work/pictures/view-room.png" $width $height >/dev/null 2>>"$work/host.err" ||
  fail "no view picture of the room"
for name in $objects; do
  case $name in
  door) variant door 's|<_cm _ck="2201"[^>]*/>||' ;;
  band) variant band 's|<wallPart [^>]*_ck="2302"[^>]*/>||' ;;
  sofa) variant sofa 's|<_cu _ck="2003"[^>]*/>||' ;;
  region) variant region '/<children>/,/<\/children>/d' ceiling ;;
  *) fail "no such object: $name" ;;
  esac
done

status=0
for name in $objects; do
  changed_cells "$work/pictures/view-room.png" "$work/pictures/view-$name.png" >"$work/view-$name.cells"
  changed_cells "$work/pictures/photo-room.png" "$work/pictures/photo-$name.png" >"$work/photo-$name.cells"
  view=$(cut -d' ' -f1 "$work/view-$name.cells" | tr '\n' ' ')
  photo=$(cut -d' ' -f1 "$work/photo-$name.cells" | tr '\n' ' ')
  echo "$name: view cells $view| photo cells $photo"
  viewTop=$(head -n 1 "$work/view-$name.cells" | cut -d' ' -f1)
  photoTop=$(head -n 1 "$work/photo-$name.cells" | cut -d' ' -f1)
  if [ -z "$viewTop" ] || [ -z "$photoTop" ]; then
    echo "the $name does not show in both pictures" >&2
    status=1
  elif ! grep -q "^$viewTop " "$work/photo-$name.cells" || ! grep -q "^$photoTop " "$work/view-$name.cells"; then
    echo "the $name is in other cells of the photo than of the view" >&2
    status=1
  fi
done
[ $status = 0 ] || fail "the photo and the view disagree (pictures in $work/pictures)"
echo "ok"
