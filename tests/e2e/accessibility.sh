#!/usr/bin/env bash
# What a screen reader finds of the installed program: on an X server and a session bus of the
# test's own, with the accessibility bus started on it, the window and its three push buttons
# through AT-SPI (tests/e2e/atspi_check.py), focus events as Tab moves, and a press action that
# runs the loot import to the end, its lines on the clipboard as quilmere-cli prints them.
#
# usage: accessibility.sh BUILD_DIR
set -euo pipefail

if [[ -z "${QUILMERE_OWN_BUS:-}" ]]; then
  command -v dbus-run-session >/dev/null ||
    { echo "FAIL: dbus-run-session is not installed (bash scripts/setup.sh test)" >&2; exit 1; }
  exec env QUILMERE_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

data_dir=$(cd "$(dirname "$0")/../data" && pwd)
check="/usr/bin/python3 $(dirname "$0")/atspi_check.py"
source "$(dirname "$0")/x11.sh"
bus_pid=""
cleanup() {
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
  x11_cleanup
}
trap cleanup EXIT
either_window_shown() {
  visible_window "$1" >/dev/null || visible_window "$2" >/dev/null
}
x11_start "$1"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
start_app

$check tree || fail "the accessibility tree"
$check focus "$main" || fail "the focus events"

# A press is made once the program rests: one made while it still handles the last is dropped
# on purpose.
at_rest() {
  wait_until_at_rest "$window_deadline" 5 || fail "the program did not come to rest"
}

"$cli" "$data_dir/loot_history.xml" >"$work/expected-loot" 2>/dev/null
at_rest
$check press "Import loot entries XML" || fail "the press action"
dismiss_box "Warning!"
choose_file "$data_dir/loot_history.xml"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-loot" "the press action ran the loot import"
dismiss_box "DKP"

# The check before pasting is a dialog a screen reader reads: its sentences, the choice beside
# them as a check box it can turn, and its two buttons.
"$cli" "$data_dir/dkp_history.xml" >"$work/expected-dkp" 2>/dev/null
"$cli" --skip-empty "$data_dir/dkp_history.xml" >"$work/expected-dkp-skipped" 2>/dev/null
at_rest
$check press "Import DKP entries XML" >/dev/null
dismiss_box "Warning!"
choose_file "$data_dir/dkp_history.xml"
$check dialog "Check before pasting" "Command line 5 names no player (a decay's percentage, say)." \
  "Skip lines that name no player" "Add names…" "Copy" "Cancel" || fail "the check before pasting"
# "Add names…" opens a field for each player, named by the player; Cancel changes nothing.
$check press-in "Check before pasting" "Add names…" || fail "pressing Add names"
$check fields "Add names" "Árvën" "Bob" "Cëlia" || fail "the fields of Add names"
$check press-in "Add names" "Cancel" || fail "cancelling Add names"
$check turn "Check before pasting" "Skip lines that name no player" || fail "turning the choice"
dismiss_box "Check before pasting"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-dkp-skipped" "the choice turned through AT-SPI, then copied"
dismiss_box "DKP"
forget_copies

# Pressed again and again while its boxes are open, it runs once.
at_rest
$check press "Import DKP entries XML" >/dev/null
wait_window "Warning!" >/dev/null
$check press "Import DKP entries XML" >/dev/null
$check press "Import loot entries XML" >/dev/null
dismiss_box "Warning!"
cancel_dialog
# Whatever is still queued runs before what is asked next. The names import opens its dialog at
# once, without a warning: a second history import, had one been kept back, would show its
# "Warning!" first.
at_rest
$check press "Import names translations CSV" >/dev/null
poll "$window_deadline" either_window_shown "Open" "Warning!" ||
  fail "the names import did not open its dialog"
window_gone "Warning!" || fail "a second import started while the first ran"
cancel_dialog
kill -0 "$app_pid" 2>/dev/null || fail "the program is no longer running"
echo "ok: pressed while busy, it ran once, and the program still runs"
