#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles the UI-free core and its tests for Windows with mingw-w64
# and runs them under wine, so that a core which stops working on the Win32
# API fails the test command. Everything it makes is in build-win.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64

build="$PWD/build-win"
toolchain="$PWD/cmake/mingw-w64.cmake"
gtest="$build/googletest-install"

# GoogleTest for the target, from Debian's sources, built once.
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest"
  cmake --build "$build/googletest" -j2
  cmake --install "$build/googletest" >/dev/null
fi

# The tests are listed when ctest runs, never at build time: the build
# machine cannot run them, and they are run below one executable at a time.
cmake -S . -B "$build/core" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Debug -DTAVRO_BUILD_UI=OFF -DTAVRO_BUILD_BENCH=OFF \
  -DGTest_DIR="$gtest/lib/cmake/GTest" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
cmake --build "$build/core" -j2

# Headless: no display, no debug chatter, no offer to install Mono or Gecko.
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

# Every GoogleTest suite of the core; a hung one is stopped so CI is not.
status=0
suites=0
for suite in "$build"/core/tests/*_tests.exe \
             "$build"/core/tests/*/*_tests.exe; do
  [ -f "$suite" ] || continue
  echo "== $(basename "$suite") under wine"
  timeout 900 wine "$suite" --gtest_brief=1 || status=1
  suites=$((suites + 1))
done
wineserver --kill
if [ "$suites" -eq 0 ]; then
  echo "No test executable was built in $build/core/tests" >&2
  exit 1
fi
exit $status
