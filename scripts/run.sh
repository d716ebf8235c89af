#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the sample host pours the sample
# catalog and opens the furnished sample room in the 3D dialog. The room XML the dialog returns is
# merged into the host's working copy of the design (build/host/work/furnished.xml; the samples
# stay untouched), so the next run reopens the room with the camera where it was left.
# Arguments go to the sample host (for example --picture <design> <out.png> <width> <height>).
# Without a usable display the dialog runs on a private Xvfb server; end it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
"$top/scripts/deps.sh"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target samplehost solidview
source "$top/scripts/xvfb.sh"
start_xvfb
if [ -n "${SV_XVFB_PID:-}" ]; then
  echo "no display: the dialog runs on the private Xvfb server $DISPLAY" >&2
fi
build/host/samplehost "$@"
