# SPDX-License-Identifier: GPL-3.0-or-later
# THIRD-PARTY-NOTICES.txt as the build made it: Qt and the parts a static
# qtbase bundles each have a section with their copyright and the whole text
# of their licence file from the Qt source, and so has the font the program
# carries, with its copyright file; parts that build leaves out have none.
#   cmake -DQT_SOURCE_DIR=qtbase-source -DDEJAVU_COPYRIGHT=file -DNOTICES=file
#         -P notices_test.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${NOTICES}" notices)
set(rule "------------------------------------------------------------------------\n")

# Section heading|licence file (in the Qt source unless absolute)|a line of
# its copyright
set(parts
  "Qt 6.4.2 (Qt Core, Qt Gui, Qt Widgets)|LICENSES/LGPL-3.0-only.txt|The Qt Company Ltd and other contributors"
  "Data Compression Library (zlib)|src/3rdparty/zlib/LICENSE|Jean-loup Gailly and Mark Adler"
  "PCRE2|src/3rdparty/pcre2/LICENCE|Copyright (c) 1997-2022 University of Cambridge"
  "PCRE2 - Stack-less Just-In-Time Compiler|src/3rdparty/pcre2/LICENCE-SLJIT|Copyright (c) 2009-2022 Zoltan Herczeg"
  "Freetype 2|src/3rdparty/freetype/LICENSE.txt|Copyright (c) 2003-2022 David Turner, Robert Wilhelm, and Werner Lemberg"
  "HarfBuzz-NG|src/3rdparty/harfbuzz-ng/COPYING|Copyright © 2012  Mozilla Foundation"
  "LibPNG|src/3rdparty/libpng/LICENSE|Copyright (c) 2000-2022 Cosmin Truta"
  "Efficient Binary-Decimal and Decimal-Binary Conversion Routines for IEEE Doubles|src/3rdparty/double-conversion/LICENSE|Copyright 2006-2012, the V8 project authors"
  "MD4C|src/3rdparty/md4c/LICENSE.md|Martin Mitáš"
  "TinyCBOR|src/3rdparty/tinycbor/LICENSE|Intel Corporation"
  "Unicode Character Database (UCD)|src/corelib/text/UNICODE_LICENSE.txt|Unicode, Inc."
  "DejaVu Sans Mono 2.37 (font)|${DEJAVU_COPYRIGHT}|Copyright (c) 2003 by Bitstream, Inc.")

foreach(part IN LISTS parts)
  string(REPLACE "|" ";" fields "${part}")
  list(GET fields 0 heading)
  list(GET fields 1 licence_file)
  list(GET fields 2 copyright)
  string(FIND "${notices}" "${rule}${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "no section for ${heading}")
  endif()
  string(LENGTH "${rule}" rule_length)
  math(EXPR start "${start} + ${rule_length}")
  string(SUBSTRING "${notices}" ${start} -1 section)
  string(FIND "${section}" "\n${rule}" end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${section}" 0 ${end} section)
  endif()

  string(FIND "${section}" "${copyright}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the section for ${heading} lacks '${copyright}'")
  endif()
  if(NOT IS_ABSOLUTE "${licence_file}")
    set(licence_file "${QT_SOURCE_DIR}/${licence_file}")
  endif()
  file(READ "${licence_file}" licence)
  string(REPLACE "\r\n" "\n" licence "${licence}")
  string(STRIP "${licence}" licence)
  string(FIND "${section}" "${licence}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the section for ${heading} lacks the text of "
            "${licence_file}")
  endif()
endforeach()

string(FIND "${notices}" "tavro.exe links Qt statically" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the notices do not say that Qt is linked statically")
endif()

# Not in a build without jpeg, network, dbus or vulkan, nor on Windows.
foreach(absent IN ITEMS "LibJPEG" "libpsl" "libdus" "Vulkan Memory Allocator"
                        "forkfd" "XCB-XInput" "Valgrind")
  string(FIND "${notices}" "${rule}${absent}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the notices list ${absent}, which the build lacks")
  endif()
endforeach()
