# Checks that pdfsettings.exe, writing to a console, shows a name outside
# every ANSI code page as itself: script(1) gives Wine a pseudo-terminal,
# which Wine makes the program's console, and what the console shows comes
# back as UTF-8 text between terminal control sequences.
# Usage: cmake -DSCRIPT=... -DWINE=... -DPROGRAM=... -DFOLDER=<unix folder>
#        -P console_check.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
set(name "Ελληνικά設定")
string(REPLACE "/" "\\" windows_folder "Z:${FOLDER}")
execute_process(
  COMMAND ${SCRIPT} -qec "'${WINE}' '${PROGRAM}' new '${name}' --folder '${windows_folder}'" /dev/null
  RESULT_VARIABLE code OUTPUT_VARIABLE shown ERROR_VARIABLE err)
file(REMOVE_RECURSE "${FOLDER}")
string(ASCII 27 escape)
string(ASCII 7 bell)
string(REGEX REPLACE "${escape}\\[[?0-9;]*[A-Za-z]" "" shown "${shown}")
string(REGEX REPLACE "${escape}\\][^${bell}]*${bell}" "" shown "${shown}")
string(REPLACE "\r" "" shown "${shown}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "'new ${name}' on a console exited with ${code}: ${shown}${err}")
endif()
set(expected "${windows_folder}\\${name}.joboptions\n")
string(FIND "${shown}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the console showed '${shown}', not '${expected}'")
endif()
message(STATUS "the console showed ${expected}")
