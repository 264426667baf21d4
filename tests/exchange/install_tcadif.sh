#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the ADIF reader that the exchange tests check our files with into
# DIR (a folder of the build, never committed), unless it is there already.
#
# usage: bash tests/exchange/install_tcadif.sh DIR
set -euo pipefail

dir=${1:?usage: install_tcadif.sh DIR}
version=2.4.0
installed="$dir/node_modules/tcadif/package.json"

if [ -f "$installed" ] && grep -q "\"version\": \"$version\"" "$installed"; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "install_tcadif.sh: npm not found; install Node.js and npm first" >&2
  exit 1
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --no-save "tcadif@$version"
