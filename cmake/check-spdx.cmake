# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file under ROOT does not begin with the project's SPDX
# line, and names every such file. Globs the tree rather than asking git, so
# it works the same in a fresh clone, a copy without .git and a work tree
# with files not yet added.
#   cmake -DROOT=folder -P check-spdx.cmake
# Source files: .cc .h .cpp .c .js (// comment), CMakeLists.txt, .cmake,
# .sh and any file starting with #! (# comment, after the #! line). Skipped:
# hidden folders, build* folders at the top and node_modules, where files
# are made or fetched, not written.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check-spdx: ROOT is not a folder: '${ROOT}'")
endif()

set(identifier "SPDX-License-Identifier: GPL-3.0-or-later")

file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(files "")
foreach(entry IN LISTS top_entries)
  if(entry MATCHES "^(\\.|build|node_modules$)")
    continue()
  endif()
  if(IS_DIRECTORY "${ROOT}/${entry}")
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}"
         "${ROOT}/${entry}/*")
    list(APPEND files ${found})
  else()
    list(APPEND files "${entry}")
  endif()
endforeach()
list(FILTER files EXCLUDE REGEX "/\\.|(^|/)node_modules/")
list(SORT files)

set(checked 0)
set(missing "")
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" head LIMIT 256)
  if(file MATCHES "\\.(cc|h|cpp|c|js)$")
    set(expected "// ${identifier}")
  elseif(file MATCHES "(^|/)CMakeLists\\.txt$|\\.(cmake|sh)$"
         OR head MATCHES "^#!")
    set(expected "# ${identifier}")
  else()
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  # The line is the first one, or the second after a #! line.
  string(REGEX REPLACE "^#![^\n]*\n" "" head "${head}")
  string(REGEX REPLACE "\r?\n.*" "" first_line "${head}")
  if(NOT first_line STREQUAL expected)
    list(APPEND missing "${file}")
  endif()
endforeach()

if(missing)
  list(JOIN missing "\n  " listing)
  message(FATAL_ERROR "check-spdx: these source files lack the line "
          "'// ${identifier}' ('# ...' in CMake and shell files) at their "
          "top:\n  ${listing}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "check-spdx: no source file found under ${ROOT}")
endif()
message(STATUS "check-spdx: ${checked} source files carry the SPDX line")
