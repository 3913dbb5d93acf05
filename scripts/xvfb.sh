# Sourced by the scripts that need an X server: start_xvfb starts a virtual one for the script
# and points DISPLAY at it; its process id is in xvfb_pid for the script's clean-up, and what it
# says goes to $XVFB_LOG when that is set.

# Runs "$@" every tenth of a second until it succeeds, for at most $1 seconds; fails when the
# time is up. The only way these scripts wait: for a condition, never for a while.
poll() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

start_xvfb() {
  local display_file number
  display_file=$(mktemp)
  # A display number of its own rather than the lowest free one: a server that has just gone
  # may still be taking its socket away when the next test starts.
  number=$((100 + $$ % 400))
  while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do
    number=$((number + 1))
  done
  # -noreset: an X server resets itself whenever its last client leaves, and refuses whoever
  # connects meanwhile. Here clients come and go all the time (xdotool, xclip, the bus
  # launcher), so the server must stay as it is until the script ends.
  exec 3>"$display_file"
  Xvfb ":$number" -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp \
    >"${XVFB_LOG:-/dev/null}" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  if ! poll 30 test -s "$display_file"; then
    rm -f "$display_file"
    echo "Xvfb did not start within 30 seconds" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # Ready once it answers.
  if ! poll 30 display_answers; then
    echo "Xvfb on $DISPLAY does not answer" >&2
    return 1
  fi
}

display_answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}

# The id of the first visible window whose title is exactly $1; fails when there is none.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [[ -n "$id" ]] && echo "$id"
}

# The id of the first visible window whose title is exactly $1, waiting up to $2 seconds (30
# unless given).
wait_for_window() {
  local deadline=$((SECONDS + ${2:-30}))
  until visible_window "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
