#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program closed by the window's close button while its settings file
# is protected: the log is saved, and the notice that the settings were not
# written stays on screen, the program still running, until the operator
# answers it, even when the close is asked again while it is up. Closed at
# several moments after the window shows, since a close's outcome must not
# depend on what the program is still doing.
# As root a file's mode bits refuse nothing, so the program runs as nobody.
# Usage: run.sh TAVRO
# Needs Xvfb, xdotool, python3 and libX11; exits 77, skipped, without them.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "close_notice: skipped: $*"
  exit 77
}

die() {
  echo "close_notice: $*" >&2
  exit 1
}

for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
done
as_operator=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || skip "no setpriv"
  as_operator=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=""
program_pid=""

. "$here/../virtual_display.sh"

cleanup() {
  stop_processes "$program_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || skip "Xvfb did not start"

visible_windows() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true
}

alive() {
  kill -0 "$program_pid" 2>/dev/null
}

# A window of the program's that none of the ids given names, waited for.
new_window() {
  local found=""
  for _ in $(seq 200); do
    alive || return 1
    found=$(visible_windows | grep -vxF "${@/#/-e}" | head -1 || true)
    [ -n "$found" ] && break
    sleep 0.05
  done
  [ -n "$found" ] && echo "$found"
}

# Starts the program in FOLDER, as the operator, and takes the station's
# dialog, which comes first, with Enter; sets dialog and main.
start() {
  local folder=$1
  (cd "$folder" && QT_QPA_PLATFORM=xcb TZ=UTC LC_ALL=C.UTF-8 \
     exec "${as_operator[@]}" ./tavro) >"$folder.out" 2>&1 &
  program_pid=$!
  dialog=$(new_window 0) || die "no station dialog: $(cat "$folder.out")"
  xdotool windowfocus "$dialog" key Return
  main=$(new_window "$dialog") || die "no main window: $(cat "$folder.out")"
}

settings=$'[Setari]\r\nIndicativ=YO8TST\r\nJud=BC\r\nFrecventa=3500\r\n'

# A folder with a contact in its log and the settings above.
make_folder() {
  local folder=$1
  mkdir "$folder"
  cp "$program" "$folder/tavro"
  printf '%s' "$settings" >"$folder/tavro.ini"
  printf '3500 PH 2027-01-03 1200 %-14s59  %-4sBC %-14s59  %-4sAB \r\n' \
    YO8TST 001 YO9XYZ 123 >"$folder/_Log_actual.txt"
  if [ "${#as_operator[@]}" -gt 0 ]; then chown -R nobody "$folder"; fi
}

for delay in 0 0.5 1.5; do
  folder="$work/protected$delay"
  make_folder "$folder"
  chmod 444 "$folder/tavro.ini"
  start "$folder"
  sleep "$delay"
  python3 "$here/wm_close.py" "$main"
  notice=$(new_window "$main" "$dialog") ||
    die "closed $delay s after the window showed, the program ended before its notice was seen"
  # It waits for the operator, even when the close is asked once more, now
  # of the notice, as Alt+F4 held down repeats onto the box the first close
  # brought up.
  python3 "$here/wm_close.py" "$notice"
  sleep 1
  alive || die "the program ended while its notice was on screen"
  visible_windows | grep -qx "$notice" ||
    die "the notice went without its button"
  xdotool windowfocus "$notice" key Return
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || die "the program ended with status $status"
  printf '%s' "$settings" | cmp -s - "$folder/tavro.ini" ||
    die "the protected settings file was changed"
  grep -q YO9XYZ "$folder/_Log_actual.txt" || die "the log lost its contact"
done

# With settings it may write, the same close ends the program without a
# window more, so the window seen above was that notice.
folder="$work/writable"
make_folder "$folder"
start "$folder"
python3 "$here/wm_close.py" "$main"
if extra=$(new_window "$main" "$dialog"); then
  die "a window showed at a close with writable settings: $extra"
fi
wait "$program_pid" || die "with writable settings the program ended with $?"
program_pid=""
echo "close_notice: passed"
