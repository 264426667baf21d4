# SPDX-License-Identifier: GPL-3.0-or-later
# SOURCE.txt names the commit the program was built from: the build's own
# note names the project's commit; a copy of the source without .git (even
# one inside another repository) says the commit is unknown; a repository
# with uncommitted changes says so.
#   cmake -DSOURCE_DIR=project -DBUILT_NOTE=SOURCE.txt -DNOTE_SCRIPT=source-note.cmake
#         -DWORK=folder -P source_note_test.cmake
cmake_minimum_required(VERSION 3.25)
find_program(GIT_EXECUTABLE git)

function(expect note pattern why)
  if(NOT note MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: no match for '${pattern}' in\n${note}")
  endif()
endfunction()

function(write_note source_dir output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${source_dir}
                          -DOUTPUT=${output} ${ARGN} -P "${NOTE_SCRIPT}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "source-note.cmake failed on ${source_dir}")
  endif()
endfunction()

# The note the build wrote.
file(READ "${BUILT_NOTE}" note)
set(head "")
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse HEAD
                  OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()
if(head)
  expect("${note}" "Built from commit ${head} of the tavro source"
         "the build's note (made by the last build: build after committing)")
else()
  expect("${note}" "version unknown" "the build's note, without git")
endif()

# A copy without .git, in a folder of the build.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/copy/CMakeLists.txt" "project(tavro)\n")
write_note("${WORK}/copy" "${WORK}/copy.txt"
           -DSOURCE_URL=https://example.org/tavro.git)
file(READ "${WORK}/copy.txt" note)
expect("${note}" "^tavro, version unknown\n" "a copy without .git")
expect("${note}" "\nSource: https://example.org/tavro.git\n" "the given URL")
if(note MATCHES "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
  message(FATAL_ERROR "a copy without .git names a commit:\n${note}")
endif()

# A repository of its own, then with a change not committed.
if(GIT_EXECUTABLE)
  set(repo "${WORK}/repo")
  set(git "${GIT_EXECUTABLE}" -C "${repo}" -c user.name=t -c user.email=t@t
          -c init.defaultBranch=main)
  file(WRITE "${repo}/CMakeLists.txt" "project(tavro)\n")
  execute_process(COMMAND ${git} init -q COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${git} add CMakeLists.txt COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${git} commit -q -m first COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${git} rev-parse HEAD OUTPUT_VARIABLE commit
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  write_note("${repo}" "${WORK}/clean.txt")
  file(READ "${WORK}/clean.txt" note)
  expect("${note}" "Built from commit ${commit} of the tavro source\\.\n"
         "a clean repository")
  if(note MATCHES "not committed|Source:")
    message(FATAL_ERROR "a clean repository without a remote:\n${note}")
  endif()
  file(APPEND "${repo}/CMakeLists.txt" "# changed\n")
  write_note("${repo}" "${WORK}/dirty.txt")
  file(READ "${WORK}/dirty.txt" note)
  expect("${note}" "${commit} of the tavro source,\nwith changes to it that were not committed"
         "a repository with a change")
endif()
