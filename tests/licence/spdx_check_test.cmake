# SPDX-License-Identifier: GPL-3.0-or-later
# The SPDX check over a small tree: it names exactly the source files that
# lack the line at their top (or carry another licence or the wrong comment),
# leaves out data, hidden, build* and node_modules files, and passes once
# those files are mended.
#   cmake -DCHECK=check-spdx.cmake -DWORK=folder -P spdx_check_test.cmake
cmake_minimum_required(VERSION 3.25)
set(line "SPDX-License-Identifier: GPL-3.0-or-later")
file(REMOVE_RECURSE "${WORK}")

# name|content, with "~" for the SPDX text (and no ";", which splits lists).
set(good_files
  "good.cc|// ~\nint x\n"
  "crlf.h|// ~\r\n#pragma once\r\n"
  "CMakeLists.txt|# ~\nproject(x)\n"
  "sub/helpers.cmake|# ~\n"
  "sub/run.sh|#!/bin/sh\n# ~\necho\n"
  "sub/tool|#!/usr/bin/env bash\n# ~\n")
set(bad_files
  "late.h|// A header.\n// ~\n"
  "other_licence.cc|// SPDX-License-Identifier: MIT\n"
  "sub/CMakeLists.txt|add_library(x)\n"
  "sub/hash_comment.js|# ~\n"
  "sub/script|#!/usr/bin/env bash\necho\n"
  "sub/blank_first.cc|\n// ~\n")
set(skipped_files
  "notes.txt|no line\n"
  "data.json|{}\n"
  "build-x/made.cc|int y\n"
  ".hidden/x.sh|echo\n"
  "sub/node_modules/pkg/index.js|x\n")

function(write_files entries)
  foreach(entry IN LISTS entries)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 content)
    string(REPLACE "~" "${line}" content "${content}")
    string(REPLACE "\\n" "\n" content "${content}")
    string(REPLACE "\\r" "\r" content "${content}")
    file(WRITE "${WORK}/${name}" "${content}")
  endforeach()
endfunction()

write_files("${good_files};${bad_files};${skipped_files}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}"
                RESULT_VARIABLE failed ERROR_VARIABLE output OUTPUT_QUIET)
if(NOT failed)
  message(FATAL_ERROR "the check passed a tree with files lacking the line")
endif()
string(REGEX MATCHALL "\n    [^ \n]+" named "${output}")
list(TRANSFORM named STRIP)
set(expected "")
foreach(entry IN LISTS bad_files)
  string(REGEX REPLACE "\\|.*" "" name "${entry}")
  list(APPEND expected "${name}")
endforeach()
list(SORT expected)
if(NOT named STREQUAL expected)
  message(FATAL_ERROR "the check named\n  ${named}\nnot\n  ${expected}\n"
          "Its output:\n${output}")
endif()

# Mended, the same tree passes, every source file counted.
set(mended "")
foreach(name IN LISTS expected)
  if(name MATCHES "\\.(h|cc|js)$")
    list(APPEND mended "${name}|// ~\n")
  elseif(name MATCHES "script$")
    list(APPEND mended "${name}|#!/usr/bin/env bash\n# ~\n")
  else()
    list(APPEND mended "${name}|# ~\n")
  endif()
endforeach()
write_files("${mended}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(failed OR NOT output MATCHES "check-spdx: 12 source files carry")
  message(FATAL_ERROR "the mended tree did not pass with 12 files:\n${output}")
endif()
