# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive the real program: starts Xvfb on a
# display of its own, not one in use, with its log in folder $1; sets
# DISPLAY and xvfb_pid. Returns 1 when the display does not come up.
start_virtual_display() {
  local log_folder=$1 number=$((90 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
  done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp \
    >"$log_folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$number"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$number" ] && return 0
    sleep 0.1
  done
  return 1
}
