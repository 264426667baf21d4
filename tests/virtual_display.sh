# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive the real program: starts Xvfb on a
# display of its own, with its log in folder $1; sets DISPLAY and xvfb_pid.
# Returns 1 when the display does not come up.
# Xvfb picks the free number itself and holds its lock file for its whole
# life (-displayfd), so another test's display can never be taken for ours;
# it writes the number once it listens, and a client's answer proves it.
start_virtual_display() {
  local log_folder=$1 number=""
  Xvfb -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 \
    3>"$log_folder/xvfb.display" >"$log_folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    number=$(cat "$log_folder/xvfb.display" 2>/dev/null || true)
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Ends each process named, the program before its display; empty ids are
# the ones not started yet.
stop_processes() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}
