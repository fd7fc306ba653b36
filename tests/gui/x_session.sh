# Sourced by the scripts that run the real program under Xvfb. Gives them a
# scratch folder $work, `fail`, which also shows the program's output kept in
# $work/app.log, and `start_xvfb [DPI]`: an X server of 120 (or DPI) pixels
# per inch on a free display, and a private runtime folder $work/runtime;
# and `start_accessibility_bus`, the screen readers' bus on the session bus.
# What they start in the background and add to `pids` is ended on exit, the
# X server last.
work="$(mktemp -d)"
pids=()
xvfb_pid=""
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/app.log" ] && { echo "--- program output:"; cat "$work/app.log"; }
  exit 1
}

start_xvfb() {
  # Xvfb picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi "${1:-120}" -nolisten tcp -noreset 3>"$work/display" \
    </dev/null >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
  mkdir -m 700 "$work/runtime"
}

accessibility_bus_launcher=/usr/libexec/at-spi-bus-launcher

# The accessibility bus; its registry starts when a program first asks.
start_accessibility_bus() {
  "$accessibility_bus_launcher" --launch-immediately </dev/null >"$work/launcher.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
}
