#!/usr/bin/env bash
# Drives the installed program on a real X server of its own as a person would: clicks its
# buttons, or reaches them with Tab and the arrows and presses them with Return and Space, types
# paths into the file dialog, dismisses the boxes, pastes a history with Ctrl+V, and reads the
# clipboard from another program. What the clipboard holds must be byte for byte what
# quilmere-cli prints for the same files.
#
# usage: x11_end_to_end.sh BUILD_DIR
set -euo pipefail

data_dir=$(cd "$(dirname "$0")/../data" && pwd)
source "$(dirname "$0")/x11.sh"
trap x11_cleanup EXIT
x11_start "$1"
start_app

# A loot history before any names: the warning first, then the dialog, then the success box.
"$cli" "$data_dir/loot_history.xml" >"$work/expected-loot" 2>/dev/null
click_button loot "Warning!"
dismiss_box "Warning!"
choose_file "$data_dir/loot_history.xml"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-loot" "loot history, untranslated"
dismiss_box "DKP"

# Names, then a DKP history: translated, and no warning this time; what the check finds in the
# lines comes before anything is copied: Escape cancels, and the clipboard stays as it was.
"$cli" --names "$data_dir/names.csv" "$data_dir/dkp_history.xml" >"$work/expected-dkp" 2>/dev/null
click_button names "Open"
choose_file "$data_dir/names.csv"
click_button dkp "Open"
choose_file "$data_dir/dkp_history.xml"
wait_window "Check before pasting" >/dev/null
window_gone "Warning!" || fail "the warning was shown after a names translation was imported"
close_with "Check before pasting" Escape
check_clipboard "$work/expected-loot" "the check cancelled, the clipboard as it was"
window_gone "DKP" || fail "a cancelled check said the lines were in the clipboard"
grep -q "^Nothing was copied: the check before pasting was cancelled\.$" "$work/quilmere.log" ||
  fail "the log does not say that nothing was copied"

# Again, and Return copies: the lines go to the clipboard, then the box that says so.
click_button dkp "Open"
choose_file "$data_dir/dkp_history.xml"
close_with "Check before pasting" Return
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-dkp" "DKP history, translated"
dismiss_box "DKP"

# Never twice: the same export again has every record copied before, and none goes; turned off
# with the keyboard (Tab to the choice, Space), they go again.
click_button dkp "Open"
choose_file "$data_dir/dkp_history.xml"
check=$(wait_window "Check before pasting")
: >"$work/nothing"
keys_to "$check" Return
wait_window "DKP" >/dev/null
check_clipboard "$work/nothing" "copied before, nothing goes again"
dismiss_box "DKP"
click_button dkp "Open"
choose_file "$data_dir/dkp_history.xml"
check=$(wait_window "Check before pasting")
keys_to "$check" shift+Tab space
keys_to "$check" Return
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-dkp" "the records copied before, kept"
dismiss_box "DKP"

# The keyboard alone: the third Tab reaches the DKP button, Return presses it.
forget_copies
xclip -i -selection clipboard </dev/null
keys_to "$main" Tab Tab Tab Return
choose_file "$data_dir/dkp_history.xml"
close_with "Check before pasting" space
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-dkp" "DKP history, by Tab and Return"
dismiss_box "DKP"

# Shift-Tab back to the loot button, Space presses it; the focus stays there after its box.
"$cli" --names "$data_dir/names.csv" "$data_dir/loot_history.xml" \
  >"$work/expected-loot-translated" 2>/dev/null
forget_copies
keys_to "$main" shift+Tab space
choose_file "$data_dir/loot_history.xml"
dismiss_box "Check before pasting"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-loot-translated" "loot history, by Shift-Tab and Space"
dismiss_box "DKP"
keys_to "$main" Return
cancel_dialog
check_clipboard "$work/expected-loot-translated" "the dialog of the focused button, cancelled"

# A history copied out of the game and pasted on the window: its lines take its place.
"$cli" --names "$data_dir/names.csv" "$data_dir/dkp_history_several_days.xml" \
  >"$work/expected-pasted" 2>/dev/null
forget_copies
xclip -i -selection clipboard "$data_dir/dkp_history_several_days.xml"
keys_to "$main" ctrl+v
dismiss_box "Check before pasting"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-pasted" "a pasted DKP history"
dismiss_box "DKP"
grep -q "^DKP entries XML selected: the clipboard\.$" "$work/quilmere.log" ||
  fail "the log does not name the clipboard"

kill -0 "$app_pid" 2>/dev/null || fail "the program is no longer running"
echo "ok: the program is still running"

# Started again, from another folder, its file dialog opens where the last file was chosen:
# the file's name alone is enough.
stop_app
forget_copies
start_app
click_button loot "Warning!"
dismiss_box "Warning!"
choose_file "loot_history.xml"
wait_window "DKP" >/dev/null
check_clipboard "$work/expected-loot" "started again, the dialog opens where the last file was"
dismiss_box "DKP"
