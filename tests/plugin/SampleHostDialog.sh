# Sourced by the scripts that drive the sample host's design dialog: finding its window, opening
# a design in it and closing it. The caller sets host, close (the closewindow program) and work,
# and defines fail.
title="三维设计"

# Waits until the dialog of process $pid shows; sets wid.
find_dialog() {
  wid=""
  for _ in $(seq 1 600); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "the dialog did not appear"
}

# Opens the design $1 with --open; sets pid, wid and the window's X, Y, WIDTH and HEIGHT.
start_dialog() {
  "$host" --work "$work" --open "$1" >"$work/host.out" 2>"$work/host.err" &
  pid=$!
  find_dialog
  sleep 4  # the engine starts and the first frame is presented
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

close_dialog() {
  "$close" "$title" 60 "$pid" || { kill "$pid" 2>/dev/null || true; fail "the dialog did not close"; }
  wait "$pid" || fail "samplehost --open failed"
}
