#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program and its tests with mingw-w64 and a static Qt
# (scripts/build-windows.sh), and runs them under wine: the core suites, the
# Qt UI suites on the offscreen platform, and tavro.exe itself driven by
# real keys on a virtual display. The Linux program, when built, is driven
# the same way and the files the two write are compared byte for byte.
# Usage: test-windows.sh [LINUX_TAVRO]
set -euo pipefail
cd "$(dirname "$0")/.."
linux_program=${1:-}
bash scripts/install-deps.sh wine wine64 xvfb xdotool xclip python3 \
  locales fonts-dejavu-core
bash scripts/build-windows.sh --tests

build="$PWD/build-windows"
exe="$build/dist/tavro.exe"

# Headless: no debug chatter, no offer to install Mono or Gecko.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the wine prefix in $WINEPREFIX"
  # Its chatter (such as the missing 32-bit side) is shown only on failure.
  if ! wine wineboot --init >"$build/wineboot.log" 2>&1; then
    cat "$build/wineboot.log" >&2
    exit 1
  fi
  wineserver --wait
fi

status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

# One tavro.exe with nothing beside it: every DLL it imports is one that
# Windows itself has (wine's system folder holds the same names), none of
# Qt or of the compiler's runtime.
echo "== imports of tavro.exe"
system32="$WINEPREFIX/drive_c/windows/system32"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[ -n "$imports" ] || fail "no import found in $exe"
for dll in $imports; do
  case "${dll,,}" in
    qt*|lib*|*gcc*|*stdc++*|*pthread*) fail "tavro.exe imports $dll" ;;
    # API sets: names the Windows loader maps to its own DLLs.
    api-ms-win-*) continue ;;
  esac
  [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] ||
    fail "tavro.exe imports $dll, which Windows does not have"
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
  fail "tavro.exe is not a Windows (GUI) program"
echo "$(echo "$imports" | wc -l) DLLs, all of the system"
for part in "Qt 6.4.2" "Data Compression Library (zlib)" winpthreads \
            "DejaVu Sans Mono"; do
  grep -q "$part" "$build/dist/THIRD-PARTY-NOTICES.txt" ||
    fail "the notices beside tavro.exe lack $part"
done

# Every GoogleTest suite of the core and every Qt UI suite; a hung one is
# stopped so CI is not.
for suite in "$build"/*_tests.exe "$build"/*_test.exe; do
  [ -f "$suite" ] || continue
  echo "== $(basename "$suite") under wine"
  case "$suite" in
    # A suite that crashes can end with status 0 under wine: only its own
    # summary says it ran to the end.
    *_tests.exe) output="${suite%.exe}.txt"
       if timeout 900 wine "$suite" --gtest_brief=1 >"$output" 2>&1 &&
          grep -q '^\[  PASSED  \]' "$output" &&
          ! grep -q '^\[  FAILED  \]' "$output"; then
         grep '^\[  PASSED  \]' "$output"
       else
         cat "$output" >&2
         fail "$suite"
       fi ;;
    # Wine hands a QT_ variable to Windows programs only when it is named
    # WINEQT_; Qt Test's report goes to a file, as wine shows nothing a Qt
    # program prints.
    *) report="${suite%.exe}.txt"
       if WINEQT_QPA_PLATFORM=offscreen \
          WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu' \
          timeout 300 wine "$suite" -o "$report,txt" &&
          grep -q '^Totals: [0-9]* passed, 0 failed' "$report"; then
         grep '^Totals' "$report"
       else
         cat "$report" >&2
         fail "$suite"
       fi ;;
  esac
done
# Under a Romanian locale wine takes the ANSI code page 1250: the program
# folder named with Romanian letters. The locale is made in the build folder,
# so the machine's own locales stay as they are.
echo "== core_tests.exe under wine, ANSI code page 1250"
export LOCPATH="$build/locale"
mkdir -p "$LOCPATH"
[ -d "$LOCPATH/ro_RO.UTF-8" ] || localedef -i ro_RO -f UTF-8 "$LOCPATH/ro_RO.UTF-8"
if ! LC_ALL=ro_RO.UTF-8 timeout 300 wine "$build/core_tests.exe" \
       --gtest_filter='WindowsCodePage*' >"$build/codepage.txt" 2>&1 ||
   ! grep -q '\[  PASSED  \] 1 test' "$build/codepage.txt"; then
  cat "$build/codepage.txt" >&2
  fail "Romanian letters under the code page 1250"
fi
wineserver --kill || true
[ -f "$build/core_tests.exe" ] || fail "no core suite in $build"
[ -f "$build/entry_flow_test.exe" ] || fail "no UI suite in $build"

echo "== tavro.exe under wine, driven by keys"
bash tests/windows/drive_program.sh "$exe" "$linux_program" ||
  fail "the key-driven run of tavro.exe"

exit $status
