#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the sample host pours the sample
# catalog and opens a sample design in the 3D dialog (under a private Xvfb server when there is
# no display). The returned room XML is saved beside the design, so a second run reopens it.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
"$top/scripts/deps.sh"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target samplehost solidview
source "$top/scripts/xvfb.sh"
start_xvfb
exec build/host/samplehost "$@"
