# Sourced by the scripts: starts a private Xvfb server unless a display is already usable.
start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return
  fi
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
      SV_XVFB_PID=$!
      export DISPLAY=":$n"
      trap 'kill $SV_XVFB_PID 2>/dev/null || true' EXIT
      for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return
        sleep 0.1
      done
    fi
  done
  echo "could not start Xvfb" >&2
  exit 1
}
