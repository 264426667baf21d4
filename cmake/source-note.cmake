# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SOURCE.txt, which travels with the program: the commit it was built
# from and where its source is, so that whoever passes the program on can
# offer the source the GPL asks for. The file is rewritten only when its
# text changes.
#   cmake -DSOURCE_DIR=folder -DOUTPUT=file [-DSOURCE_URL=url] -P source-note.cmake
# SOURCE_URL defaults to the git remote "origin" of SOURCE_DIR, if any.
cmake_minimum_required(VERSION 3.25)
foreach(input SOURCE_DIR OUTPUT)
  if(NOT ${input})
    message(FATAL_ERROR "source-note: ${input} is not given")
  endif()
endforeach()

# The commit is taken only when SOURCE_DIR is itself the top of a git work
# tree, so a copy unpacked inside some other repository does not claim that
# repository's commit.
set(commit "")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}"
                          rev-parse --show-toplevel HEAD
                  OUTPUT_VARIABLE git_answer ERROR_QUIET
                  RESULT_VARIABLE git_failed)
  string(REGEX MATCHALL "[^\n]+" git_answer "${git_answer}")
  list(LENGTH git_answer answers)
  if(NOT git_failed AND answers EQUAL 2)
    list(GET git_answer 0 top)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source_dir)
    if(top STREQUAL source_dir)
      list(GET git_answer 1 commit)
    endif()
  endif()
endif()

if(commit)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}"
                          describe --always --dirty
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT DEFINED SOURCE_URL)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}"
                            config --get remote.origin.url
                    OUTPUT_VARIABLE SOURCE_URL OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
  set(note "tavro ${described}\n\nBuilt from commit ${commit} of the tavro source")
  if(described MATCHES "-dirty$")
    string(APPEND note ",\nwith changes to it that were not committed")
    set(source_meant "that commit with those changes")
  else()
    set(source_meant "that commit, as it is in the tavro repository")
  endif()
  string(APPEND note ".\n")
else()
  set(note "tavro, version unknown\n\nBuilt from a copy of the tavro source without its git history, so the\ncommit it was built from is not known.\n")
  set(source_meant "the very copy of the source it was built from")
endif()
if(SOURCE_URL)
  string(APPEND note "Source: ${SOURCE_URL}\n")
endif()
string(APPEND note "
tavro is free software under the GNU General Public License, version 3 or
any later version (see LICENSE). Whoever passes this program on must also
offer its complete source, which is
${source_meant}.
The README there says how to build the program from it.
")

set(old_note "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old_note)
endif()
if(NOT note STREQUAL old_note)
  file(WRITE "${OUTPUT}" "${note}")
endif()
