# Sourced by the tests that drive the installed program on an X server of their own: they
# start their own Xvfb (never the developer's display: these tests move the pointer, type into
# dialogs and take over the clipboard), install the program into a scratch prefix, and drive
# its windows with xdotool as a person would. The caller sets data_dir and calls x11_start.

xvfb_pid=""
app_pid=""
work=$(mktemp -d)

x11_cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  # Gone before the next test starts a server of its own.
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

export XVFB_LOG="$work/xvfb.log"

fail() {
  echo "FAIL: $*" >&2
  if [[ -f "$work/quilmere.log" ]]; then
    echo "--- the program's log:" >&2
    cat "$work/quilmere.log" >&2
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill -0 "$xvfb_pid" 2>/dev/null && echo "--- Xvfb on $DISPLAY is running" >&2 ||
      echo "--- Xvfb on $DISPLAY is gone" >&2
    cat "$XVFB_LOG" >&2 2>/dev/null || true
  fi
  exit 1
}

# Starts the test's own X server and installs the program from BUILD_DIR; sets app and cli.
x11_start() {
  local build_dir=$1
  for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh test installs it)"
  done
  source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
  start_xvfb || fail "Xvfb did not start"
  cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
  app="$work/prefix/bin/quilmere"
  cli="$work/prefix/bin/quilmere-cli"
  [[ -x "$app" && -x "$cli" ]] || fail "the install did not put quilmere and quilmere-cli in bin/"
}

# Starts the program; its window's id is in main.
start_app() {
  "$app" >"$work/quilmere.log" 2>&1 &
  app_pid=$!
  main=$(wait_window "Quilmere")
}

wait_window() {
  wait_for_window "$1" || fail "no window titled '$1' appeared"
}

window_gone() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# Keys for the window: it takes the keyboard's focus first, as a click into it would give it.
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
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

# Presses a key in the window titled $1 and waits for the window to go.
close_with() {
  local window
  window=$(wait_window "$1")
  keys_to "$window" "$2"
  for _ in $(seq 50); do
    window_gone "$1" && return 0
    sleep 0.1
  done
  fail "the window '$1' did not go away"
}

cancel_dialog() {
  close_with "Open" Escape
}

dismiss_box() {
  close_with "$1" Return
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
