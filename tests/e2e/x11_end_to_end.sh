#!/usr/bin/env bash
# Drives the installed program on a real X server as a person would: clicks its buttons, types
# paths into the file dialog, dismisses the boxes, and reads the clipboard from another program.
# What the clipboard holds must be byte for byte what quilmere-cli prints for the same files.
#
# usage: x11_end_to_end.sh BUILD_DIR
# Uses the X server on $DISPLAY when one answers, else starts its own Xvfb.
set -euo pipefail

build_dir=$(cd "$1" && pwd)
data_dir=$(cd "$(dirname "$0")/../data" && pwd)
xvfb_pid=""
work=$(mktemp -d)
app_pid=""

cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -f "$work/quilmere.log" ]]; then
    echo "--- the program's log:" >&2
    cat "$work/quilmere.log" >&2
  fi
  exit 1
}

for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh installs it)"
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
if [[ -z "${DISPLAY:-}" ]] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  start_xvfb || fail "Xvfb did not start"
fi

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
app="$work/prefix/bin/quilmere"
cli="$work/prefix/bin/quilmere-cli"
[[ -x "$app" && -x "$cli" ]] || fail "the install did not put quilmere and quilmere-cli in bin/"

wait_window() {
  wait_for_window "$1" || fail "no window titled '$1' appeared"
}

window_gone() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

press_return_in() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers Return
}

# Types a path into the file dialog and confirms it; a completion list may take the first
# Return, so confirm until the dialog has gone.
choose_file() {
  local dialog
  dialog=$(wait_window "Open")
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool type --delay 2 "$1"
  # A loaded machine answers slowly: keep confirming for a few seconds.
  for _ in $(seq 10); do
    sleep 0.3
    xdotool key --clearmodifiers Return
    sleep 0.4
    window_gone "Open" && return 0
  done
  fail "the file dialog did not take $1"
}

dismiss_box() {
  local box
  box=$(wait_window "$1")
  press_return_in "$box"
  for _ in $(seq 50); do
    window_gone "$1" && return 0
    sleep 0.1
  done
  fail "the box '$1' did not go away"
}

# Design coordinates (225, 180), (225, 120), (225, 60) on the 900 x 480 window.
click_button() {
  local y
  case "$1" in
    names) y=120 ;;
    loot) y=240 ;;
    dkp) y=360 ;;
  esac
  xdotool mousemove --window "$main" 450 "$y" click 1
}

check_clipboard() {
  xclip -o -selection clipboard >"$work/clipboard" || fail "the clipboard could not be read"
  cmp -s "$work/clipboard" "$1" || {
    diff <(od -c "$1") <(od -c "$work/clipboard") >&2 || true
    fail "the clipboard differs from what quilmere-cli prints ($2)"
  }
  echo "ok: $2"
}

"$app" >"$work/quilmere.log" 2>&1 &
app_pid=$!
main=$(wait_window "Quilmere")

# A loot history before any names: the warning first, then the dialog, then the success box.
"$cli" "$data_dir/loot_history.xml" >"$work/expected-loot" 2>/dev/null
click_button loot
dismiss_box "Warning!"
choose_file "$data_dir/loot_history.xml"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-loot" "loot history, untranslated"
dismiss_box "DKP"

# Names, then a DKP history: translated, and no warning this time.
"$cli" --names "$data_dir/names.csv" "$data_dir/dkp_history.xml" >"$work/expected-dkp" 2>/dev/null
click_button names
choose_file "$data_dir/names.csv"
click_button dkp
choose_file "$data_dir/dkp_history.xml"
wait_window "DKP" >/dev/null
window_gone "Warning!" || fail "the warning was shown after a names translation was imported"
check_clipboard "$work/expected-dkp" "DKP history, translated"
dismiss_box "DKP"

kill -0 "$app_pid" 2>/dev/null || fail "the program is no longer running"
echo "ok: the program is still running"
