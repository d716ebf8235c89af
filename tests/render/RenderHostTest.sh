#!/usr/bin/env bash
# The sample render program on the room of a sample design: its POV-Ray scene parses and renders
# (small, without radiosity, so that it stays quick), and the ceiling region of the photo shows
# the job's ceiling image: one job with a magenta image, one with a green one. The progress file
# ends as done and the program's last line is the photo's path; the facilities are their meshes,
# and a model file that does not pass the checks is drawn as its box, which the program says.
#   RenderHostTest.sh <RenderHost> <work folder> <design.xml> <catalog folder>
set -euo pipefail
renderhost=$1 work=$2 design=$3 catalog=$4
command -v povray >/dev/null || { echo "povray is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/Render"
job=100

# The mean colour (r g b) of a rectangle of the photo.
mean() {
  convert "$work/Render/$job.png" -crop "$1" +repage -resize 1x1\! -depth 8 txt:- |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}

xmllint --xpath '/*/_dg' "$design" >"$work/Render/$job.xml"
for colour in magenta green; do
  case $colour in
    magenta) fill='rgb(210,40,190)' ;;
    green) fill='rgb(40,200,60)' ;;
  esac
  convert -size 256x256 "xc:$fill" -compress lzw "$work/Render/${job}_roof.tif"
  rm -f "$work/Render/$job.png"
  (cd "$work" && "$renderhost" --size 160x120 --no-radiosity --catalog "$catalog" "$job") >"$work/$colour.log" 2>&1 ||
    { cat "$work/$colour.log" >&2; echo "RenderHost failed" >&2; exit 1; }
  grep -q "image_map { tiff \"${job}_roof.tif\"" "$work/Render/$job.pov" || { echo "no ceiling texture in the scene" >&2; exit 1; }
  [ "$(identify -format '%w x %h' "$work/Render/$job.png")" = "160 x 120" ] || { echo "wrong photo size" >&2; exit 1; }
  # The camera looks at the middle of the ceiling.
  grep -q '^stage done$' "$work/Render/$job.progress" || { echo "the progress file does not say done" >&2; exit 1; }
  grep -qx "photo Render/$job.png" "$work/Render/$job.progress" || { echo "the progress file names no photo" >&2; exit 1; }
  [ "$(tail -n 1 "$work/$colour.log")" = "Render/$job.png" ] || { echo "the program did not end with the photo's path" >&2; exit 1; }
  read -r r g b < <(mean 24x16+68+44)
  echo "$colour: ceiling region mean $r $g $b"
  case $colour in
    magenta) [ "$r" -gt $((g + 40)) ] && [ "$b" -gt $((g + 40)) ] ;;
    green) [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ] ;;
  esac || { echo "the ceiling region does not show the $colour ceiling image" >&2; exit 1; }
done
# The sofa's model file cut short: the scene still has the table's mesh and the sofa's box.
cp -r "$catalog" "$work/catalog"
head -c 200 "$catalog/meshes/sofa.x" >"$work/catalog/meshes/sofa.x"
(cd "$work" && "$renderhost" --scene-only --catalog "$work/catalog" "$job") >"$work/broken.log" 2>&1 ||
  { cat "$work/broken.log" >&2; echo "RenderHost failed on a broken model" >&2; exit 1; }
grep -q "model 1003 .*drawn as its box" "$work/broken.log" || { echo "the broken model was not reported" >&2; exit 1; }
grep -q "^#declare SvModel1001_0 = union" "$work/Render/$job.pov" || { echo "the table is not a mesh" >&2; exit 1; }
grep -q "^box { <-0.5, 0, -0.5>, <0.5, 1, 0.5>" "$work/Render/$job.pov" || { echo "the sofa is not a box" >&2; exit 1; }
echo "ok"
