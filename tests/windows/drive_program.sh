#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as an operator meets it: tavro.exe copied into an empty folder
# (named with Romanian letters) and started under wine on a virtual display,
# driven by real key events.
# The station dialog is filled from the keyboard and applied with Enter, a
# second copy on the same folder must be refused with its message and write
# nothing, a band is chosen (a new folder has none), one contact goes
# through the Enter chain, "Salvare ADIF" is chosen from the menu and the
# window gets a close request. The folder must then hold the journal, the
# working log, the settings and the ADIF file with the very bytes the Linux
# program writes when driven by the same keys.
# Usage: drive_program.sh TAVRO_EXE [LINUX_TAVRO]
# Needs WINEPREFIX set to a ready prefix; Xvfb, xdotool and xclip.
set -euo pipefail
exe=$(realpath "$1")
linux_program=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=""

cleanup() {
  wineserver --kill 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

die() {
  echo "drive_program: $*" >&2
  exit 1
}

. "$here/../virtual_display.sh"
start_virtual_display "$work" || die "Xvfb did not start"

# The visible window whose title is exactly $1, once it exists.
wait_window() {
  local title=$1 seconds=${2:-60} id
  for _ in $(seq $((seconds * 5))); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  die "no window \"$title\" after $seconds s"
}

# Waits until the keyboard focus is in the window titled $1, giving it the
# focus when the window system has not.
wait_focus() {
  local title=$1 id
  id=$(wait_window "$title")
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus getwindowname 2>/dev/null || true)" = "$title" ] && return 0
    xdotool windowfocus "$id" 2>/dev/null || true
    sleep 0.2
  done
  die "window \"$title\" never got the keyboard focus"
}

# Waits for process $1 to end within $2 seconds; its status is in $exit_status.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 5))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_status=0
      wait "$pid" || exit_status=$?
      return 0
    fi
    sleep 0.2
  done
  die "the program did not end within $seconds s of the close request"
}

keys() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 60 "$1"; }

# Starts the program of kind $1 (windows or linux) in folder $2.
start() {
  if [ "$1" = windows ]; then
    # A Romanian locale: wine then takes the ANSI code page 1250, as a
    # Romanian Windows has, for the Romanian letters in the folder's name.
    (cd "$2" && LC_ALL=ro_RO.UTF-8 exec wine tavro.exe) >"$2.out" 2>&1 &
  else
    (cd "$2" && QT_QPA_PLATFORM=xcb exec ./tavro) >"$2.out" 2>&1 &
  fi
  program_pid=$!
}

listing() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

refuse_second_copy() {
  local folder=$1 before second_pid message
  before=$(listing "$folder")
  start "windows" "$folder"
  second_pid=$program_pid
  wait_focus tavro
  keys ctrl+c
  sleep 0.5
  message=$(xclip -o -selection clipboard 2>/dev/null || true)
  keys Return
  wait_exit "$second_pid" 30
  case "$message" in
    *"Programul ruleaza deja din acest director"*) ;;
    *) die "windows: the second copy did not show the message (it showed \"$message\")" ;;
  esac
  [ "$exit_status" -ne 0 ] || die "windows: the refused second copy ended with status 0"
  [ "$(listing "$folder")" = "$before" ] ||
    die "windows: the refused second copy changed the folder"
}

# One whole run of program kind $1 in the empty folder $2.
drive() {
  local kind=$1 folder=$2 main
  start "$kind" "$folder"
  local first_pid=$program_pid
  wait_focus "Introducere date pentru formatul Cabrillo"
  # Tab order: call, name, county, club, contest, category, the two soapbox
  # lines, SALVARE; Enter in any field applies.
  typed "yo8abc"; keys Tab; typed "Ion Popescu"; keys Tab; typed "nt"
  keys Tab; typed "Radio Club"; keys Tab; typed "YO DX HF"; keys Tab
  typed "SOAB"; keys Tab; typed "Test sub wine"; keys Return
  main=$(wait_window "YO8ABC")

  # A second tavro.exe on the same folder: refused with its message (copied
  # from the message box with Ctrl+C, as Windows allows), and no file of the
  # folder changes.
  if [ "$kind" = windows ]; then refuse_second_copy "$folder"; fi

  wait_focus "YO8ABC"
  keys alt+q; typed "3500"; keys Return
  typed "yo9xyz"; keys Return; typed "07"; keys Return
  typed "123"; keys Return; typed "bc"; keys Return
  for _ in $(seq 50); do
    [ -s "$folder/_Log_actual.txt" ] && break
    sleep 0.2
  done
  [ -s "$folder/_Log_actual.txt" ] || die "$kind: the contact was not logged"
  # Program menu: Log Nou, Incarca Log, Actualizare Log, Salvare Cabrillo,
  # Salvare ADIF.
  keys alt+p Down Down Down Down Return
  for _ in $(seq 50); do
    [ -s "$folder/YO8ABC_.adi" ] && break
    sleep 0.2
  done
  [ -s "$folder/YO8ABC_.adi" ] || die "$kind: Salvare ADIF wrote no file"
  python3 "$here/close_window.py" "$main"
  wait_exit "$first_pid" 30
  [ "$exit_status" -eq 0 ] || die "$kind: the program ended with status $exit_status"
  for file in _Back_up.txt _Log_actual.txt tavro.ini YO8ABC_.adi; do
    [ -f "$folder/$file" ] || die "$kind: no $file in the folder"
  done
}

# The date and hour of a contact come from the clock: both runs must fall
# in the same UTC hour, so a run that crosses one is made again.
windows="$work/Concurs ĂÂÎŞŢ"
for attempt in 1 2; do
  rm -rf "$windows" "$work/linux"
  mkdir "$windows"
  cp "$exe" "$windows/tavro.exe"
  hour=$(date -u +%F-%H)
  drive windows "$windows"
  if [ -n "$linux_program" ]; then
    mkdir "$work/linux"
    cp "$linux_program" "$work/linux/tavro"
    drive linux "$work/linux"
  fi
  [ "$(date -u +%F-%H)" = "$hour" ] && break
done

grep -q "YO9XYZ" "$windows/_Back_up.txt" ||
  die "the journal does not hold the contact"
if [ -n "$linux_program" ]; then
  for file in _Back_up.txt _Log_actual.txt tavro.ini YO8ABC_.adi; do
    cmp "$windows/$file" "$work/linux/$file" ||
      die "$file differs between Windows and Linux"
  done
  echo "tavro.exe wrote the same 4 files, byte for byte, as the Linux program"
else
  echo "tavro.exe wrote its 4 files (no Linux program given to compare with)"
fi
