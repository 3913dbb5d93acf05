# Sourced by the tests that drive the installed program on an X server of their own: they
# start their own Xvfb (never the developer's display: these tests move the pointer, type into
# dialogs and take over the clipboard), install the program into a scratch prefix, and drive
# its windows with xdotool as a person would. The caller sets data_dir and calls x11_start.
#
# Every wait is for a condition, with a deadline a loaded machine meets; a wait that fails says
# what it waited for and what it saw.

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
# What Qt keeps between runs (the file dialog's folders, the window's choices and its copy log)
# is the test's own, never the user's.
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"

# The window's copy log forgotten, as on a machine where it never copied anything.
forget_copies() {
  rm -f "$XDG_DATA_HOME"/quilmere/copied.log
}

# The titles of the visible windows, one line each, for a failure's report.
open_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "  $id: '$(xdotool getwindowname "$id" 2>/dev/null)'"
  done
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "--- Xvfb on $DISPLAY is running; the windows open:" >&2
    open_windows >&2
  elif [[ -n "$xvfb_pid" ]]; then
    echo "--- Xvfb on $DISPLAY is gone" >&2
  fi
  cat "$XVFB_LOG" >&2 2>/dev/null || true
  if [[ -n "$app_pid" ]]; then
    kill -0 "$app_pid" 2>/dev/null && echo "--- the program is running" >&2 ||
      echo "--- the program is no longer running" >&2
  fi
  if [[ -f "$work/quilmere.log" ]]; then
    echo "--- the program's log:" >&2
    cat "$work/quilmere.log" >&2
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

# Starts the program, from a folder that holds none of the test's files; its window's id is in
# main.
start_app() {
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && exec "$app") >>"$work/quilmere.log" 2>&1 &
  app_pid=$!
  main=$(wait_window "Quilmere")
}

# Ends the program and waits until it has exited.
stop_app() {
  kill "$app_pid"
  poll 30 app_gone || fail "the program did not end"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

app_gone() {
  ! kill -0 "$app_pid" 2>/dev/null
}

# A window is given two minutes: Qt's file dialog has taken more than 30 seconds to appear on
# a fresh machine busy with other builds, and a deadline costs nothing while the window comes
# early.
window_deadline=120

wait_window() {
  wait_for_window "$1" "$window_deadline" ||
    fail "no window titled '$1' appeared within $window_deadline seconds"
}

window_gone() {
  ! visible_window "$1" >/dev/null
}

# The program's main thread is asleep: it waits for input and handles none. (One that has work
# but no processor is runnable, not asleep.)
program_sleeps() {
  [[ "$(awk '{print $3}' "/proc/$app_pid/task/$app_pid/stat" 2>/dev/null)" == S ]]
}

# True once the program has slept $1 tenths of a second on end, as far as checks every tenth
# show; false as soon as one finds it awake.
program_slept_for() {
  local tenths=$1 i
  for ((i = 0; i < tenths; i++)); do
    program_sleeps || return 1
    sleep 0.1
  done
}

# Waits, for at most $1 seconds, until the program is at rest: asleep for $2 tenths of a second
# on end. An input it gets while it still handles the last one (inside the loop of a box that
# one opened) is dropped on purpose, so that nothing starts twice: the next one is sent once it
# rests.
wait_until_at_rest() {
  poll "$1" program_slept_for "$2"
}

# Gives the window the keyboard's focus, as a click into it would; waits until it has it.
focus_window() {
  local window=$1 deadline=$((SECONDS + 60))
  until xdotool windowfocus "$window" 2>/dev/null &&
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Keys for the window, once the program is at rest and the window has the keyboard's focus.
keys_to() {
  local window=$1
  shift
  wait_until_at_rest "$window_deadline" 5 || fail "the program did not come to rest"
  focus_window "$window" || fail "the window $window did not take the keyboard's focus"
  xdotool key --clearmodifiers "$@"
}

# What the focused text field of the dialog holds, read through the X selection that selecting
# it all sets (Ctrl+A), so that the typing is checked before it is confirmed. Empty when the
# field is empty or the dialog did not answer.
field_text() {
  xclip -i -selection primary </dev/null >/dev/null 2>&1
  xdotool key --clearmodifiers ctrl+a
  poll 5 primary_owned_by_program
  xclip -o -selection primary 2>/dev/null || true
}

primary_owned_by_program() {
  [[ -n "$(xclip -o -selection primary 2>/dev/null)" ]]
}

# Types a path into the file dialog and confirms it. Keys typed before the dialog's field has
# the focus are lost on a loaded machine, so the field is read back before Return; a completion
# list may take a Return, so it is confirmed until the dialog has gone.
choose_file() {
  local path=$1 dialog seen="" deadline=$((SECONDS + 60))
  dialog=$(wait_window "Open")
  focus_window "$dialog" && xdotool type --delay 2 "$path"
  deadline=$((SECONDS + 120))
  while ((SECONDS < deadline)); do
    window_gone "Open" && return 0
    focus_window "$dialog" || continue
    seen=$(field_text)
    if [[ "$seen" != "$path" ]]; then
      # Ctrl+A has selected what the field holds: the typing replaces it.
      xdotool type --delay 2 "$path"
      continue
    fi
    xdotool key --clearmodifiers Return
    poll 10 window_gone "Open" && return 0
  done
  fail "the file dialog did not take $path within 120 seconds; its field held '$seen'"
}

# Presses a key in the window titled $1 until the window has gone.
close_with() {
  local window deadline
  window=$(wait_window "$1")
  deadline=$((SECONDS + 120))
  while ((SECONDS < deadline)); do
    window_gone "$1" && return 0
    if focus_window "$window"; then
      xdotool key --clearmodifiers "$2"
      poll 10 window_gone "$1" && return 0
    fi
  done
  fail "the window '$1' did not go away on $2 within 120 seconds"
}

cancel_dialog() {
  close_with "Open" Escape
}

dismiss_box() {
  close_with "$1" Return
}

# Clicks a button once the program is at rest, and waits for the window the click opens,
# titled $2. Design coordinates (225, 180), (225, 120), (225, 60) on the 900 x 480 window. The
# click is sent again only once it is known to be lost: no such window after a minute, and the
# program at rest all the same.
click_button() {
  local y tries
  case "$1" in
    names) y=120 ;;
    loot) y=240 ;;
    dkp) y=360 ;;
  esac
  for tries in 1 2 3; do
    wait_until_at_rest "$window_deadline" 5 ||
      fail "the program did not come to rest before the click on $1"
    xdotool mousemove --window "$main" 450 "$y" click 1
    wait_for_window "$2" 60 >/dev/null && return 0
    if wait_until_at_rest 60 30 && ! visible_window "$2" >/dev/null; then
      echo "note: the click on $1 opened nothing and the program rests: clicking again" >&2
      continue
    fi
    wait_for_window "$2" "$window_deadline" >/dev/null && return 0
    break
  done
  fail "the click on $1 opened no window titled '$2'"
}

clipboard_is() {
  xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null && cmp -s "$work/clipboard" "$1"
}

# The clipboard, served by the program that copied, must come to hold exactly the file $1.
check_clipboard() {
  if ! poll 60 clipboard_is "$1"; then
    echo "--- the clipboard's targets: $(xclip -o -selection clipboard -t TARGETS 2>&1 | tr '\n' ' ')" >&2
    diff <(od -c "$1") <(od -c "$work/clipboard") >&2 || true
    fail "the clipboard differs from what quilmere-cli prints ($2)"
  fi
  echo "ok: $2"
}
