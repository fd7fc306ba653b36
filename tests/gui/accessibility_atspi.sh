#!/usr/bin/env bash
# Reads the real program's window as a screen reader does: a session bus of
# its own, the AT-SPI bus and registry on it, the program under Xvfb with
# Qt's accessibility bridge on, and a client of the AT-SPI interface.
#   accessibility_atspi.sh BROKVAL VERSION
set -euo pipefail

app="$1"
version="$2"
checker="$(dirname "$0")/accessibility_atspi.py"
python=/usr/bin/python3        # Debian's own, which has python3-gi
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb dbus-run-session "$launcher" "$python"; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "needs python3-gi and gir1.2-atspi-2.0 (scripts/install-deps.sh installs them)"; exit 1; }

# Everything below runs on a session bus that ends with the test.
if [ -z "${BROKVAL_PRIVATE_SESSION_BUS:-}" ]; then
  exec env BROKVAL_PRIVATE_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/x_session.sh"
start_xvfb
export XDG_RUNTIME_DIR="$work/runtime"

start_accessibility_bus

env -u QT_QPA_PLATFORM -u QT_FONT_DPI QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$app" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

"$python" "$checker" "$version" || fail "the accessibility tree is not as a screen reader needs it"

# The checker pressed "Afslut" through its action.
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running after Afslut was pressed through AT-SPI"
status=0
wait "$app_pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
