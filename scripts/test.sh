#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# fldigi was installed above: a test against it may not skip.
export TAVRO_REQUIRE_FLDIGI=1

# Qt's source gives the third-party notices, which the build makes and a
# test checks.
qt_source=$(bash scripts/qt-source.sh)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug \
  -DTAVRO_QT_SOURCE_DIR="$qt_source"
cmake --build build-test -j2
bash tests/exchange/install_tcadif.sh build-test/tcadif
bash tests/exchange/install_cabrillo_reader.sh build-test/cabrillo_reader
ctest --test-dir build-test --output-on-failure -j2
bash scripts/test-windows.sh build-test/app/tavro

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the first fault fails its test. The ADIF reader check uses the reader the
# normal build has.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVRO_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DTAVRO_TCADIF_DIR="$PWD/build-test/tcadif" \
  -DTAVRO_CABRILLO_READER_DIR="$PWD/build-test/cabrillo_reader"
cmake --build build-asan -j2
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j2
grep -h "kills survived" build-test/Testing/Temporary/LastTest.log \
  build-asan/Testing/Temporary/LastTest.log || true

# Every reader of outside bytes, the exports and whole runs of the program
# fuzzed for a few seconds under the same sanitizers; scripts/fuzz.sh alone
# fuzzes for as long as you like.
bash scripts/fuzz.sh -t 8 -r 1
