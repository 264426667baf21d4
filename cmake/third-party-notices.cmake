# SPDX-License-Identifier: GPL-3.0-or-later
# Writes THIRD-PARTY-NOTICES.txt: Qt and the third-party code that a static
# qtbase build puts into tavro.exe, each with the name, version, copyright
# lines and licence text that Qt's own qt_attribution.json files give, and
# the DejaVu Sans Mono font that every build carries, with the copyright
# file that came with it (third_party/dejavu).
#   cmake -DQT_SOURCE_DIR=qtbase-source -DOUTPUT=file -P third-party-notices.cmake
# QT_SOURCE_DIR is the folder scripts/qt-source.sh prints.
cmake_minimum_required(VERSION 3.25)
foreach(input QT_SOURCE_DIR OUTPUT)
  if(NOT ${input})
    message(FATAL_ERROR "third-party-notices: ${input} is not given")
  endif()
endforeach()
if(NOT EXISTS "${QT_SOURCE_DIR}/.cmake.conf")
  message(FATAL_ERROR "third-party-notices: ${QT_SOURCE_DIR} is not a qtbase "
          "source folder (no .cmake.conf)")
endif()
file(STRINGS "${QT_SOURCE_DIR}/.cmake.conf" version_line
     REGEX "^set\\(QT_REPO_MODULE_VERSION \"[0-9.]+\"\\)")
string(REGEX MATCH "[0-9.]+" qt_version "${version_line}")
if(NOT qt_version)
  message(FATAL_ERROR "third-party-notices: no Qt version in "
          "${QT_SOURCE_DIR}/.cmake.conf")
endif()

# The attribution Ids of what the Windows Qt build (static Core, Gui,
# Widgets and the Windows platform plugin; no network, sql, dbus, opengl,
# vulkan, jpeg or xml; bundled zlib, PCRE2, HarfBuzz, FreeType and libpng)
# compiles in. Left out as not built there: forkfd (Unix), the macOS, X11,
# Android and WebAssembly parts, libjpeg, Vulkan, OpenGL headers, D-Bus,
# the public suffix list, pixman (ARM), Qt Test's parts and build scripts.
set(qt_core_parts
  doubleconversion zlib pcre2 pcre2-sljit tinycbor easing siphash
  md4 md5 sha1 sha3_endian sha3_keccak rfc6234 blake2
  unicode-character-database unicode-cldr)
set(qt_gui_parts
  freetype freetype-zlib freetype-bdf freetype-pcf harfbuzz-ng libpng md4c
  grayraster smooth-scaling-algorithm xserverhelper webgradients aglfn
  icc-sRGB-color-profile)

# Every attribution in the source, by Id: its file and its index there.
file(GLOB_RECURSE attribution_files "${QT_SOURCE_DIR}/*/qt_attribution.json")
foreach(json_file IN LISTS attribution_files)
  file(READ "${json_file}" json)
  string(JSON json_type TYPE "${json}")
  if(json_type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    set(paths "")
    foreach(index RANGE ${last})
      list(APPEND paths ${index})
    endforeach()
  else()
    set(paths "-")
  endif()
  foreach(path IN LISTS paths)
    if(path STREQUAL "-")
      string(JSON entry GET "${json}")
    else()
      string(JSON entry GET "${json}" ${path})
    endif()
    string(JSON id GET "${entry}" Id)
    set(entry_file_${id} "${json_file}")
    set(entry_${id} "${entry}")
  endforeach()
endforeach()

# An optional member of an attribution, or empty.
function(member entry key result)
  string(JSON value ERROR_VARIABLE missing GET "${entry}" ${key})
  if(missing)
    set(value "")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+$" "" value "${value}")
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# One licence text, read once; a later part under the same file points back.
function(licence_text file owner result)
  get_filename_component(file "${file}" REALPATH)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(first_owner GLOBAL PROPERTY licence_${key})
  if(first_owner)
    set(${result} "(The same licence text as for ${first_owner} above.)\n"
        PARENT_SCOPE)
    return()
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "third-party-notices: licence file ${file} of "
            "${owner} is missing")
  endif()
  set_property(GLOBAL PROPERTY licence_${key} "${owner}")
  file(READ "${file}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+$" "" text "${text}")
  set(${result} "${text}\n" PARENT_SCOPE)
endfunction()

set(rule "------------------------------------------------------------------------\n")
set(notices "THIRD-PARTY NOTICES FOR TAVRO
=============================

tavro is free software: you can redistribute it and/or modify it under the
terms of the GNU General Public License as published by the Free Software
Foundation, either version 3 of the License, or (at your option) any later
version. Its text is in LICENSE; the commit the program was built from is
in SOURCE.txt.

The Windows program, tavro.exe, contains Qt ${qt_version} and the third-party
code that Qt bundles, listed below with their copyright notices and
licences. The Linux program uses the Qt libraries of the system instead,
whose notices come with them; this file is installed beside it as well.
Both programs carry the DejaVu Sans Mono font, whose notice follows Qt's.

This software is based in part on the work of the FreeType Team
(https://www.freetype.org).

")

string(APPEND notices "${rule}Qt ${qt_version} (Qt Core, Qt Gui, Qt Widgets)
https://www.qt.io/
Licence: LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only

Copyright (C) 2022 The Qt Company Ltd and other contributors.

tavro.exe links Qt statically. Qt allows that here because the whole
program is free software under GPL-3.0-or-later: the program as a whole
meets the GNU General Public License version 3, one of Qt's licences, and
its complete source is available (see SOURCE.txt), so anyone can rebuild
it and relink it with a changed Qt, as the GNU Lesser General Public
License version 3 asks. The LGPL-3.0 text follows; the GPL-3.0 text it
builds on is in LICENSE.

")
licence_text("${QT_SOURCE_DIR}/LICENSES/LGPL-3.0-only.txt" "Qt" text)
string(APPEND notices "${text}\n")

foreach(id IN LISTS qt_core_parts qt_gui_parts)
  if(NOT DEFINED entry_${id})
    message(FATAL_ERROR "third-party-notices: no qt_attribution.json in "
            "${QT_SOURCE_DIR} has the Id ${id}")
  endif()
  set(entry "${entry_${id}}")
  get_filename_component(folder "${entry_file_${id}}" DIRECTORY)
  member("${entry}" Name name)
  member("${entry}" Version version)
  member("${entry}" Homepage homepage)
  member("${entry}" License licence)
  member("${entry}" LicenseId licence_id)
  member("${entry}" Copyright copyright)
  member("${entry}" LicenseFile licence_file)
  if(id IN_LIST qt_core_parts)
    set(module "Qt Core")
  else()
    set(module "Qt Gui")
  endif()

  string(APPEND notices "${rule}${name}\nPart of ${module}.\n")
  if(version)
    string(APPEND notices "Version: ${version}\n")
  endif()
  if(homepage)
    string(APPEND notices "${homepage}\n")
  endif()
  string(APPEND notices "Licence: ${licence}")
  if(licence_id)
    string(APPEND notices " (${licence_id})")
  endif()
  string(APPEND notices "\n\n")
  if(copyright)
    string(APPEND notices "${copyright}\n\n")
  endif()
  if(licence_file)
    licence_text("${folder}/${licence_file}" "${name}" text)
    string(APPEND notices "${text}\n")
  elseif(NOT licence STREQUAL "Public Domain" OR NOT copyright)
    # Such a part's terms would be missing here: read them by hand.
    message(FATAL_ERROR "third-party-notices: ${id} names no licence file "
            "(or, in the public domain, no statement)")
  endif()
endforeach()

string(APPEND notices "${rule}DejaVu Sans Mono 2.37 (font)
https://dejavu-fonts.github.io/
Licence: Bitstream Vera Fonts licence; DejaVu changes are in the public domain

Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.
Bitstream Vera is a trademark of Bitstream, Inc.

The program shows its log in this font where the machine has no Courier
New. Its copyright file, as Debian's fonts-dejavu-core package gives it:

")
licence_text("${CMAKE_CURRENT_LIST_DIR}/../third_party/dejavu/copyright"
             "DejaVu Sans Mono" text)
string(APPEND notices "${text}")

file(WRITE "${OUTPUT}" "${notices}")
