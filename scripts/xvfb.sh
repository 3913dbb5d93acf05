# Sourced by the scripts that need an X server: start_xvfb starts a virtual one for the script
# and points DISPLAY at it; its process id is in xvfb_pid for the script's clean-up, and what it
# says goes to $XVFB_LOG when that is set.
start_xvfb() {
  local display_file number
  display_file=$(mktemp)
  # A display number of its own rather than the lowest free one: a server that has just gone
  # may still be taking its socket away when the next test starts.
  number=$((100 + $$ % 400))
  while [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]]; do
    number=$((number + 1))
  done
  exec 3>"$display_file"
  Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"${XVFB_LOG:-/dev/null}" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  exec 3>&-
  if [[ ! -s "$display_file" ]]; then
    rm -f "$display_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # Ready once it answers.
  for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}

# The id of the first visible window whose title is exactly $1, waiting up to ten seconds.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
