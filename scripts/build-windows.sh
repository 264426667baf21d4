#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program for Windows: one static tavro.exe (Qt, the C++
# runtime and the platform plugin linked in) in build-windows/dist, with the
# user guide beside it as text (tavro.txt) and the files that travel with
# the program (LICENSE, SOURCE.txt, THIRD-PARTY-NOTICES.txt). Copy that
# folder's files to any folder of a Windows PC and start tavro.exe there.
#
#   bash scripts/build-windows.sh           # the program
#   bash scripts/build-windows.sh --tests   # also the Qt UI suites, for wine
#
# Qt 6.4.2 for mingw-w64 is made once per machine in $TAVRO_CACHE (default
# ~/.cache/tavro): unpacked from ../shared/vendor when a checked copy is
# there, otherwise built from Debian's own qt6-base source (most of an hour
# on two cores). TAVRO_QT_FROM_SOURCE=1 builds from source even when the
# copy is there; TAVRO_QT_CONFIGURE_ONLY=1 stops that build after its
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
with_tests=OFF
[ "${1:-}" = "--tests" ] && with_tests=ON

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix qt6-base-dev-tools \
  ninja-build xz-utils

cache="${TAVRO_CACHE:-$HOME/.cache/tavro}"
qt="$cache/qt-6.4.2-mingw-static"
toolchain="$PWD/cmake/mingw-w64.cmake"
vendor=../shared/vendor/qt-6.4.2-mingw-static.tar.xz

build_qt_from_source() {
  local source work
  source=$(bash scripts/qt-source.sh)
  work="$cache/qt-build"
  # Qt 6.4.2 compiles OpenGL code in the Windows plugin when "dynamic
  # OpenGL" is on, even with OpenGL off.
  sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$source/src/plugins/platforms/windows/qwindowswindow.cpp"
  # The host package hides behind the find root unless named (Qt6HostInfo).
  cmake -S "$source" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_EXE_LINKER_FLAGS_INIT= \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DCMAKE_INSTALL_PREFIX="$qt" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_system_zlib=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_jpeg=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_testlib=ON
  if [ "${TAVRO_QT_CONFIGURE_ONLY:-0}" = 1 ]; then
    echo "Qt configured in $work; stopping before its build as asked"
    exit 0
  fi
  cmake --build "$work" -j2
  cmake --install "$work" >/dev/null
  rm -rf "$work"
}

if [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  if [ "${TAVRO_QT_FROM_SOURCE:-0}" != 1 ] && [ -f "$vendor" ] &&
     [ -f "$vendor.sha256" ]; then
    echo "Unpacking Qt for Windows from $vendor into $cache"
    (cd "$(dirname "$vendor")" && sha256sum --quiet -c "$(basename "$vendor").sha256")
    mkdir -p "$cache"
    rm -rf "$qt"
    tar xf "$vendor" -C "$cache"
  else
    echo "Building Qt for Windows from source into $qt (once per machine)"
    build_qt_from_source
  fi
fi

build="$PWD/build-windows"
gtest_dir=()
if [ "$with_tests" = ON ]; then
  # GoogleTest for the target, from Debian's sources, built once.
  gtest="$build/googletest-install"
  if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$build/googletest" -j2
    cmake --install "$build/googletest" >/dev/null
  fi
  gtest_dir=(-DGTest_DIR="$gtest/lib/cmake/GTest")
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The host tools (moc, rcc, uic) are those of Debian's Qt 6.4.2.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" \
  -DCMAKE_FIND_ROOT_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTAVRO_BUILD_BENCH=OFF -DBUILD_TESTING="$with_tests" "${gtest_dir[@]}" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST "${launcher[@]}" \
  >/dev/null
cmake --build "$build" -j2

dist="$build/dist"
rm -rf "$dist"
mkdir -p "$dist"
cp "$build/tavro.exe" "$dist/"
x86_64-w64-mingw32-strip "$dist/tavro.exe"
# The contest definitions, read from the folder beside the program, and the
# country file the contests that count DXCC entities read there.
cp -r regulamente "$dist/"
if [ -f /usr/share/tlf/cty.dat ]; then cp -L /usr/share/tlf/cty.dat "$dist/"; fi
# The licence, the commit built and the notices of the Qt linked in.
bash scripts/licence-files.sh "$dist"
# The mingw-w64 runtime and its winpthreads are linked in too; their
# notices travel with the program as Debian records them.
{
  printf '\n\nThe mingw-w64 runtime and winpthreads (linked statically into tavro.exe)\n'
  printf '========================================================================\n\n'
  cat /usr/share/doc/mingw-w64-common/copyright
} >>"$dist/THIRD-PARTY-NOTICES.txt"
# The operator's part of the README, with Windows line ends for Notepad.
sed -n '/^## Working a contest/,/^## Layout/p' README.md | sed '$d' |
  sed 's/$/\r/' >"$dist/tavro.txt"
echo "Built $dist/tavro.exe ($(stat -c %s "$dist/tavro.exe") bytes)"
