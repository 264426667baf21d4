#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Cabrillo reader that the exchange tests check our 3.0 files
# with into DIR (a folder of the build, never committed), unless it is there
# already.
#
# usage: bash tests/exchange/install_cabrillo_reader.sh DIR
set -euo pipefail

dir=${1:?usage: install_cabrillo_reader.sh DIR}
version=0.1.0
installed="$dir/node_modules/cabrillo/package.json"

if [ -f "$installed" ] && grep -q "\"version\": \"$version\"" "$installed"; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "install_cabrillo_reader.sh: npm not found; install Node.js and npm first" >&2
  exit 1
fi
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --no-save "cabrillo@$version"
