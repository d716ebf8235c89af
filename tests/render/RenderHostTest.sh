#!/usr/bin/env bash
# The sample render program on the room of a sample design: its POV-Ray scene parses and renders
# (small, without radiosity, so that it stays quick), and the ceiling region of the photo shows
# the job's ceiling image: one job with a magenta image, one with a green one.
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
  read -r r g b < <(mean 24x16+68+44)
  echo "$colour: ceiling region mean $r $g $b"
  case $colour in
    magenta) [ "$r" -gt $((g + 40)) ] && [ "$b" -gt $((g + 40)) ] ;;
    green) [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ] ;;
  esac || { echo "the ceiling region does not show the $colour ceiling image" >&2; exit 1; }
done
echo "ok"
