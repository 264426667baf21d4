#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds tavro, installs it into ~/tavro (where its log, journal and settings
# live beside the executable, safe from rebuilds), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
prefix="${TAVRO_HOME:-$HOME/tavro}"
# Qt's source gives the third-party notices installed beside the program.
qt_source=$(bash scripts/qt-source.sh)
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTAVRO_BUILD_BENCH=OFF -DTAVRO_QT_SOURCE_DIR="$qt_source"
cmake --build build-release -j2
cmake --install build-release --prefix "$prefix" >/dev/null
echo "tavro is in $prefix; its files are written there."
exec "$prefix/tavro"
