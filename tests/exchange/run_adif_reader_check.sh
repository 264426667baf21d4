#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the ADIF files of the fixture logs with our writer and has the real
# reader check them. Exits 77 (skipped) only when Node.js is missing.
#
# usage: run_adif_reader_check.sh WRITE_ADIF TCADIF_DIR WORK_DIR
set -euo pipefail

writer=$1
tcadif=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v node >/dev/null 2>&1; then
  echo "node not found: the check with a real ADIF reader is skipped"
  exit 77
fi
if [ ! -f "$tcadif/node_modules/tcadif/package.json" ]; then
  echo "tcadif is not installed in $tcadif;" \
    "run: bash tests/exchange/install_tcadif.sh $tcadif" >&2
  exit 1
fi

mkdir -p "$work"
"$writer" "$here/reader_check/normal_log.txt" "$work/normal.adi"
"$writer" "$here/reader_check/blank_row_log.txt" "$work/with_blank.adi"
"$writer" "$here/reader_check/contest_log.txt" "$work/contest.adi" YOCNRTTY
node "$here/adif_reader_check.js" "$tcadif" "$work/normal.adi" \
  "$work/with_blank.adi" "$here/reader_check/expected.json" \
  "$work/contest.adi" "$here/reader_check/expected_contest.json"
