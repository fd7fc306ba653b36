#!/usr/bin/env bash
# Starts the real program under an X server of 120 pixels per inch, as a new
# user would (no Xft.dpi, no Qt variables), presses the calculate button on
# empty fields and closes the dialog, types the typical use, calculates,
# checks what the screen shows, moves the result to the log and saves it
# through the real dialog, and closes the window with "Afslut": the program
# must end with status 0. On the way it makes the window very low and very
# large (the log's button bar must come back whole) and presses a button with
# Enter.
set -euo pipefail

app="$1"
render_example="$2"

for tool in Xvfb xdotool xclip import compare; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

source "$(dirname "$0")/x_session.sh"
start_xvfb

# Starts the program as a new user would and waits for its window.
start_program() {
  env -u QT_QPA_PLATFORM -u QT_FONT_DPI -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    XDG_RUNTIME_DIR="$work/runtime" "$app" </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name '^Brokval$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
  done
  fail "no window named Brokval"
}

# Waits for the program to end and checks its exit status; $1 says after what.
expect_exit_0() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program is still running $1"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" = 0 ] || fail "exit status $status $1"
}

# xdotool matches names regardless of case, so the main window, "Brokval",
# is left out when looking for the error box, "brokval".
other_window() {  # title
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" | head -n1 || true
}
wait_for_window() {  # title; prints the window id
  local id=""
  for _ in $(seq 50); do
    id="$(other_window "$1")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {  # title
  for _ in $(seq 50); do
    [ -z "$(other_window "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

start_program

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 630 ] && [ "$HEIGHT" = 488 ] || fail "window is ${WIDTH}x${HEIGHT}, the design at 120 dpi is 630x488"

# No size limits are announced to the window manager.
xprop -id "$window" WM_NORMAL_HINTS | grep -qi 'minimum size' &&
  fail "the window announces a minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"

# The log's button bar, drawn at the window's bottom edge when it is $1 high,
# cut to its buttons (the bar's right end moves with the width).
bar_picture() {  # window height, file
  import -window "$window" "$work/window.png"
  convert "$work/window.png" -crop "300x41+274+$(($1 - 30 - 1 - 41))" +repage "$2"
}
resize_to() {  # width height
  xdotool windowsize "$window" "$1" "$2"
  for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && break
    sleep 0.1
  done
  sleep 0.5
}
same_bar() {  # window height, what happened before
  bar_picture "$1" "$work/bar-now.png"
  local differing
  differing="$(compare -metric AE "$work/bar-design.png" "$work/bar-now.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] || fail "the log's button bar differs in $differing pixels $2"
}
bar_picture 488 "$work/bar-design.png"
resize_to 630 60
resize_to 630 40
resize_to 630 488
same_bar 488 "after the window was 60 and 40 pixels high"
resize_to 100 45
resize_to 1280 1024
same_bar 1024 "in a window made large after it was 100x45"
resize_to 630 488

# Points inside the controls, in window coordinates (Panel1 starts at 0,0;
# Panel2 at 273,0, Panel5 at 1,416 inside it).
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
type_into() { click_at "$1" "$2"; xdotool type --delay 30 "$3"; }

# Nothing typed yet: Tab from the last field to the calculate button and
# Enter: the data-entry dialog, closed with Enter on its OK button.
click_at 214 156        # Edit6
xdotool key Tab Return
dialog="$(wait_for_window Information)" || fail "no dialog titled Information after Enter on the calculate button"
xdotool windowfocus --sync "$dialog" key Return
wait_gone Information || fail "the Information dialog did not close on Enter"
type_into 125 87 40     # Edit1
type_into 125 117 60    # Edit3
type_into 214 87 30     # Edit2
type_into 214 156 100   # Edit6
click_at 128 208        # Button1, "Beregn 95%  konfidensinterval for p1"
sleep 0.5

field_text() {
  click_at "$1" "$2"
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}
edit5="$(field_text 125 156)"
edit4="$(field_text 214 117)"
[ "$edit5" = 100 ] || fail "Edit5 shows '$edit5', expected the derived total 100"
[ "$edit4" = 70 ] || fail "Edit4 shows '$edit4', expected the derived count 70"

# The result labels as the screen shows them, against the same window drawn
# on Qt's offscreen platform.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$render_example" "$work/expected.png" \
  >"$work/render.log" 2>&1 || fail "rendering the expected picture failed: $(cat "$work/render.log")"
import -window "$window" "$work/screen.png"
results_area="273x196+0+224"
convert "$work/screen.png" -crop "$results_area" +repage "$work/screen-results.png"
convert "$work/expected.png" -crop "$results_area" +repage "$work/expected-results.png"
differing="$(compare -metric AE "$work/screen-results.png" "$work/expected-results.png" null: 2>&1 || true)"
if [ "$differing" != 0 ]; then
  keep="${TMPDIR:-/tmp}/brokval-e2e-results"
  mkdir -p "$keep" && cp "$work"/screen-results.png "$work"/expected-results.png "$keep"/
  fail "the result area differs from the expected rendering in $differing pixels (pictures in $keep)"
fi

# The log: move the result there, save it through the real dialog, type in
# the pane, save again under the name the dialog remembers, then try a place
# that refuses the file.
save_as() {  # path typed into the dialog's name field, empty to keep the name shown
  click_at 450 439      # Button4, "Gem på fil"
  local dialog
  dialog="$(wait_for_window 'Save As')" || fail "no save dialog after Gem på fil"
  xdotool windowfocus --sync "$dialog"
  if [ -n "$1" ]; then xdotool key ctrl+a; xdotool type --delay 10 "$1"; fi
  xdotool key Return
  wait_gone 'Save As' || fail "the save dialog did not close"
  sleep 0.3
}
printf '%s\n' \
  '       Gruppe1  Gruppe2      Ialt' \
  'Kat.1       40       30        70' \
  'Kat.2       60       70       130' \
  'Ialt       100      100       200' \
  'CI Gruppe1:0.400000 +- 0.096020' \
  ' = [ 0.303980,0.496020]' \
  'CI Gruppe2:0.300000 +- 0.089818' \
  ' = [ 0.210182,0.389818]' \
  'Forskel   :0.100000 +- 0.132209' \
  ' = [ -0.032209,0.232209]' >"$work/expected-log.txt"

click_at 185 439        # Button3, "Flyt resultat til log"
save_as "$work/saved.txt"
cmp -s "$work/saved.txt" "$work/expected-log.txt" || fail "the saved log differs: $(od -c "$work/saved.txt" | head -20)"

click_at 450 400        # the log pane, below its last line
xdotool type --delay 20 "egne noter"
save_as ""
{ cat "$work/expected-log.txt"; printf 'egne noter'; } >"$work/expected-log2.txt"
cmp -s "$work/saved.txt" "$work/expected-log2.txt" || fail "saving again gave: $(od -c "$work/saved.txt" | tail -5)"

save_as "$work/no-such-folder/log.txt"
error_box="$(wait_for_window brokval)" || fail "no error box titled brokval for a missing folder"
xdotool windowfocus --sync "$error_box" key Return
wait_gone brokval || fail "the error box did not close on Enter"
[ -e "$work/no-such-folder" ] && fail "a missing folder was created"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a failed save"
cmp -s "$work/saved.txt" "$work/expected-log2.txt" || fail "a failed save touched the earlier file"

click_at 559 439        # Button5, "Afslut"
expect_exit_0 "after Afslut"

# A window destroyed from outside (no window manager here to ask it to
# close) ends the program just the same, with status 0.
start_program
xdotool windowclose "$window"
expect_exit_0 "after its window was destroyed"

echo "end-to-end: window 630x488 at 120 dpi without a minimum size, the button bar whole after a low and a large window, Enter on the calculate button, the Information dialog, Edit5 100, Edit4 70, results as rendered, the log saved twice byte for byte, the error box for a missing folder, exit status 0 after Afslut and after the window was destroyed"
