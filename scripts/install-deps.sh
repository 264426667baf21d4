#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Uses sudo when not root.
set -euo pipefail

# fonts-dejavu-core: the families the text-fit test measures the windows in;
# libhamlib-utils: the rig daemon the rig tests talk to; dbus, at-spi2-core,
# python3-pyatspi, xvfb and xdotool: the program read through the
# accessibility bus, as a screen reader reads it; fldigi: the digital-mode
# program the window is tested against, on that virtual display; tlf: the
# country file (cty.dat) the contest tests read entities and continents from.
packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev googletest
          libbenchmark-dev fonts-dejavu-core libhamlib-utils dbus at-spi2-core
          python3-pyatspi xvfb xdotool fldigi tlf "$@")
# Node.js runs the third-party ADIF reader the tests check our files with;
# a Node.js already installed from elsewhere is kept.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
    grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
