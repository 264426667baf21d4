#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts what must travel with the program into FOLDER: LICENSE, SOURCE.txt
# (the commit it was built from) and THIRD-PARTY-NOTICES.txt (made from the
# attribution files of the Qt source, which is fetched once per machine).
# Usage: licence-files.sh FOLDER   (for example the Windows dist/ folder)
set -euo pipefail
folder=${1:?usage: licence-files.sh FOLDER}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
cd "$(dirname "$0")/.."
qt_source=$(bash scripts/qt-source.sh)
cp LICENSE "$folder/LICENSE"
cmake -DSOURCE_DIR="$PWD" -DOUTPUT="$folder/SOURCE.txt" -P cmake/source-note.cmake
cmake -DQT_SOURCE_DIR="$qt_source" -DOUTPUT="$folder/THIRD-PARTY-NOTICES.txt" \
  -P cmake/third-party-notices.cmake
