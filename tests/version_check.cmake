# Checks that "PROGRAM version" exits with 0 and prints exactly one line,
# EXPECTED.
# Usage: cmake -DPROGRAM=<command;...> -DEXPECTED=<text> -P version_check.cmake
execute_process(COMMAND ${PROGRAM} version
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "'${PROGRAM} version' exited with ${code}: ${err}")
endif()
if(NOT out STREQUAL "${EXPECTED}\n")
  message(FATAL_ERROR "'${PROGRAM} version' printed '${out}', not '${EXPECTED}'")
endif()
message(STATUS "${out}")
