# Sourced by the scripts: starts a private Xvfb server unless a display is already usable.
# The server picks its own free display number (-displayfd), so tests that start their own
# servers at the same moment never end up sharing one. It never resets when its last client
# leaves, so a program that opens a second connection after closing its first finds it ready.
start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return
  fi
  local numberFile n fd
  numberFile=$(mktemp)
  exec {fd}>"$numberFile"
  Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  SV_XVFB_PID=$!
  exec {fd}>&-
  trap 'kill $SV_XVFB_PID 2>/dev/null || true' EXIT
  n=""
  for _ in $(seq 1 100); do
    n=$(head -n 1 "$numberFile" | tr -dc '0-9')
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$numberFile"
  if [ -z "$n" ]; then
    echo "could not start Xvfb" >&2
    exit 1
  fi
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && return
    sleep 0.1
  done
  echo "Xvfb on $DISPLAY does not answer" >&2
  exit 1
}
