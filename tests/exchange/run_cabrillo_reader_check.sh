#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Cabrillo 3.0 files of the fixture logs with our writer and has
# the real reader check them. Exits 77 (skipped) only when Node.js is missing.
#
# usage: run_cabrillo_reader_check.sh WRITE_CABRILLO READER_DIR WORK_DIR
set -euo pipefail

writer=$1
reader=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v node >/dev/null 2>&1; then
  echo "node not found: the check with a real Cabrillo reader is skipped"
  exit 77
fi
if [ ! -f "$reader/node_modules/cabrillo/package.json" ]; then
  echo "the Cabrillo reader is not installed in $reader;" \
    "run: bash tests/exchange/install_cabrillo_reader.sh $reader" >&2
  exit 1
fi

mkdir -p "$work"
"$writer" "$here/reader_check/normal_log.txt" "$work/normal.log"
"$writer" "$here/reader_check/blank_row_log.txt" "$work/with_blank.log"
"$writer" "$here/reader_check/listener_log.txt" "$work/listener.log" YO8-R-123
node "$here/cabrillo_reader_check.js" "$reader" "$work/normal.log" \
  "$work/with_blank.log" "$here/reader_check/cabrillo_expected.json" \
  "$work/listener.log" "$here/reader_check/cabrillo_listener_expected.json"
