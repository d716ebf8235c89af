#!/usr/bin/env bash
# Runs one GUI test program on an Xvfb server of its own, so that tests running side by side
# never take each other's keyboard focus or pointer.
set -uo pipefail
unset DISPLAY
source "$(dirname "$0")/xvfb.sh"
start_xvfb
"$@"
