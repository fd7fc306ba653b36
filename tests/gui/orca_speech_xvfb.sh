#!/usr/bin/env bash
# Debian's screen reader, Orca, listening to the real program as a blind user
# works it: a session bus of its own with the AT-SPI bus, an X server of DPI
# pixels per inch with a window manager, Orca with its debug log and
# speech-dispatcher's dummy voice (sound goes nowhere), and keys typed as
# from the keyboard. What Orca says is read from its debug log, whole
# utterance by utterance, in order:
#   orca_speech_xvfb.sh BROKVAL DPI
# Exits 77 (skipped), saying why, when Orca cannot run here.
set -euo pipefail

app="$1"
dpi="$2"
launcher=/usr/libexec/at-spi-bus-launcher
skip() { echo "SKIPPED: $*"; exit 77; }

for tool in orca speech-dispatcher openbox Xvfb xdotool dbus-run-session dbus-send "$launcher"; do
  command -v "$tool" >/dev/null || skip "Orca cannot run here: no $tool (scripts/install-deps.sh installs it)"
done

# Orca refuses to start while another Orca of the same user runs, in any
# session: wait for one a concurrent test started to end.
for _ in $(seq 120); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 1; done
other="$(pgrep -u "$(id -u)" -x orca | tr '\n' ' ' || true)"
[ -z "$other" ] || skip "Orca cannot run here: another Orca of this user runs (process $other), and Orca allows one"

# Everything below runs on a session bus that ends with the test.
if [ -z "${BROKVAL_PRIVATE_SESSION_BUS:-}" ]; then
  exec env BROKVAL_PRIVATE_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/x_session.sh"
start_xvfb "$dpi"

# Orca and speech-dispatcher keep their settings in a home of their own, and
# speak English, so the role names in the log are known.
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
echo "default_driver=null" >"$HOME/.libao"

speechd_pid_file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
end_session() {
  # Orca started speech-dispatcher, which outlives it by a few seconds.
  [ -s "$speechd_pid_file" ] && kill "$(cat "$speechd_pid_file")" 2>/dev/null || true
  cleanup
}
trap end_session EXIT

start_accessibility_bus
openbox </dev/null >"$work/openbox.log" 2>&1 &
pids+=($!)

# Orca writes its debug log line by line only to a terminal (to a file in
# blocks, so the last lines would wait), hence a terminal of its own whose
# output `script` keeps in $log.
log="$work/orca-debug.log"
script --quiet --flush --command "orca -u '$work/orca-settings' --debug-file /dev/tty" "$log" </dev/null >/dev/null 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

# Utterances of the log, one a line: what follows "SPEECH OUTPUT: '" up to
# the quote before the voice.
utterances() { tr -d '\r' <"$log" 2>/dev/null | sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' \{0,1\}{.*\$/\1/p"; }

# Waits up to $2 seconds (10) for Orca to say $1 after what was heard so far,
# and takes it as heard.
heard=0
hear() {
  local expected="$1" n
  for _ in $(seq $((${2:-10} * 10))); do
    n="$(utterances | tail -n "+$((heard + 1))" | grep -n -x -F -m1 -- "$expected" | cut -d: -f1 || true)"
    if [ -n "$n" ]; then heard=$((heard + n)); return 0; fi
    sleep 0.1
  done
  return 1
}
expect_said() {
  hear "$1" || fail "Orca did not say '$1'; after what was expected before it, it said:
$(utterances | tail -n "+$((heard + 1))")"
}

if ! hear "Screen reader on." 30; then
  kill -0 "$orca_pid" 2>/dev/null || skip "Orca cannot run here: it ended at start: $(tail -n 5 "$log")"
  skip "Orca cannot run here: it did not come up within 30 s: $(tail -n 5 "$log")"
fi

# Started as a user starts it; Orca itself switches Qt's accessibility on.
env -u QT_QPA_PLATFORM -u QT_FONT_DPI -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  "$app" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

key() { xdotool key --delay 100 "$@"; }
type_digits() { xdotool type --delay 100 "$1"; }

expect_said "Brokval frame."
expect_said "Gruppe 1, kategori 1 text."
type_digits 40
key Tab
expect_said "Gruppe 2, kategori 1 text."
type_digits 30
key Tab
expect_said "Gruppe 1, kategori 2 text."
type_digits 60
key Tab
expect_said "Gruppe 2, kategori 2 text."
key Tab
expect_said "Gruppe 1, i alt text."
key Tab
expect_said "Gruppe 2, i alt text."
type_digits 100
key Tab
expect_said "Beregn 95%  konfidensinterval for p1 push button."

results="notification Gruppe 1: 0.400000 plus minus 0.096020, fra 0.303980 til 0.496020; \
Gruppe 2: 0.300000 plus minus 0.089818, fra 0.210182 til 0.389818; \
Forskel: 0.100000 plus minus 0.132209, fra -0.032209 til 0.232209; Cohen d: 0.211."
key space
expect_said "$results"

key Tab
expect_said "Nulstil alt push button."
key Tab
expect_said "Flyt resultat til log push button."
key space
expect_said "notification Tilføjet til log: tabellen og de tre konfidensintervaller."
key Tab
expect_said "Gem på fil push button."
key Tab
expect_said "Afslut push button."
key Tab
expect_said "Forklaring push button."
key space
# Orca reads the forty inserted lines' events first.
expect_said "notification Tilføjet til log: forklaringen af notation og formler." 20
key shift+Tab
expect_said "Afslut push button."
key shift+Tab
expect_said "Gem på fil push button."
key shift+Tab
expect_said "Flyt resultat til log push button."
key space
expect_said "notification Tilføjet til log: tabellen og de tre konfidensintervaller."  # the same words again
key Tab
expect_said "Gem på fil push button."
key Tab
expect_said "Afslut push button."

count="$(utterances | grep -c -x -F -- "$results" || true)"
[ "$count" = 1 ] || fail "Orca said the results $count times, expected once"

key space
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running after Afslut"
status=0
wait "$app_pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "Orca at $dpi dpi: the window, the six fields and the buttons by name, the results once after calculating, the two log confirmations (one twice)"
