#!/usr/bin/env bash
# solidview-picture end to end, headless:
#  - the sample designs plus a broken one: the broken one is reported, every other picture is
#    written and byte-equal to what SaveSolidDesignPicture writes for it (through the sample host);
#  - a shard of the same folder as BMP pictures renders just its designs;
#  - a worker that dies in the middle of a design, or hangs past --timeout (a stand-in plug-in),
#    costs only that design;
#  - a plug-in that cannot be loaded stops the batch with its reason.
#   PictureToolTest.sh <solidview-picture> <samplehost> <crashing plug-in> <samples folder> <work folder>
set -euo pipefail
tool=$1 host=$2 crashing=$3 samples=$4 work=$5
unset DISPLAY
export SOLIDVIEW_DRIVER=burnings
rm -rf "$work"
mkdir -p "$work/designs"
cp "$samples"/designs/*.xml "$work/designs/"
# A room far beyond the design limits: the plug-in refuses it.
printf '<design _ag="600" _af="600" _am="0,0 900000,0 900000,3000 0,3000"/>' > "$work/designs/broken.xml"
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
"$tool" --catalog "$samples/catalog" --size 320x240 --jobs 2 --out "$work/out" "$work/designs" \
  >"$work/summary" 2>"$work/progress" || status=$?
cat "$work/summary"
[ $status -eq 1 ] || fail "exit code $status with a refused design, expected 1"
count=$(ls "$samples"/designs/*.xml | wc -l)
grep -q "^$count pictures written to $work/out, 1 design refused$" "$work/summary" || fail "summary"
grep -q "^refused $work/designs/broken.xml: 0x80070057: .*beyond the limit" "$work/summary" \
  || fail "the broken design is not reported with the plug-in's message"
[ ! -e "$work/out/broken.png" ] || fail "a picture of the broken design"
[ "$(grep -c written "$work/progress")" -eq "$count" ] || fail "progress lines: $(cat "$work/progress")"
for design in "$samples"/designs/*.xml; do
  name=$(basename "$design" .xml)
  "$host" --work "$work/host" --picture "$design" "$work/$name-reference.png" 320 240 2>"$work/host.log" \
    || { cat "$work/host.log" >&2; fail "the sample host cannot picture $name"; }
  cmp "$work/out/$name.png" "$work/$name-reference.png" || fail "$name.png differs from SaveSolidDesignPicture's"
done

# Shard 0 of 3 over broken, furnished, gridmapping, lshaped, plain: broken and lshaped.
status=0
"$tool" --catalog "$samples/catalog" --size 64x48 --format bmp --shard 0/3 --out "$work/shard/deep" "$work/designs" \
  >"$work/shard-summary" 2>/dev/null || status=$?
[ $status -eq 1 ] || fail "shard exit code $status"
[ "$(ls "$work/shard/deep")" = "lshaped.bmp" ] || fail "shard 0/3 wrote: $(ls "$work/shard/deep")"
[ "$(head -c 2 "$work/shard/deep/lshaped.bmp")" = "BM" ] || fail "not a BMP"
grep -q "^1 picture written to $work/shard/deep (shard 0 of 3), 1 design refused$" "$work/shard-summary" \
  || fail "shard summary: $(cat "$work/shard-summary")"

# A worker brought down mid-design: reported with its signal; a new worker renders the rest.
mkdir -p "$work/crash"
for d in first crash last; do echo "<design>$d</design>" > "$work/crash/$d.xml"; done
status=0
"$tool" --plugin "$crashing" --catalog "$samples/catalog" --jobs 1 --out "$work/crash-out" \
  "$work/crash/first.xml" "$work/crash/crash.xml" "$work/crash/last.xml" >"$work/crash-summary" 2>/dev/null || status=$?
cat "$work/crash-summary"
[ $status -eq 1 ] || fail "crash exit code $status"
grep -q "^refused $work/crash/crash.xml: the worker was ended by signal 6 " "$work/crash-summary" || fail "crash report"
[ -s "$work/crash-out/first.png" ] && [ -s "$work/crash-out/last.png" ] || fail "the designs around the crash"
[ ! -e "$work/crash-out/crash.png" ] || fail "a picture of the crashing design"

# A design that never ends, with a time limit: refused, the next one still rendered.
echo "<design>hang</design>" > "$work/crash/hang.xml"
status=0
"$tool" --plugin "$crashing" --catalog "$samples/catalog" --jobs 1 --timeout 1 --out "$work/hang-out" \
  "$work/crash/hang.xml" "$work/crash/last.xml" >"$work/hang-summary" 2>/dev/null || status=$?
[ $status -eq 1 ] || fail "hang exit code $status"
grep -q "^refused $work/crash/hang.xml: it took longer than 1 s" "$work/hang-summary" || fail "hang: $(cat "$work/hang-summary")"
[ -s "$work/hang-out/last.png" ] || fail "the design after the hanging one"

# A plug-in that cannot be loaded stops the batch with the reason, before any design.
status=0
"$tool" --plugin "$samples/designs/plain.xml" --catalog "$samples/catalog" --out "$work/none" "$work/crash/first.xml" \
  >/dev/null 2>"$work/fatal.log" || status=$?
[ $status -eq 1 ] && grep -q "cannot load the plug-in" "$work/fatal.log" || fail "unloadable plug-in: $(cat "$work/fatal.log")"

# A wrong command line.
if "$tool" --size 0x10 "$work/designs" 2>/dev/null; then fail "--size 0x10 accepted"; fi
if "$tool" --shard 3/3 "$work/designs" 2>/dev/null; then fail "--shard 3/3 accepted"; fi
echo "ok"
