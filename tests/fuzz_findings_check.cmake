# Checks that no finding of a fuzz run (libFuzzer's crash-*, leak-*,
# timeout-* and oom-* files, written into the folder it runs in) is part of
# the project's files, and that git ignores such files, wherever they lie.
# A finding that matters becomes a seed of its corpus or a test.
# Usage: cmake -DGIT=<git> -DSOURCE_DIR=<dir> -P fuzz_findings_check.cmake
set(patterns ":(glob)**/crash-*" ":(glob)**/leak-*" ":(glob)**/timeout-*"
             ":(glob)**/oom-*")
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files -- ${patterns}
  RESULT_VARIABLE code OUTPUT_VARIABLE tracked ERROR_VARIABLE err)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "git ls-files failed (${code}): ${err}")
endif()
if(NOT tracked STREQUAL "")
  message(FATAL_ERROR "fuzz findings are part of the project's files:\n${tracked}")
endif()
foreach(name crash-0a1b leak-0a1b timeout-0a1b oom-0a1b fuzz/crash-0a1b)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} check-ignore -q --no-index ${name}
    RESULT_VARIABLE code)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "git does not ignore a fuzz finding named ${name}")
  endif()
endforeach()
