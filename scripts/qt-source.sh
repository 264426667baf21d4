#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches Debian bookworm's own source of Qt 6.4.2 (qtbase), the Qt the
# program is built and tested with, once per machine, and prints the folder
# it is unpacked in. The Windows Qt is built from it, and the third-party
# notices are made from its attribution files.
# Usage: qt-source.sh   (cache folder: $TAVRO_CACHE, default ~/.cache/tavro)
set -euo pipefail
cache="${TAVRO_CACHE:-$HOME/.cache/tavro}"
source_dir="$cache/qt-source/qtbase-everywhere-src-6.4.2"
if [ -f "$source_dir/CMakeLists.txt" ]; then
  echo "$source_dir"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
command -v dpkg-source >/dev/null 2>&1 || {
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq dpkg-dev xz-utils >&2
}

work="$cache/qt-source"
mkdir -p "$work/apt"
# A source entry of its own, for the suite and mirror of the machine's own
# Debian entry, so the machine's apt configuration is left as it is.
uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$uri" ] || uri=http://deb.debian.org/debian
printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$uri" >"$work/apt/qt-source.sources"
apt_source=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt"
            -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
(cd "$work" &&
 apt-get "${apt_source[@]}" update -qq >&2 &&
 apt-get "${apt_source[@]}" source --download-only qt6-base=6.4.2+dfsg-10 >&2 &&
 tar xf qt6-base_6.4.2+dfsg.orig.tar.xz)
echo "$source_dir"
